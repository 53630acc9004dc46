/*
 * Fills the lobby's scroll list for the chosen tab. Each tab switch sets the top padding, rebuilds
 * that tab's own vector and hands its address to SetScroll, so the vectors are members rather than
 * locals. The mission tab only hides the object and leaves tapType as it was. Start opens the full
 * list and subscribes to level-ups, and OnDestroy undoes that subscription.
 */
#include "lobby/SongListScroll.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/chart/SongData.h"
#include "gameplay/GameManager.h"
#include "online/OrboCrossPromotion.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"

namespace {
using EventType = PlayerDataManager::EventType;
}  // namespace

void SongListScroll::SetSongList_Total() {
    tapType = TapType::Music;
    padding_top = kTopInset + BannerSpace();
    // Padding beyond the inset means BannerSpace() found a picture to show, so the banner's
    // visibility and its room can't disagree.
    if (GameObject* banner = crossPromotionBanner.get()) banner->SetActive(padding_top > kTopInset);
    songs_.clear();
    for (const auto& [id, song] : GameDataManager::Instance()->songs)
        if (song) songs_.push_back(song.get());
    SetScroll(&songs_, songButtonTemplate, comingSoonTemplate, nullptr);
    if (Text* empty = textScrollEmpty.get()) empty->text.clear();
    // Centred by the song's place in the list: the player's own songs have ids far past their places.
    const SongData* played = GameManager::GetGameSong();
    const auto at = std::find(songs_.begin(), songs_.end(), played);
    // A song missing from the list, or no song at all, leaves the scroll where SetScroll put it.
    if (played && at != songs_.end())
        MoveScrollByIndex(static_cast<int>(at - songs_.begin()), false, 0.5f, MoveScrollIndexType::Center);
}

float SongListScroll::BannerSpace() const {
    // The banner keeps its picture's proportions at the content's width, above the first row.
    OrboCrossPromotion* promo = OrboCrossPromotion::Instance();
    if (!promo || !promo->IsEnable) return 0;
    std::shared_ptr<Texture2D> picture = promo->GetTexture(OrboXPMSource::Banner);
    const RectTransform* contentRect = content.get();
    if (!picture || picture->width() <= 0 || !contentRect) return 0;
    // A 1000 by 250 picture over content 600 wide takes 0.25 * 600 = 150. The cast comes before
    // the division, which would otherwise drop the fraction.
    return static_cast<float>(picture->height()) / picture->width() * contentRect->rect().width;
}

void SongListScroll::RefreshBannerSpace() {
    // Goes through the full rebuild, so the list is also centred on the played song again. Other
    // tabs and a hidden list are left alone.
    if (tapType == TapType::Music && gameObject()->activeSelf()) SetSongList_Total();
}

void SongListScroll::SetSongList_Favorite() {
    padding_top = kTopInset;
    if (GameObject* banner = crossPromotionBanner.get()) banner->SetActive(false);
    tapType = TapType::Favorite;
    favorites_ = PlayerDataManager::Instance()->GetFavoriteSongList();
    SetScroll(&favorites_, songButtonTemplate, nullptr, nullptr);
    if (Text* empty = textScrollEmpty.get()) {
        empty->text.clear();
        if (favorites_.empty())
            LocalizingStringManager::Instance()->SetLangValue(empty, "Lobby_Song_List_Empty_Favorite");
    }
}

void SongListScroll::ActiveTapTotal(bool isOn) {
    if (isOn) SetSongList_Total();
}

void SongListScroll::ActiveTapFavorite(bool isOn) {
    if (isOn) SetSongList_Favorite();
}

void SongListScroll::ActiveTapMission(bool isOn) {
    gameObject()->SetActive(!isOn);
}

void SongListScroll::Start() {
    SetSongList_Total();
    PlayerDataManager::Instance()->AddEvent(
        EventType::Level_Up,
        DataChangeEvent(static_cast<DynamicScrollBase*>(this), &DynamicScrollBase::RefreshAllItem));
    subscribed_ = true;
}

void SongListScroll::OnDestroy() {
    DynamicScrollBase::OnDestroy();
    // Without a completed Start there is no subscription to take back.
    if (!subscribed_) return;
    subscribed_ = false;
    // InstanceIfExists, because the player data may already be gone at shutdown. The delegate is
    // built from the same base pointer and method as in Start so that it matches the one added.
    if (PlayerDataManager* player = PlayerDataManager::InstanceIfExists())
        player->RemoveEvent(EventType::Level_Up, DataChangeEvent(static_cast<DynamicScrollBase*>(this),
                                                                 &DynamicScrollBase::RefreshAllItem));
}
