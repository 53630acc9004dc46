/*
 * Shows one song on a reusable button and turns its controls into preview, play, favourite, unlock
 * and remove actions. SetData stores the song and Refresh rewrites the widgets from the player's
 * data and the preview player; the handlers change those shared managers first and redraw
 * afterwards. Update compares the animator's IsPlaying value with the real preview and corrects
 * the look when they differ. Since a button can be handed another song at any time, answers that
 * arrive later are matched by song or id instead of trusting what the button shows.
 */
#include "lobby/LobbySongButton.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "gameplay/GameManager_Normal.h"
#include "ui/PopupManager.h"

#include <string_view>
#include <vector>

#include "audio/SongPlayManager.h"
#include "audio/SoundManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerSongLibrary.h"
#include "data/chart/SongData.h"
#include "gameplay/GameManager.h"
#include "gameplay/TierUI.h"
#include "lobby/LockInfoUI.h"
#include "lobby/PlayerSongRemoval.h"
#include "lobby/SongListScroll.h"
#include "lobby/UnlockPrice.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextTrim.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/PlayerDataManager.h"
#include "ui/PopupAsk.h"
#include "ui/PopupNotice.h"
#include "ui/SceneControlManager.h"
#include "ui/SpriteLink.h"
#include "ui/UIManager.h"

namespace {
void PlaySfx(const char* key) {
    if (SoundManager* sound = SoundManager::InstanceIfExists()) sound->PlaySFX(key);
}

// An unset button is skipped, so a layout may leave out controls.
void SetShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.get()) b->gameObject()->SetActive(shown);
}
}  // namespace

// "A - B - C" gives composer "A" and name "B", and the third piece is dropped. A text without a
// dash clears the composer, so nothing stays from an earlier call.
void LobbySongButton::SplitSongInfo(const std::string& info, std::string& composer, std::string& name) {
    const std::string_view all = info;
    const auto dash = all.find('-');
    if (dash == std::string_view::npos) {
        composer.clear();
        name = Trim(all);
        return;
    }
    composer = Trim(all.substr(0, dash));
    const std::string_view rest = all.substr(dash + 1);
    // Without a second dash, find returns npos and substr then takes everything to the end. A dash
    // as the last character gives an empty name, since a substr starting at the very end is
    // allowed.
    name = Trim(rest.substr(0, rest.find('-')));
}

LobbySonButtonPlacement LobbySongButton::ResolvePlacement(const DynamicScroll<SongData*>* list,
                                                          bool resultPopupOnTop) {
    // A list decides alone and the popup flag is then ignored. Within a song list, whatever tab is
    // not Favorite counts as Music; a list of another kind gives ETC.
    if (list) {
        const auto* songs = dynamic_cast<const SongListScroll*>(list);
        if (!songs) return LobbySonButtonPlacement::ETC;
        return songs->tapType == SongListScroll::TapType::Favorite ? LobbySonButtonPlacement::Favorite
                                                                   : LobbySonButtonPlacement::Music;
    }
    return resultPopupOnTop ? LobbySonButtonPlacement::EndRecommend : LobbySonButtonPlacement::ETC;
}

// The song has to be stored before Refresh, which reads it from the field. With a null song
// Refresh returns at once and the widgets keep their former look.
void LobbySongButton::SetData(SongData* newData, int newIndex, DynamicScroll<SongData*>* parent) {
    DynamicScrollItem<SongData*>::SetData(newData, newIndex, parent);
    songData = newData;
    Refresh();
    // Without a list, the popup manager says whether the result popup is the topmost popup.
    const bool resultPopupOnTop =
        PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupGameResult;
    // Settled once per SetData: a popup that opens or closes later does not change the placement
    // that play and unlock report.
    placement = ResolvePlacement(parent, resultPopupOnTop);
}

