/*
 * Assembles the song button from code and registers it, along with the coming-soon element, as a
 * template for the list's pool. BuildLobbySongButton creates the widgets, stores them in the
 * LobbySongButton's fields and binds their clicks to its methods; the texts, the tag and the
 * choice of visible controls come later, when a song is set. The animator's states work on those
 * same fields to pulse the glow and fold the lock panel away. Listeners keep a plain pointer to
 * the button component, which sits on the root of the very objects that call them.
 */
#include "lobby/LobbySongButtonLayout.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizingStringManager.h"
#include "gameplay/TierUI.h"
#include "lobby/LobbySongButton.h"
#include "lobby/LobbySongPickerStyle.h"
#include "lobby/LockInfoUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {
// The measures below depend on each other. The art square starts at 18 and ends at 130, so text at
// 150 keeps 20 from it, and 112 in a height of 150 leaves 19 above and below.
constexpr float kWidth = 688;
constexpr float kHeight = 150;
constexpr float kArtSize = 112;
constexpr float kTextLeft = 150;
constexpr float kActionWidth = 176;
constexpr float kActionRight = 18;
constexpr float kHeartSize = 56;
// The room the song name leaves free on its right for the play button and the heart: 176 + 18 + 56
// + 16 = 266, which gives the name 688 - 150 - 266 = 272.
constexpr float kTextRight = kActionWidth + kActionRight + kHeartSize + 16;

// The raycast target has to be on or the image gets no taps. A pressedScale of 1 keeps the size
// when pressed, as the row's plate wants.
Button* MakeButton(Image* image, float pressedScale) {
    image->raycastTarget = true;
    Button* button = image->gameObject()->AddComponent<Button>();
    button->pressedScale = pressedScale;
    button->pressedColor = Color(0.85f, 0.85f, 0.9f, 1);
    return button;
}

// The art square doubles as the preview control: a note to listen, a square to stop.
void BuildPreviewControls(LobbySongButton* song, GameObject* body) {
    using namespace LobbyStyle;
    Image* art = AddImage(body, "Art", "UI/button_violet");
    // A multiplier above 1 draws the sliced border smaller, which suits the corners of a small
    // square.
    art->pixelsPerUnitMultiplier = 1.4f;
    art->transform()->Place({0, 0.5f}, {kArtSize, kArtSize}, {18, 0}, {0, 0.5f});

    // A clear image still takes taps, so the whole art square reacts and not just the note. The
    // stop button fills the same square, and ShowPlaying leaves one of the two active.
    Image* listen = AddImage(art->gameObject(), "ListenButton", "UI/white4", Color::clear());
    listen->transform()->StretchToParent();
    Button* listenButton = MakeButton(listen, 0.92f);
    listenButton->onClick.AddListener([song] { song->OnClickSongListen(); });
    Image* note = AddImage(listen->gameObject(), "Note", "UI/icon_note");
    note->preserveAspect = true;
    note->transform()->Place({0.5f, 0.5f}, {62, 62}, {0, 2});
    song->listenButton = listenButton;

    Image* stop = AddImage(art->gameObject(), "StopButton", "UI/white4", Color::clear());
    stop->transform()->StretchToParent();
    Button* stopButton = MakeButton(stop, 0.92f);
    stopButton->onClick.AddListener([song] { song->OnClickSongStop(); });
    Image* square = AddImage(stop->gameObject(), "Square", "UI/white4", Color::white());
    square->transform()->Place({0.5f, 0.5f}, {36, 36});
    song->stopButton = stopButton;
    // Hidden to match a button that is not playing; Refresh decides again once a song is set.
    stop->gameObject()->SetActive(false);

    Image* tag = AddImage(art->gameObject(), "Tag", "");
    tag->preserveAspect = true;
    // The offset pushes the tag 10 to the left and 8 above the corner of the art square. Its
    // sprite is set by Refresh.
    tag->transform()->Place({0, 1}, {72, 36}, {-10, 8}, {0, 1});
    song->imageTag = tag;
}

Toggle* BuildFavoriteToggle(LobbySongButton* song, GameObject* body) {
    using namespace LobbyStyle;
    Image* back = AddImage(body, "FavoriteToggle", "UI/icon_heart", Color(1, 1, 1, 0.22f));
    back->preserveAspect = true;
    back->raycastTarget = true;
    // The heart's right edge lies 176 + 18 + 8 = 202 from the right and its left edge 258, so the
    // song name, which stops at 266, keeps 8 from it.
    back->transform()->Place({1, 1}, {kHeartSize, kHeartSize}, {-(kActionWidth + kActionRight + 8), -12},
                             {1, 1});
    Image* on = AddImage(back->gameObject(), "On", "UI/icon_heart", kPink);
    on->preserveAspect = true;
    on->transform()->StretchToParent();
    Toggle* toggle = back->gameObject()->AddComponent<Toggle>();
    // The faint heart stays visible as the off state, and the toggle shows the pink one over it
    // while on.
    toggle->graphic = on;
    toggle->targetGraphic = back;
    toggle->onValueChanged.AddListener([song](bool isOn) { song->SetFavorite(isOn); });
    return toggle;
}

