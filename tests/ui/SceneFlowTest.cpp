/*
 * Checks the order of steps in a scene switch and the path from the first load to the lobby. The
 * first fixture replaces the scenes and the loading overlay with probes that write their hooks
 * into one shared log, so a whole switch can be compared as a list. The second starts without
 * these probes, and its tests use the game's own scenes or just the managers they need. Waits are
 * counted in frames of 0.02 s, so 50 frames make one second.
 */
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "audio/SongPlayManager.h"
#include "data/chart/Song.h"
#include "data/chart/SongData.h"
#include "gameplay/GameManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "tests/support/RuntimeFixture.h"
#include "ui/LobbyManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLoading.h"
#include "ui/SceneLobby.h"

namespace {
// Shared by the controllers, the builders and the overlay, because the order between them is what
// the tests compare. SetUp clears it, as it outlives a single test.
std::vector<std::string> g_log;

// A scene controller that records the hooks the manager calls.
class ProbeScene : public SceneClass {
public:
    explicit ProbeScene(SceneType t) : SceneClass(t) {}
    std::string Name() const { return SceneTypeName(sceneType); }
    void OnSceneHide() override { g_log.push_back(Name() + ":Hide"); }
    void OnSceneShow() override { g_log.push_back(Name() + ":Show"); }
    void OnSceneLoadComplete() override { g_log.push_back(Name() + ":Complete"); }
    void OnPressEscapeButton() override { g_log.push_back(Name() + ":Escape"); }
};

// An overlay whose halves take a known number of frames.
class ProbeOverlay : public SceneLoading {
public:
    int frames = 5;
    // True from the last frame of the covering half until the last frame of the uncovering half. A
    // scene builder can read it to learn whether the player would see the exchange.
    bool covering = false;
    Sequence LoadingStart(LoadingType type) override {
        g_log.push_back("cover:begin");
        // With LoadingType::None the loop is skipped and the half finishes without waiting, though
        // both of its log entries are still written.
        if (type != LoadingType::None)
            for (int i = 0; i < frames; ++i) co_await NextFrame{};
        covering = true;
        g_log.push_back("cover:done");
    }
    Sequence LoadingEnd(LoadingType type) override {
        g_log.push_back("uncover:begin");
        if (type != LoadingType::None)
            for (int i = 0; i < frames; ++i) co_await NextFrame{};
        // Cleared after the waiting frames, so a screen that is still partly covered counts as
        // covered.
        covering = false;
        g_log.push_back("uncover:done");
    }
};

class SceneFlowTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_log.clear();
        for (SceneType t : {SceneType::Title, SceneType::Lobby, SceneType::Game}) {
            // The builder runs later, when the scene is loaded, so it takes its own copy of t; the
            // loop variable is gone by then. "Built" is logged once the controller exists.
            SceneManager::RegisterScene(SceneTypeName(t), [t] {
                GameObject::Create("controller")->AddComponent<ProbeScene>(t);
                g_log.push_back(SceneTypeName(t) + ":Built");
            });
        }
        GameObject* root = GameObject::Create("Managers");
        // The manager and the overlay have to survive the scene exchange they carry out, so their
        // root is kept across loads.
        GameObject::DontDestroyOnLoad(root);
        manager = root->AddComponent<SceneControlManager>();
        overlay = root->AddComponent<ProbeOverlay>();
        manager->sceneLoading = overlay;
        SceneManager::LoadScene("Title");
        Frames(2);
        // Cleared again so that loading the title leaves no entries and each test's log begins
        // with its own action.
        g_log.clear();
    }
    SceneControlManager* manager = nullptr;
    ProbeOverlay* overlay = nullptr;
};
}  // namespace

TEST_F(SceneFlowTest, AnimatedSwitchRunsItsStepsInOrder) {
    manager->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
    // The type changes within the call itself, while the scene is exchanged some frames later
    // under cover.
    EXPECT_EQ(manager->currentSceneType, SceneType::Lobby);
    EXPECT_TRUE(manager->IsSwitching());
    Frames(40);
    // The old scene is told to hide before the overlay comes in, the new one is shown while still
    // covered, and it hears that loading is complete only after the overlay has gone.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Title:Hide", "cover:begin", "cover:done", "Lobby:Built",
                                        "Lobby:Show", "uncover:begin", "uncover:done", "Lobby:Complete"}));
    EXPECT_FALSE(manager->IsSwitching());
    EXPECT_EQ(manager->currentScene->sceneType, SceneType::Lobby);
}