void LobbySongButton::Refresh() {
    SongData* song = songData;
    if (!song) return;
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    const int id = song->id;

    // Going back to Idle ends a glow or an unlock animation left over from the song shown before.
    // ShowPlaying then sets the value that leads to Playing again if this song's preview runs.
    if (Animator* a = anim.get()) a->Play("Idle");
    std::string composer, name;
    SplitSongInfo(texts->GetSongInfo(id), composer, name);
    texts->SetTextString(textSongName.get(), name);
    texts->SetTextString(textComposer.get(), composer);
    // Set without notifying, because the toggle's listener would otherwise write the favourite
    // back to the player's data just for showing it.
    if (Toggle* favorite = toogleFavorite.get()) favorite->SetIsOnWithoutNotify(player->IsFavoriteSong(id));
    if (TierUI* tier = tierUI.get()) tier->SetTierUI(player->GetBestTier(id));
    ShowPlaying(IsPreviewPlaying());

    const bool unlocked = player->IsSongUnlock(id);
    if (LockInfoUI* lock = lockInfoUI.get()) {
        lock->gameObject()->SetActive(!unlocked);
        // The unlock animation shrinks the panel, and cutting it off halfway would leave a later
        // song with a small one.
        lock->transform()->localScale = {1, 1, 1};
        lock->SetData(*song);
    }
    SetShown(playButton, unlocked);
    SetShown(removeButton, id >= PlayerSongLibrary::kFirstId);
    if (Text* t = textSongName.get()) t->color = unlocked ? Color::white() : Color(0.80f, 0.76f, 1.0f, 1);

    if (Image* tag = imageTag.get()) {
        const SpriteLink* link = UIManager::Instance()->UISprite.get();
        tag->sprite = link ? link->GetTag(song->tag) : nullptr;
        // An image without a sprite would draw as a plain rectangle, so it is switched off when
        // there is no tag sprite.
        tag->SetEnabled(tag->sprite != nullptr);
    }
}

bool LobbySongButton::IsPreviewPlaying() const {
    const SongData* song = songData;
    if (!song || !song->IsSongLoaded()) return false;
    const SongPlayManager* preview = SongPlayManager::InstanceIfExists();
    // Compares chart pointers, not ids. The test for null comes first so that no preview and no
    // chart do not count as a match.
    return preview && preview->currentPlaySong && preview->currentPlaySong == songData->GetSong();
}

// The animator value does double duty: it drives the glow and is what Update later reads back as
// the state last shown.
void LobbySongButton::ShowPlaying(bool playing) {
    if (Animator* a = anim.get()) a->SetFloat("IsPlaying", playing ? 1.0f : 0.0f);
    SetShown(listenButton, !playing);
    SetShown(stopButton, playing);
}

void LobbySongButton::Update() {
    // The preview also ends without this button (another button, a scene switch): follow it.
    const Animator* a = anim.get();
    const bool playing = IsPreviewPlaying();
    // Works only on a change, so the buttons are not switched on every call. Without an animator
    // there is no remembered state to compare, and nothing is followed.
    if (a && (a->GetFloat("IsPlaying") > 0.5f) != playing) ShowPlaying(playing);
}

void LobbySongButton::SetFavorite(bool isFavorite) {
    if (const SongData* song = songData) PlayerDataManager::Instance()->SetFavorite(song->id, isFavorite);
}

void LobbySongButton::OnClickPlayButton() {
    SongData* song = songData;
    if (!song || !PlayerDataManager::Instance()->IsSongUnlock(song->id)) return;
    // A second play while the switch runs would change the song under the scene being loaded.
    SceneControlManager* scenes = SceneControlManager::Instance();
    if (scenes->IsSwitching()) return;
    PlaySfx("sfx_game_start");
    AppEventManager::Instance()->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_03_3FirstPlay);
    // Song and placement are handed to the game through static calls, so both have to be set
    // before the scene starts loading.
    GameManager::SetGameSong(song);
    GameManager_Normal::SetPlayPlacement(placement);
    scenes->LoadSceneAsync(SceneType::Game, LoadingType::Dissolve, 0, 0);
}

void LobbySongButton::OnClickSongListen() {
    SongData* song = songData;
    if (!song) return;
    if (const Song* chart = song->GetSong()) SongPlayManager::Instance()->PlaySong(*chart, true);
    AppEventManager::Instance()->SendAppEventSongListen(
        *song, PlayerDataManager::Instance()->IsSongUnlock(song->id));
    Refresh();
    // Another row may have been playing until now; refreshing the list swaps its stop button back
    // at once. A button without a list has already been redrawn by the Refresh above.
    if (DynamicScroll<SongData*>* list = parentScroll) list->RefreshAllItem();
}

