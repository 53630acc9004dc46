#include "ui/TitleSceneView.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/GradientUI.h"
#include "ui/NotchScreenPosition.h"
#include "ui/SpriteLink.h"
#include "ui/TextApplicationVersion.h"

namespace {
Image* AddImage(GameObject* parent, const char* name, const char* sprite) {
    GameObject* go = GameObject::Create(name, parent);
    Image* img = go->AddComponent<Image>();
    img->sprite = SpriteLink::LoadUI(sprite);
    img->raycastTarget = false;
    return img;
}

Text* AddText(GameObject* parent, const char* name, const std::string& s, int size, TextAnchor align) {
    GameObject* go = GameObject::Create(name, parent);
    Text* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

// A tile silhouette that falls down one lane for ever, starting after `delay`.
void FallingTile(GameObject* parent, int lane, float delay, float seconds, float alpha) {
    Image* img = AddImage(parent, "FallingTile", "UI/tile_ghost");
    img->color = Color(0.75f, 0.7f, 1.0f, alpha);
    RectTransform* rt = img->transform();
    const float x = (static_cast<float>(lane) + 0.5f) / 4.0f;
    rt->anchorMin = rt->anchorMax = {x, 1.2f};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {128, 192};
    Tween::Value(
        1.2f, -0.2f, seconds,
        [rt, x](float y) {
            rt->anchorMin = {x, y};
            rt->anchorMax = {x, y};
        },
        rt)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetLoops(-1);
}
// The logo breathes: the glow swells and fades while the emblem swells a little. Scale and alpha
// move in a few held steps, each drawn at its size and colour once and then copied as it is: the
// glow is soft enough that a step does not show, where a new size every frame would be scaled
// anew every frame.
void Pulse(Image* glow, Image* emblem) {
    constexpr float kSteps = 6;
    RectTransform* glowRt = glow->transform();
    RectTransform* emblemRt = emblem->transform();
    Tween::Value(
        0, 1, 1.6f,
        [glow, glowRt, emblemRt](float t) {
            const float step = std::round(t * kSteps) / kSteps;
            const float glowScale = Mathf::Lerp(1.0f, 1.12f, step),
                        emblemScale = Mathf::Lerp(1.0f, 1.03f, step);
            glowRt->localScale = {glowScale, glowScale, glowScale};
            emblemRt->localScale = {emblemScale, emblemScale, emblemScale};
            glow->color.a = Mathf::Lerp(0.45f, 0.25f, step);
        },
        glowRt)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}
}  // namespace

TitleSceneView BuildTitleView(GameObject* sceneRoot, const TitleViewOptions& options) {
    TitleSceneView view;
    GameObject* root = GameObject::Create("TitleCanvas", sceneRoot);
    Canvas* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<DynamicCanvasScaler>();
    view.canvas = canvas;

    // The background covers the screen at its own shape, held at the bottom so the keys stay in view.
    Image* bg = AddImage(root, "Background", "UI/title_bg");
    bg->transform()->pivot = {0.5f, 0};
    bg->transform()->fillsScreen = true;
    AspectRatioFitter* fit = bg->gameObject()->AddComponent<AspectRatioFitter>();
    fit->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    fit->aspectRatio = 720.0f / 1280.0f;
    fit->Apply();

    GameObject* lanes = GameObject::Create("FallingTiles", root);
    lanes->transform()->StretchToParent();
    // Fixed offsets rather than the shared generator, so building the screen draws no random numbers.
    const float speeds[4] = {4.2f, 3.6f, 4.8f, 3.9f};
    const float starts[4] = {0.3f, 1.7f, 0.9f, 2.4f};
    for (int lane = 0; lane < 4; ++lane) {
        FallingTile(lanes, lane, starts[lane] * 0.4f, speeds[lane], 0.22f);
        FallingTile(lanes, lane, starts[lane] * 0.4f + speeds[lane] * 0.5f, speeds[lane], 0.14f);
    }

    GameObject* logo = GameObject::Create("Logo", root);
    logo->transform()->Place({0.5f, 0.6f}, {640, 620});
    logo->AddComponent<NotchScreenPosition>();
    view.logo = logo->transform();

    Image* glow = AddImage(logo, "Glow", "UI/glow");
    glow->color = Color(1.0f, 0.45f, 0.75f, 0.45f);
    glow->transform()->Place({0.5f, 0.71f}, {520, 520});
    Image* emblem = AddImage(logo, "Emblem", "UI/logo_emblem");
    emblem->transform()->Place({0.5f, 0.71f}, {300, 300});
    Pulse(glow, emblem);

    Text* title = AddText(logo, "Title", "Keyfall", 124, TextAnchor::MiddleCenter);
    title->bold = true;
    title->horizontalOverflow = Text::WrapMode::Overflow;
    title->transform()->Place({0.5f, 0.28f}, {640, 150});
    GradientUI* gradient = title->gameObject()->AddComponent<GradientUI>();
    gradient->ChangeColor(Color32(255, 255, 255, 255), Color32(255, 150, 200, 255));
    Shadow* shadow = title->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(0.05f, 0.02f, 0.15f, 0.6f);
    shadow->effectDistance = {0, -6};
    view.title = title;

    Text* tagline = AddText(logo, "Tagline", options.tagline, 34, TextAnchor::MiddleCenter);
    tagline->font = options.taglineFont;
    tagline->color = Color(0.88f, 0.86f, 1.0f, 0.9f);
    // One line: a tagline a glyph too long for the box shrinks rather than dropping its last glyph
    // onto a line of its own.
    tagline->resizeTextForBestFit = true;
    tagline->resizeTextMinSize = 24;
    tagline->resizeTextMaxSize = 34;
    tagline->transform()->Place({0.5f, 0.04f}, {640, 60});
    view.tagline = tagline;

    Text* version = AddText(root, "Version", "", 24, TextAnchor::LowerRight);
    version->color = Color(1, 1, 1, 0.55f);
    version->horizontalOverflow = Text::WrapMode::Overflow;
    version->transform()->Place({1, 0}, {400, 40}, {-24, 20}, {1, 0});
    version->gameObject()->AddComponent<TextApplicationVersion>();
    view.version = version;
    return view;
}
