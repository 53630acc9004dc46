/*
 * Drives the real program from its title to a song's result on a headless backend and times each
 * frame. Run takes the stages in a fixed order, since each starts from the scene the one before it
 * left. Begin adds an entry to moments_ and makes it current, and Frame files its time there until
 * the next Begin or End. The scene-loaded callback writes scene_, which the waiting loops read
 * after each frame. Those loops are bounded by a frame count, so a scene that does not arrive
 * becomes an error and not a hang.
 */
#include "bench/ProgramMoments.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include "app/GameScenes.h"
#include "bench/AllocationCount.h"
#include "data/GameDataManager.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager.h"
#include "lobby/DynamicScrollBase.h"
#include "lobby/SongListScroll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderSystem.h"
#include "tiles/CustomizeTile.h"
#include "tiles/PopupCustomizeTile.h"
#include "tiles/TileListScroll.h"
#include "ui/PopupItemGet.h"
#include "ui/PopupLevelUp.h"
#include "ui/PopupLobbySpin.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"
#include "ui/SceneControlManager.h"

namespace {
constexpr int kSteadyFrames = 250;   // five seconds
constexpr int kPopupFrames = 30;     // the scale-in or -out and what settles after it
constexpr int kWarmFrames = 100;     // before allocations are counted
constexpr float kFlingSpeed = 5000;  // canvas units per second, a hard flick
constexpr int kSlowSong = 0;
// At 0.02 s a frame this is 2.9 s, just under the title's three seconds, so no dissolve frame is
// filed under "title".
constexpr int kTitleFrames = 145;

// Without a SceneControlManager instance nothing counts as switching, so the loops then wait on
// the scene name alone.
bool Switching() {
    const auto* control = SceneControlManager::Instance();
    return control && control->IsSwitching();
}
}  // namespace

double ProgramMoments::Moment::Mean() const {
    return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
}

