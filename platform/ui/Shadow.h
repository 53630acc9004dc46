#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

// Draws a copy of the graphic's mesh behind it, offset and in one colour: a drop shadow that keeps
// light texts readable over busy backgrounds.
class Shadow : public Component, public IMeshModifier {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{2, -2};

    void ModifyMesh(std::vector<UIVertex>& vertices) override;

private:
    std::vector<UIVertex> copy_;
};
