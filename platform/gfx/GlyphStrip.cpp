#include "platform/gfx/GlyphStrip.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>

#include "platform/gfx/FontFaces.h"
#include "platform/gfx/TextShaping.h"

namespace {
// Columns left empty between cells, so that filtering a scaled character never picks up its
// neighbour.
constexpr int kGap = 2;
constexpr std::size_t kInksPerStrip = 6;
constexpr std::size_t kMaxStrips = 48;

struct Strips {
    std::list<GlyphStrip> order;  // most recently used first
    std::size_t made = 0;
};

Strips& TheStrips() {
    static Strips strips;
    return strips;
}

// A strip is shared by every style with the same face, size and weight.
TextStyle FaceOf(const TextStyle& style) {
    TextStyle face;
    face.font = style.font;
    face.fontSize = style.fontSize;
    face.bold = style.bold;
    return face;
}
}  // namespace

GlyphStrip::GlyphStrip(TTF_Font* font, const TextStyle& style)
    : style_(style), cells_(kCharacters.size()), height_(TTF_FontHeight(font)) {
    int column = 0;
    for (std::size_t i = 0; i < kCharacters.size(); ++i) {
        const std::string one(1, kCharacters[i]);
        const int width = TextShaping::Width(font, style, one);
        // Advances are fractional; a run of 64 more of the character is 64 advances wider, which
        // gives the advance in 64ths of a pixel, as the shaper adds them up.
        const int advance64 = TextShaping::Width(font, style, std::string(128, kCharacters[i])) -
                              TextShaping::Width(font, style, std::string(64, kCharacters[i]));
        SDL_Surface* s = TextShaping::Render(font, style, one);
        // A character whose drawing is not exactly its advance wide and the line high would not
        // line up with its neighbours.
        const bool usable = s && s->w == width && s->h == height_ && width > 0;
        if (s) SDL_FreeSurface(s);
        if (!usable) continue;
        cells_[i] = {column, width, advance64};
        column += width + kGap;
    }
    textureWidth_ = std::max(1, column);
}

int GlyphStrip::Index(char c) {
    const std::size_t at = kCharacters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

GlyphStrip* GlyphStrip::For(const TextStyle& style) {
    const TextStyle face = FaceOf(style);
    Strips& strips = TheStrips();
    for (auto it = strips.order.begin(); it != strips.order.end(); ++it) {
        if (!(it->style_ == face)) continue;
        strips.order.splice(strips.order.begin(), strips.order, it);
        return &strips.order.front();
    }
    TTF_Font* font = FontFaces::Get(face.font, face.fontSize, face.bold);
    if (!font) return nullptr;
    strips.order.emplace_front(font, face);
    ++strips.made;
    if (strips.order.size() > kMaxStrips) strips.order.pop_back();
    return &strips.order.front();
}

bool GlyphStrip::Layout(std::string_view text, std::vector<Placed>& out, int& width) {
    out.clear();
    width = 0;
    int pen64 = 0;
    for (char c : text) {
        const int i = Index(c);
        if (i < 0 || cells_[i].column < 0) return false;
        // Each character where the shaper puts it: at its pen position rounded down to a pixel.
        out.push_back({cells_[i].column, cells_[i].width, pen64 >> 6});
        pen64 += cells_[i].advance64;
    }
    if (out.empty()) return false;
    // The width the shaped text has (measured, not cached); a kerned pair shows as a difference.
    TTF_Font* font = FontFaces::Get(style_.font, style_.fontSize, style_.bold);
    if (!font) return false;
    width = TextShaping::Width(font, style_, std::string(text));
    return std::abs(out.back().penX + out.back().width - width) <= 1;
}

bool GlyphStrip::DrawCoverage() {
    TTF_Font* font = FontFaces::Get(style_.font, style_.fontSize, style_.bold);
    if (!font) return false;
    coverage_.assign(static_cast<std::size_t>(textureWidth_) * height_, 0);
    for (std::size_t i = 0; i < kCharacters.size(); ++i) {
        if (cells_[i].column < 0) continue;
        SDL_Surface* glyph = TextShaping::Render(font, style_, std::string(1, kCharacters[i]));
        if (!glyph) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyph);
        if (!argb) continue;
        SDL_LockSurface(argb);
        for (int row = 0; row < std::min(argb->h, height_); ++row) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                              static_cast<std::size_t>(row) * argb->pitch);
            uint8_t* out = &coverage_[static_cast<std::size_t>(row) * textureWidth_ + cells_[i].column];
            for (int x = 0; x < std::min(argb->w, cells_[i].width); ++x)
                out[x] = static_cast<uint8_t>(src[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    return true;
}

std::shared_ptr<Texture2D> GlyphStrip::Texture(const TextInk& ink) {
    for (auto it = inks_.begin(); it != inks_.end(); ++it) {
        if (!(it->ink == ink)) continue;
        if (it != inks_.begin()) std::rotate(inks_.begin(), it, it + 1);
        return inks_.front().texture;
    }
    if (coverage_.empty() && !DrawCoverage()) return nullptr;
    auto texture = Texture2D::Create(textureWidth_, height_);
    texture->filterMode = FilterMode::Bilinear;
    for (int row = 0; row < height_; ++row) {
        const uint8_t* in = &coverage_[static_cast<std::size_t>(row) * textureWidth_];
        for (int x = 0; x < textureWidth_; ++x)
            texture->SetPixel(x, height_ - 1 - row, ink.Paint(in[x], row, height_));
    }
    texture->Apply();
    inks_.insert(inks_.begin(), {ink, texture});
    if (inks_.size() > kInksPerStrip) inks_.pop_back();
    return texture;
}

std::size_t GlyphStrip::stripCount() {
    return TheStrips().made;
}

void GlyphStrip::ClearAll() {
    TheStrips().order.clear();
    TheStrips().made = 0;
}
