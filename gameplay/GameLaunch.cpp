/*
 * Starts a run without the lobby and keeps its result in static state. StartDirect leaves its
 * options in pending_ and loads the game scene, whose builder calls OnGameSceneBuilt to take them,
 * while BuildDirect builds and arms the scene in one call. Arming adds a listener that copies the
 * settled result into result_, which RunHeadless tests before each frame.
 */
#include "gameplay/GameLaunch.h"

#include "data/GameDataManager.h"
#include "data/chart/SongData.h"
#include "gameplay/AutoplayBot.h"
#include "gameplay/GameManager_Normal.h"
#include "gameplay/GameSceneView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "ui/SceneControlManager.h"

bool GameLaunch::StartDirect(int songId, const DirectStart& options, std::string* error) {
    SongData* song = GameDataManager::Instance()->GetSong(songId);
    if (!song) {
        if (error) *error = "no song with id " + std::to_string(songId);
        return false;
    }
    return StartDirect(song, options, error);
}

bool GameLaunch::StartDirect(SongData* song, const DirectStart& options, std::string* error) {
    if (!song || !song->GetSong()) {
        if (error) *error = song ? song->LastError() : "no song";
        return false;
    }
    GameManager::SetGameSong(song);
    // Set before LoadScene, so the options are waiting whether the scene is built inside that call
    // or later.
    pending_ = options;
    result_.reset();
    SceneControlManager::Instance()->LoadScene(SceneType::Game);
    return true;
}

void GameLaunch::OnGameSceneBuilt(const GameScene& scene) {
    if (!pending_) return;
    // Copied out and cleared before arming, so the next game scene opened from the lobby is not
    // armed with the same options.
    const DirectStart options = *pending_;
    pending_.reset();
    Arm(scene, options);
}

GameScene GameLaunch::BuildDirect(SongData* song, const DirectStart& options) {
    // A start still waiting would be armed by the builder's own call to OnGameSceneBuilt, and Arm
    // below would then add a second listener.
    pending_.reset();
    result_.reset();
    GameScene scene = BuildGameScene(song);
    Arm(scene, options);
    return scene;
}

void GameLaunch::Arm(const GameScene& scene, const DirectStart& options) {
    if (!scene.manager) return;
    scene.manager->onResultSettled.AddListener([](const GameRunResult& r) { result_ = r; });
    if (options.autoplay) {
        auto* bot = scene.canvas->AddComponent<AutoplayBot>();
        bot->startMode = options.mode;
        bot->missAtRow = options.missAtRow;
        bot->missAtTile = options.missAtTile;
        bot->fastPasses = options.fastPasses;
    }
}

std::optional<GameRunResult> GameLaunch::RunHeadless(SongData* song, const DirectStart& options,
                                                     long maxFrames) {
    if (!song || !song->GetSong()) return std::nullopt;
    BuildDirect(song, options);
    for (long frame = 0; frame < maxFrames && !result_; ++frame) Runtime::Get().Step();
    return result_;
}

void GameLaunch::Reset() {
    pending_.reset();
    result_.reset();
}
