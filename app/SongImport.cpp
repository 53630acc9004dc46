/*
 * Brings songs into the player's library by two routes. The command line route imports at once: a
 * single file goes through Add and then has its parts listed, while a folder is filtered, sorted
 * and passed through Add file by file. The window route queues dropped files and hands them to the
 * import popup one at a time, whenever the lobby can take one. The queue persists between calls,
 * so AddDroppedSongs has to be called repeatedly to empty it.
 */
#include "app/SongImport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "data/GameDataManager.h"
#include "data/PlayerSongLibrary.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "lobby/PlayerSongRemoval.h"
#include "lobby/PopupSongImport.h"
#include "lobby/SongListScroll.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace fs = std::filesystem;

namespace {
// An empty `added` means a refusal and goes to stderr with the reason. A song already present
// counts as success and is reported with its existing id.
void Report(const std::string& path, const std::optional<PlayerSongLibrary::ImportResult>& added,
            const std::string& error) {
    if (!added) {
        std::fprintf(stderr, "keyfall: song not added: %s\n", error.c_str());
        std::fflush(stderr);
    } else if (added->alreadyPresent) {
        std::printf("%s is already among your songs as song %d (\"%s\")\n", path.c_str(), added->id,
                    added->title.c_str());
    } else {
        std::printf("added song %d (\"%s\"): %s\n", added->id, added->title.c_str(), added->summary.c_str());
    }
    std::fflush(stdout);
}

std::optional<PlayerSongLibrary::ImportResult> Add(const std::string& path,
                                                   const PlayerSongLibrary::ImportOptions& options = {}) {
    std::string error;
    auto added = PlayerSongLibrary::Import(path, options, error);
    Report(path, added, error);
    return added;
}

// The key is folded into range before it is named, so the listing shows the note after folding,
// which can differ from the pitch in the file.
std::string KeyName(int key) {
    return MidiChartConverter::NoteName(MidiChartConverter::FoldIntoRange(key));
}

// The parts of a MIDI file, so the player sees what else could be the melody and how to pick it.
void ListParts(const std::string& path, const PlayerSongLibrary::ImportResult& added) {
    // An import that yields no parts prints neither a list nor the hint about choosing another
    // melody.
    if (added.parts.empty()) return;
    // A file of hundreds of tracks lists the melody and the first others only.
    constexpr size_t kListed = 24;
    size_t listed = 0;
    for (const MidiTrackCandidate& part : added.parts) {
        // Chosen parts are exempt from the limit. With 30 parts and only the one at index 27
        // chosen, indexes 0 to 23 are printed, then 27, which makes 25 lines and "(5 more parts)".
        if (!part.chosen && listed >= kListed) continue;
        ++listed;
        std::printf("  %s: %s%s%d notes, %s to %s%s\n", part.Label().c_str(), part.instrument.c_str(),
                    part.instrument.empty() ? "" : ", ", part.notes, KeyName(part.lowestKey).c_str(),
                    KeyName(part.highestKey).c_str(), part.chosen ? "  <- melody" : "");
    }
    if (listed < added.parts.size()) std::printf("  (%zu more parts)\n", added.parts.size() - listed);
    std::printf(
        "  another melody: keyfall --add-song \"%s\" --tracks N[,N...] (N:C for channel C of track N)\n",
        path.c_str());
}

bool IsSongFile(const fs::path& path) {
    std::string extension = path.extension().string();
    // Lower-casing lets "SONG.MID" match ".mid". The cast to unsigned char is needed because
    // tolower is undefined for negative char values.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".mid" || extension == ".midi" || extension == ".json";
}

// Looks only at the folder itself, not at folders inside it. A refused file does not stop the
// others.
int AddFolder(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end, the loop body is skipped and
    // ec is reported below.
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        // A separate error code, so an entry whose type cannot be read is just skipped and does
        // not look like a failure of the whole folder.
        std::error_code typeError;
        if (item.is_regular_file(typeError) && IsSongFile(item.path())) files.push_back(item.path());
    }
    if (ec) {
        std::fprintf(stderr, "keyfall: songs not added: %s: cannot read the folder (%s)\n", folder.c_str(),
                     ec.message().c_str());
        return 2;
    }
    if (files.empty()) {
        std::fprintf(stderr, "keyfall: songs not added: %s holds no .mid, .midi or .json files\n",
                     folder.c_str());
        return 2;
    }
    // Directory order is unspecified; sorting makes the files import in the same order on every
    // run.
    std::sort(files.begin(), files.end());
    int added = 0, present = 0, refused = 0;
    for (const fs::path& file : files) {
        const auto result = Add(file.string());
        (!result ? refused : result->alreadyPresent ? present : added) += 1;
    }
    std::printf("%d added, %d already among your songs, %d refused\n", added, present, refused);
    return refused ? 2 : 0;
}
}  // namespace

int AddSongFromCommandLine(const std::string& path, const std::string& tracks) {
    PlayerSongLibrary::ImportOptions options;
    // The list is parsed before the path is looked at, so a malformed one is refused without
    // importing anything. An empty list leaves the options at their defaults.
    if (!tracks.empty() && !MidiChartConverter::ParseParts(tracks, options.tracks)) {
        std::fprintf(stderr,
                     "keyfall: song not added: --tracks \"%s\" is not a list of track numbers such as 2,3 "
                     "(or 0:2 for channel 2 of track 0)\n",
                     tracks.c_str());
        return 2;
    }
    // A path that does not exist is not a directory either, so it falls through to Add, which
    // reports the refusal.
    if (std::error_code ec; fs::is_directory(path, ec)) {
        if (!tracks.empty()) {
            std::fprintf(stderr,
                         "keyfall: songs not added: --tracks names the tracks of one MIDI file, not of "
                         "every file in a folder\n");
            return 2;
        }
        return AddFolder(path);
    }
    const auto added = Add(path, options);
    if (!added) return 2;
    ListParts(path, *added);
    if (!added->alreadyPresent) std::printf("play it with: keyfall --song %d\n", added->id);
    return 0;
}

bool RemovePlayerSong(int id, std::string& error) {
    return PlayerSongRemoval::Remove(id, error);
}

// Opens at most one popup per call. Newly dropped files are always collected first, even when
// nothing can be shown yet, so they wait in the queue instead of being lost.
void AddDroppedSongs() {
    // Files wait for the lobby, and for each other: the import popup takes one file at a time, and
    // over a game in progress it would cost the run.
    static std::deque<std::string> waiting;
    for (std::string& path : Input::TakeDroppedFiles()) waiting.push_back(std::move(path));
    if (waiting.empty() || PopupSongImport::IsOpen()) return;
    const SongListScroll* list = GameObject::FindObjectOfType<SongListScroll>();
    // Outside the lobby the song list is missing or inactive; the queue is then left untouched for
    // a later call.
    if (!list || !list->gameObject()->activeInHierarchy()) return;
    // Copied out because pop_front destroys the element that front() refers to.
    const std::string path = waiting.front();
    waiting.pop_front();
    PopupSongImport::Show(path);
}
