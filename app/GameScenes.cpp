/*
 * Builds the object tree of each scene in code and registers the builders by scene name. The
 * first-load builder also makes the managers, which outlive scene changes; the title, lobby and
 * game builders then reach them through their static instances and so depend on having them in
 * place. A run started from the command line makes the same managers itself and hands over to the
 * game launch instead of going through the first scene.
 */
#include "app/GameScenes.h"

#include <cstdio>

#include "app/FirstLoadGame.h"
#include "audio/EffectManager.h"
#include "audio/SongPlayManager.h"
#include "audio/SoundManager.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameSceneView.h"
#include "lobby/LobbySceneView.h"
#include "lobby/LobbySongListLayout.h"
#include "lobby/RecommendedSongHookup.h"
#include "online/GameServerLogManager.h"
#include "online/OrboCrossPromotion.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Sequence.h"
#include "progression/PlayerDataManager.h"
#include "tiles/PopupCustomizeTile.h"
#include "tiles/TileCollection.h"
#include "ui/AdPresenter.h"
#include "ui/DontDestoryObject.h"
#include "ui/LobbyManager.h"
#include "ui/PlayerDataDisplays.h"
#include "ui/PopupServiceHooks.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneFirstLoad.h"
#include "ui/SceneGame.h"
#include "ui/SceneLoading.h"
#include "ui/SceneLobby.h"
#include "ui/SceneTitle.h"
#include "ui/SceneType.h"
#include "ui/TitleSceneView.h"
#include "ui/UIManager.h"

namespace {
// Both ways into the program, the first-load scene and the direct start, call this once. A second
// call would create another full set, as nothing here looks for an existing one.
void BuildManagers() {
    // The managers' root lives in the first scene and is kept for the whole run.
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<DontDestoryObject>();
    GameObject::DontDestroyOnLoad(managers);
    managers->AddComponent<UIManager>();
    SceneControlManager* control = managers->AddComponent<SceneControlManager>();
    // Created under the managers' root, so the loading screen is kept along with it while the
    // scenes change beneath.
    control->sceneLoading = SceneLoading::Create(managers);
    managers->AddComponent<LobbyManager>();
    managers->AddComponent<GameDataManager>();
    managers->AddComponent<LocalizingStringManager>();
    managers->AddComponent<PlayerDataManager>();
    managers->AddComponent<SoundManager>();
    managers->AddComponent<SongPlayManager>();
    managers->AddComponent<EffectManager>();
    managers->AddComponent<OrboCrossPromotion>();
    managers->AddComponent<GameServerLogManager>();
    managers->AddComponent<AdPresenter>();
    PlayerDataDisplays::Install(managers);
    ConnectPopupServiceHooks();
    TileCollection::Install();
    InstallRecommendedSongHookup();
    GameObject* firstLoad = GameObject::Create("FirstLoadObject");
    // Set before the component is added, because its Awake counts the objects that carry this tag
    // to find a duplicate.
    firstLoad->tag = FirstLoadGame::Tag;
    firstLoad->AddComponent<FirstLoadGame>();
}

void BuildFirstLoadScene() {
    BuildManagers();
    GameObject::Create("SceneFirstLoad")->AddComponent<SceneFirstLoad>();
}

// Needs the managers: the tagline and its font come from the text manager's instance, which is
// used without a null check.
void BuildTitleScene() {
    GameObject* controller = GameObject::Create("SceneTitle");
    SceneTitle* title = controller->AddComponent<SceneTitle>();
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    BuildTitleView(controller,
                   {.tagline = texts->GetLangValue("Title_Tagline"), .taglineFont = texts->GetFont()});
    GameObject::Create("AgeGate")->AddComponent<PopupOrboGoogleFamiliesPolicy>();
    // Hands over a function instead of the current value, so the title sees the gate's state at
    // the moment it asks, even if that changes after the scene is built.
    title->ageGateComplete = [] { return PopupOrboGoogleFamiliesPolicy::IsComplete; };
}

// Fills in all labels and callbacks first, then builds the view from them, and last puts the
// selected tile and the content into the view that comes back. The spin callback holds a plain
// pointer to the SceneLobby component, so it must not be called after that component is gone.
void BuildLobbyScene() {
    GameObject* controller = GameObject::Create("SceneLobby");
    SceneLobby* lobby = controller->AddComponent<SceneLobby>();
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    LobbyViewActions actions;
    actions.onSpin = [lobby] { lobby->OpenLobbySpinByButton(); };
    actions.tileSelectLabel = texts->GetLangValue("Lobby_Button_Tile");
    actions.customizeLabel = texts->GetLangValue("Lobby_Button_Customize");
    actions.onCustomize = [] { PopupCustomizeTile::OpenFromLobby(); };
    actions.spinLabel = texts->GetLangValue("Lobby_Button_Spin");
    actions.onTileSelect = TileCollection::OpenTileSelect;
    const LobbySceneView view = BuildLobbyView(controller, actions);
    TileCollection::ShowSelectedTile(view);
    BuildLobbyContent(view);
}

// The switch that is bringing the game scene in drops every new request until it has finished, so
// the way back waits for it.
Sequence ReturnToLobbyAfterSwitch() {
    // Tests the condition again as the sequence is resumed and goes on once no switch is running;
    // asking for the lobby directly from the builder would fall into the switch still under way.
    co_await WaitWhile{[] { return SceneControlManager::Instance()->IsSwitching(); }};
    SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 0);
}

void BuildGame() {
    SceneGame* controller = GameObject::Create("SceneGame")->AddComponent<SceneGame>();
    SongData* song = GameManager::GetGameSong();
    // Two cases end here: no song was chosen, or its chart gives no playable song. Only the second
    // has an id and an error text to print, hence the inner test.
    if (!song || !song->GetSong()) {
        // Nothing to play (the chart is gone or broken): back to the song list.
        if (song)
            std::fprintf(stderr, "keyfall: song %d cannot be played: %s\n", song->id,
                         song->LastError().c_str());
        // Started on the new scene's controller, which already exists at this point. The return
        // leaves the game view unbuilt, and GameLaunch is not told of a scene.
        controller->StartSequence(ReturnToLobbyAfterSwitch());
        return;
    }
    GameLaunch::OnGameSceneBuilt(BuildGameScene(song));
}
}  // namespace

// The names come from SceneTypeName, which the frame loop also uses to recognise the lobby, so
// both sides agree on the spelling. The builders are passed as functions and not called here.
void RegisterGameScenes() {
    SceneManager::RegisterScene(SceneTypeName(SceneType::FirstLoadScene), BuildFirstLoadScene);
    SceneManager::RegisterScene(SceneTypeName(SceneType::Title), BuildTitleScene);
    SceneManager::RegisterScene(SceneTypeName(SceneType::Lobby), BuildLobbyScene);
    SceneManager::RegisterScene(SceneTypeName(SceneType::Game), BuildGame);
}

// The first-load builder does not run on this path, so the managers are made here, before
// StartDirect is called. They exist even when it returns false; `error` is handed on for it to
// fill.
bool StartGameDirect(int songId, const GameLaunch::DirectStart& options, std::string& error) {
    BuildManagers();
    return GameLaunch::StartDirect(songId, options, &error);
}