TEST_F(SceneFlowTest, SceneIsExchangedOnlyWhileCovered) {
    // Starts as false, so the test also fails if the builder never runs. Registering "Game" again
    // puts this builder in place of the one from SetUp.
    bool builtWhileCovered = false;
    SceneManager::RegisterScene("Game", [&] {
        builtWhileCovered = overlay->covering;
        GameObject::Create("controller")->AddComponent<ProbeScene>(SceneType::Game);
    });
    manager->LoadSceneAsync(SceneType::Game, LoadingType::Dissolve, 0.5f, 0);
    Frames(60);
    EXPECT_TRUE(builtWhileCovered);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

TEST_F(SceneFlowTest, SecondRequestDuringSwitchIsIgnored) {
    manager->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
    manager->LoadSceneAsync(SceneType::Game, LoadingType::Dissolve, 0, 0);
    EXPECT_EQ(manager->currentSceneType, SceneType::Lobby) << "not even the scene type changes";
    // The immediate form is refused during a switch too. Neither request is kept for later: after
    // 40 frames the active scene is still the lobby.
    manager->LoadScene(SceneType::Game);
    Frames(40);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Lobby");
    manager->LoadSceneAsync(SceneType::Game, LoadingType::Dissolve, 0, 0);
    Frames(40);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game") << "accepted again once idle";
}

TEST_F(SceneFlowTest, DelayHoldsEverythingBack) {
    manager->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 3.0f);
    // A delay of 3 s is 150 frames of 0.02 s, so nothing but the hide may have happened after 149
    // and the cover begins on the next. The hide does not wait for the delay.
    Frames(149);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Title:Hide"}));
    Frames(1);
    EXPECT_EQ(g_log.back(), "cover:begin");
}

TEST_F(SceneFlowTest, EverySwitchStopsTheSongPreview) {
    // The player keeps the address of this song, as the check on currentPlaySong shows, so the
    // song has to live as long as it plays.
    Song song;
    song.modeList[ModeType::Slow] = GameMode{ModeType::Slow, 120, 6, 4, 1};
    song.modeList[ModeType::Fast] = GameMode{ModeType::Fast, 140, 6, 4, 2};
    Chord chord;
    chord.tileGenerateType = TileGenerateType::Normal;
    song.chordList.assign(4, chord);
    for (const bool animated : {true, false}) {
        SongPlayManager* songs = SongPlayManager::Instance();
        songs->PlaySong(song);
        Frames(2);
        ASSERT_EQ(songs->currentPlaySong, &song);
        if (animated)
            manager->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
        else
            manager->LoadScene(SceneType::Game);
        // Read before another frame runs, so the preview must stop within the call and not when
        // the scene is exchanged.
        EXPECT_EQ(songs->currentPlaySong, nullptr) << (animated ? "animated" : "immediate");
        EXPECT_EQ(songs->currentSongPlayedTime, 0.0f);
        // Lets the animated switch finish. Otherwise the second round's request would fall into a
        // running switch and be ignored.
        Frames(40);
    }
}

TEST_F(SceneFlowTest, ImmediateSwitchCallsNoShowHooks) {
    manager->LoadScene(SceneType::Lobby);
    Frames(3);
    // There are no overlay entries either: the immediate form exchanges the scene without covering
    // the screen, yet the manager still ends up with the new controller.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Title:Hide", "Lobby:Built"}));
    EXPECT_EQ(manager->currentScene->sceneType, SceneType::Lobby);
}

TEST_F(SceneFlowTest, BackKeyGoesToTheSceneWhenNoPopupIsOpen) {
    Input::KeyDown(KeyCode::Escape);
    Frames(1);
    Input::KeyUp(KeyCode::Escape);
    Frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Title:Escape"})) << "once per press";
}

// Has no probes or managers of its own; each test sets up what it needs.
class GameFlowTest : public RuntimeFixture {};