// The player's own songs can be removed: a small cross under the heart, away from the play control.
void BuildRemoveButton(LobbySongButton* song, GameObject* body) {
    using namespace LobbyStyle;
    Image* plate = AddImage(body, "RemoveButton", "UI/white4", Color::clear());
    // Shares the heart's column. The heart covers 12 to 68 from the top and this plate 84 to 140,
    // so 16 lie between them. The clear plate makes the tap area larger than the 36 wide cross.
    plate->transform()->Place({1, 0}, {kHeartSize, kHeartSize}, {-(kActionWidth + kActionRight + 8), 10},
                              {1, 0});
    Image* cross = AddImage(plate->gameObject(), "Cross", "UI/editor_close", Color(1, 1, 1, 0.55f));
    cross->preserveAspect = true;
    cross->transform()->Place({0.5f, 0.5f}, {36, 36});
    Button* button = MakeButton(plate, 0.9f);
    button->onClick.AddListener([song] { song->OnClickRemove(); });
    song->removeButton = button;
    // Stays hidden until Refresh finds a song of the player's own.
    plate->gameObject()->SetActive(false);
}

// Idle; Playing while this song's preview plays (a pulsing rim); Unlock folds the lock panel away.
void BuildAnimator(LobbySongButton* song, Animator* anim) {
    AnimatorState& idle = anim->AddState("Idle", 1, true);
    // Entering Idle hides the glow, so playing this state directly from Refresh also clears a
    // pulse left over from Playing.
    idle.onEnter = [song] {
        if (Image* glow = song->playingGlow.get()) glow->gameObject()->SetActive(false);
    };
    AnimatorState& playing = anim->AddState("Playing", 0.9f, true);
    playing.onEnter = [song] {
        if (Image* glow = song->playingGlow.get()) glow->gameObject()->SetActive(true);
    };
    playing.onUpdate = [song](float t) {
        // The alpha swings around 0.55 by 0.4, from 0.95 at t = 0.25 to 0.15 at t = 0.75, so the
        // rim dims but does not vanish.
        if (Image* glow = song->playingGlow.get()) glow->color.a = 0.55f + 0.4f * std::sin(t * 2 * Mathf::PI);
    };
    AnimatorState& unlock = anim->AddState("Unlock", 0.4f, false);
    unlock.onUpdate = [song](float t) {
        LockInfoUI* lock = song->lockInfoUI.get();
        if (!lock) return;
        // The scale falls from 1 to 0 as t goes from 0 to 1. The clamp matters when t runs past 1,
        // where a negative scale would mirror the panel.
        const float s = std::max(0.0f, 1 - t);
        lock->transform()->localScale = {s, s, 1};
        if (t < 1) return;
        // The panel is hidden before its scale is restored, so it does not flash up at full size.
        // The play button takes the freed place last.
        lock->gameObject()->SetActive(false);
        lock->transform()->localScale = {1, 1, 1};
        if (Button* play = song->playButton.get()) play->gameObject()->SetActive(true);
    };
    anim->SetDefaultState("Idle");
    // ShowPlaying writes 0 or 1, so 0.5 separates the two clearly; Update tests against the same
    // threshold.
    anim->AddTransition({"Idle", "Playing", {{"IsPlaying", AnimatorCondition::Mode::Greater, 0.5f}}});
    anim->AddTransition({"Playing", "Idle", {{"IsPlaying", AnimatorCondition::Mode::Less, 0.5f}}});
    anim->AddTransition({"", "Unlock", {{"Unlock", AnimatorCondition::Mode::Trigger}}});
    // Needs no condition: once the fold is over the button returns to Idle, and moves on to
    // Playing if IsPlaying is still above 0.5.
    anim->AddTransition({"Unlock", "Idle", {}, true, 1});
}
}  // namespace

