#pragma once
#include <memory>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/GlyphStrip.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/ui/Graphic.h"

// A UTF-8 label. Glyphs are rendered at the screen's pixel size for the canvas scale (crisp on every
// screen) through the shared text cache, and drawn as one quad placed by the alignment; a number
// (digits and a few signs on one line) is drawn as one quad per character from a glyph strip, so
// that a changing score makes no new texture. Each quad's colour (its own, or what a gradient or a
// shadow gave it) is drawn into its texture once the colour holds still, so that drawing it is a
// plain copy; a colour in motion (a fade) tints a white texture instead.
class Text : public Graphic {
public:
    enum class WrapMode { Wrap, Overflow };

    std::string text;
    FontId font = FontId::Korean;
    int fontSize = 32;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    WrapMode horizontalOverflow = WrapMode::Wrap;
    float lineSpacing = 1;
    // Picks the largest size in [min, max] at which the text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // A one-line text still wider than the rectangle (at the smallest best-fit size) is cut after a
    // whole character and ends in "…".
    bool ellipsis = false;

    // The texture of the text itself (the last quad, drawn over any shadow).
    const Texture2D* mainTexture() const override;
    const Texture2D* textureAt(size_t vertex) const override;
    // The size the text needs at fontSize (unwrapped), in canvas units.
    Vector2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
    // The font size used by the last draw (differs from fontSize with best fit).
    int appliedFontSize() const { return appliedSize_; }
    // What the last draw showed: the text, or its cut form with the ellipsis.
    const std::string& shownText() const { return renderedText_; }

protected:
    // The quad lists its corners top-left, top-right, bottom-right, then bottom-right, bottom-left,
    // top-left, so a vertical gradient modifier colours the top and bottom edges.
    void OnPopulateMesh(std::vector<UIVertex>& out, const Rect& rect, const MeshContext& context) override;
    void OnMeshModified(std::vector<UIVertex>& mesh) override;

private:
    // What one quad of the last mesh draws from, and how its colour has moved lately.
    struct Quad {
        std::shared_ptr<Texture2D> texture;
        TextInk drawn;  // the ink in texture
        TextInk last;   // the colour the quad last had
        int stillBuilds = 0;
        bool changing = false;
    };
    // The strip that draws s in the style, with its characters laid out; none when it cannot.
    static GlyphStrip* StripFor(const std::string& s, const TextStyle& style,
                                std::vector<GlyphStrip::Placed>& glyphs, int& width);
    // The size in pixels of the text in a style, from the glyph strip when it can draw it.
    static Vector2 Measure(const std::string& s, const TextStyle& style);
    void PlaceGlyphs(std::vector<UIVertex>& out, const Rect& place, float pixelScale, Color32 color) const;
    TextStyle StyleAt(int size, float pixelScale, const Rect& rect) const;
    int BestFitSize(const Rect& rect, float pixelScale);
    const std::string& Shortened(const TextStyle& style, float maxWidth);

    std::vector<Quad> quads_;
    GlyphStrip* strip_ = nullptr;  // the last mesh's characters come from this strip
    // The shown text's layout from its strip, made when the text or style change.
    bool laidOut_ = false, fromStrip_ = false;
    std::vector<GlyphStrip::Placed> glyphs_;
    int stripWidth_ = 0;
    std::string renderedText_;
    TextStyle renderedStyle_;
    int appliedSize_ = 0;
    // Best fit is searched again only when the text, style or rectangle change.
    std::string fitText_;
    TextStyle fitStyle_;
    Vector2 fitRect_;
    int fitMin_ = 0, fitMax_ = 0, fitResult_ = 0;
    std::string cutFor_, cut_;
    TextStyle cutStyle_;
    float cutWidth_ = -1;
};
