/*
 * Builds the objects the game scene takes from its templates, with one builder for each kind or,
 * for the long tiles, one shared by two. Register hands the builders to ObjectGenerator by name
 * and keeps the resulting templates for later calls. Each tile builder starts from MakeTileRoot,
 * adds its component and pictures, and stores pointers to those children in the component's
 * fields. Tile code therefore reaches its parts through these fields, and a part added here has to
 * be assigned as well as created.
 */
#include "gameplay/GameTemplates.h"

#include <cmath>

#include "data/LocalizingStringManager.h"
#include "gameplay/TileFail.h"
#include "gameplay/TileLong.h"
#include "gameplay/TileLongBig.h"
#include "gameplay/TileNormal.h"
#include "gameplay/TileNormalBig.h"
#include "gameplay/TileRestart.h"
#include "gameplay/TileStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Normal, long, restart and fail tiles are 180 wide; the big and start tiles take twice that, 360.
// All share the height of 270, which the scene builder also uses for the judgement line's
// position.
constexpr float kTileW = 180, kTileH = 270;

Color Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// A tile root: anchored at the board's bottom-left corner, positioned by its lower-left corner.
GameObject* MakeTileRoot(const char* name, GameObject* parent, float width) {
    GameObject* root = GameObject::Create(name, parent);
    RectTransform* rt = root->transform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {width, kTileH};
    // Has to be on the root before AddTile runs, which looks it up there.
    root->AddComponent<CanvasGroup>();
    return root;
}

// `raycast` decides whether the image takes presses. Only the main picture made by AddTile passes
// true; the overlays pass false so that they don't catch presses meant for the tile.
Image* MakeImage(const char* name, GameObject* parent, Color color, bool raycast) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform()->StretchToParent();
    Image* image = obj->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

Text* MakeText(const char* name, GameObject* parent, int size, Color color, TextAnchor alignment) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform()->StretchToParent();
    Text* text = obj->AddComponent<Text>();
    text->fontSize = size;
    text->bold = true;
    text->color = color;
    text->alignment = alignment;
    text->horizontalOverflow = Text::WrapMode::Overflow;
    text->raycastTarget = false;
    return text;
}

// Works on a root from MakeTileRoot, and T must have the fields `canvas` and `tileImage`. The
// picture made here is the part of the tile that receives presses.
template <class T>
T* AddTile(GameObject* root, Color color) {
    T* tile = root->AddComponent<T>();
    tile->canvas = root->GetComponent<CanvasGroup>();
    tile->tileImage = MakeImage("Image", root, color, true);
    return tile;
}

GameObject* BuildNormal(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileNormal", parent, kTileW);
    AddTile<TileNormal>(root, Color::white());
    return root;
}

GameObject* BuildNormalBig(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileNormalBig", parent, 2 * kTileW);
    auto* tile = AddTile<TileNormalBig>(root, Color::white());
    // The picture hangs from the top edge; the tile sets its lower offset to cover its own height.
    RectTransform* rt = tile->tileImage->transform();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // With both y anchors on the top edge, sizeDelta.y is the height, one tile to begin with; an x
    // of 0 keeps the root's full 360 width.
    rt->sizeDelta = {0, kTileH};
    rt->anchoredPosition = {0, 0};
    return root;
}

