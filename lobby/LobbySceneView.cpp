/*
 * Builds the fixed frame of the lobby in one pass: canvas, background, top bar with two empty
 * slots, tab strip, clipped list area and three bottom buttons. It only lays things out and hands
 * back handles; the slots, the strip and the list area stay empty here for later code to fill
 * through the returned view. Vertical positions are sums of the same height constants, so the bars
 * and the list area stay in line when one height changes. The callbacks decide whether a bottom
 * button can be pressed.
 */
#include "lobby/LobbySceneView.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "ui/BannerScreenPanel.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/NotchScreenPanel.h"
#include "ui/NotchScreenPosition.h"
#include "ui/SpriteLink.h"

namespace {
// These heights are used twice, for the bars themselves and for the offsets of whatever sits next
// to them, so a change here also moves the tab strip and the list area.
constexpr float kTopBarHeight = 132;
constexpr float kBottomBarHeight = 210;
constexpr float kTabBarHeight = 84;

// The image starts with its raycast target off so that decoration does not swallow taps. A caller
// that wants input has to turn it on again, as AddBottomButton does.
Image* AddImage(GameObject* parent, const char* name, const char* sprite) {
    GameObject* go = GameObject::Create(name, parent);
    Image* img = go->AddComponent<Image>();
    img->sprite = SpriteLink::LoadUI(sprite);
    img->raycastTarget = false;
    // A sprite with a border is drawn sliced, so its corners keep their shape when the rect is
    // stretched. A sprite that did not load is left null and keeps the default type.
    if (img->sprite && !img->sprite->border().IsZero()) img->type = Image::Type::Sliced;
    return img;
}

// The size is both the font size and the upper limit of the best fit: with 30, a long text shrinks
// down to 18 but a short one does not grow past 30. Pass at least 18, or the upper limit falls
// below the lower one.
Text* AddLabel(GameObject* parent, const std::string& s, int size) {
    GameObject* go = GameObject::Create("Label", parent);
    Text* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->horizontalOverflow = Text::WrapMode::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 18;
    t->resizeTextMaxSize = size;
    t->raycastTarget = false;
    Shadow* sh = go->AddComponent<Shadow>();
    sh->effectColor = Color(0.1f, 0.02f, 0.2f, 0.45f);
    sh->effectDistance = {0, -3};
    return t;
}

// One of the bottom buttons: a sliced coloured plate with an icon over its label.
Button* AddBottomButton(GameObject* bar, int index, const char* name, const char* plate, const char* icon,
                        const std::string& label, const std::function<void()>& action) {
    Image* bg = AddImage(bar, name, plate);
    bg->raycastTarget = true;
    RectTransform* rt = bg->transform();
    // The centre of one of three equal columns: index 0 gives 1/6 of the bar's width, 1 gives 1/2
    // and 2 gives 5/6. A fourth button needs another divisor.
    const float x = (static_cast<float>(index) + 0.5f) / 3.0f;
    // On a canvas 720 wide the bar is 696 and a column 232, so plates of 206 stand 26 apart.
    rt->Place({x, 0.5f}, {206, 170});
    Button* button = bg->gameObject()->AddComponent<Button>();
    button->pressedScale = 0.94f;
    button->pressedColor = Color(0.85f, 0.85f, 0.9f, 1);
    // Calling an empty std::function throws, so it is not bound; the same test disables the button
    // further down.
    if (action) button->onClick.AddListener(action);

    Image* ic = AddImage(bg->gameObject(), "Icon", icon);
    ic->preserveAspect = true;
    ic->transform()->Place({0.5f, 0.62f}, {78, 78});
    Text* t = AddLabel(bg->gameObject(), label, 30);
    t->transform()->Place({0.5f, 0.24f}, {180, 44});
    if (!action) {
        // Nothing behind this button yet: shown, but plainly not pressable.
        button->interactable = false;
        // The group fades plate, icon and label together, which a colour on the plate alone would
        // not do.
        CanvasGroup* group = bg->gameObject()->AddComponent<CanvasGroup>();
        group->alpha = 0.45f;
        group->interactable = false;
    }
    return button;
}
}  // namespace

