/*
 * Turns an image's fields into textured quads in local space. OnPopulateMesh first fits the
 * rectangle to the sprite's proportions if asked, then picks one path: nine slices, a cut quad for
 * a fill, or one full quad. Without a sprite the quad has plain 0 to 1 texture coordinates and no
 * texture.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/gfx/Sprite.h"
#include "platform/ui/RectTransform.h"

const Texture2D* Image::mainTexture() const {
    return sprite ? sprite->texture().get() : nullptr;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    transform()->SetSize(sprite->nativeSize());
}

namespace {
// Shrinks one side and centres the result. A 100x100 sprite in a 200x100 rectangle has ratio 1
// against 2, so the width becomes 100 and x moves by 50. Sizes that are not positive return the
// rectangle unchanged, which keeps the divisions valid.
Rect AspectFit(const Rect& r, Vector2 native) {
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = native.x / native.y;
    const float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    const float w = r.height * spriteRatio;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}
}  // namespace

void Image::OnPopulateMesh(std::vector<UIVertex>& out, const Rect& rect, const MeshContext&) {
    const Color32 c = Color32::From(color);
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    Rect r = rect;
    if (preserveAspect && sprite && type != Type::Sliced) r = AspectFit(r, sprite->nativeSize());

    // A sliced image with no sprite or no border has nothing to slice and falls through to the
    // single quad at the end.
    if (type == Type::Sliced && sprite && !sprite->border().IsZero()) {
        AddSliced(out, r, c);
        return;
    }
    if (type == Type::Filled) {
        const float f = Mathf::Clamp01(fillAmount);
        if (f <= 0) return;
        // Position and texture rectangles are cut by the same fraction, so the sprite is revealed
        // rather than squeezed. At 0.25 a 200 wide image draws 50 units, taken from the right end
        // of both rectangles when fromEnd is set.
        Rect pr = r, ur = uv;
        const bool fromEnd = fillOrigin == FillOrigin::RightOrTop;
        if (fillMethod == FillMethod::Horizontal) {
            pr.width = r.width * f;
            ur.width = uv.width * f;
            if (fromEnd) {
                pr.x = r.xMax() - pr.width;
                ur.x = uv.xMax() - ur.width;
            }
        } else {
            pr.height = r.height * f;
            ur.height = uv.height * f;
            if (fromEnd) {
                pr.y = r.yMax() - pr.height;
                ur.y = uv.yMax() - ur.height;
            }
        }
        AddQuad(out, pr, ur, c);
        return;
    }
    AddQuad(out, r, uv, c);
}

// Needs a sprite with a texture, since both are dereferenced unchecked; the caller tests only the
// sprite.
void Image::AddSliced(std::vector<UIVertex>& out, const Rect& r, Color32 c) const {
    const SpriteBorder& b = sprite->border();
    const Rect sr = sprite->rect();
    const float texW = static_cast<float>(sprite->texture()->width());
    const float texH = static_cast<float>(sprite->texture()->height());
    const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders wider than the rectangle shrink together so the corners never overlap.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving a middle column
        // of no width. The two axes shrink independently.
        const float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the unscaled borders, so a shrunken corner still shows its whole piece of
    // the sprite.
    const float us[4] = {sr.xMin() / texW, (sr.xMin() + b.left) / texW, (sr.xMax() - b.right) / texW,
                         sr.xMax() / texW};
    const float vs[4] = {sr.yMin() / texH, (sr.yMin() + b.bottom) / texH, (sr.yMax() - b.top) / texH,
                         sr.yMax() / texH};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Skips empty cells, such as the middle column when the borders use up the width.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(out, Rect(xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]),
                    Rect(us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]), c);
        }
    }
}
