/*
 * Runs the tile collection popup: two tabs, each with its own list, of which one is in view at a
 * time. Build wires the widgets and creates the tile list at once, while the custom list waits
 * until an opening finds that its builder was attached. Each opening refills the lists, picks the
 * tab, and keeps both lists disabled until the open animation ends. The flags returning_ and
 * showingCustom_ carry the chosen tab from one opening to the next, and OnDisable decides whether
 * they still count. The tile name follows the selection through an event held from Awake to
 * OnDestroy.
 */
#include "tiles/PopupTileSelect.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "data/LocalizingStringManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "progression/PlayerDataManager.h"
#include "tiles/TileListScroll.h"
#include "ui/JewelMainUI.h"
#include "ui/PopupManager.h"
#include "ui/PopupStyle.h"

namespace {
using EventType = PlayerDataManager::EventType;

// Adding and removing both go through here, so both name the same object and method and the
// removal matches the subscription.
DataChangeEvent SyncName(PopupTileSelect* popup) {
    return DataChangeEvent(popup, &PopupTileSelect::SyncTileName);
}

void ShowList(Component* list, bool on) {
    if (list) list->gameObject()->SetActive(on);
}
}  // namespace

// One record shared by all instances of the popup. As a function-local static it is built on first
// use, so attaching works whatever the start-up order, and an empty build means nothing is
// attached yet.
PopupTileSelect::CustomTileTab& PopupTileSelect::AttachedTab() {
    static CustomTileTab tab;
    return tab;
}

// Replaces the whole record. A popup that already exists picks it up at its next opening, because
// the record is read there and not at construction.
void PopupTileSelect::AttachCustomTileList(CustomTileTab tab) {
    AttachedTab() = std::move(tab);
}

void PopupTileSelect::Awake() {
    Popup::Awake();
    PlayerDataManager::Instance()->AddEvent(EventType::Tile_Select_Change, SyncName(this));
}

void PopupTileSelect::OnDestroy() {
    // During shutdown the manager may be gone before this popup; then there is nothing left to
    // unsubscribe from.
    if (PlayerDataManager* player = PlayerDataManager::InstanceIfExists())
        player->RemoveEvent(EventType::Tile_Select_Change, SyncName(this));
}

void PopupTileSelect::SetData() {
    // Closing reports an advert offer only when an advert-locked skin was there to offer one.
    isShowRewardAd = !PlayerDataManager::Instance()->IsRemainLockedAdTile();
}

void PopupTileSelect::SyncTileName() {
    LocalizingStringManager::Instance()->SetTextString(tileName.get(),
                                                       PlayerDataManager::Instance()->GetSelectedTileName());
}

// Changing tabs reports one toggle going off and the other going on. Only the one going on makes a
// sound, so a tap clicks once.
void PopupTileSelect::PlayChangeTapSound(bool isOn) {
    if (isOn) SoundManager::Instance()->PlaySFX("sfx_button");
}

void PopupTileSelect::OpenGachaPopup() {
    PopupManager::Instance()->Open(PopupType::PopupTileGacha);
}

void PopupTileSelect::EnsureCustomTileList() {
    const CustomTileTab& tab = AttachedTab();
    RectTransform* host = customtileHost.get();
    // Does nothing when the list is already built, when no builder is attached or when there is no
    // area to build in. It is therefore cheap to call at each opening, and a late attachment still
    // takes effect.
    if (customtileScroll || !tab.build || !host) return;
    customtileScroll = tab.build(host);
}

void PopupTileSelect::SetListsEnabled(bool enabled) {
    if (TileListScroll* list = tileScroll.get()) list->SetEnabled(enabled);
    if (Component* list = customtileScroll.get()) list->SetEnabled(enabled);
}

// The custom list has to be ensured first, since the tab choice, the fade and the fill below all
// depend on whether it exists.
void PopupTileSelect::OnOpenAnimationStart() {
    EnsureCustomTileList();
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (TileListScroll* list = tileScroll.get()) list->InitScroll(TileListScroll::AllTiles());
    Component* custom = customtileScroll.get();
    if (custom && AttachedTab().initScroll) AttachedTab().initScroll(custom, player->GetCustomTileList());
    // A fresh opening shows the tab of the selected tile; coming back from a popup above it (the
    // editor, the puzzle draw) keeps the tab the player left, whatever was chosen up there.
    const bool customSelected = custom && (returning_ ? showingCustom_ : player->IsSelectCustomizeTile());
    // Set only after the choice above has read it. On a first opening it is false and the selected
    // tile decides; if the player then views the custom tab, opens the puzzle draw and comes back,
    // it is true and showingCustom_ decides.
    returning_ = true;
    showingCustom_ = customSelected;
    // Set silently, because the listeners from Build would play the tap sound although nobody
    // tapped.
    if (Toggle* t = tileScrollToggle.get()) t->SetIsOnWithoutNotify(!customSelected);
    if (Toggle* t = customtileScrollToggle.get()) {
        t->SetIsOnWithoutNotify(customSelected);
        t->interactable = custom != nullptr;
        // Faded while there is no list behind it, so it reads as not there yet rather than broken.
        if (auto* group = t->gameObject()->GetComponent<CanvasGroup>()) group->alpha = custom ? 1.0f : 0.45f;
    }
    // The silent changes above skip the listeners that normally switch the lists, so the lists are
    // shown and hidden here by hand.
    ShowList(tileScroll.get(), !customSelected);
    ShowList(custom, customSelected);
    // Comes after the lists are filled and shown. OnOpenAnimationEnd enables them again, so they
    // stay disabled while the popup is still moving.
    SetListsEnabled(false);
}