// Nearest rank: returns a frame time that was really measured, not a blend of two. p is a fraction
// such as 0.99, not a percentage. Works on a sorted copy, so ms stays in frame order.
double ProgramMoments::Moment::Percentile(double p) const {
    if (ms.empty()) return 0;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // For p = 0.99 and 250 frames, 247.5 rounds up to 248 and gives index 247, the third largest.
    // With 30 frames, 29.7 rounds up to 30 and gives index 29, which is the worst frame.
    const auto at = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

double ProgramMoments::Moment::Worst() const {
    return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

// Resets the process-wide state before setting it up, because one benchmark process creates
// several of these one after another. The renderer must be set before the first Frame, and the
// scenes registered before Title loads one.
ProgramMoments::ProgramMoments(ScreenSize size) : size_(size) {
    Runtime::Get().Shutdown();
    Runtime::Get().UseFixedClock(0.02);
    Time::SetFixedDeltaTime(0.02f);
    Prefs::UseMemoryStore();
    BackendOptions options;
    options.size = size;
    options.drawEveryFrame = true;
    backend_ = std::make_unique<HeadlessBackend>(options);
    Screen::SetSize(size.width, size.height);
    UIRenderSystem::Install();
    UIRenderSystem::Get().SetRenderer(&backend_->renderer());
    // Captures this, so the callback must be cleared before the object dies; the destructor does
    // that first.
    SceneManager::SetSceneLoadedCallback([this](const std::string& name) { scene_ = name; });
    RegisterGameScenes();
}

// Undoes the constructor's global hooks while backend_ is still alive: members are destroyed only
// after this body, so the runtime shuts down before the renderer goes.
ProgramMoments::~ProgramMoments() {
    SceneManager::SetSceneLoadedCallback(nullptr);
    UIRenderSystem::Get().SetRenderer(nullptr);
    Runtime::Get().Shutdown();
    GameManager::SetGameSong(nullptr);
    GameLaunch::Reset();
    Prefs::UseMemoryStore();
}

void ProgramMoments::Frame(bool countAllocations) {
    const long before = AllocationCount::Total();
    const auto start = std::chrono::steady_clock::now();
    // Counting covers only the begin, step and end of the frame. It is off again before the
    // push_back below, so the growth of ms is not charged to the program.
    if (countAllocations) AllocationCount::SetCounting(true);
    backend_->BeginFrame(Color::black());
    Runtime::Get().Step();
    backend_->EndFrame();
    AllocationCount::SetCounting(false);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Timing depends on current_ and allocation counting on the argument; the two are independent,
    // so a frame can be timed without being counted.
    if (current_ >= 0) moments_[static_cast<size_t>(current_)].ms.push_back(ms);
    if (!countAllocations) return;
    const long made = AllocationCount::Total() - before;
    ++countedFrames_;
    countedAllocations_ += made;
    mostInFrame_ = std::max(mostInFrame_, made);
}

void ProgramMoments::Frames(int n, bool countAllocations) {
    for (int i = 0; i < n; ++i) Frame(countAllocations);
}

// Replaces the current moment without needing End first, so two moments can follow each other with
// no untimed frame between. current_ is an index, not a pointer, because moments_ may reallocate
// as it grows.
void ProgramMoments::Begin(const std::string& name, bool steady) {
    moments_.push_back({name, steady, {}});
    current_ = static_cast<int>(moments_.size()) - 1;
}

void ProgramMoments::End() {
    current_ = -1;
}

double ProgramMoments::allocationsPerFrame() const {
    return countedFrames_ ? static_cast<double>(countedAllocations_) / static_cast<double>(countedFrames_)
                          : 0;
}

// The caller keeps direction between calls. The scroll range runs from 0 to content height minus
// viewport height: content of 3000 in a viewport of 2000 turns back at 999 and at 1. If the
// content fits the viewport both tests hold and the second one wins, giving 1.
void ProgramMoments::Fling(DynamicScrollBase& list, float& direction) {
    const float py = list.content->anchoredPosition.y;
    const float farthest = list.content->rect().height - list.viewportSize().y;
    if (py >= farthest - 1) direction = -1;
    if (py <= 1) direction = 1;
    if (std::fabs(list.velocity().y) < 300) list.SetVelocity({0, direction * kFlingSpeed});
}

bool ProgramMoments::Run(std::string& error) {
    if (!backend_->ok()) {
        error = "no offscreen video";
        return false;
    }
    if (!Title(error)) return false;
    Lobby();
    // Stops at the first stage that fails; moments already filed stay in moments_.
    return Popups(error) && TileCollection(error) && Editor(error) && Game(error);
}

bool ProgramMoments::Title(std::string& error) {
    SceneManager::LoadScene("FirstLoadScene");
    // Nothing is current yet, so loading up to the title is not timed. 200 frames are four seconds
    // of program time.
    for (int i = 0; i < 200 && (scene_ != "Title" || Switching()); ++i) Frame();
    if (scene_ != "Title") {
        error = "the title was not reached";
        return false;
    }
    // The title stays three seconds (its switch to the lobby waits that long before the dissolve
    // starts); the dissolve runs until the lobby is in and the switch is over.
    Begin("title", true);
    Frames(kTitleFrames);
    Begin("title-to-lobby dissolve");
    for (int i = 0; i < 1000 && (scene_ != "Lobby" || Switching()); ++i) Frame();
    End();
    if (scene_ != "Lobby") {
        error = "the lobby was not reached";
        return false;
    }
    Frames(50);  // the lobby's entry animations
    return true;
}

void ProgramMoments::Lobby() {
    Begin("lobby idle", true);
    Frames(kSteadyFrames);
    End();
    auto* list = GameObject::FindObjectOfType<SongListScroll>();
    // No error here: without a list the "lobby flung" moment is simply absent from the results.
    if (!list) return;
    float direction = 1;
    // Same flinging as the measured part, but untimed and uncounted, so one-time growth is over
    // before allocations are counted.
    for (int i = 0; i < kWarmFrames; ++i) {
        Fling(*list, direction);
        Frame();
    }
    Begin("lobby flung", true);
    for (int i = 0; i < kSteadyFrames; ++i) {
        Fling(*list, direction);
        Frame(true);
    }
    // Stops the list so that the last flick does not carry on into the frames that follow.
    list->StopMovement();
    End();
    Frames(50);
}

bool ProgramMoments::Popups(std::string& error) {
    // A plain function pointer, so the lambdas below must not capture anything.
    struct Opening {
        const char* name;
        Popup* (*open)();
    };
    const Opening openings[] = {
        {"PopupLobbySpin",
         [] {
             auto* spin = PopupManager::Instance()->Open<PopupLobbySpin>(PopupType::PopupLobbySpin);
             if (spin) spin->SetData(PopupLobbySpin::AssessBy::Icon_In_Lobby);
             return static_cast<Popup*>(spin);
         }},
        {"PopupTileSelect", [] { return PopupManager::Instance()->Open(PopupType::PopupTileSelect); }},
        {"PopupUserProfile", [] { return PopupManager::Instance()->Open(PopupType::PopupUserProfile); }},
        {"PopupCustomizeTile", [] { return static_cast<Popup*>(PopupCustomizeTile::OpenFromLobby()); }},
        {"PopupNotice",
         [] {
             // The popup is fetched from the manager afterwards, to give the null check below
             // something to test.
             PopupNotice::Show(PopupNotice::NoticeMessageType::Not_Enough_Jewel);
             return PopupManager::Instance()->GetCurrentPopup();
         }},
        {"PopupLevelUp",
         [] {
             auto* popup = PopupManager::Instance()->Open<PopupLevelUp>(PopupType::PopupLevelUp);
             const LevelData* level = GameDataManager::Instance()->levelDataList.Find(2);
             if (popup && level) popup->SetData(*level);
             return static_cast<Popup*>(popup);
         }},
        {"PopupItemGet",
         [] {
             auto* popup = PopupManager::Instance()->Open<PopupItemGet>(PopupType::PopupItemGet);
             const TileData* tile = GameDataManager::Instance()->GetTile(1);
             if (popup && tile) popup->SetData(*tile);
             return static_cast<Popup*>(popup);
         }},
    };
    for (const Opening& o : openings) {
        Begin(std::string("open ") + o.name);
        // Opening happens between frames, so its own cost is not in the moment; the timed part is
        // the 30 frames that follow. The same holds for Close below.
        if (!o.open()) {
            error = std::string("the popup ") + o.name + " did not open";
            return false;
        }
        Frames(kPopupFrames);
        Begin(std::string("close ") + o.name);
        PopupManager::Instance()->Close();
        Frames(kPopupFrames);
        End();
        // Untimed frames between one popup's closing and the next one's opening.
        Frames(20);
    }
    return true;
}

bool ProgramMoments::TileCollection(std::string& error) {
    if (!PopupManager::Instance()->Open(PopupType::PopupTileSelect)) {
        error = "the tile collection did not open";
        return false;
    }
    Frames(kPopupFrames);
    auto* list = GameObject::FindObjectOfType<TileListScroll>();
    if (!list) {
        error = "the tile collection has no list";
        return false;
    }
    float direction = 1;
    for (int i = 0; i < kWarmFrames / 2; ++i) {
        Fling(*list, direction);
        Frame();
    }
    Begin("tile collection scrolling", true);
    for (int i = 0; i < kSteadyFrames; ++i) {
        Fling(*list, direction);
        Frame();
    }
    End();
    list->StopMovement();
    PopupManager::Instance()->Close();
    Frames(kPopupFrames);
    return true;
}

bool ProgramMoments::Editor(std::string& error) {
    PopupCustomizeTile* popup = PopupCustomizeTile::OpenFromLobby();
    Frames(kPopupFrames);
    CustomizeTile* editor = popup ? popup->customizeTile.get() : nullptr;
    if (!editor) {
        error = "the tile editor did not open";
        return false;
    }
    // Strokes zigzag over the whole canvas, one move a frame, a stroke a second.
    Vector3 corners[4];
    // Corners 0 and 2 lie diagonally opposite, which is enough to span the canvas; at() maps
    // fractions from 0 to 1 onto it.
    editor->transform()->GetWorldCorners(corners);
    const Vector2 low{corners[0].x, corners[0].y}, high{corners[2].x, corners[2].y};
    auto at = [&](float u, float v) {
        return Vector2{low.x + (high.x - low.x) * u, low.y + (high.y - low.y) * v};
    };
    Begin("editor painting", true);
    for (int i = 0; i < kSteadyFrames; ++i) {
        // u sweeps from 0.05 to 0.95 every ten steps while v climbs once per stroke: step 9 is at
        // u 0.95, v about 0.22, and step 10 jumps back to u 0.05. The 250 frames make five whole
        // strokes, so the last one ends with PointerUp; a count that is not a multiple of 50 would
        // leave the pointer down when the popup closes.
        const int step = i % 50;
        const float u = 0.05f + 0.9f * static_cast<float>(step % 10) / 9.0f;
        const float v = 0.05f + 0.9f * static_cast<float>(step) / 49.0f;
        if (step == 0)
            Input::PointerDown(0, at(u, v));
        else if (step == 49)
            Input::PointerUp(0, at(u, v));
        else
            Input::PointerMove(0, at(u, v));
        Frame();
    }
    End();
    PopupManager::Instance()->Close();
    Frames(kPopupFrames);
    return true;
}

bool ProgramMoments::Game(std::string& error) {
    GameLaunch::DirectStart start{ModeType::Slow, true};
    if (!GameLaunch::StartDirect(kSlowSong, start, &error)) return false;
    for (int i = 0; i < 500 && (scene_ != "Game" || Switching()); ++i) Frame();
    if (scene_ != "Game") {
        error = "the game was not reached";
        return false;
    }
    // The whole slow song, its first seconds warming up the counted frames.
    Begin("game (slow song)", true);
    // At most 30,000 frames, ten minutes of program time. The argument is evaluated anew for each
    // frame: the first 100 are timed but not counted, and counting starts once ms holds 100
    // entries. back() is the current moment because Begin has just added it.
    for (int i = 0; i < 50 * 600 && !GameLaunch::IsRunEnded(); ++i)
        Frame(moments_.back().ms.size() >= static_cast<size_t>(kWarmFrames));
    if (!GameLaunch::IsRunEnded()) {
        error = "the slow song did not end";
        return false;
    }
    Begin("result");
    Frames(150);
    End();
    return true;
}