void LobbySongButton::OnClickSongStop() {
    // Only this button is redrawn here. Another one showing the same song notices the end in its
    // own Update.
    SongPlayManager::Instance()->StopSong();
    Refresh();
}

void LobbySongButton::OnClickSongRow() {
    if (IsPreviewPlaying())
        OnClickSongStop();
    else
        OnClickSongListen();
}

void LobbySongButton::UnlockSong() {
    SongData* song = songData;
    if (!song) return;
    PlayerDataManager* player = PlayerDataManager::Instance();
    // The song must be within reach of the player's level and still locked, so a late tap on a
    // panel that is folding away costs nothing.
    if (!player->IsSongLevelUnlocked(song->id) || player->IsSongUnlock(song->id)) return;
    // The price is worked out anew for each tap from the points already earned, so partial
    // progress counts.
    const UnlockPrice cost =
        UnlockPrice::For(song->unlock, song->price, player->GetSongUnlockPoint(song->id));
    if (cost.payWith == UnlockType::AD) {
        // The reward arrives frames later; by then this pooled button may show another song or be gone,
        // so the point goes to the song that was asked for and the button is refreshed only if it is
        // still showing it.
        Ref<LobbySongButton> self(this);
        // The lambda keeps a plain pointer to the song, which relies on the song table holding it
        // while the advert runs; the button itself is held by a Ref that can turn null.
        AdMobManager::Instance()->ShowRewardAd(RewardAdPlacement::Song_Unlock, [self, song] {
            LobbySongButton* button = self.get();
            if (button && button->songData == song) {
                button->OnUnlockAdRewarded();
            } else {
                // The point still counts when the button has moved on, but without sound or
                // animation and booked under Music, as the button's own placement is no longer at
                // hand.
                PlayerDataManager::Instance()->GainSongUnlockPoint(song->id, 1,
                                                                   LobbySonButtonPlacement::Music);
            }
        });
        return;
    }
    // The payment comes last in the condition, so jewels are touched only for a jewel price, and a
    // refused payment leaves before any point is given.
    if (cost.payWith != UnlockType::Jewel || !UnlockPrice::PayJewels(cost.amount, ConsumedBy::Unlock_Song))
        return;
    AddUnlockPoint(cost.points);
}

void LobbySongButton::OnUnlockAdRewarded() {
    AddUnlockPoint(1);
}

void LobbySongButton::AddUnlockPoint(int amount) {
    SongData* song = songData;
    if (!song) return;
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->GainSongUnlockPoint(song->id, amount, placement);
    if (LockInfoUI* lock = lockInfoUI.get()) lock->SetData(*song);
    if (player->IsSongUnlock(song->id)) {
        PlaySfx("sfx_song_unlock");
        // There is no Refresh on this path: it would hide the panel and return to Idle at once,
        // cutting off the animation. The Unlock state itself hides the panel and shows the play
        // button at its end.
        if (Animator* a = anim.get()) a->SetTrigger("Unlock");
    } else {
        Refresh();
    }
}

void LobbySongButton::OnClickRemove() {
    SongData* song = songData;
    if (!song || song->id < PlayerSongLibrary::kFirstId) return;
    auto* ask = PopupManager::Instance()->Open<PopupAsk>(PopupType::PopupAsk);
    if (!ask) return;
    std::string composer, name;
    SplitSongInfo(LocalizingStringManager::Instance()->GetSongInfo(song->id), composer, name);
    // By id: this pooled button may show another song by the time the player answers.
    const int id = song->id;
    // The list is held by a Ref as well, since it may be gone before the answer comes.
    Ref<DynamicScroll<SongData*>> list(parentScroll);
    ask->SetAskSetting(
        PopupAsk::AskMessageType::Remove_Player_Song, name,
        [id, list] {
            std::string error;
            if (!PlayerSongRemoval::Remove(id, error)) {
                PopupNotice::Show(PopupNotice::NoticeMessageType::Song_Not_Removed, error);
                return;
            }
            // Setting the current tab's list again drops the removed song from view. Casting a
            // null list gives null, so a button without a list just skips this.
            if (auto* songs = dynamic_cast<SongListScroll*>(list.get())) {
                if (songs->tapType == SongListScroll::TapType::Favorite)
                    songs->SetSongList_Favorite();
                else
                    songs->SetSongList_Total();
            }
        },
        nullptr);
}
