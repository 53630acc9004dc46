/*
 * Fills the built lobby frame with the scrolling song list, its three tabs, a mission text and the
 * top bar's displays. BuildLobbyContent starts from the view's handles and creates the list and
 * the mission text before the tabs, because the tabs' listeners drive both. After that the toggles
 * are in control: switching tabs tells the list what to show and turns the mission text on or off.
 * Each call creates new objects, so it is meant to run once per view.
 */
#include "lobby/LobbySongListLayout.h"

#include "data/LocalizingStringManager.h"
#include "lobby/LobbyAddSongButton.h"
#include "lobby/LobbySceneView.h"
#include "lobby/LobbySongButtonLayout.h"
#include "lobby/LobbySongPickerStyle.h"
#include "lobby/LobbyTopBar.h"
#include "lobby/SongListScroll.h"
#include "online/OrboCrossPromotionBanner.h"
#include "online/OrboCrossPromotionImage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
// One tab: a violet pill lit pink while on, with its label.
Toggle* AddTab(GameObject* bar, int index, const char* key) {
    using namespace LobbyStyle;
    // The key serves as the object's name and, further down, as the key of the label's text.
    Image* back = AddImage(bar, key, "UI/pill", kTrack);
    back->raycastTarget = true;
    RectTransform* rt = back->transform();
    // Each tab takes a third of the strip, so index 1 spans 1/3 to 2/3. The insets of 6 leave 12
    // between neighbours.
    rt->anchorMin = {static_cast<float>(index) / 3.0f, 0};
    rt->anchorMax = {static_cast<float>(index + 1) / 3.0f, 1};
    rt->SetOffsetMin({6, 6});
    rt->SetOffsetMax({-6, -6});
    Image* on = AddImage(back->gameObject(), "On", "UI/pill", kPink);
    on->transform()->StretchToParent();
    Text* label =
        AddText(back->gameObject(), "Label", 30, TextAnchor::MiddleCenter, true, Color::white(), 16);
    label->transform()->StretchToParent(12, 6, 12, 6);
    LocalizingStringManager::Instance()->SetLangValue(label, key);
    Toggle* toggle = back->gameObject()->AddComponent<Toggle>();
    toggle->graphic = on;
    toggle->targetGraphic = back;
    return toggle;
}

void BuildTabs(RectTransform* tabBar, SongListScroll* list, GameObject* missionPanel) {
    GameObject* bar = tabBar->gameObject();
    ToggleGroup* group = bar->AddComponent<ToggleGroup>();
    Toggle* total = AddTab(bar, 0, "Lobby_Tab_Music");
    Toggle* favorite = AddTab(bar, 1, "Lobby_Tab_Favorite");
    Toggle* mission = AddTab(bar, 2, "Lobby_Tab_Mission");
    // The first tab is on before any listener is bound: the list fills itself when it starts.
    total->SetIsOnWithoutNotify(true);
    // The group joins after the first tab is on, so it starts with one tab selected. From then on
    // a switch reports twice, off for the old tab and on for the new one, which is why the
    // handlers pass the value along.
    for (Toggle* t : {total, favorite, mission}) t->SetGroup(group);
    // The listeners hold Refs and test them, because the tab strip is not part of the list's
    // objects and may outlast them.
    Ref<SongListScroll> songs = list;
    total->onValueChanged.AddListener([songs](bool on) {
        if (SongListScroll* s = songs.get()) s->ActiveTapTotal(on);
    });
    favorite->onValueChanged.AddListener([songs](bool on) {
        if (SongListScroll* s = songs.get()) s->ActiveTapFavorite(on);
    });
    Ref<GameObject> panel = missionPanel;
    mission->onValueChanged.AddListener([songs, panel](bool on) {
        if (SongListScroll* s = songs.get()) s->ActiveTapMission(on);
        // Follows the value in both directions, so leaving the tab hides the text again without
        // help from the other tabs.
        if (GameObject* p = panel.get()) p->SetActive(on);
    });
}
}  // namespace

