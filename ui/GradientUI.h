#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

// Paints a two-colour gradient over the graphic on the same object by replacing its vertex colours
// whenever the mesh is built: per six vertices, positions 0, 1 and 5 get colour A and 2, 3 and 4
// colour B, where A and B are blends of the two colours shifted by Offset.
class GradientUI : public Component, public IMeshModifier {
public:
    Color32 bottomColor{0, 0, 0, 255};
    float Offset = 0.5f;
    Color32 topColor{255, 255, 255, 255};

    void ChangeColor(Color32 top, Color32 bottom);
    void ModifyMesh(std::vector<UIVertex>& vertices) override;

    // The two colours for the current settings.
    Color32 ColorA() const;
    Color32 ColorB() const;
};
