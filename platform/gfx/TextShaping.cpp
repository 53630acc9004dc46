#include "platform/gfx/TextShaping.h"

#include <SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <vector>

#include "platform/gfx/FontFaces.h"

namespace {
hb_unicode_funcs_t* Unicode() {
    static hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    return funcs;
}

unsigned Class(char32_t cp) {
    return hb_unicode_combining_class(Unicode(), cp);
}

bool IsMark(char32_t cp) {
    switch (hb_unicode_general_category(Unicode(), cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

// One decoded character: its code point and its bytes, so that invalid bytes pass through as they came.
struct Char {
    char32_t cp = 0;
    bool valid = true;
    std::string raw;
};

// The UTF-8 sequence at i; a stray or broken byte is one invalid character of its own.
Char DecodeAt(const std::string& s, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
    bool ok = n > 0 && i + n <= s.size();
    char32_t cp = n == 1 ? lead : n == 0 ? 0 : lead & (0x7F >> n);
    for (size_t k = 1; ok && k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        ok = (c & 0xC0) == 0x80;
        cp = (cp << 6) | (c & 0x3F);
    }
    length = ok ? n : 1;
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, false, s.substr(i, length)};
    return {cp, true, {}};
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void Decompose(char32_t cp, std::vector<Char>& out) {
    hb_codepoint_t a = 0, b = 0;
    if (hb_unicode_decompose(Unicode(), cp, &a, &b)) {
        Decompose(a, out);
        if (b) Decompose(b, out);
        return;
    }
    out.push_back({cp, true, {}});
}

// A run of a line in one face.
struct Run {
    TTF_Font* font = nullptr;
    std::string text;
};

// The line cut into runs: clusters the style's face draws stay in it; a character it lacks, or a
// letter with marks left over after composition (the face places no marks), goes to the fallback
// face when that face has every character of the cluster.
std::vector<Run> Runs(TTF_Font* font, const TextStyle& style, const std::string& line) {
    std::vector<Run> runs;
    TTF_Font* fallback = nullptr;
    bool fallbackTried = false;
    // The CJK faces centre "…" in the line, as Korean and Japanese set it; after Latin letters it
    // belongs on the baseline, as the fallback face draws it.
    bool afterLatin = false;
    for (size_t i = 0; i < line.size();) {
        const size_t n = TextShaping::ClusterLength(line, i);
        TTF_Font* face = font;
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead >= 0x80) {
            std::vector<char32_t> cps;
            for (size_t k = i; k < i + n;) {
                size_t len = 0;
                const Char c = DecodeAt(line, k, len);
                if (c.valid) cps.push_back(c.cp);
                k += len;
            }
            const bool marks = cps.size() > 1;
            const bool missing = std::any_of(cps.begin(), cps.end(),
                                             [&](char32_t cp) { return !TTF_GlyphIsProvided32(font, cp); });
            const bool latinEllipsis = afterLatin && cps.size() == 1 && cps[0] == U'\u2026';
            if (marks || missing || latinEllipsis) {
                if (!fallbackTried) fallback = FontFaces::GetMarkFallback(style.fontSize, style.bold);
                fallbackTried = true;
                if (fallback && std::all_of(cps.begin(), cps.end(),
                                            [&](char32_t cp) { return TTF_GlyphIsProvided32(fallback, cp); }))
                    face = fallback;
            }
        }
        if (lead != ' ') {
            size_t len = 0;
            const Char c = DecodeAt(line, i, len);
            afterLatin = c.valid && c.cp < 0x2E80;  // below the CJK, kana and Hangul blocks
        }
        if (runs.empty() || runs.back().font != face) runs.push_back({face, {}});
        runs.back().text.append(line, i, n);
        i += n;
    }
    return runs;
}

int RunWidth(const Run& run) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0 ? w : 0;
}
}  // namespace

std::string TextShaping::Compose(const std::string& utf8) {
    // Nothing to compose in plain ASCII, which most texts are.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return utf8;
    std::vector<Char> chars;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = 0;
        Char c = DecodeAt(utf8, i, n);
        if (c.valid)
            Decompose(c.cp, chars);
        else
            chars.push_back(std::move(c));
        i += n;
    }
    // Canonical order: marks between two starters sorted by their combining class, stably.
    for (size_t i = 0; i < chars.size();) {
        size_t j = i;
        while (j < chars.size() && chars[j].valid && Class(chars[j].cp) != 0) ++j;
        if (j - i > 1)
            std::stable_sort(chars.begin() + static_cast<ptrdiff_t>(i),
                             chars.begin() + static_cast<ptrdiff_t>(j),
                             [](const Char& a, const Char& b) { return Class(a.cp) < Class(b.cp); });
        i = j == i ? i + 1 : j;
    }
    // Canonical composition: each character joins the last starter unless something between them
    // blocks it (a starter, or a mark of the same or a higher class).
    std::vector<Char> out;
    int starter = -1;
    unsigned lastClass = 0;
    for (Char& c : chars) {
        if (!c.valid) {
            out.push_back(std::move(c));
            starter = -1;
            continue;
        }
        const unsigned cc = Class(c.cp);
        if (starter >= 0) {
            const bool adjacent = static_cast<int>(out.size()) - 1 == starter;
            hb_codepoint_t composed = 0;
            if ((adjacent || (lastClass != 0 && lastClass < cc)) &&
                hb_unicode_compose(Unicode(), out[static_cast<size_t>(starter)].cp, c.cp, &composed)) {
                out[static_cast<size_t>(starter)].cp = composed;
                continue;
            }
        }
        if (cc == 0) starter = static_cast<int>(out.size());
        lastClass = cc;
        out.push_back(std::move(c));
    }
    std::string result;
    result.reserve(utf8.size());
    for (const Char& c : out) {
        if (c.valid)
            Append(result, c.cp);
        else
            result += c.raw;
    }
    return result;
}

