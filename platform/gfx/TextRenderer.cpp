#include "platform/gfx/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/gfx/FontFaces.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/TextShaping.h"

namespace {
// Counted for every copy a cached text keeps: its pixels and the renderer's copy of the same size.
constexpr size_t kMaxCacheBytes = 24u << 20;
constexpr size_t kCopiesPerText = 2;
// Of that, texts nobody shows any more (a score's earlier values, the rows a scrolled list has
// recycled) keep at most this much: about what the rows of the shipped song list take, so that a
// row showing a song again after a fling finds its text.
constexpr size_t kMaxUnshownBytes = 16u << 20;

size_t TextBytes(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4 * kCopiesPerText;
}

struct Entry {
    std::string key;
    int width = 0;
    int height = 0;
    std::shared_ptr<Texture2D> texture;  // made on the first Render
};

struct Cache {
    std::list<Entry> order;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;
    size_t capacity = 512;
    // Entries that have been measured but not drawn add nothing here.
    size_t bytes = 0;
    size_t renders = 0;

    void Trim() {
        while (!order.empty() && (order.size() > capacity || bytes > kMaxCacheBytes)) {
            Entry& last = order.back();
            if (last.texture) bytes -= TextBytes(last.width, last.height);
            byKey.erase(last.key);
            order.pop_back();
        }
        // The most recently used texts that only the cache holds stay for a quick return; older
        // ones go.
        size_t unshown = 0;
        for (auto it = order.begin(); it != order.end();) {
            if (!it->texture || it->texture.use_count() > 1) {
                ++it;
                continue;
            }
            const size_t size = TextBytes(it->width, it->height);
            unshown += size;
            if (unshown <= kMaxUnshownBytes) {
                ++it;
                continue;
            }
            bytes -= size;
            byKey.erase(it->key);
            it = order.erase(it);
        }
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Relies on anchors being numbered row by row in threes: value 5 is column 2, row 1.
int HorizontalColumn(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int VerticalRow(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

// Writes the key into key, whose buffer is reused: texts are looked up on every mesh rebuild.
void MakeKey(const std::string& utf8, const TextStyle& s, const TextInk& ink, std::string& key) {
    auto number = [&key](long v) {
        char digits[24];
        const int n = std::snprintf(digits, sizeof digits, "%ld|", v);
        key.append(digits, static_cast<size_t>(std::max(0, n)));
    };
    key.clear();
    number(static_cast<int>(s.font));
    number(s.fontSize);
    key += s.bold ? "b|" : "r|";
    number(HorizontalColumn(s.alignment));
    number(std::lround(std::max(0.0f, s.wrapWidth)));
    number(std::lround(s.lineSpacing * 1000));
    auto color = [&number](Color32 c) { number((long(c.r) << 24) | (c.g << 16) | (c.b << 8) | c.a); };
    color(ink.top);
    color(ink.bottom);
    key += utf8;
}

// Texts laid out or drawn lately, whatever their ink: a text is laid out when it is missed and
// again when it is drawn, a row's shadow is the same text in another ink, and a text fitted to its
// box is measured at the size it is then drawn at. Shaping is what allocates and costs.
struct Recent {
    TTF_Font* font = nullptr;
    TextStyle style;
    std::string utf8;
    bool Is(TTF_Font* f, const std::string& u, const TextStyle& s) const {
        return font == f && style == s && utf8 == u;
    }
    void Set(TTF_Font* f, const std::string& u, const TextStyle& s) {
        font = f;
        utf8 = u;
        style = s;
    }
};
struct RecentLayouts {
    static constexpr size_t kKept = 4;
    Recent of[kKept];
    TextLayout layouts[kKept];
    size_t next = 0;
};
struct RecentCoverage {
    Recent of;
    std::vector<uint8_t> coverage;  // rows from the top, the layout's width by its height
};

RecentLayouts& TheRecentLayouts() {
    thread_local RecentLayouts recent;
    return recent;
}

RecentCoverage& TheRecentCoverage() {
    thread_local RecentCoverage recent;
    return recent;
}

const TextLayout& RecentLayout(TTF_Font* font, const std::string& utf8, const TextStyle& style) {
    RecentLayouts& recent = TheRecentLayouts();
    for (size_t i = 0; i < RecentLayouts::kKept; ++i)
        if (recent.of[i].Is(font, utf8, style)) return recent.layouts[i];
    const size_t at = recent.next;
    recent.next = (recent.next + 1) % RecentLayouts::kKept;
    recent.of[at].Set(font, utf8, style);
    recent.layouts[at] = TextLayout::Build(font, utf8, style);
    return recent.layouts[at];
}

// The cache entry for the text, laid out; none when no font can be opened.
Entry* Find(const std::string& utf8, const TextStyle& style, const TextInk& ink, TTF_Font*& font) {
    Cache& cache = TheCache();
    thread_local std::string key;
    MakeKey(utf8, style, ink, key);
    font = nullptr;
    if (auto it = cache.byKey.find(key); it != cache.byKey.end()) {
        cache.order.splice(cache.order.begin(), cache.order, it->second);
        return &*it->second;
    }
    font = FontFaces::Get(style.font, style.fontSize, style.bold);
    if (!font) return nullptr;
    const TextLayout& layout = RecentLayout(font, utf8, style);
    cache.order.push_front({key, layout.width, layout.height, nullptr});
    cache.byKey[key] = cache.order.begin();
    Entry* entry = &cache.order.front();
    cache.Trim();
    return entry;
}

// Coverage of every line, rows from the top: overlapping lines (tight spacing) keep the stronger
// coverage.
void DrawCoverage(TTF_Font* font, const TextLayout& layout, const TextStyle& style,
                  std::vector<uint8_t>& coverage) {
    coverage.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    const int column = HorizontalColumn(style.alignment);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const auto& line = layout.lines[i];
        if (line.text.empty()) continue;
        SDL_Surface* surface = TextShaping::Render(font, style, line.text);
        if (!surface) continue;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) continue;
        const int slack = layout.width - argb->w;
        const int left = column == 0 ? 0 : column == 1 ? slack / 2 : slack;
        const int top = static_cast<int>(i) * layout.lineAdvance;
        SDL_LockSurface(argb);
        for (int row = 0; row < argb->h && top + row < layout.height; ++row) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                              static_cast<size_t>(row) * argb->pitch);
            uint8_t* out = &coverage[static_cast<size_t>(top + row) * layout.width];
            for (int x = 0; x < argb->w; ++x) {
                const int tx = left + x;
                if (tx < 0 || tx >= layout.width) continue;
                out[tx] = std::max(out[tx], static_cast<uint8_t>(src[x] >> 24));
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
}

std::shared_ptr<Texture2D> Draw(TTF_Font* font, const std::string& utf8, const TextStyle& style,
                                const TextInk& ink) {
    const TextLayout& layout = RecentLayout(font, utf8, style);
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    RecentCoverage& recent = TheRecentCoverage();
    if (!recent.of.Is(font, utf8, style)) {
        recent.of.Set(font, utf8, style);
        DrawCoverage(font, layout, style, recent.coverage);
    }
    const std::vector<uint8_t>& coverage = recent.coverage;
    auto texture = Texture2D::Create(layout.width, layout.height);
    texture->filterMode = FilterMode::Bilinear;
    for (int row = 0; row < layout.height; ++row) {
        const int y = layout.height - 1 - row;  // texture rows run bottom-up
        const uint8_t* in = &coverage[static_cast<size_t>(row) * layout.width];
        for (int x = 0; x < layout.width; ++x) texture->SetPixel(x, y, ink.Paint(in[x], row, layout.height));
    }
    texture->Apply();
    return texture;
}
}  // namespace

Color32 TextInk::At(int row, int rows) const {
    if (top == bottom || rows <= 0) return top;
    const float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
}

Color32 TextInk::Paint(uint8_t coverage, int row, int rows) const {
    Color32 c = At(row, rows);
    c.a = static_cast<uint8_t>((coverage * c.a + 127) / 255);
    return c;
}

std::shared_ptr<Texture2D> TextRenderer::Render(const std::string& utf8, const TextStyle& style,
                                                const TextInk& ink) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = nullptr;
    Entry* entry = Find(utf8, style, ink, font);
    if (!entry) return nullptr;
    if (entry->texture || entry->width <= 0) return entry->texture;
    if (!font) font = FontFaces::Get(style.font, style.fontSize, style.bold);
    if (!font) return nullptr;
    entry->texture = Draw(font, utf8, style, ink);
    Cache& cache = TheCache();
    ++cache.renders;
    if (entry->texture) {
        cache.bytes += TextBytes(entry->width, entry->height);
        auto texture = entry->texture;
        cache.Trim();  // may drop this entry when it alone is over the byte budget
        return texture;
    }
    return nullptr;
}

Vector2 TextRenderer::Measure(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    TTF_Font* font = nullptr;
    const Entry* entry = Find(utf8, style, TextInk{}, font);
    if (!entry) return {};
    return {static_cast<float>(entry->width), static_cast<float>(entry->height)};
}

Rect TextRenderer::PlaceInRect(Vector2 size, const Rect& rect, TextAnchor alignment) {
    const int column = HorizontalColumn(alignment);
    const int row = VerticalRow(alignment);
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.width - size.x) / 2;
    if (column == 2) x = rect.xMax() - size.x;
    // In a rectangle 100 high, text 20 high sits 80, 40 or 0 above the bottom for the three rows.
    // Text larger than the rectangle is not shrunk and sticks out.
    float y = rect.yMax() - size.y;  // upper: y grows upwards
    if (row == 1) y = rect.y + (rect.height - size.y) / 2;
    if (row == 2) y = rect.y;
    // Whole pixels keep glyphs sharp when drawn at their own size.
    return {std::round(x), std::round(y), size.x, size.y};
}

void TextRenderer::SetCacheCapacity(std::size_t entries) {
    Cache& cache = TheCache();
    // At least one entry must fit, since Find returns a pointer to the entry it has just added
    // before trimming.
    cache.capacity = std::max<std::size_t>(entries, 1);
    cache.Trim();
}

std::size_t TextRenderer::cacheSize() {
    return TheCache().order.size();
}

void TextRenderer::ClearCache() {
    Cache& cache = TheCache();
    cache.order.clear();
    cache.byKey.clear();
    cache.bytes = 0;
    TheRecentLayouts() = {};
    TheRecentCoverage() = {};
}

std::size_t TextRenderer::renderCount() {
    return TheCache().renders;
}