void PopupTileSelect::OnDisable() {
    // Hidden under another popup it stays in the stack; taken off the stack, the next opening is new.
    PopupManager* popups = PopupManager::InstanceIfExists();
    // Without a popup manager the popup counts as taken off the stack, so the tab is chosen afresh
    // next time.
    const bool stacked = popups && std::any_of(popups->openedPopupList.begin(), popups->openedPopupList.end(),
                                               [this](const Ref<Popup>& p) { return p.get() == this; });
    if (!stacked) returning_ = false;
    Popup::OnDisable();
}

void PopupTileSelect::OnOpenAnimationEnd() {
    SetListsEnabled(true);
}

// The name is set at every showing as well as on the change event, so the label has its text
// before the first change of selection.
void PopupTileSelect::OnPopupShow() {
    Popup::OnPopupShow();
    SyncTileName();
}

namespace {
// Each tab takes half of the bar: index 0 spans anchors 0 to 0.5 and index 1 spans 0.5 to 1. The 6
// unit inset on both sides leaves a gap of 12 between them. The key serves as both object name and
// label text.
Toggle* AddTab(GameObject* bar, int index, const char* key) {
    using namespace PopupStyle;
    Image* back = AddImage(bar, key, "UI/pill", kInset);
    back->raycastTarget = true;
    RectTransform* rt = back->transform();
    rt->anchorMin = {index * 0.5f, 0};
    rt->anchorMax = {index * 0.5f + 0.5f, 1};
    rt->SetOffsetMin({6, 0});
    rt->SetOffsetMax({-6, 0});
    Image* on = AddImage(back->gameObject(), "On", "UI/pill", kPink);
    on->transform()->StretchToParent();
    Text* label = AddLocalizedText(back->gameObject(), "Label", key, 32, TextAnchor::MiddleCenter);
    label->transform()->StretchToParent(12, 4, 12, 4);
    Toggle* toggle = back->gameObject()->AddComponent<Toggle>();
    // The toggle shows and hides this pink pill with its state, while the dark pill behind it
    // stays visible for both states.
    toggle->graphic = on;
    toggle->targetGraphic = back;
    return toggle;
}

// The area both lists live in: a clipping viewport below the tabs.
RectTransform* AddListArea(GameObject* panel, const char* name) {
    Image* area = PopupStyle::AddImage(panel, name, "UI/panel", Color(1, 1, 1, 0.04f));
    // The 290 clears the tab bar, which starts 196 below the panel's top and is 76 high, so it
    // ends at 272. Moving the tabs means changing this too.
    area->transform()->StretchToParent(28, 150, 28, 290);
    area->gameObject()->AddComponent<RectMask2D>();
    return area->transform();
}
}  // namespace

void PopupTileSelect::SetUILayer() {
    if (JewelMainUI* jewels = JewelMainUI::InstanceIfExists()) jewels->SetJewelLayer(true);
}

GameObject* PopupTileSelect::Build(GameObject* parent) {
    using namespace PopupStyle;
    // As tall as the spin popup: the top bar with the jewel balance stays in view above it while
    // the player spends jewels on skins.
    Frame frame = BuildFrame(parent, "PopupTileSelect", {680, 1000}, "Popup_Tile_Select_Title", true);
    PopupTileSelect* popup = frame.root->AddComponent<PopupTileSelect>();
    BindClose(frame, popup);
    GameObject* panel = frame.panel->gameObject();

    Text* name = AddText(panel, "TileName", 36, TextAnchor::MiddleCenter, kPink);
    name->transform()->Place({0.5f, 1}, {560, 56}, {0, -128}, {0.5f, 1});
    popup->tileName = name;

    GameObject* bar = GameObject::Create("Tabs", panel);
    bar->transform()->Place({0.5f, 1}, {600, 76}, {0, -196}, {0.5f, 1});
    ToggleGroup* group = bar->AddComponent<ToggleGroup>();
    Toggle* tiles = AddTab(bar, 0, "Popup_Tile_Select_Tab_Tile");
    Toggle* custom = AddTab(bar, 1, "Popup_Tile_Select_Tab_Custom");
    // Done before the tabs join the group and before the listeners exist, so the group starts with
    // one tab on and no sound plays.
    tiles->SetIsOnWithoutNotify(true);
    // Locked and faded until OnOpenAnimationStart finds a custom list and sets both values again.
    custom->interactable = false;
    custom->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.45f;
    for (Toggle* t : {tiles, custom}) t->SetGroup(group);
    popup->tileScrollToggle = tiles;
    popup->customtileScrollToggle = custom;

    popup->tileScroll = TileListScroll::Create(AddListArea(panel, "TileListArea"));
    popup->customtileHost = AddListArea(panel, "CustomTileListArea");
    tiles->onValueChanged.AddListener([popup](bool on) {
        popup->PlayChangeTapSound(on);
        ShowList(popup->tileScroll.get(), on);
    });
    // Only this listener needs to keep showingCustom_: when the player taps the tile tab, the
    // group switches this one off and it stores false.
    custom->onValueChanged.AddListener([popup](bool on) {
        popup->showingCustom_ = on;
        popup->PlayChangeTapSound(on);
        ShowList(popup->customtileScroll.get(), on);
    });

    AddButton(panel, "GachaButton", "UI/button_violet", "Popup_Tile_Select_Gacha", {0, 36}, {340, 100},
              [popup] { popup->OpenGachaPopup(); });
    return frame.root;
}
