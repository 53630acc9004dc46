#include "platform/gfx/Sprite.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "platform/storage/Resources.h"

namespace {
// Pictures of at least this many texels (full-screen backgrounds) are cached only while something
// shows them: the title's background is not carried through the rest of the run.
constexpr long long kKeptWhileShownTexels = 256 * 256;

struct Cached {
    std::shared_ptr<Sprite> kept;  // small sprites and misses
    std::weak_ptr<Sprite> shown;   // large pictures
    bool large = false;
};

std::unordered_map<std::string, Cached>& Cache() {
    static std::unordered_map<std::string, Cached> cache;
    return cache;
}

// Reads "[a, b, ...]" of n numbers; false when the value is anything else.
bool Numbers(const nlohmann::json& value, size_t n, float* out) {
    if (!value.is_array() || value.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!value[i].is_number()) return false;
        // Numbers before a bad element are already written when this returns false, so out is
        // meaningful only after true.
        out[i] = value[i].get<float>();
    }
    return true;
}

// Optional layout next to the picture, "<path>.sprite.json":
// {"rect": [x, y, w, h], "pivot": [x, y], "border": [left, bottom, right, top]} (pixels, y up).
void ApplySidecar(const std::string& path, const Texture2D& texture, Rect& rect, Vector2& pivot,
                  SpriteBorder& border) {
    const auto text = Resources::LoadText(path + ".sprite");
    if (!text) return;
    // Exceptions are turned off: malformed text gives a discarded value, which fails the object
    // test and leaves the defaults in place.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return;
    float v[4];
    if (doc.contains("rect") && Numbers(doc["rect"], 4, v)) {
        const Rect r(v[0], v[1], v[2], v[3]);
        // A rectangle reaching outside the texture is ignored as a whole, not trimmed: x = 60 with
        // width 8 ends at 68 and is refused for a 64-pixel texture.
        if (r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.xMax() <= texture.width() &&
            r.yMax() <= texture.height())
            rect = r;
    }
    if (doc.contains("pivot") && Numbers(doc["pivot"], 2, v)) pivot = {v[0], v[1]};
    if (doc.contains("border") && Numbers(doc["border"], 4, v)) {
        const SpriteBorder b{v[0], v[1], v[2], v[3]};
        // Opposite borders must fit inside the rectangle, which is why rect is read first. For a
        // width of 16, left 10 and right 8 add up to 18 and the border is dropped.
        if (b.left >= 0 && b.bottom >= 0 && b.right >= 0 && b.top >= 0 && b.left + b.right <= rect.width &&
            b.bottom + b.top <= rect.height)
            border = b;
    }
}

std::shared_ptr<Sprite> LoadUncached(const std::string& path) {
    auto bytes = Resources::LoadBytes(path + ".png");
    // The second try lets a path that already carries its extension work.
    if (!bytes) bytes = Resources::LoadBytes(path);
    if (!bytes) return nullptr;
    auto texture = Texture2D::FromPNG(*bytes);
    if (!texture) return nullptr;
    // Shipped sprites are pixel art: keep their pixels sharp when scaled up.
    texture->filterMode = FilterMode::Point;
    Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    ApplySidecar(path, *texture, rect, pivot, border);
    auto sprite = Sprite::Create(std::move(texture), rect, pivot, border);
    const auto slash = path.find_last_of('/');
    // "Tile/skin_00" is named "skin_00"; a path without a slash is used whole.
    sprite->name = slash == std::string::npos ? path : path.substr(slash + 1);
    return sprite;
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, SpriteBorder border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    // The size is read before texture is moved into the sprite.
    const Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return std::make_shared<Sprite>(std::move(texture), rect);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       SpriteBorder border) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, border);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto& cache = Cache();
    const auto [it, added] = cache.try_emplace(path);
    Cached& entry = it->second;
    // Misses are remembered too: content does not change while the program runs.
    if (!added && !entry.large) return entry.kept;
    if (!added)
        if (auto shown = entry.shown.lock()) return shown;
    auto sprite = LoadUncached(path);
    const Texture2D* texture = sprite ? sprite->texture().get() : nullptr;
    entry.large =
        texture && static_cast<long long>(texture->width()) * texture->height() >= kKeptWhileShownTexels;
    if (entry.large)
        entry.shown = sprite;
    else
        entry.kept = sprite;
    return sprite;
}

void Sprite::ClearCache() {
    Cache().clear();
}

Rect Sprite::uvRect() const {
    // Without a usable texture the full range is returned, which also avoids dividing by zero.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // For a texture 128 pixels wide, x = 32 and width = 64 become 0.25 and 0.5.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}
