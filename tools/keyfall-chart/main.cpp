// keyfall-chart: checks and inspects song charts.
//
//   keyfall-chart inspect FILE            the parsed song as JSON
//   keyfall-chart lanes FILE [--seed N]   the lane of every chord as a JSON array
//   keyfall-chart import FILE.mid -o CHART.json [--tracks LIST] [--name TEXT]
//
// Exit status 0 on success, 2 for a bad chart, an unreadable file or bad arguments (one line on stderr).

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/chart/SongJsonWriter.h"
#include "data/chart/SongParser.h"
#include "data/chart/midi/MelodyCoverage.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/MidiFile.h"
#include "data/chart/midi/MidiMelodyFinder.h"
#include "platform/core/Random.h"

namespace {

// Fail returns this status, so a command can report and leave in one statement, "return
// Fail(...)".
constexpr int kBadInput = 2;

// Asking for help is a success: this text goes to stdout with status 0, while errors go to stderr
// and only point to --help.
const char* const kUsage =
    "usage: keyfall-chart inspect FILE\n"
    "       keyfall-chart lanes FILE [--seed N] [--lines N]\n"
    "       keyfall-chart import FILE.mid -o CHART.json [--tracks LIST] [--name TEXT]\n"
    "       keyfall-chart check FILE.mid [--tracks LIST] [--melody LIST]\n"
    "\n"
    "inspect  parse a chart and print the song as JSON: name, modes, speedUpRows, chords\n"
    "lanes    parse a chart and print the lane of every chord as a JSON array; --seed N seeds the\n"
    "         random generator (unseeded otherwise), --lines N sets the lane count (default 4)\n"
    "import   convert a standard MIDI file (format 0 or 1) into a chart and print a summary; the\n"
    "         melody is the top voice of the busiest track, or of --tracks 0,2 (track numbers from 0);\n"
    "         --name sets the song name (default: the file's first track name)\n"
    "check    import in memory, list the file's parts with the melody marked, and measure the share of\n"
    "         the melody's onsets a row apart that start a tile (the melody as --melody gives it, else\n"
    "         the parts played) and the first tile's time\n"
    "\n"
    "Exit status: 0 on success, 2 for a bad chart, an unreadable file or bad arguments.\n";

// Messages go out as one line whatever the chart held.
int Fail(std::string message) {
    // The message is taken by value so that it can be edited here. Paths and option values are
    // quoted in it as typed, and they may hold line breaks too.
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "keyfall-chart: %s\n", message.c_str());
    return kBadInput;
}

// Returns the file's bytes, or nullopt with `error` filled in. An empty file is a success with an
// empty string, so callers test the optional and leave the verdict on empty content to the parser.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // Some systems let a directory be opened as a stream and fail only on reading, so it is
    // refused by name first. The error_code form does not throw; a missing path simply gives false
    // here and is reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a directory, not a chart file";
        return std::nullopt;
    }
    // Binary mode keeps each byte as stored; line-end translation would corrupt a MIDI file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open file: " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot read file";
        return std::nullopt;
    }
    return text;
}

// Accepts a number only if it fills the whole text. from_chars skips no blanks and stops at the
// first character that does not fit, so "12x" parses 12 and fails the end test; `value` has been
// overwritten by then and must not be used after false. For an unsigned type "-1" is refused, and
// 4294967296 is out of range for 32 bits.
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// "0,2,3" -> {0, 2, 3}; false for anything else.
bool WriteFile(const std::string& path, const std::string& text) {
    // An existing file is emptied on opening. If the opening fails, the stream stays in its failed
    // state through the calls below and the result is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Buffered bytes may reach the disk only now, so closing comes before the state is tested; a
    // full disk would otherwise pass for success.
    out.close();
    return static_cast<bool>(out);
}

