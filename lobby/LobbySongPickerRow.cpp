/*
 * Draws one song of the lobby list and handles its two taps. The builder makes the widgets once
 * and wires both buttons to the row; SetData then hands over a song, and Refresh redraws the row
 * from that song, the player's records and the localized texts. Nothing here subscribes to those
 * records, so Refresh has to be called again when they change. Only the preview is followed by
 * polling: Update compares what SongPlayManager plays with what the row shows, and ShowPlaying
 * switches the glow and the pulse.
 */
#include "lobby/LobbySongPickerRow.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "audio/SongPlayManager.h"
#include "audio/SoundManager.h"
#include "data/LocalizingStringManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/SongData.h"
#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SpriteLink.h"
#include "ui/UIManager.h"

namespace {
constexpr float kArtSize = 112;
// Clears the art plate, which ends at 18 + 112 = 130, by 20 units.
constexpr float kTextLeft = 150;
constexpr float kActionWidth = 176;
constexpr float kActionRight = 18;

// Returns a copy, so the result does not depend on the text behind the view. A text of nothing but
// blanks gives an empty string.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    // Both positions are inclusive, hence the + 1: for " Abc " first is 1 and last is 3, so 3
    // characters are taken.
    return std::string(s.substr(first, last - first + 1));
}

// The art plate's colour says the difficulty at a glance.
const char* ArtSprite(Difficulty d) {
    switch (d) {
        case Difficulty::Normal:
            return "UI/button_pink";
        case Difficulty::Hard:
            return "UI/button_gold";
        default:
            return "UI/button_cyan";
    }
}

// Relies on the numeric order of the enum: value 0 gives one star, 1 gives two, and 2 or more
// gives three.
int StarCount(Difficulty d) {
    return std::clamp(static_cast<int>(d) + 1, 1, 3);
}
}  // namespace

// For "A - B - C" the pieces are "A ", " B " and " C", which gives composer "A" and name "B";
// pieces after the second are ignored. The pieces are views into info, so neither output may be
// the same string as info.
void LobbySongPickerRow::SplitSongInfo(const std::string& info, std::string& composer, std::string& name) {
    std::vector<std::string_view> pieces;
    std::string_view rest = info;
    for (auto dash = rest.find('-'); dash != std::string_view::npos; dash = rest.find('-')) {
        pieces.push_back(rest.substr(0, dash));
        rest = rest.substr(dash + 1);
    }
    // What follows the last dash, or the whole text when there is none, so pieces[0] exists even
    // for an empty text.
    pieces.push_back(rest);
    if (pieces.size() == 1) {
        composer.clear();
        name = Trimmed(pieces[0]);
        return;
    }
    composer = Trimmed(pieces[0]);
    name = Trimmed(pieces[1]);
}

// Keeps the pointer, not a copy, so the song must live as long as the row shows it. With a null
// song the widgets stay as they were, because Refresh returns at once.
void LobbySongPickerRow::SetData(SongData* data) {
    songData = data;
    Refresh();
}

