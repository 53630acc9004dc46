#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

class Sprite;

// A sprite (or, without one, a plain colour) drawn over the rectangle: stretched, nine-sliced, or cut
// by a fill amount for progress bars.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { LeftOrBottom = 0, RightOrTop = 1 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::LeftOrBottom;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Canvas units per sprite pixel for the slice borders (2 halves the borders).
    float pixelsPerUnitMultiplier = 1;
    // Fills the middle of a sliced image.
    bool fillCenter = true;

    const Texture2D* mainTexture() const override;
    // Sizes the rectangle to the sprite's size in pixels.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(std::vector<UIVertex>& out, const Rect& rect, const MeshContext& context) override;

private:
    void AddSliced(std::vector<UIVertex>& out, const Rect& rect, Color32 c) const;
};
