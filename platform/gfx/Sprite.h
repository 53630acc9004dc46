#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/gfx/Texture2D.h"

// Nine-slice border in pixels, measured inwards from each edge of the sprite rectangle.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A rectangle of a texture drawn as one picture.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           SpriteBorder border = {});

    // A sprite over the whole texture; none when texture is none.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
    // The PNG asset at path under content/ ("Tile/skin_00" reads Tile/skin_00.png), point filtered,
    // cached by path; none when missing or undecodable.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Forgets the cached sprites (tests that switch the content folder).
    static void ClearCache();

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Pixel rectangle inside the texture, origin bottom-left.
    const Rect& rect() const { return rect_; }
    // The sprite's size in pixels (its natural size on screen).
    Vector2 nativeSize() const { return rect_.size(); }
    // Normalised pivot inside the rectangle.
    Vector2 pivot() const { return pivot_; }
    const SpriteBorder& border() const { return border_; }
    // The rectangle in normalised texture coordinates.
    Rect uvRect() const;

    std::string name;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    SpriteBorder border_;
};