LobbySongButton* BuildLobbySongButton(GameObject* parent) {
    using namespace LobbyStyle;
    GameObject* go = GameObject::Create("LobbySongButton", parent);
    go->transform()->sizeDelta = {kWidth, kHeight};
    LobbySongButton* song = go->AddComponent<LobbySongButton>();

    Image* glow = AddImage(go, "PlayingGlow", "UI/panel", kCyan);
    // Reaches 4 beyond the button on each side and is created before the plate, so that only a rim
    // shows around it.
    glow->transform()->StretchToParent(-4, -4, -4, -4);
    glow->gameObject()->SetActive(false);
    song->playingGlow = glow;

    // The plate catches drags between the controls, so the list scrolls from anywhere on a button, and
    // a tap on it (not a drag) plays or stops the preview as the art square does.
    Image* plate = AddImage(go, "Plate", "UI/panel", kPlate);
    plate->transform()->StretchToParent();
    Button* row = MakeButton(plate, 1);
    // Replaces the tint set by MakeButton with a lighter one, since here it covers the whole row.
    row->pressedColor = Color(0.9f, 0.9f, 1, 1);
    row->onClick.AddListener([song] { song->OnClickSongRow(); });
    GameObject* body = plate->gameObject();

    BuildPreviewControls(song, body);

    Text* name = AddText(body, "SongName", 34, TextAnchor::LowerLeft, true, Color::white(), 18);
    name->transform()->StretchToParent(kTextLeft, 78, kTextRight, 14);
    name->ellipsis = true;  // a title too long even at the smallest size stops short of the heart
    song->textSongName = name;
    Text* composer = AddText(body, "Composer", 24, TextAnchor::MiddleLeft, false, kLavender, 14);
    // This line starts 74 from the top, below the heart's lower edge at 68, so it can run on
    // beneath the heart: 332 wide against 272 for the name.
    composer->transform()->StretchToParent(kTextLeft, 46, kActionWidth + kActionRight + 12, 74);
    song->textComposer = composer;
    TierUI* tier = TierUI::Create(body, 3, 28, 4);
    // The tier display brings its own size, which is passed back unchanged; only the position is
    // set here.
    tier->transform()->Place({0, 0}, tier->transform()->sizeDelta, {kTextLeft, 14}, {0, 0});
    song->tierUI = tier;
    song->toogleFavorite = BuildFavoriteToggle(song, body);
    BuildRemoveButton(song, body);

    Image* play = AddImage(body, "PlayButton", "UI/button_pink");
    play->pixelsPerUnitMultiplier = 1.6f;
    play->transform()->Place({1, 0.5f}, {kActionWidth, 96}, {-kActionRight, 0}, {1, 0.5f});
    Button* playButton = MakeButton(play, 0.94f);
    playButton->onClick.AddListener([song] { song->OnClickPlayButton(); });
    song->playButton = playButton;
    Image* playIcon = AddImage(play->gameObject(), "Icon", "UI/icon_play");
    playIcon->preserveAspect = true;
    playIcon->transform()->Place({0, 0.5f}, {40, 40}, {20, 2}, {0, 0.5f});
    Text* playLabel =
        AddText(play->gameObject(), "Label", 30, TextAnchor::MiddleCenter, true, Color::white(), 16);
    // The left inset of 60 is where the icon ends, at 20 + 40, so the label does not run into it.
    playLabel->transform()->StretchToParent(60, 10, 12, 8);
    LocalizingStringManager::Instance()->SetLangValue(playLabel, "Lobby_Song_Play");

    LockInfoUI* lock = LockInfoUI::Create(body);
    // Takes the play button's place, with the same width, right edge and centre. Refresh shows the
    // lock panel for a locked song and the play button for an unlocked one.
    lock->transform()->Place({1, 0.5f}, {kActionWidth, 84}, {-kActionRight, 0}, {1, 0.5f});
    Button* unlockButton = lock->gameObject()->AddComponent<Button>();
    unlockButton->pressedScale = 0.95f;
    unlockButton->onClick.AddListener([song] { song->UnlockSong(); });
    song->lockInfoUI = lock;
    lock->gameObject()->SetActive(false);

    Animator* anim = go->AddComponent<Animator>();
    BuildAnimator(song, anim);
    song->anim = anim;
    return song;
}

// The static makes the registration happen once, on the first call, and later calls return the
// same template. The lambda runs when an object is made from it, so the builder must not rely on a
// song being known.
const ObjectTemplate* LobbySongButtonTemplate() {
    static const ObjectTemplate* made = ObjectGenerator::RegisterTemplate(
        "LobbySongButton", [](GameObject* parent) { return BuildLobbySongButton(parent)->gameObject(); });
    return made;
}

const ObjectTemplate* LobbyComingSoonTemplate() {
    static const ObjectTemplate* made =
        ObjectGenerator::RegisterTemplate("LobbyComingSoon", [](GameObject* parent) {
            using namespace LobbyStyle;
            GameObject* go = GameObject::Create("LobbyComingSoon", parent);
            // As large as a song button, so it fits the list as one more row; the plate is inset
            // by 20 above and below and is drawn 110 high.
            go->transform()->sizeDelta = {kWidth, kHeight};
            Image* plate = AddImage(go, "Plate", "UI/panel", Color(1, 1, 1, 0.05f));
            plate->transform()->StretchToParent(0, 20, 0, 20);
            // Takes the touch, so a drag can begin on this element too.
            plate->raycastTarget = true;
            Text* text = AddText(go, "Text", 30, TextAnchor::MiddleCenter, true, kFaint, 16);
            text->transform()->StretchToParent(24, 20, 24, 20);
            LocalizingStringManager::Instance()->SetLangValue(text, "Lobby_Song_List_Coming_Soon");
            return go;
        });
    return made;
}