// Reads the options, then the MIDI file, converts it in memory and writes the chart last, so bad
// arguments or a bad MIDI file leave an existing output untouched.
int Import(const std::vector<std::string>& args) {
    std::optional<std::string> file, output;
    MidiChartConverter::Options options;
    // args[0] is the command itself, so options start at 1.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || arg == "--out" || arg == "--tracks" || arg == "--name") {
            if (i + 1 >= args.size()) return Fail(arg + " needs a value");
            // Moving the index here consumes the value, whatever it looks like: in "--name -x" the
            // name is "-x" and is not tested as an option.
            const std::string& value = args[++i];
            if (arg == "--tracks") {
                if (!MidiChartConverter::ParseParts(value, options.melody))
                    return Fail(
                        "--tracks: \"" + value +
                        "\" is not a list of track numbers such as 0,2 (or 0:2 for channel 2 of track 0)");
            } else if (arg == "--name") {
                options.name = value;
            } else {
                output = value;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Fail("unknown option \"" + arg + "\" for import; try --help");
        } else if (file) {
            return Fail("more than one FILE given (\"" + *file + "\", \"" + arg + "\")");
        } else {
            file = arg;
        }
    }
    // Both names are required before any file is opened.
    if (!file) return Fail("import: missing FILE.mid");
    if (!output) return Fail("import: missing -o CHART.json");
    std::string error;
    const std::optional<std::string> bytes = ReadFile(*file, error);
    if (!bytes) return Fail(error);
    // The file name without folder and extension: "songs/tune.mid" gives "tune".
    options.fallbackName = std::filesystem::path(*file).stem().string();
    MidiChartConverter::Result result;
    // Only MIDI errors are caught here, to put the file name in front; other exceptions travel up
    // to main, which reports them without it.
    try {
        const MidiFile midi = MidiFile::Read(std::vector<unsigned char>(bytes->begin(), bytes->end()));
        result = MidiChartConverter::Convert(midi, options);
    } catch (const MidiError& midiError) {
        return Fail(*file + ": " + midiError.what());
    }
    if (!WriteFile(*output, result.chartJson)) return Fail(*output + ": cannot write the chart");
    std::printf("%s\n", result.summary.ToString().c_str());
    return 0;
}

// Imports a MIDI file in memory and says how well the chart follows a melody: the one given with
// --melody (the tune as known), else the parts the import played.
int Check(const std::vector<std::string>& args) {
    // The parts to play (--tracks, in options.melody) and the parts to measure against (--melody,
    // in `reference`) are kept apart, so a chart made from one track can be compared with the tune
    // in another.
    std::optional<std::string> file;
    MidiChartConverter::Options options;
    std::vector<MidiChartConverter::Part> reference;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--tracks" || arg == "--melody") {
            if (i + 1 >= args.size()) return Fail(arg + " needs a value");
            // One branch serves both options. After the increment args[i] is the value, while
            // `arg` still refers to the option's name, and the message below relies on both.
            if (!MidiChartConverter::ParseParts(args[++i], arg == "--tracks" ? options.melody : reference))
                return Fail(arg + ": \"" + args[i] + "\" is not a list of track numbers such as 0,2");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Fail("unknown option \"" + arg + "\" for check; try --help");
        } else {
            file = arg;
        }
    }
    if (!file) return Fail("check: missing FILE.mid");
    std::string error;
    const std::optional<std::string> bytes = ReadFile(*file, error);
    if (!bytes) return Fail(error);
    // The wider std::exception is caught because the chart is also parsed back below, and that can
    // fail with errors other than those of the MIDI reader.
    try {
        const MidiFile midi = MidiFile::Read(std::vector<unsigned char>(bytes->begin(), bytes->end()));
        const MidiMelodyChoice choice = MidiMelodyFinder::Find(midi);
        for (const MidiTrackCandidate& c : choice.candidates)
            std::printf("  %s: %s, %d notes, score %.2f%s\n", c.Label().c_str(), c.instrument.c_str(),
                        c.notes, c.score, c.chosen ? "  <- melody" : "");
        options.fallbackName = std::filesystem::path(*file).stem().string();
        const auto result = MidiChartConverter::Convert(midi, options);
        // The reference is settled in this order: --melody, then --tracks, then the finder's own
        // choice, whose entries in `chosen` are indices into `candidates`.
        if (reference.empty()) reference = options.melody;
        if (reference.empty())
            for (int index : choice.chosen)
                reference.push_back({choice.candidates[static_cast<size_t>(index)].track,
                                     choice.candidates[static_cast<size_t>(index)].channel});
        // The chart text goes through the same parser that inspect and lanes use, so the measure
        // covers the tiles a reader of the chart gets, not the converter's internal state.
        const MelodyCoverage coverage =
            MelodyCoverage::Measure(midi, reference, SongParser::ParseSong(result.chartJson));
        std::printf(
            "%s\ncoverage: %d of %d melody onsets a row apart start a tile (%.1f %%); first tile at %.2f s\n",
            result.summary.ToString().c_str(), coverage.onTiles, coverage.onsets, coverage.share * 100,
            coverage.firstTileSeconds);
    } catch (const std::exception& bad) {
        return Fail(*file + ": " + bad.what());
    }
    return 0;
}