// The glow around a held tile pulses while "Glow" is on and is hidden in "Idle".
void AddGlowAnimator(GameObject* root, Image* glow) {
    auto* anim = root->AddComponent<Animator>();
    AnimatorState& idle = anim->AddState("Idle", 0.1f);
    // Clears the alpha on entry, since the pulse would otherwise leave the glow at whatever value
    // it last set. Both lambdas keep the raw `glow` pointer, so the image must live as long as the
    // animator; BuildLongKind makes it a child of the same root.
    idle.onEnter = [glow] { glow->color.a = 0; };
    AnimatorState& on = anim->AddState("Glowing", 0.6f, true);
    // Swings between 0.35 and 0.95: 0.65 at t = 0, 0.95 at 0.25, 0.35 at 0.75 and 0.65 again at 1,
    // so consecutive pulses join without a jump.
    on.onUpdate = [glow](float t) { glow->color.a = 0.65f + 0.3f * std::sin(t * 2 * Mathf::PI); };
    // The two transitions test the same flag in opposite ways, so the state follows "Glow" in both
    // directions.
    anim->AddTransition({"Idle", "Glowing", {{"Glow", AnimatorCondition::Mode::If}}});
    anim->AddTransition({"Glowing", "Idle", {{"Glow", AnimatorCondition::Mode::IfNot}}});
    anim->SetDefaultState("Idle");
}

// Shared by TileLong at 180 wide and TileLongBig at 360. T needs `touchImage`, `textScore` and
// `anim` besides the fields AddTile fills.
template <class T>
GameObject* BuildLongKind(const char* name, GameObject* parent, float width) {
    GameObject* root = MakeTileRoot(name, parent, width);
    Image* glow = MakeImage("Glow", root, Hex(0xFFC93C, 0), false);
    // Negative insets push the glow 7 past each edge: 194 by 284 around a 180 by 270 tile.
    glow->transform()->StretchToParent(-7, -7, -7, -7);
    T* tile = AddTile<T>(root, Hex(0x3D8BFF));
    // Unpressed, the tile shows its colour shaded, with a dark track down the middle; the fill climbs
    // in the full colour.
    MakeImage("Shade", root, Hex(0x000000, 0.45f), false);
    Image* track = MakeImage("Track", root, Hex(0x000000, 0.3f), false);
    // Insets of 42% on both sides leave a strip 16% wide: 28.8 on a 180 tile, 57.6 on a 360 one.
    track->transform()->StretchToParent(width * 0.42f, 0, width * 0.42f, 0);
    Image* fill = MakeImage("Fill", root, Hex(0x3D8BFF), false);
    RectTransform* rt = fill->transform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    // Starts empty. Anchored to the bottom edge with its pivot there, the fill grows upwards as
    // its height is raised, and the tile gets this rect as `touchImage`.
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    tile->touchImage = rt;
    // A bright cap marks the top of the fill, where the finger is.
    Image* cap = MakeImage("Cap", fill->gameObject(), Color::white(), false);
    // Anchored to the top of the fill, its parent, so it rides up with it and needs no positioning
    // of its own.
    cap->transform()->anchorMin = {0, 1};
    cap->transform()->anchorMax = {1, 1};
    cap->transform()->pivot = {0.5f, 1};
    cap->transform()->sizeDelta = {0, 12};
    cap->transform()->anchoredPosition = {0, 0};
    Text* score = MakeText("Score", root, 44, Color::white(), TextAnchor::UpperCenter);
    score->transform()->anchorMin = {0, 1};
    score->transform()->anchorMax = {1, 1};
    score->transform()->pivot = {0.5f, 1};
    score->transform()->sizeDelta = {0, 70};
    score->transform()->anchoredPosition = {0, -14};
    score->gameObject()->SetActive(false);
    tile->textScore = score;
    AddGlowAnimator(root, glow);
    // Finds the animator that AddGlowAnimator has just added, so the two calls can't be swapped.
    tile->anim = root->GetComponent<Animator>();
    return root;
}