SongListScroll* BuildSongListScroll(RectTransform* songListArea) {
    using namespace LobbyStyle;
    GameObject* area = songListArea->gameObject();
    GameObject* go = GameObject::Create("SongListScroll", area);
    go->transform()->StretchToParent();
    // The rows scroll in a viewport of their own above the add control's strip, so the control never
    // covers a row's buttons.
    GameObject* rowsView = GameObject::Create("Rows", go);
    // Raises the lower edge of the rows by the height of the add control's strip; the mask on this
    // object then clips rows before they reach it.
    rowsView->transform()->StretchToParent(0, LobbyAddSongButton::kStripHeight, 0, 0);
    rowsView->AddComponent<RectMask2D>();
    // A clear graphic so drags that start between the buttons still move the list.
    Image* catcher = go->AddComponent<Image>();
    catcher->color = Color::clear();
    GameObject* content = GameObject::Create("Content", rowsView);

    SongListScroll* list = go->AddComponent<SongListScroll>();
    list->content = content->transform();
    // The viewport is the masked rows area and not the list's own rect, which also includes the
    // strip.
    list->viewport = rowsView->transform();
    list->horizontal = false;
    list->vertical = true;
    list->scrollType = ScrollType::Vertical;
    list->contentStartPos = ScrollStartPos::Start;
    // One column, with items stretched to the width between the paddings: on a canvas 720 wide the
    // area is 688 and a row 664, whatever width the template was built with.
    list->itemCountInLine = 1;
    list->fillItemSize = true;
    list->padding_bottom = 12;
    list->padding_left = 12;
    list->padding_right = 12;
    list->spacing_Y = 14;
    list->songButtonTemplate = LobbySongButtonTemplate();
    list->comingSoonTemplate = LobbyComingSoonTemplate();

    // A child of the area and not of the content, so it stays in place while the list scrolls.
    Text* empty = AddText(area, "TextScrollEmpty", 30, TextAnchor::MiddleCenter, true, kFaint, 16);
    empty->transform()->StretchToParent(40, 40, 40, 40);
    empty->horizontalOverflow = Text::WrapMode::Wrap;
    list->textScrollEmpty = empty;

    // The cross-promotion banner rides at the top of the list's content; the first row moves down
    // by its height once its picture is there.
    OrboCrossPromotionImage* banner = OrboCrossPromotionBanner::Create(content);
    list->crossPromotionBanner = banner->gameObject();
    // The list can be captured directly because the banner sits inside its content. The value
    // passed along is not used; the list works out the space itself.
    banner->onImageShown.AddListener([list](float) { list->RefreshBannerSpace(); });
    LobbyAddSongButton::Build(go);
    return list;
}

void BuildLobbyContent(const LobbySceneView& view) {
    RectTransform* area = view.songListArea.get();
    // Without a list area nothing is built at all, the top bar's displays included.
    if (!area) return;
    SongListScroll* list = BuildSongListScroll(area);
    Text* missions = LobbyStyle::AddText(area->gameObject(), "MissionPanel", 32, TextAnchor::MiddleCenter,
                                         true, LobbyStyle::kLavender, 16);
    missions->transform()->StretchToParent(40, 40, 40, 40);
    missions->horizontalOverflow = Text::WrapMode::Wrap;
    LocalizingStringManager::Instance()->SetLangValue(missions, "Lobby_Mission_Coming_Soon");
    // Starts hidden, in line with the first tab being on. The mission tab is what shows it, so it
    // stays hidden when there is no tab strip.
    missions->gameObject()->SetActive(false);
    if (RectTransform* tabs = view.tabBar.get()) BuildTabs(tabs, list, missions->gameObject());
    // The top bar's displays are built as a pair, so one missing slot leaves the other empty too.
    if (view.levelSlot && view.jewelSlot) BuildLobbyTopBar(view.levelSlot.get(), view.jewelSlot.get());
}
