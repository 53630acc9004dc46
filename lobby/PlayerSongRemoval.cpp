/*
 * Takes a player's song out in a fixed order: chart file, live references, saved records, table
 * row. The file goes first because it is the step that can fail, and a failure there returns with
 * everything else untouched. The row goes last, since the steps before it still use the song
 * pointer.
 */
#include "lobby/PlayerSongRemoval.h"

#include "audio/SongPlayManager.h"
#include "data/GameDataManager.h"
#include "data/PlayerSongLibrary.h"
#include "data/chart/SongData.h"
#include "gameplay/GameManager.h"
#include "progression/PlayerDataManager.h"

bool PlayerSongRemoval::Remove(int id, std::string& error) {
    GameDataManager* data = GameDataManager::Instance();
    SongData* song = data->GetSong(id);
    if (id < PlayerSongLibrary::kFirstId || !song || !data->GetPlayerSongTitle(id)) {
        error = "song " + std::to_string(id) + " is not one of your own songs";
        return false;
    }
    if (!PlayerSongLibrary::Remove(id, error)) return false;
    // The table's row is about to go: nothing may keep pointing into it.
    if (SongPlayManager* preview = SongPlayManager::InstanceIfExists())
        if (preview->currentPlaySong && song->IsSongLoaded() && preview->currentPlaySong == song->GetSong())
            preview->StopSong();
    if (GameManager::GetGameSong() == song) GameManager::SetGameSong(nullptr);
    PlayerDataManager::Instance()->ForgetSong(id);
    // Saved right after the records are dropped, so they do not come back with the next load.
    PlayerDataManager::Instance()->SaveData();
    data->RemovePlayerSong(id);
    return true;
}