// Rows are reused for other songs, so colours, sprites and active flags are set for the locked and
// the unlocked case alike; otherwise the look of the earlier song would remain.
void LobbySongPickerRow::Refresh() {
    SongData* song = songData;
    if (!song) return;
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    const int id = song->id;

    std::string composer, name;
    SplitSongInfo(texts->GetSongInfo(id), composer, name);
    texts->SetTextString(textSongName.get(), name);
    texts->SetTextString(textComposer.get(), composer);
    texts->SetTextString(
        textBest.get(),
        texts->GetLangValueParam("Tile_Start_Best_Score",
                                 static_cast<long long>(player->GetBestScore(ModeType::Slow, id))));

    const int stars = StarCount(song->difficulty);
    // Stars beyond the count stay visible but faint: with a count of 2, indexes 0 and 1 are gold
    // and index 2 is pale white.
    for (int i = 0; i < static_cast<int>(difficultyStars.size()); ++i)
        if (Image* star = difficultyStars[static_cast<size_t>(i)].get())
            star->color = i < stars ? LobbyStyle::kGold : Color(1, 1, 1, 0.18f);

    if (Image* tag = imageTag.get()) {
        const SpriteLink* link = UIManager::Instance()->UISprite.get();
        tag->sprite = link ? link->GetTag(song->tag) : nullptr;
        // Enabled only with a sprite to show, so a tag without a picture, or a missing sprite
        // link, leaves the corner empty.
        tag->SetEnabled(tag->sprite != nullptr);
    }

    const bool unlocked = player->IsSongUnlock(id);
    // One flag drives both controls in opposite senses. They occupy the same place, so they must
    // not be shown together.
    if (Button* play = playButton.get()) play->gameObject()->SetActive(unlocked);
    if (GameObject* lock = lockPanel.get()) lock->SetActive(!unlocked);
    if (Image* a = art.get()) {
        a->sprite = SpriteLink::LoadUI(ArtSprite(song->difficulty));
        a->color = unlocked ? Color::white() : Color(0.55f, 0.52f, 0.68f, 1);
    }
    if (Image* p = plate.get()) p->color = unlocked ? LobbyStyle::kPlate : LobbyStyle::kPlateLocked;
    if (Text* t = textSongName.get()) t->color = unlocked ? Color::white() : LobbyStyle::kLavender;

    if (!unlocked) {
        // What opens the song: the level first, then its price (jewels) or its points (adverts, pieces).
        Image* icon = imageLock.get();
        Text* amount = textLock.get();
        if (!player->IsSongLevelUnlocked(id)) {
            if (icon) {
                icon->sprite = SpriteLink::LoadUI("UI/icon_lock");
                icon->color = LobbyStyle::kLavender;
            }
            if (amount) {
                amount->text = "LEVEL " + std::to_string(song->unlockLevel);
                amount->color = LobbyStyle::kLavender;
            }
        } else {
            const SpriteLink* link = UIManager::Instance()->UISprite.get();
            if (icon) {
                icon->sprite = link ? link->GetLockSprite(song->unlock) : nullptr;
                // Falls back to the padlock when there is no sprite link or it has no picture for
                // this unlock type.
                if (!icon->sprite) icon->sprite = SpriteLink::LoadUI("UI/icon_lock");
                // Removes the lavender tint that the level case above may have left on the same
                // image.
                icon->color = Color::white();
            }
            if (amount) {
                // A jewel song shows its bare price, such as "300". The others show progress
                // towards it: 2 points of a price of 5 read "2 / 5".
                amount->text = song->unlock == UnlockType::Jewel
                                   ? std::to_string(song->price)
                                   : std::to_string(player->GetSongUnlockPoint(id)) + " / " +
                                         std::to_string(song->price);
                amount->color = song->unlock == UnlockType::Jewel ? LobbyStyle::kCyan : LobbyStyle::kGold;
            }
        }
    }
    // The row may have changed songs, so its playing marks are worked out anew; a running pulse
    // starts over.
    ShowPlaying(IsPreviewPlaying());
}

void LobbySongPickerRow::OnClickPlayButton() {
    SongData* song = songData;
    // The unlock is checked again at the tap, since the button's visibility is only as recent as
    // the last Refresh.
    if (!song || !PlayerDataManager::Instance()->IsSongUnlock(song->id)) return;
    // A second play while the switch runs would change the song under the scene being loaded.
    SceneControlManager* scenes = SceneControlManager::Instance();
    if (scenes->IsSwitching()) return;
    if (SoundManager* sound = SoundManager::InstanceIfExists()) sound->PlaySFX("sfx_game_start");
    // Set before the load is started, so the game scene cannot come up with the song chosen
    // earlier.
    GameManager::SetGameSong(song);
    scenes->LoadSceneAsync(SceneType::Game, LoadingType::Dissolve, 0, 0);
}

