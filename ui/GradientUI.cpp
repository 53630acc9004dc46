/*
 * Works out both colours afresh at each mesh build; ChangeColor stores a new pair and marks the
 * graphic dirty so that a rebuild picks it up.
 */
#include "ui/GradientUI.h"

#include "platform/core/GameObject.h"

namespace {
Color32 Blend(Color32 from, Color32 to, float t) {
    return Color32::From(Color::Lerp(from.ToColor(), to.ToColor(), Mathf::Clamp01(t)));
}
}  // namespace

Color32 GradientUI::ColorA() const {
    // At Offset 0.5, A is pure top and B pure bottom; at 0, A is the halfway mix while B stays
    // bottom, its 1.5 clamped to 1.
    return Blend(bottomColor, topColor, Offset + 0.5f);
}
Color32 GradientUI::ColorB() const {
    return Blend(topColor, bottomColor, 1.5f - Offset);
}

void GradientUI::ChangeColor(Color32 top, Color32 bottom) {
    topColor = top;
    bottomColor = bottom;
    if (Graphic* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

void GradientUI::ModifyMesh(std::vector<UIVertex>& vertices) {
    const Color32 a = ColorA(), b = ColorB();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const size_t k = i % 6;
        vertices[i].color = (k == 0 || k == 1 || k == 5) ? a : b;
    }
}
