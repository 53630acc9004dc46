/*
 * Turns a MIDI or chart file into a stored song, and lists and deletes the songs already stored.
 * An import goes through Prepare, which reads, converts and titles the file in memory; it then
 * looks the chart up in the duplicate index, takes the next id, and writes the id record, the
 * chart and the index entry in that order. Inspect stops after Prepare, so a preview and an import
 * judge a file by the same steps. Nothing is kept in memory between calls: the folder is read
 * again each time, and a failed operation describes itself in `error`.
 */
#include "data/PlayerSongLibrary.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "data/GameDataManager.h"
#include "data/chart/Song.h"
#include "data/chart/SongParser.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/MidiFile.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskFull.h"

namespace fs = std::filesystem;

namespace {

// The highest id ever given out is kept here, so ids of removed songs are not reused.
constexpr const char* kLastIdFile = ".last-id";

// The size is checked before the contents are loaded, so an oversized file costs no memory. A file
// of exactly `limit` bytes passes. `error` is touched only on failure.
std::optional<std::string> ReadWhole(const fs::path& path, size_t limit, std::string& error) {
    std::error_code ec;
    // This answers false for a path that does not exist; file_size below then fails and gives the
    // reason.
    if (fs::is_directory(path, ec)) {
        error = path.string() + ": is a folder, not a song file";
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = path.string() + ": cannot read the file (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > limit) {
        error = path.string() + ": the file is larger than " + std::to_string(limit / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    // Binary mode keeps the bytes exactly as stored, which the index key and the duplicate
    // comparison depend on.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened ends here; an empty one passes and gives an empty text.
    if (!in.good() && !in.eof()) {
        error = path.string() + ": cannot read the file";
        return std::nullopt;
    }
    return text;
}

// Writes in progress go to a folder of their own beside the songs, so clearing what an interrupted
// import left there never lists the songs themselves; one older than kStaleSeconds is left over.
constexpr const char* kTemporary = ".tmp";
constexpr const char* kPartialFolder = ".partial/";
constexpr auto kStaleSeconds = std::chrono::seconds(60);

// Writes through a temporary file in `partial` (on the same disk) so a failed write never leaves half a
// file behind.
bool WriteAtomically(const fs::path& path, const std::string& text, const fs::path& partial) {
    std::error_code ec;
    fs::create_directories(partial, ec);
    // Joining an empty name adds the trailing separator: "songs/.partial" becomes
    // "songs/.partial/". Write's result is true on failure, hence the negation.
    return !AtomicFile::Write(path.string(), text,
                              {.durable = false, .temporaryFolder = (partial / "").string()});
}

// Deletes files ending in ".tmp" last written at least 60 seconds ago; a younger one may belong to
// an import still running. A folder that does not exist gives an empty iteration, and a file that
// cannot be deleted is passed over.
void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        // The length test must come first: for a shorter name, size() - 4 would wrap around and
        // compare would throw.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, kTemporary) != 0) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(item.path(), timeError);
        if (!timeError && now - written >= kStaleSeconds) fs::remove(item.path(), timeError);
    }
}

// The duplicate index: one small file per stored chart, named after the chart's hash and size and
// holding its file name, so a lookup is one file whatever the folder holds.
constexpr const char* kIndexFolder = ".index/";

// The key is 16 hex digits, a dash and the byte count, at most 37 characters, so it fits the
// buffer. Equal charts always share a key, but different charts could too, which is why Import
// compares the contents before it calls a song a duplicate.
std::string IndexKey(const std::string& chart) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // The cast keeps bytes from 0x80 up from being sign-extended, so the hash is the same whether
    // char is signed or not.
    for (const char c : chart) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char key[48];
    std::snprintf(key, sizeof key, "%016llx-%zu", static_cast<unsigned long long>(hash), chart.size());
    return key;
}

// Builds the index once for a folder from before it existed, in a side folder renamed into place,
// so an interrupted build is simply built again.
bool EnsureIndex(const std::string& folder) {
    std::error_code ec;
    // The folder's presence alone means the index is complete, because it gets this name only
    // after every entry has been written.
    if (fs::is_directory(folder + kIndexFolder, ec)) return true;
    const std::vector<PlayerSongLibrary::Entry> songs = PlayerSongLibrary::List();
    const fs::path building = folder + ".index-building";
    // Clears what an interrupted build left, whose entries may name songs removed since.
    fs::remove_all(building, ec);
    fs::create_directories(building, ec);
    if (ec) return false;
    for (const auto& song : songs) {
        std::string ignored;
        const auto chart = ReadWhole(song.chartPath, PlayerSongLibrary::kMaxFileBytes, ignored);
        // An unreadable song gets no entry rather than stopping the build; importing its chart
        // again would add a second copy.
        if (!chart) continue;
        // Only the file name is stored, not the path, so the entries stay right when the data
        // folder is moved.
        if (!WriteAtomically(building / IndexKey(*chart), fs::path(song.chartPath).filename().string() + "\n",
                             building))
            return false;
    }
    fs::rename(building, folder + kIndexFolder, ec);
    return !ec;
}