// There is no unlock check, so locked songs can be previewed as well. A song without a chart
// starts nothing and leaves the current preview alone.
void LobbySongPickerRow::OnClickSongListen() {
    SongData* song = songData;
    if (!song) return;
    SongPlayManager* player = SongPlayManager::Instance();
    if (IsPreviewPlaying()) {
        player->StopSong();
    } else if (const Song* chart = song->GetSong()) {
        player->PlaySong(*chart, true);
    }
    // Asks the player again instead of assuming the call worked, so a preview that did not start
    // is not marked as playing.
    ShowPlaying(IsPreviewPlaying());
}

// Compares chart pointers, not ids. The loaded check has to come before GetSong, because Update
// asks this every frame and must not cause a chart to load; a song whose chart is not loaded
// counts as not playing.
bool LobbySongPickerRow::IsPreviewPlaying() const {
    const SongData* song = songData;
    if (!song || !song->IsSongLoaded()) return false;
    const SongPlayManager* player = SongPlayManager::InstanceIfExists();
    return player && player->currentPlaySong && player->currentPlaySong == songData->GetSong();
}

void LobbySongPickerRow::Update() {
    // The preview also ends without this row (another row's preview, a scene switch): follow it.
    const bool playing = IsPreviewPlaying();
    // Acts only on a change. ShowPlaying restarts the pulse, so calling it every frame would hold
    // the icon at its starting size.
    if (playing != showsPlaying_) ShowPlaying(playing);
}

void LobbySongPickerRow::OnDestroy() {
    // The pulse loops without end, so it has to be stopped together with the row.
    pulse_.Kill();
}

void LobbySongPickerRow::ShowPlaying(bool playing) {
    // Recorded before the icon check, so a row without an icon does not make Update call this
    // again every frame.
    showsPlaying_ = playing;
    if (Image* glow = playingGlow.get()) glow->gameObject()->SetActive(playing);
    Image* icon = artIcon.get();
    if (!icon) return;
    pulse_.Kill();
    // The pulse can be cut off anywhere between 1 and 1.16. The reset keeps the icon from staying
    // enlarged or starting its next pulse from a leftover size.
    icon->transform()->localScale = {1, 1, 1};
    if (playing)
        pulse_ = Tween::Scale(icon->transform(), 1.16f, 0.45f)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo);
}

