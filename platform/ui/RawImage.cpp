/*
 * Sizes the rectangle to the part of the texture that uvRect selects, and draws that part as one
 * quad.
 */
#include "platform/ui/RawImage.h"

#include "platform/gfx/Texture2D.h"
#include "platform/ui/RectTransform.h"

void RawImage::SetNativeSize() {
    if (!texture) return;
    transform()->SetSize({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

void RawImage::OnPopulateMesh(std::vector<UIVertex>& out, const Rect& rect, const MeshContext&) {
    AddQuad(out, rect, uvRect, Color32::From(color));
}