// Dispatches on the first argument. import and check read their own options; inspect and lanes
// share the loop below and part only after the song has been parsed.
int Run(const std::vector<std::string>& args) {
    if (args.empty()) return Fail("missing command; try --help");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::string& command = args[0];
    if (command == "import") return Import(args);
    if (command == "check") return Check(args);
    if (command != "inspect" && command != "lanes")
        return Fail("unknown command \"" + command + "\"; try --help");

    std::optional<std::string> file;
    // An optional tells "no seed" from seed 0: "--seed 0" does seed the generator.
    std::optional<uint32_t> seed;
    int lines = 4;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // These options belong to lanes alone; given to inspect they fall through to the
        // unknown-option message.
        if (command == "lanes" && (arg == "--seed" || arg == "--lines")) {
            if (i + 1 >= args.size()) return Fail(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--seed") {
                uint32_t parsed = 0;
                if (!ParseWhole(value, parsed))
                    return Fail("--seed: \"" + value + "\" is not a number from 0 to 4294967295");
                seed = parsed;
            } else if (!ParseWhole(value, lines) || lines < 1 || lines > 64) {
                return Fail("--lines: \"" + value + "\" is not a lane count from 1 to 64");
            }
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // The length test lets a lone "-" through as a file name; it does not stand for
            // standard input.
            return Fail("unknown option \"" + arg + "\" for " + command + "; try --help");
        } else if (file) {
            return Fail("more than one FILE given (\"" + *file + "\", \"" + arg + "\")");
        } else {
            file = arg;
        }
    }
    if (!file) return Fail(command + ": missing FILE");

    std::string error;
    const std::optional<std::string> text = ReadFile(*file, error);
    if (!text) return Fail(error);

    Song song;
    std::vector<SongParser::SkippedEntry> skipped;
    try {
        song = SongParser::ParseSong(*text, skipped);
    } catch (const std::exception& parseError) {
        return Fail(*file + ": " + parseError.what());
    }

    if (command == "inspect") {
        const std::string json = SongJsonWriter::ToJson(song);
        // JSON goes to stdout and the warnings to stderr, so the output can be piped into another
        // program. Warnings leave the status at 0.
        std::fwrite(json.data(), 1, json.size(), stdout);
        // Entries that became nothing are legal but usually a slip in the chart; say where they are.
        for (const SongParser::SkippedEntry& entry : skipped) {
            std::string line = *file + ": warning: notes[" + std::to_string(entry.index) + "] \"" +
                               entry.name + "\" belongs to no tile marker; skipped";
            for (char& c : line) {
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61,
                // count as below 0x20 and be blanked, spoiling names with accents.
                if (static_cast<unsigned char>(c) < 0x20) c = ' ';
            }
            std::fprintf(stderr, "keyfall-chart: %s\n", line.c_str());
        }
        return 0;
    }
    // Seeding has to come before the lanes are worked out on the next line, or the seed would have
    // no effect on them.
    if (seed) Random::InitState(*seed);
    const std::string json = SongJsonWriter::LanesToJson(SongParser::GetTilePosList(song.chordList, lines));
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const int status = Run(args);
        // stdout is buffered, so a full disk or a failed redirect may show only at this flush;
        // checking it turns a seeming success into status 2.
        if (std::fflush(stdout) != 0) return Fail("cannot write the output");
        return status;
    } catch (const std::exception& error) {
        // The last net for exceptions the commands let through, so the tool still ends with one
        // line and status 2 instead of aborting.
        return Fail(error.what());
    } catch (...) {
        return Fail("unexpected error");
    }
}
