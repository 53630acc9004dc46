/*
 * Shifts the anchored position instead of an edge, so the rectangle keeps its size.
 */
#include "ui/NotchScreenPosition.h"

#include "platform/ui/RectTransform.h"
#include "ui/NotchScreenPanel.h"
#include "ui/UIManager.h"

void NotchScreenPosition::Start() {
    if (!UIManager::IsNotchScreen()) return;
    transform()->anchoredPosition -= Vector2{0, NotchScreenPanel::kNotchHeight};
}
