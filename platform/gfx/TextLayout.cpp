/*
 * Breaks UTF-8 text into lines and measures them for a font and style. Build cleans the text,
 * splits it at newlines and, when a wrap width is set, passes each paragraph to WrapParagraph,
 * which fits the pieces from Segments into lines. Widths come from TextShaping and always cover a
 * whole candidate line, not a sum of its pieces. Trailing spaces are left out when a wrapped line
 * is fitted and stored.
 */
#include "platform/gfx/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/TextShaping.h"

namespace {
int Width(TTF_Font* font, const TextStyle& style, const std::string& text) {
    return TextShaping::Width(font, style, text);
}

// Byte length of the UTF-8 sequence at i (1 for stray bytes, so bad input still advances).
size_t SequenceLength(const std::string& s, size_t i) {
    // Counts the continuation bytes (10xxxxxx) that follow, without checking that the lead byte
    // promised that many.
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The mask drops the lead byte's length bits: E3 81 82 has n = 3, keeps 3 from E3, then shifts in
// 1 and 2 to give U+3042. More than four bytes is not valid UTF-8 and yields the replacement
// character.
char32_t Decode(const std::string& s, size_t i, size_t n) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (n == 1) return lead;
    if (n > 4) return 0xFFFD;
    char32_t cp = lead & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Characters between which a line may break without a space (Han, Kana, full-width forms).
bool BreaksFreely(char32_t cp) {
    // Hangul syllables lie outside these ranges, so Korean text breaks at its spaces.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

std::string TrimEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Unbreakable pieces of a paragraph, each with its trailing spaces.
std::vector<std::string> Segments(const std::string& paragraph) {
    // "ab cd" gives "ab " and "cd", and "a漢b" gives three pieces. Joined again, the pieces are
    // exactly the paragraph.
    std::vector<std::string> out;
    std::string current;
    bool afterSpace = false;
    for (size_t i = 0; i < paragraph.size();) {
        // A character with its marks is one piece.
        const size_t n = TextShaping::ClusterLength(paragraph, i);
        // Only the cluster's first character decides about breaks; its marks just follow along.
        const char32_t cp = Decode(paragraph, i, SequenceLength(paragraph, i));
        const bool space = cp == ' ';
        if (!current.empty() && !space && (afterSpace || BreaksFreely(cp))) {
            out.push_back(std::move(current));
            current.clear();
        }
        current.append(paragraph, i, n);
        afterSpace = space;
        if (BreaksFreely(cp)) {
            // A following space still belongs to this piece; anything else starts a new one.
            afterSpace = true;
        }
        i += n;
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

void WrapParagraph(TTF_Font* font, const TextStyle& style, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
    std::string line;
    auto flush = [&] {
        lines.push_back(TrimEnd(line));
        line.clear();
    };
    for (const std::string& segment : Segments(paragraph)) {
        // Trimmed before measuring, so a space at the end never pushes a word to the next line. At
        // 10 units a character and a limit of 50, "ab cd ef" becomes "ab cd" and "ef".
        if (Width(font, style, TrimEnd(line + segment)) <= maxWidth) {
            line += segment;
            continue;
        }
        if (!line.empty()) flush();
        if (Width(font, style, TrimEnd(segment)) <= maxWidth) {
            line = segment;
            continue;
        }
        // A word wider than the line: break it between characters, never between a letter and its marks.
        for (size_t i = 0; i < segment.size();) {
            const size_t n = TextShaping::ClusterLength(segment, i);
            const std::string ch = segment.substr(i, n);
            // A character wider than the limit gets a line of its own: an empty line is never
            // flushed here, so the loop still advances. The word's tail stays in line, and the
            // next piece may join it.
            if (!line.empty() && Width(font, style, TrimEnd(line + ch)) > maxWidth) flush();
            line += ch;
            i += n;
        }
    }
    if (!line.empty() || lines.empty()) flush();
}
}  // namespace

TextLayout TextLayout::Build(TTF_Font* font, const std::string& utf8, const TextStyle& style) {
    TextLayout layout;
    if (!font) return layout;
    std::string text;
    text.reserve(utf8.size());
    for (char c : TextShaping::Compose(utf8)) {
        // Dropping '\r' makes "\r\n" a single break. Tabs become spaces because wrapping
        // recognises no other blank.
        if (c == '\r') continue;
        text.push_back(c == '\t' ? ' ' : c);
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Zero or less means no wrapping. A width of 100.7 counts as 100, and 0.5 is raised to 1.
        if (style.wrapWidth > 0)
            WrapParagraph(font, style, paragraph, std::max(1, static_cast<int>(std::floor(style.wrapWidth))),
                          lines);
        else
            lines.push_back(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (auto& l : lines) {
        const int w = Width(font, style, l);
        layout.width = std::max(layout.width, w);
        layout.lines.push_back({std::move(l), w});
    }
    const float spacing = std::max(0.0f, style.lineSpacing);
    layout.lineAdvance = static_cast<int>(std::lround(TTF_FontLineSkip(font) * spacing));
    // The last line adds the font's height, not a full advance: height 20, advance 36 and three
    // lines give 20 + 72 = 92. There is always at least one line, so the subtraction cannot wrap.
    layout.height = TTF_FontHeight(font) + layout.lineAdvance * static_cast<int>(layout.lines.size() - 1);
    return layout;
}
