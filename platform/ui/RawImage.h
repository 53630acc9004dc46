#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

// A texture drawn over the rectangle through a uv rectangle (screenshots, downloaded pictures).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    const Texture2D* mainTexture() const override { return texture.get(); }
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(std::vector<UIVertex>& out, const Rect& rect, const MeshContext& context) override;
};
