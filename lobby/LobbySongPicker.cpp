/*
 * Lists the songs as a scrolling column of rows with a "coming soon" line underneath.
 * BuildLobbySongPicker creates the scroll view, connects it to the picker and calls SetSongList,
 * which places the rows by hand and sets the content height that scrolling depends on. Start then
 * subscribes to level-ups, which refresh the visible rows, and scrolls to the song chosen in the
 * game; OnDestroy undoes the subscription. Rows are kept and reused, so rows can hold more entries
 * than there are songs, and the extra ones are inactive.
 */
#include "lobby/LobbySongPicker.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/SongData.h"
#include "lobby/LobbySceneView.h"
#include "lobby/LobbySongPickerRow.h"
#include "lobby/LobbySongPickerStyle.h"
#include "lobby/LobbyTopBar.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"

namespace {
using EventType = PlayerDataManager::EventType;

// Distance from the content's top edge down to a row. Index 0 gives just the padding, and each
// further row adds one height and one gap.
float RowTop(size_t index) {
    return LobbySongPicker::kPadding +
           static_cast<float>(index) * (LobbySongPicker::kRowHeight + LobbySongPicker::kRowSpacing);
}
}  // namespace

// Can be called again after the song table changes: existing rows are refilled, missing ones are
// built and surplus ones are hidden rather than destroyed.
void LobbySongPicker::SetSongList() {
    RectTransform* list = content.get();
    if (!list) return;
    std::vector<SongData*> songs;
    for (const auto& [id, song] : GameDataManager::Instance()->songs)
        if (song) songs.push_back(song.get());

    while (rows.size() < songs.size()) rows.emplace_back(BuildLobbySongPickerRow(list->gameObject()));
    for (size_t i = 0; i < rows.size(); ++i) {
        LobbySongPickerRow* row = rows[i].get();
        if (!row) continue;
        const bool used = i < songs.size();
        row->gameObject()->SetActive(used);
        if (!used) continue;
        RectTransform* rt = row->transform();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {-2 * kPadding, kRowHeight};
        // The row hangs from the content's top edge, so going down means a negative y.
        // CenterOnSong reads the position back from this value.
        rt->anchoredPosition = {0, -RowTop(i)};
        row->SetData(songs[i]);
    }

    // RowTop of the row after the last includes one gap too many, which is taken off. Two rows
    // give the padding, two heights and one gap. With no songs there is no such gap, so the footer
    // starts right at the padding.
    const float footerTop = songs.empty() ? kPadding : RowTop(songs.size()) - kRowSpacing;
    if (Text* footer = textComingSoon.get()) {
        RectTransform* rt = footer->transform();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {-2 * kPadding, kFooterHeight};
        rt->anchoredPosition = {0, -footerTop};
        LocalizingStringManager::Instance()->SetLangValue(footer, "Lobby_Song_List_Coming_Soon");
    }
    list->sizeDelta = {0, footerTop + kFooterHeight + kPadding};
}

void LobbySongPicker::RefreshAllRows() {
    for (const Ref<LobbySongPickerRow>& row : rows)
        if (LobbySongPickerRow* r = row.get(); r && r->gameObject()->activeSelf()) r->Refresh();
}

// Hidden rows still hold the song they last showed, so inactive ones are skipped. The result is
// null when no visible row has this id.
LobbySongPickerRow* LobbySongPicker::RowFor(int id) const {
    for (const Ref<LobbySongPickerRow>& row : rows)
        if (LobbySongPickerRow* r = row.get();
            r && r->songData && r->songData->id == id && r->gameObject()->activeSelf())
            return r;
    return nullptr;
}

void LobbySongPicker::CenterOnSong(int id) {
    RectTransform* list = content.get();
    ScrollRect* view = scroll.get();
    LobbySongPickerRow* row = RowFor(id);
    if (!list || !view || !row) return;
    // Falls back to the scroll view's own rectangle when no separate viewport is set.
    const RectTransform* viewport = view->viewport ? view->viewport.get() : view->transform();
    const float viewHeight = viewport->rect().height;
    const float rowCentre = -row->transform()->anchoredPosition.y + kRowHeight * 0.5f;
    // Never negative: a list shorter than the view cannot scroll, and std::clamp needs its upper
    // bound to be no less than the lower one.
    const float farthest = std::max(0.0f, list->sizeDelta.y - viewHeight);
    // Left-over momentum would otherwise carry the list away from the position set next.
    view->StopMovement();
    // With a view of 800 and a list of 2000 the range is 0 to 1200. A row centred at 1500 gives
    // 1100 and lands mid-screen; one at 300 gives -100 and is held at 0, the top.
    list->anchoredPosition = {0, std::clamp(rowCentre - viewHeight * 0.5f, 0.0f, farthest)};
}

void LobbySongPicker::Start() {
    PlayerDataManager::Instance()->AddEvent(EventType::Level_Up,
                                            DataChangeEvent(this, &LobbySongPicker::RefreshAllRows));
    subscribed_ = true;
    if (const SongData* played = GameManager::GetGameSong()) CenterOnSong(played->id);
}

void LobbySongPicker::OnDestroy() {
    // Nothing to undo if Start never ran.
    if (!subscribed_) return;
    subscribed_ = false;
    // Does not create the player data manager during shutdown just to unsubscribe. The event is
    // built from the same object and method as in Start, so that it names the same subscription.
    if (PlayerDataManager* player = PlayerDataManager::InstanceIfExists())
        player->RemoveEvent(EventType::Level_Up, DataChangeEvent(this, &LobbySongPicker::RefreshAllRows));
}

LobbySongPicker* BuildLobbySongPicker(RectTransform* songListArea) {
    // The scroll view fills the clipping area; its clear graphic catches drags between the rows.
    GameObject* go = GameObject::Create("SongScroll", songListArea->gameObject());
    go->transform()->StretchToParent();
    Image* catcher = go->AddComponent<Image>();
    catcher->color = Color::clear();
    ScrollRect* scroll = go->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Elastic;
    // The viewport is the parent area, which carries the clipping mask, and not this object.
    scroll->viewport = songListArea;

    GameObject* content = GameObject::Create("Content", go);
    RectTransform* contentRt = content->transform();
    contentRt->anchorMin = {0, 1};
    contentRt->anchorMax = {1, 1};
    // With the pivot at the top, a new height extends the content downwards and the first row
    // stays in place.
    contentRt->pivot = {0.5f, 1};
    contentRt->anchoredPosition = {0, 0};
    scroll->content = contentRt;

    Text* footer = LobbyStyle::AddText(content, "ComingSoon", 28, TextAnchor::MiddleCenter, true,
                                       LobbyStyle::kFaint, 16);

    LobbySongPicker* picker = go->AddComponent<LobbySongPicker>();
    picker->scroll = scroll;
    picker->content = contentRt;
    picker->textComingSoon = footer;
    // Comes after the references are set: without content it would return at once, and without the
    // footer its text would stay unset.
    picker->SetSongList();
    return picker;
}

void BuildLobbyContent(const LobbySceneView& view) {
    if (RectTransform* area = view.songListArea.get()) BuildLobbySongPicker(area);
    // The top bar is built only when both slots exist, independently of the song list.
    if (view.levelSlot && view.jewelSlot) BuildLobbyTopBar(view.levelSlot.get(), view.jewelSlot.get());
}
