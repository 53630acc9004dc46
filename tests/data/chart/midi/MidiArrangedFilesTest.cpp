// Arranged tunes written by another program (ABC notation converted with abc2midi): the default import
// must find the tune, give nearly every one of its onsets a tile from the first second on, and keep
// doing so when the file is played in by hand (onsets a little early or late, chords rolled, notes held
// into the next).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/chart/SongParser.h"
#include "data/chart/midi/MelodyCoverage.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiFile.h"
#include "data/chart/midi/MidiMelodyFinder.h"
#include "tests/data/chart/midi/MidiBuilder.h"

namespace {
using Part = MidiChartConverter::Part;

MidiBuilder::Bytes Load(const std::string& name) {
    std::ifstream in(std::string(KEYFALL_TEST_DATA) + "/midi/" + name, std::ios::binary);
    return MidiBuilder::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The file as a person might have played it: every onset moved by up to 12 ticks either way, the notes
// of a chord rolled 8 ticks apart from the lowest up, and every note held 30 ticks into the next.
MidiBuilder::Bytes PlayedByHand(const MidiFile& file) {
    std::map<int, std::vector<MidiBuilder::Timed>> tracks;
    std::map<std::pair<int, int64_t>, int> chordPlace;  // (track, tick) -> notes placed there so far
    int n = 0;
    for (const MidiFile::Note& note : file.notes) {
        const int jitter = (n++ * 7919) % 25 - 12;
        const int roll = 8 * chordPlace[{note.track, note.startTick}]++;
        const int64_t start = std::max<int64_t>(0, note.startTick + jitter + roll);
        tracks[note.track].push_back({static_cast<uint32_t>(start),
                                      static_cast<uint32_t>(std::max<int64_t>(1, note.endTick - start + 30)),
                                      note.key, note.velocity, note.channel});
    }
    MidiBuilder::Track conductor;
    if (!file.trackNames.front().empty()) conductor.Name(file.trackNames.front());
    int64_t last = 0;
    for (const MidiFile::Tempo& tempo : file.tempos) {
        conductor.Tempo(static_cast<uint32_t>(tempo.tick - last),
                        static_cast<uint32_t>(tempo.microsPerQuarter));
        last = tempo.tick;
    }
    std::vector<MidiBuilder::Bytes> chunks = {conductor.Chunk()};
    for (int t = 1; t < file.trackCount; ++t) {
        int program = -1;
        for (const MidiFile::Program& p : file.programs)
            if (p.track == t && program < 0) program = p.program;
        const int channel = tracks[t].empty() ? 0 : tracks[t].front().channel;
        chunks.push_back(
            MidiBuilder::FromNotes(tracks[t], file.trackNames[static_cast<size_t>(t)], program, channel)
                .Chunk());
    }
    return MidiBuilder::File(1, static_cast<uint16_t>(file.ticksPerQuarter), chunks);
}
}  // namespace

TEST(MidiArrangedFilesTest, TheTuneOfArrangedFilesIsFoundAndPlayedFromTheStart) {
    struct Case {
        const char* file;
        const char* title;
        std::vector<std::pair<int, int>> tune;  // (track, channel)
    };
    const std::vector<Case> cases = {
        {"greensleeves.mid", "Greensleeves", {{1, -1}}},            // over chords, bass and a picked guitar
        {"amazing.mid", "Amazing Grace", {{1, -1}}},                // over chords, bass and a harp arpeggio
        {"scarborough.mid", "Scarborough Fair", {{1, -1}}},         // over a harp arpeggio
        {"twinkle.mid", "Twinkle Twinkle Little Star", {{1, -1}}},  // over a busier strummed guitar
        {"odejoy.mid", "Ode to Joy", {{1, -1}, {3, -1}}},           // passed from a flute to a violin
        {"auld.mid", "Auld Lang Syne", {{1, -1}}},                  // over chords and bass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const MidiFile written = MidiFile::Read(Load(c.file));
        std::vector<Part> tune;
        for (const auto& [track, channel] : c.tune) tune.push_back({track, channel});
        for (const bool byHand : {false, true}) {
            SCOPED_TRACE(byHand ? "played by hand" : "as written");
            const MidiFile midi = byHand ? MidiFile::Read(PlayedByHand(written)) : written;
            const MidiMelodyChoice choice = MidiMelodyFinder::Find(midi);
            std::vector<std::pair<int, int>> chosen;
            for (int i : choice.chosen)
                chosen.push_back({choice.candidates[static_cast<size_t>(i)].track,
                                  choice.candidates[static_cast<size_t>(i)].channel});
            EXPECT_EQ(chosen, c.tune) << choice.reason;

            const auto result = MidiChartConverter::Convert(midi, {});
            EXPECT_EQ(result.summary.name, c.title);
            const MelodyCoverage coverage =
                MelodyCoverage::Measure(midi, tune, SongParser::ParseSong(result.chartJson));
            EXPECT_GE(coverage.onsets, 28);
            EXPECT_GE(coverage.share, 0.9) << coverage.onTiles << " of " << coverage.onsets;
            EXPECT_LE(coverage.firstTileSeconds, 1.0);
        }
    }
}

// Chords played by hand in the accompaniment and in a melody of chords still make double and big
// tiles: the strummed guitar of one file, played as the melody.
TEST(MidiArrangedFilesTest, HandPlayedChordsBecomeDoubleAndBigTiles) {
    const MidiFile written = MidiFile::Read(Load("twinkle.mid"));
    for (const MidiFile& midi : {written, MidiFile::Read(PlayedByHand(written))}) {
        MidiChartConverter::Options options;
        options.melody = {{2}};
        const auto result = MidiChartConverter::Convert(midi, options);
        const int chords =
            result.summary.doubles + result.summary.longDouble + result.summary.big + result.summary.longBig;
        EXPECT_GE(chords, result.summary.Tiles() * 9 / 10) << result.summary.ToString();
    }
}