// The cast is needed because tolower is undefined for negative values, which bytes of non-ASCII
// names can be.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The result is one less than the next id to give. In a folder with no record and no songs it is
// kFirstId - 1 = 999, so the first import becomes song 1000. The clamp keeps a damaged record
// within int; one at the upper end makes Import refuse instead of overflowing.
int LastIdGiven(const std::string& folder) {
    std::ifstream in(folder + kLastIdFile);
    long long recorded = 0;
    if (in >> recorded)
        return static_cast<int>(std::clamp<long long>(recorded, 0, GameDataManager::kMaxRowId));
    // No record (a folder from before it, or a lost file): the highest id present.
    int last = PlayerSongLibrary::kFirstId - 1;
    for (const auto& song : PlayerSongLibrary::List()) last = std::max(last, song.id);
    return last;
}

// The case of the extension is ignored, so "TUNE.MID" counts as MIDI.
bool IsMidiPath(const std::string& path) {
    const std::string extension = Lower(fs::path(path).extension().string());
    return extension == ".mid" || extension == ".midi";
}

// A file read and converted as the import would keep it.
struct Prepared {
    // The exact text to be stored: the converter's JSON for a MIDI file, the file's own bytes for
    // a chart. Its hash and size make the index key.
    std::string chart;
    std::string title;
    std::string summary;
    // Stays empty for a chart file, which has no parts to choose from.
    std::string melody;
    PlayerSongLibrary::Inspection inspection;
};