// The glow is created before the plate and lies behind it; the remaining widgets are placed inside
// the plate. Both click handlers capture the row as a raw pointer, so the buttons must not outlive
// it.
LobbySongPickerRow* BuildLobbySongPickerRow(GameObject* parent) {
    using namespace LobbyStyle;
    GameObject* go = GameObject::Create("SongRow", parent);
    LobbySongPickerRow* row = go->AddComponent<LobbySongPickerRow>();

    // A cyan rim behind the plate marks the song whose preview plays.
    Image* glow = AddImage(go, "PlayingGlow", "UI/panel", Color(0.36f, 0.86f, 1.0f, 0.95f));
    // Negative insets let the glow reach 4 units past the plate on each side, which is the rim
    // that shows.
    glow->transform()->StretchToParent(-4, -4, -4, -4);
    glow->gameObject()->SetActive(false);
    row->playingGlow = glow;

    Image* plate = AddImage(go, "Plate", "UI/panel", kPlate);
    plate->transform()->StretchToParent();
    // AddImage turns raycasts off, and the row's button needs them. The art, stars and texts on
    // the plate keep them off, so a tap on them still reaches the plate.
    plate->raycastTarget = true;
    Button* rowButton = plate->gameObject()->AddComponent<Button>();
    rowButton->pressedColor = Color(0.85f, 0.85f, 0.95f, 1);
    rowButton->onClick.AddListener([row] { row->OnClickSongListen(); });
    row->plate = plate;
    row->rowButton = rowButton;
    GameObject* body = plate->gameObject();

    Image* art = AddImage(body, "Art", "UI/button_cyan");
    art->pixelsPerUnitMultiplier = 1.4f;
    art->transform()->Place({0, 0.5f}, {kArtSize, kArtSize}, {18, 0}, {0, 0.5f});
    row->art = art;
    Image* note = AddImage(art->gameObject(), "Note", "UI/icon_note");
    note->preserveAspect = true;
    note->transform()->Place({0.5f, 0.5f}, {64, 64}, {0, 2});
    row->artIcon = note;
    Image* tag = AddImage(art->gameObject(), "Tag", "");
    tag->preserveAspect = true;
    tag->transform()->Place({0, 1}, {72, 36}, {-10, 8}, {0, 1});
    row->imageTag = tag;

    Text* name = AddText(body, "SongName", 36, TextAnchor::LowerLeft, true, Color::white(), 20);
    // The right inset is 176 + 18 + 16 = 210, which ends the text 16 units before the play button
    // or lock panel.
    name->transform()->StretchToParent(kTextLeft, 76, kActionWidth + kActionRight + 16, 16);
    row->textSongName = name;
    Text* composer = AddText(body, "Composer", 24, TextAnchor::MiddleLeft, false, kLavender, 14);
    composer->transform()->StretchToParent(kTextLeft, 46, kActionWidth + kActionRight + 16, 74);
    row->textComposer = composer;

    for (size_t i = 0; i < row->difficultyStars.size(); ++i) {
        Image* star = AddImage(body, "Star", "UI/icon_star", kGold);
        star->preserveAspect = true;
        // Stars 26 wide in steps of 28 start at 151, 179 and 207.
        star->transform()->Place({0, 0}, {26, 26}, {kTextLeft + 1 + static_cast<float>(i) * 28, 16}, {0, 0});
        row->difficultyStars[i] = star;
    }
    Text* best = AddText(body, "BestScore", 22, TextAnchor::MiddleLeft, true, kFaint, 12);
    // Starts after three star steps, at 150 + 84 + 12 = 246, while the last star ends at 233.
    best->transform()->StretchToParent(kTextLeft + 3 * 28 + 12, 12, kActionWidth + kActionRight + 16, 106);
    row->textBest = best;

    // The play control and the lock panel share the right end of the row.
    Image* play = AddImage(body, "PlayButton", "UI/button_pink");
    play->pixelsPerUnitMultiplier = 1.6f;
    // A raycast target of its own on top of the plate, so a tap here starts the game and not the
    // preview.
    play->raycastTarget = true;
    play->transform()->Place({1, 0.5f}, {kActionWidth, 96}, {-kActionRight, 0}, {1, 0.5f});
    Button* playButton = play->gameObject()->AddComponent<Button>();
    playButton->pressedScale = 0.94f;
    playButton->pressedColor = Color(0.85f, 0.85f, 0.9f, 1);
    playButton->onClick.AddListener([row] { row->OnClickPlayButton(); });
    row->playButton = playButton;
    Image* playIcon = AddImage(play->gameObject(), "Icon", "UI/icon_play");
    playIcon->preserveAspect = true;
    playIcon->transform()->Place({0, 0.5f}, {40, 40}, {20, 2}, {0, 0.5f});
    Text* playLabel =
        AddText(play->gameObject(), "Label", 30, TextAnchor::MiddleCenter, true, Color::white(), 16);
    playLabel->transform()->StretchToParent(60, 10, 12, 8);
    // Set once, as the label is the same for every song and Refresh does not touch it.
    LocalizingStringManager::Instance()->SetLangValue(playLabel, "Lobby_Song_Play");

    Image* lock = AddImage(body, "LockPanel", "UI/pill", kTrack);
    lock->transform()->Place({1, 0.5f}, {kActionWidth, 84}, {-kActionRight, 0}, {1, 0.5f});
    row->lockPanel = lock->gameObject();
    Image* lockIcon = AddImage(lock->gameObject(), "LockIcon", "UI/icon_lock");
    lockIcon->preserveAspect = true;
    lockIcon->transform()->Place({0, 0.5f}, {60, 60}, {8, 2}, {0, 0.5f});
    row->imageLock = lockIcon;
    Text* lockText = AddText(lock->gameObject(), "LockText", 28, TextAnchor::MiddleCenter, true, kGold, 14);
    lockText->transform()->StretchToParent(66, 8, 10, 8);
    row->textLock = lockText;
    // Hidden until the first Refresh decides between this panel and the play button.
    lock->gameObject()->SetActive(false);
    return row;
}