TEST_F(GameFlowTest, StartsAtFirstLoadThenTitleThenLobbyAfterGate) {
    // The flag is static and may still be set from an earlier test, so it is put back before the
    // start.
    PopupOrboGoogleFamiliesPolicy::IsComplete = false;
    std::vector<std::pair<std::string, int>> loads;
    SceneManager::SetSceneLoadedCallback(
        [&](const std::string& n) { loads.emplace_back(n, Time::frameCount()); });
    RegisterGameScenes();
    SceneManager::LoadScene("FirstLoadScene");
    Frames(400);
    // Removed before the first ASSERT, because a failing one leaves the test at once and the
    // callback refers to the local list.
    SceneManager::SetSceneLoadedCallback(nullptr);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[1].first, "Title");
    EXPECT_EQ(loads[1].second, 2) << "the first-load controller switches in its first frame";
    EXPECT_TRUE(PopupOrboGoogleFamiliesPolicy::IsComplete);
    EXPECT_EQ(loads[2].first, "Lobby");
    // 3 s are 150 frames, so with the title loaded in frame 2 the lobby may come in frame 152 at
    // the earliest.
    EXPECT_GE((loads[2].second - loads[1].second) * 0.02, 3.0) << "the title stays at least 3 s";
    EXPECT_FALSE(SceneLobby::isLobbyFirstShow);
}

// The title's builder hands it the age gate's answer: while the gate is unanswered the lobby never
// comes, and it comes 3 s after the answer.
TEST_F(GameFlowTest, TheTitleWaitsForTheAgeGateItsBuilderPlaced) {
    std::vector<std::pair<std::string, int>> loads;
    SceneManager::SetSceneLoadedCallback(
        [&](const std::string& n) { loads.emplace_back(n, Time::frameCount()); });
    RegisterGameScenes();
    SceneManager::LoadScene("FirstLoadScene");
    // 400 frames, or 8 s, is the span in which the test above reaches the lobby. The flag is
    // cleared before each frame, so an answer given during one frame does not last into the next.
    for (int i = 0; i < 50 * 8; ++i) {
        PopupOrboGoogleFamiliesPolicy::IsComplete = false;  // the player has not answered yet
        Frames(1);
    }
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads.back().first, "Title");
    PopupOrboGoogleFamiliesPolicy::IsComplete = true;
    const int answered = Time::frameCount();
    Frames(300);
    SceneManager::SetSceneLoadedCallback(nullptr);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[2].first, "Lobby");
    EXPECT_GE((loads[2].second - answered) * 0.02, 3.0);
}

TEST_F(GameFlowTest, LobbyIdleTimerFiresAfterSixtySeconds) {
    GameObject* root = GameObject::Create("Managers");
    auto* manager = root->AddComponent<SceneControlManager>();
    auto* lobby = root->AddComponent<LobbyManager>();
    manager->currentSceneType = SceneType::Lobby;
    Seconds(59.0);
    EXPECT_EQ(lobby->stayInterstitialCount, 0);
    // The 10 s spent here must not count. The lobby time is 59 s before and 1.02 s after, 60.02 s
    // together, which is just past the limit; had the pause counted, the timer would have fired
    // during it.
    manager->currentSceneType = SceneType::Game;
    Seconds(10.0);
    EXPECT_EQ(lobby->stayInterstitialCount, 0) << "the timer pauses outside the lobby";
    manager->currentSceneType = SceneType::Lobby;
    Seconds(1.02);
    EXPECT_EQ(lobby->stayInterstitialCount, 1);
    EXPECT_LT(lobby->lobbyStayTime, 0.1f) << "restarts from 0";
}

TEST_F(SceneFlowTest, GameSceneWithoutAPlayableSongGoesBackToTheLobby) {
    RegisterGameScenes();
    // RegisterGameScenes has replaced the probes from SetUp, so the title and the lobby get theirs
    // back and the game scene alone stays real.
    for (SceneType t : {SceneType::Title, SceneType::Lobby}) {
        SceneManager::RegisterScene(SceneTypeName(t), [t] {
            GameObject::Create("controller")->AddComponent<ProbeScene>(t);
            g_log.push_back(SceneTypeName(t) + ":Built");
        });
    }
    SongData broken;
    broken.songJsonName = "no-such-chart";
    GameManager::SetGameSong(&broken);
    // The game scene finds no chart and asks for the lobby. A request made during a switch is
    // ignored, so this one has to take effect after the switch in has ended, and the 100 frames
    // leave room for both switches.
    manager->LoadSceneAsync(SceneType::Game, LoadingType::Dissolve, 0, 0);
    Frames(100);
    // The game song was set to the address of a local object, so it is reset before that object
    // goes.
    GameManager::SetGameSong(nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Lobby")
        << "the way back is not dropped by the switch in";
    EXPECT_EQ(manager->currentSceneType, SceneType::Lobby);
    EXPECT_FALSE(manager->IsSwitching());
}
