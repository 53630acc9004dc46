#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/SongPlayManager.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "gameplay/GameManager.h"
#include "lobby/LobbySceneView.h"
#include "lobby/LobbySongButton.h"
#include "lobby/LobbySongListLayout.h"
#include "lobby/LobbyTopBar.h"
#include "lobby/LockInfoUI.h"
#include "lobby/SongListScroll.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Toggle.h"
#include "progression/PlayerDataManager.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

// The lobby's managers on a kept root, a song table of our own (eight songs covering every tag,
// difficulty and lock kind), a level table, English texts, and a probe game scene that notes the
// song it was built for. BuildLobby() makes the lobby view and fills it as the lobby scene does.
class LobbyFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeManagers();
    }

    void TearDown() override {
        UIRenderSystem::Get().SetRenderer(nullptr);
        UiFixture::TearDown();
        backend.reset();
        GameManager::SetGameSong(nullptr);
        Prefs::UseMemoryStore();
    }

    // A fresh world: empty prefs, the managers and the tables of the fixture.
    void MakeManagers() {
        Prefs::UseMemoryStore();
        GameManager::SetGameSong(nullptr);
        GameBuilds().clear();
        // The builder stays registered after the test, so it holds on to nothing of the fixture.
        SceneManager::RegisterScene("Game", [] {
            const SongData* song = GameManager::GetGameSong();
            GameBuilds().push_back(song ? song->id : -1);
        });

        GameObject* root = GameObject::Create("Managers");
        GameObject::DontDestroyOnLoad(root);
        root->AddComponent<UIManager>();
        control = root->AddComponent<SceneControlManager>();
        data = root->AddComponent<GameDataManager>();
        texts = root->AddComponent<LocalizingStringManager>();
        player = root->AddComponent<PlayerDataManager>();
        root->AddComponent<SongPlayManager>();

        struct Row {
            const char* chart;
            Difficulty difficulty;
            TagType tag;
            UnlockType unlock;
            int price;
            int level;
        };
        const std::vector<Row> rows = {
            {"01-Minuet in G", Difficulty::Easy, TagType::Hot, UnlockType::Free, 0, 1},
            {"02-Ode to Joy", Difficulty::Normal, TagType::New, UnlockType::Jewel, 150, 1},
            {"03-Fur Elise", Difficulty::Hard, TagType::None, UnlockType::AD, 3, 1},
            {"04-Twinkle Twinkle Little Star", Difficulty::Easy, TagType::None, UnlockType::Free, 0, 3},
            {"05-Canon in D", Difficulty::Normal, TagType::None, UnlockType::Puzzle, 2, 1},
            {"06-Greensleeves", Difficulty::Easy, TagType::None, UnlockType::Free, 0, 1},
            {"07-Turkish March", Difficulty::Hard, TagType::Hot, UnlockType::Free, 0, 1},
            {"08-Eine Kleine Nachtmusik", Difficulty::Normal, TagType::New, UnlockType::Free, 0, 1},
        };
        songSheet.dataArray.clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            SongSheetData r;
            r.ID = static_cast<int32_t>(i);
            r.Songjsonname = rows[i].chart;
            r.DIFFICULTY = rows[i].difficulty;
            r.TAGTYPE = rows[i].tag;
            r.UNLOCKTYPE = rows[i].unlock;
            r.Price = rows[i].price;
            r.Level = rows[i].level;
            songSheet.dataArray.push_back(r);
        }
        data->SetSongData(songSheet);
        LevelSheet levels;
        for (int level = 1; level <= 6; ++level) {
            LevelSheetData r;
            r.Level = level;
            r.Nextexp = 20 + 10 * level;  // 30, 40, 50, ...
            levels.dataArray.push_back(r);
        }
        data->SetLevelData(levels);

        texts->SetLanguage(SystemLanguage::English);
        for (size_t i = 0; i < rows.size(); ++i)
            texts->dicStringByKey["Song_Info_" + std::to_string(i)] =
                "Composer " + std::to_string(i) + " - Song " + std::to_string(i);
        texts->dicStringByKey["Lobby_Song_Play"] = "PLAY";
        texts->dicStringByKey["Tile_Start_Best_Score"] = "BEST {0}";

        player->userData.levelData.userLevel = 1;
        player->userData.levelData.userExp = 0;
        player->userData.commonData.jewel = 120;
    }

    // Draws from now on into a headless software screen of that size (the world is started anew).
    void UseScreen(int w, int h) {
        UIRenderSystem::Get().SetRenderer(nullptr);
        Runtime::Get().Shutdown();
        backend = std::make_unique<HeadlessBackend>(BackendOptions{{w, h}});
        ASSERT_TRUE(backend->ok());
        UIRenderSystem::Get().SetRenderer(&backend->renderer());
        MakeManagers();
    }
    // Whole frames (begin, update and draw, end) as the main loop runs them.
    void DrawFrames(int n) {
        for (int i = 0; i < n; ++i) {
            backend->renderer().BeginFrame(Color::black());
            Runtime::Get().Step();
            backend->renderer().EndFrame();
        }
    }

    // Builds and fills the lobby view, then runs a frame so everything has started.
    void BuildLobby() {
        view = BuildLobbyView(GameObject::Create("Lobby"));
        BuildLobbyContent(view);
        Frames(1);
        list = GameObject::FindObjectOfType<SongListScroll>();
        topBar = GameObject::FindObjectOfType<LobbyTopBar>();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(topBar, nullptr);
    }

    // The live button showing that song, or none.
    LobbySongButton* Button(int id) const {
        for (const Ref<DynamicScrollItemBase>& item : list->items)
            if (auto* b = dynamic_cast<LobbySongButton*>(item.get());
                b && b->songData && b->songData->id == id)
                return b;
        return nullptr;
    }

    static bool Active(const Object* o) {
        const auto* c = dynamic_cast<const Component*>(o);
        return c && c->gameObject()->activeInHierarchy();
    }

    SceneControlManager* control = nullptr;
    GameDataManager* data = nullptr;
    LocalizingStringManager* texts = nullptr;
    PlayerDataManager* player = nullptr;
    std::unique_ptr<HeadlessBackend> backend;
    // The song table the fixture loaded (tests may add rows and load it again).
    SongSheet songSheet;
    LobbySceneView view;
    SongListScroll* list = nullptr;
    LobbyTopBar* topBar = nullptr;
    // The song id of every game scene built (-1: built without a song).
    static std::vector<int>& GameBuilds() {
        static std::vector<int> builds;
        return builds;
    }
};