// Does everything that can reject a file before anything is written, so a bad file leaves the
// songs folder untouched. Each early return has filled `error`, and exceptions from the parsers
// are turned into the same form.
std::optional<Prepared> Prepare(const std::string& path, const PlayerSongLibrary::ImportOptions& options,
                                std::string& error) {
    const std::optional<std::string> bytes = ReadWhole(path, PlayerSongLibrary::kMaxFileBytes, error);
    if (!bytes) return std::nullopt;
    const std::string extension = Lower(fs::path(path).extension().string());
    if (extension != ".mid" && extension != ".midi" && extension != ".json") {
        error = path + ": only .mid and .json files can be added as songs";
        return std::nullopt;
    }
    Prepared prepared;
    prepared.inspection.isMidi = IsMidiPath(path);
    try {
        if (prepared.inspection.isMidi) {
            const MidiFile midi = MidiFile::Read({bytes->begin(), bytes->end()});
            // The finder runs even when the caller has picked the parts, because options.melody
            // holds indices into its candidates.
            prepared.inspection.choice = MidiMelodyFinder::Find(midi);
            MidiChartConverter::Options convert;
            convert.fallbackName = fs::path(path).stem().string();
            convert.name = options.title;
            for (const int index : options.melody) {
                const auto& candidates = prepared.inspection.choice.candidates;
                // The sign is tested before the cast, since a negative index would turn into a
                // huge one. With 3 parts, 0 to 2 are accepted and 3 ends the import.
                if (index < 0 || static_cast<size_t>(index) >= candidates.size()) {
                    error = path + ": there is no part " + std::to_string(index) +
                            " to play as the melody (" + std::to_string(candidates.size()) + " parts)";
                    return std::nullopt;
                }
                const MidiTrackCandidate& c = candidates[static_cast<size_t>(index)];
                convert.melody.push_back({c.track, c.channel});
            }
            // Picked candidates win over track numbers. With neither given, convert.melody stays
            // empty and the candidates keep the finder's own marks.
            if (options.melody.empty()) convert.melody = options.tracks;
            const auto converted = MidiChartConverter::Convert(midi, convert);
            // The parts list marks what the chart plays, whoever chose it.
            if (!convert.melody.empty()) {
                for (MidiTrackCandidate& c : prepared.inspection.choice.candidates) {
                    // A negative channel on either side matches any channel: part {2, -1} marks
                    // every candidate of track 2, while {2, 3} leaves out its candidate on channel
                    // 5.
                    c.chosen = std::any_of(convert.melody.begin(), convert.melody.end(), [&](const auto& p) {
                        return p.track == c.track &&
                               (p.channel < 0 || c.channel < 0 || p.channel == c.channel);
                    });
                }
            }
            prepared.chart = converted.chartJson;
            prepared.title = converted.summary.name;
            prepared.summary = converted.summary.ToString();
            prepared.melody = !options.melody.empty()
                                  ? MidiMelodyFinder::Describe(prepared.inspection.choice, options.melody)
                                  : converted.summary.melody;
        } else {
            if (!options.tracks.empty() || !options.melody.empty()) {
                error = path + ": --tracks applies to MIDI files; a chart's tiles are already chosen";
                return std::nullopt;
            }
            // Parsing proves that the chart can be read and counts its tiles; what gets stored is
            // the original text, not a rewritten form.
            const Song song = SongParser::ParseSong(*bytes);
            if (song.chordList.empty()) {
                error = path + ": the chart has no tiles to play";
                return std::nullopt;
            }
            prepared.chart = *bytes;
            // The caller's title comes first, then the chart's own name, then the file name
            // without its extension.
            prepared.title = !options.title.empty() ? options.title
                             : song.name.empty()    ? fs::path(path).stem().string()
                                                    : song.name;
            prepared.summary = std::to_string(song.chordList.size()) + " tiles";
        }
    } catch (const std::exception& bad) {
        std::string message = bad.what();
        // Keeps the error on one line even when the parser's message has several.
        std::replace(message.begin(), message.end(), '\n', ' ');
        error = path + ": " + message;
        return std::nullopt;
    }
    // Conversion can make a chart larger than its MIDI source. A stored chart over the limit could
    // not be read back by ReadWhole, so duplicate checks would miss it.
    if (prepared.chart.size() > PlayerSongLibrary::kMaxFileBytes) {
        error = path + ": the chart would be larger than " +
                std::to_string(PlayerSongLibrary::kMaxFileBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    // Cleaned here, not in Import, so that Inspect shows the title as it would be stored.
    prepared.title = PlayerSongLibrary::SafeTitle(prepared.title);
    prepared.inspection.title = prepared.title;
    prepared.inspection.summary = prepared.summary;
    return prepared;
}

}  // namespace

// The data path is joined without a separator, so it must end in one itself. Callers treat the
// empty result as "no folder" and must not build paths from it.
std::string PlayerSongLibrary::Folder() {
    const std::string& data = DataFolder::Path();
    return data.empty() ? std::string() : data + "songs/";
}

// Accepts names such as "1004-My Song.json", giving id 1004 and title "My Song". The id and title
// come from the name alone; no chart is opened.
std::vector<PlayerSongLibrary::Entry> PlayerSongLibrary::List() {
    std::vector<Entry> songs;
    const std::string folder = Folder();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return songs;
    // Left in the folder itself by an interrupted import of an earlier version.
    RemoveStaleTemporaries(folder);
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        // The first dash ends the id. SafeTitle takes dashes out of titles, so an imported song's
        // name has just this one.
        const size_t dash = name.find('-');
        if (dash == 0 || dash == std::string::npos || name.size() < 5 ||
            name.substr(name.size() - 5) != ".json")
            continue;
        const std::string digits = name.substr(0, dash);
        // Nine digits at most always fit an int, so stoi cannot throw. There is at least one, as a
        // name starting with the dash was skipped above.
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int id = std::stoi(digits);
        // Ids are unique in the result: of two files with the same number, the first one the
        // iteration meets is listed.
        if (id < kFirstId ||
            std::any_of(songs.begin(), songs.end(), [&](const Entry& e) { return e.id == id; }))
            continue;
        // The 6 stands for the dash and ".json": for "1004-My Song.json", 17 - 4 - 6 = 7
        // characters of title.
        songs.push_back({id, name.substr(dash + 1, name.size() - dash - 6), item.path().string()});
    }
    // Directory iteration has no defined order, so the order by id is made here.
    std::sort(songs.begin(), songs.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    return songs;
}

// Unwanted characters become spaces instead of vanishing, so "A-B" gives "A B" and words stay
// apart. Bytes from 0x80 up pass through, which keeps UTF-8 titles whole.
std::string PlayerSongLibrary::SafeTitle(const std::string& title) {
    std::string safe;
    for (const char c : title) {
        const auto u = static_cast<unsigned char>(c);
        const bool unwanted = u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == '-' || c == ':' ||
                              c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        safe += unwanted ? ' ' : c;
    }
    // The limit counts bytes, not characters. If a three-byte character starts at byte 47, the cut
    // moves back from 48 to 47 and drops that character entirely.
    if (safe.size() > 48) {
        size_t cut = 48;
        // Never split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    // Leading dots go too, so no title begins like a hidden file or is "..". A title of nothing
    // but dots and spaces becomes "Song".
    const size_t first = safe.find_first_not_of(" .");
    if (first == std::string::npos) return "Song";
    safe = safe.substr(first);
    safe.erase(safe.find_last_not_of(' ') + 1);
    return safe;
}

std::optional<PlayerSongLibrary::ImportResult> PlayerSongLibrary::Import(const std::string& path,
                                                                         std::string& error) {
    return Import(path, ImportOptions{}, error);
}

std::optional<PlayerSongLibrary::Inspection> PlayerSongLibrary::Inspect(const std::string& path,
                                                                        std::string& error) {
    std::optional<Prepared> prepared = Prepare(path, {}, error);
    if (!prepared) return std::nullopt;
    return std::move(prepared->inspection);
}

std::optional<PlayerSongLibrary::ImportResult> PlayerSongLibrary::Import(const std::string& path,
                                                                         const ImportOptions& options,
                                                                         std::string& error) {
    const std::string folder = Folder();
    if (folder.empty()) {
        error = "the data folder cannot be used, so songs cannot be added";
        return std::nullopt;
    }
    std::optional<Prepared> prepared = Prepare(path, options, error);
    if (!prepared) return std::nullopt;
    ImportResult result;
    result.title = prepared->title;
    result.summary = prepared->summary;
    result.melody = prepared->melody;
    // Taken after Prepare has updated the marks, so the list shows the parts the chart really
    // plays.
    result.parts = prepared->inspection.choice.candidates;

    std::error_code ec;
    fs::create_directories(folder, ec);
    RemoveStaleTemporaries(folder + kPartialFolder);
    // When the index cannot be built the import goes on, merely without a duplicate check or a new
    // entry.
    const bool indexed = EnsureIndex(folder);
    const std::string key = IndexKey(prepared->chart);
    if (indexed) {
        std::ifstream entry(folder + kIndexFolder + key);
        std::string fileName;
        // A name containing '/' is refused, so an entry cannot lead outside the songs folder.
        if (std::getline(entry, fileName) && !fileName.empty() && fileName.find('/') == std::string::npos) {
            std::string ignored;
            const std::string stored = folder + fileName;
            const size_t dash = fileName.find('-');
            // The whole text is compared, so an entry for a removed or changed song, or a hash
            // shared by chance, does not count as a duplicate. An unreadable file gives no value,
            // which never equals the chart.
            if (dash != std::string::npos && fileName.size() > 5 &&
                ReadWhole(stored, kMaxFileBytes, ignored) == prepared->chart) {
                // The stored song keeps its id and title; a different title given with this import
                // is not applied.
                result.id = std::atoi(fileName.substr(0, dash).c_str());
                result.title = fileName.substr(dash + 1, fileName.size() - dash - 6);
                result.chartPath = stored;
                result.alreadyPresent = true;
                return result;
            }
        }
    }
    const int last = LastIdGiven(folder);
    // The last id given out is kMaxRowId - 1; kMaxRowId itself is never used.
    if (last + 1 >= GameDataManager::kMaxRowId) {
        error = path + ": the songs folder has given out every song id (up to " +
                std::to_string(GameDataManager::kMaxRowId - 1) + ")";
        return std::nullopt;
    }
    result.id = last + 1;
    const std::string fileName = std::to_string(result.id) + "-" + result.title + ".json";
    const std::string target = folder + fileName;
    const fs::path partial = folder + kPartialFolder;
    // The id is recorded before the chart is written. If the second write fails, a number is
    // skipped; in the other order a song could exist with its id unrecorded, and that id could be
    // given out again after its removal.
    if (!WriteAtomically(folder + kLastIdFile, std::to_string(result.id) + "\n", partial) ||
        !WriteAtomically(target, prepared->chart, partial)) {
        // errno is looked at before the message is built, since later calls could overwrite it.
        error = IsDiskFull(errno)
                    ? std::string(kDiskFull) + ": there is no room in " + folder + " for the song"
                    : target + ": cannot write the song into the data folder";
        return std::nullopt;
    }
    // Without its index entry the song is still added; only a later duplicate would go unnoticed.
    if (indexed) WriteAtomically(folder + kIndexFolder + key, fileName + "\n", partial);
    result.chartPath = target;
    return result;
}

bool PlayerSongLibrary::Remove(int id, std::string& error) {
    const std::string folder = Folder();
    for (const Entry& song : List()) {
        if (song.id != id) continue;
        std::string ignored;
        // Read before the deletion, because the index entry's name is computed from the chart's
        // contents.
        const auto chart = ReadWhole(song.chartPath, kMaxFileBytes, ignored);
        std::error_code ec;
        if (!fs::remove(song.chartPath, ec) || ec) {
            error = song.chartPath + ": cannot delete the song (" + ec.message() + ")";
            return false;
        }
        // A failure here is ignored: Import checks an entry against the stored file, so a leftover
        // one does no harm. The last-id record is not lowered, which keeps the removed id out of
        // use.
        if (chart) fs::remove(folder + kIndexFolder + IndexKey(*chart), ec);
        return true;
    }
    error = "there is no song " + std::to_string(id) + " among your songs";
    return false;
}
