/*
 * Moves one edge of RT, or of the panel's own rectangle when RT is unset, once and only on a notch
 * screen.
 */
#include "ui/NotchScreenPanel.h"

#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

void NotchScreenPanel::Start() {
    if (!UIManager::IsNotchScreen()) return;
    RectTransform* rt = RT ? RT.get() : transform();
    if (supportNotchType == SupportNotchType::ReduceTop)
        rt->SetOffsetMax(rt->offsetMax() - Vector2{0, kNotchHeight});
    else
        rt->SetOffsetMin(rt->offsetMin() - Vector2{0, kNotchHeight});
}
