/*
 * Derives the rectangle's height from its width, its width from its height, or both from the
 * parent, and writes the result to the RectTransform on Awake and on each LateUpdate.
 */
#include "platform/ui/AspectRatioFitter.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

void AspectRatioFitter::Apply() {
    RectTransform* rt = transform();
    if (!rt || aspectRatio <= 0) return;
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / aspectRatio);
            return;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rt->parent();
            if (!parent) return;
            const Rect pr = rt->ParentRect();
            if (pr.width <= 0 || pr.height <= 0) return;
            const bool cover = aspectMode == AspectMode::EnvelopeParent;
            float w = pr.width, h = pr.width / aspectRatio;
            // Full width is tried first, then full height if that is too tall to fit or too short
            // to cover. In a 100 by 50 parent at ratio 1, fitting gives 50 by 50 and covering
            // gives 100 by 100.
            if (cover ? h < pr.height : h > pr.height) {
                h = pr.height;
                w = pr.height * aspectRatio;
            }
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->anchoredPosition = {};
            // The anchors span the parent, so sizeDelta is the difference from its size: -50 and 0
            // in the fitting example.
            rt->sizeDelta = {w - pr.width, h - pr.height};
            return;
        }
    }
}
