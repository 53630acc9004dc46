#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "data/GameDataTypes.h"
#include "data/chart/Song.h"

// A song's runtime record: its catalogue values and its chart, loaded on first use.
class SongData {
public:
    SongData() = default;
    virtual ~SongData() = default;

    // The chart, loaded from "JSON/" + songJsonName (or from chartFile when set) on the first call. None when
    // the resource is missing or does not parse (LastError says why); the song then stays unloaded and the
    // next call tries again.
    const Song* GetSong();
    bool IsSongLoaded() const { return song != nullptr; }
    // Why the last load failed; empty after a successful load.
    const std::string& LastError() const { return lastError; }
    // The title part of songJsonName: what follows its first "-", trimmed ("01- Minuet " -> "Minuet").
    std::string GetSongEngTitle() const;

    std::string songJsonName;
    int32_t id = 0;
    Difficulty difficulty = Difficulty::Easy;
    TagType tag = TagType::None;
    UnlockType unlock = UnlockType::Free;
    int32_t price = 0;
    int32_t updateVersion = 0;
    int32_t unlockLevel = 0;
    // A chart outside the game's resources (a player's own song in the data folder).
    std::string chartFile;

private:
    // Shared so that copies of the record (list items) share one parsed chart.
    std::shared_ptr<const Song> song;
    std::string lastError;
};