GameObject* BuildStart(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileStart", parent, 2 * kTileW);
    auto* tile = AddTile<TileStart>(root, Color::white());
    // Pictures for both modes are loaded here, and neither is chosen: `iconMode` has no sprite
    // until one is assigned.
    tile->backgroundSlowMode = Sprite::Load("Game/StartSlow");
    tile->backgroundFastMode = Sprite::Load("Game/StartFast");
    tile->IconSlowMode = Sprite::Load("Game/IconSlow");
    tile->IconFastMode = Sprite::Load("Game/IconFast");
    GameObject* icon = GameObject::Create("Icon", root);
    icon->transform()->anchorMin = icon->transform()->anchorMax = {0.5f, 0.5f};
    icon->transform()->anchoredPosition = {0, 52};
    tile->iconMode = icon->AddComponent<Image>();
    tile->iconMode->raycastTarget = false;
    tile->textGameMode = MakeText("Mode", root, 52, Color::white(), TextAnchor::MiddleCenter);
    // The insets leave 270 - 60 - 150 = 60 for the mode and, below, 270 - 18 - 210 = 42 for the
    // best score. Measured from the same edge the bands are 60 to 120 and 18 to 60, so they touch
    // without overlapping.
    tile->textGameMode->transform()->StretchToParent(0, 60, 0, 150);
    tile->textBestScore = MakeText("Best", root, 30, Hex(0xFFFFFF, 0.85f), TextAnchor::MiddleCenter);
    tile->textBestScore->transform()->StretchToParent(0, 18, 0, 210);
    return root;
}

GameObject* BuildRestart(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileReStart", parent, kTileW);
    AddTile<TileRestart>(root, Hex(0x2BB5A3));
    Text* label = MakeText("Label", root, 30, Color::white(), TextAnchor::MiddleCenter);
    // Replaces MakeText's overflow: the label has to fit 180 - 12 - 12 = 156 and breaks into
    // lines.
    label->horizontalOverflow = Text::WrapMode::Wrap;
    label->transform()->StretchToParent(12, 0, 12, 0);
    label->text = LocalizingStringManager::Instance()->GetLangValue("Game_Tile_Restart");
    return root;
}

GameObject* BuildFail(GameObject* parent) {
    GameObject* root = MakeTileRoot("TileFail", parent, kTileW);
    // Added directly instead of through AddTile, as this picture must not take presses.
    auto* fail = root->AddComponent<TileFail>();
    fail->tileImage = MakeImage("Image", root, Hex(0xFF3B30, 0.9f), false);
    return root;
}

GameObject* BuildLine(GameObject* parent) {
    GameObject* root = GameObject::Create("Line", parent);
    RectTransform* rt = root->transform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    // With the pivot in the middle of the width, the x position is the line's centre: at 180, the
    // 2-wide line covers 179 to 181.
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {2, 0};
    Image* image = root->AddComponent<Image>();
    image->color = Hex(0xC9CED6);
    image->raycastTarget = false;
    return root;
}
}  // namespace

const GameTemplates& GameTemplates::Register() {
    // The initialiser of a local static runs on the first call only, so no name is registered
    // twice.
    static const GameTemplates templates = [] {
        GameTemplates t;
        t.tileStart = ObjectGenerator::RegisterTemplate("TileStart", BuildStart);
        t.tileReStart = ObjectGenerator::RegisterTemplate("TileReStart", BuildRestart);
        t.tileFail = ObjectGenerator::RegisterTemplate("TileFail", BuildFail);
        t.tileNormal = ObjectGenerator::RegisterTemplate("TileNormal", BuildNormal);
        // BuildLongKind also wants a name and a width, so a lambda supplies them and leaves just
        // the parent.
        t.tileLong = ObjectGenerator::RegisterTemplate(
            "TileLong", [](GameObject* p) { return BuildLongKind<TileLong>("TileLong", p, kTileW); });
        t.tileNormalBig = ObjectGenerator::RegisterTemplate("TileNormalBig", BuildNormalBig);
        t.tileLongBig = ObjectGenerator::RegisterTemplate("TileLongBig", [](GameObject* p) {
            return BuildLongKind<TileLongBig>("TileLongBig", p, 2 * kTileW);
        });
        t.line = ObjectGenerator::RegisterTemplate("GameLine", BuildLine);
        return t;
    }();
    return templates;
}