size_t TextShaping::ClusterLength(const std::string& s, size_t i) {
    if (i >= s.size()) return 0;
    size_t n = 0;
    DecodeAt(s, i, n);
    size_t end = i + n;
    while (end < s.size()) {
        size_t m = 0;
        const Char next = DecodeAt(s, end, m);
        // Marks, and the joiners and variation selectors that bind to what precedes them.
        const bool binds =
            next.valid && (IsMark(next.cp) || next.cp == 0x200D || (next.cp >= 0xFE00 && next.cp <= 0xFE0F));
        if (!binds) break;
        end += m;
    }
    return end - i;
}

int TextShaping::Width(TTF_Font* font, const TextStyle& style, const std::string& line) {
    if (!font || line.empty()) return 0;
    int total = 0;
    for (const Run& run : Runs(font, style, line)) total += RunWidth(run);
    return total;
}

SDL_Surface* TextShaping::Render(TTF_Font* font, const TextStyle& style, const std::string& line) {
    if (!font || line.empty()) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<Run> runs = Runs(font, style, line);
    if (runs.size() == 1 && runs[0].font == font) return TTF_RenderUTF8_Blended(font, line.c_str(), white);
    int width = 0;
    for (const Run& run : runs) width += RunWidth(run);
    SDL_Surface* line_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), TTF_FontHeight(font), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!line_) return nullptr;
    SDL_FillRect(line_, nullptr, SDL_MapRGBA(line_->format, 255, 255, 255, 0));
    int x = 0;
    for (const Run& run : runs) {
        SDL_Surface* piece = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
        if (piece) {
            // On the line's baseline.
            SDL_Rect at{x, TTF_FontAscent(font) - TTF_FontAscent(run.font), piece->w, piece->h};
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(piece, nullptr, line_, &at);
            SDL_FreeSurface(piece);
        }
        x += RunWidth(run);
    }
    return line_;
}