// The view's button handles are set even for actions that are empty; those buttons exist but are
// dimmed and do not react.
LobbySceneView BuildLobbyView(GameObject* sceneRoot, const LobbyViewActions& actions) {
    LobbySceneView view;
    GameObject* root = GameObject::Create("LobbyCanvas", sceneRoot);
    Canvas* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<DynamicCanvasScaler>();
    view.canvas = canvas;

    Image* bg = AddImage(root, "Background", "UI/lobby_bg");
    // With the pivot at the bottom centre, the lower edge of the picture stays put and extra
    // height runs off the top.
    bg->transform()->pivot = {0.5f, 0};
    bg->transform()->fillsScreen = true;
    AspectRatioFitter* fit = bg->gameObject()->AddComponent<AspectRatioFitter>();
    // Enveloping covers the parent and lets the rest overflow: a parent of 720 by 1560 gets a
    // picture 877.5 wide, cut by 78.75 on either side.
    fit->aspectMode = AspectRatioFitter::AspectMode::EnvelopeParent;
    fit->aspectRatio = 720.0f / 1280.0f;
    fit->Apply();

    // Top bar: the player level goes on the left, the jewels on the right.
    Image* top = AddImage(root, "TopBar", "UI/panel");
    top->color = Color(0.06f, 0.04f, 0.16f, 0.55f);
    RectTransform* topRt = top->transform();
    topRt->anchorMin = {0, 1};
    topRt->anchorMax = {1, 1};
    topRt->pivot = {0.5f, 1};
    // The anchors span the parent's width, so the -24 is a difference to it and leaves 12 on
    // either side, while the height is absolute. With the offset of -12 below, the bar covers 12
    // to 144 from the top.
    topRt->sizeDelta = {-24, kTopBarHeight};
    topRt->anchoredPosition = {0, -12};
    top->gameObject()->AddComponent<NotchScreenPosition>();
    view.topBar = topRt;
    RectTransform* level = GameObject::Create("LevelSlot", top->gameObject())->transform();
    level->anchorMin = {0, 0};
    level->anchorMax = {0.5f, 1};
    // The level slot ends 10 before the middle of the bar and the jewel slot starts 10 after it,
    // which keeps 20 between the two.
    level->SetOffsetMin({20, 14});
    level->SetOffsetMax({-10, -14});
    view.levelSlot = level;
    RectTransform* jewel = GameObject::Create("JewelSlot", top->gameObject())->transform();
    jewel->anchorMin = {0.5f, 0};
    jewel->anchorMax = {1, 1};
    jewel->SetOffsetMin({10, 14});
    jewel->SetOffsetMax({-20, -14});
    view.jewelSlot = jewel;

    // The tabs sit under the top bar and move down with it on a notched screen.
    RectTransform* tabs = GameObject::Create("TabBar", root)->transform();
    tabs->anchorMin = {0, 1};
    tabs->anchorMax = {1, 1};
    tabs->pivot = {0.5f, 1};
    tabs->sizeDelta = {-32, kTabBarHeight};
    // Skips the gap above the top bar, the bar and a gap below it: 132 + 12 + 12 = 156, so the
    // strip covers 156 to 240 from the top.
    tabs->anchoredPosition = {0, -(kTopBarHeight + 12 + 12)};
    tabs->gameObject()->AddComponent<NotchScreenPosition>();
    view.tabBar = tabs;

    // The song list's viewport between the tabs and the bottom bar; the list clips its items to it.
    Image* list = AddImage(root, "SongListArea", "UI/panel");
    list->color = Color(1, 1, 1, 0.06f);
    RectTransform* listRt = list->transform();
    // Insets are left, bottom, right, top. The bottom one is 210 + 8 = 218 and the top one 156 +
    // 84 + 10 = 250, so the list ends 8 above the bottom bar and starts 10 below the tabs.
    listRt->StretchToParent(16, kBottomBarHeight + 8, 16, kTopBarHeight + 12 + 12 + kTabBarHeight + 10);
    list->gameObject()->AddComponent<RectMask2D>();
    NotchScreenPanel* notch = list->gameObject()->AddComponent<NotchScreenPanel>();
    // The list gives way at its top to match the tabs, which a notch moves down. For a banner the
    // list changes its size while the bottom bar changes its position, so these settings belong
    // together.
    notch->supportNotchType = NotchScreenPanel::SupportNotchType::ReduceTop;
    list->gameObject()->AddComponent<BannerScreenPanel>()->applyType = BannerScreenPanel::ApplyType::Size;
    view.songListArea = listRt;

    GameObject* bottom = GameObject::Create("BottomBar", root);
    RectTransform* bottomRt = bottom->transform();
    bottomRt->anchorMin = {0, 0};
    bottomRt->anchorMax = {1, 0};
    bottomRt->pivot = {0.5f, 0};
    bottomRt->sizeDelta = {-24, kBottomBarHeight};
    bottom->AddComponent<BannerScreenPanel>()->applyType = BannerScreenPanel::ApplyType::Pos;
    view.tileSelectButton = AddBottomButton(bottom, 0, "TileSelectButton", "UI/button_cyan", "UI/icon_tiles",
                                            actions.tileSelectLabel, actions.onTileSelect);
    view.customizeButton = AddBottomButton(bottom, 1, "CustomizeButton", "UI/button_pink", "UI/icon_brush",
                                           actions.customizeLabel, actions.onCustomize);
    view.spinButton = AddBottomButton(bottom, 2, "SpinButton", "UI/button_gold", "UI/icon_spin",
                                      actions.spinLabel, actions.onSpin);
    return view;
}
