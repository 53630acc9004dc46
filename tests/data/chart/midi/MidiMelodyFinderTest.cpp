/*
 * Checks that the melody is picked out of a MIDI file with accompaniment, that the imported chart
 * follows it, and that the song gets a sensible title. Small helpers write a fixed tune and
 * several kinds of accompaniment as timed notes, which are packed into tracks, built into file
 * bytes and read back with MidiFile. MidiMelodyFinder then chooses among the parts,
 * MidiChartConverter makes the chart, and MelodyCoverage measures that chart against the part
 * known to hold the tune.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/chart/SongParser.h"
#include "data/chart/midi/MelodyCoverage.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiFile.h"
#include "data/chart/midi/MidiMelodyFinder.h"
#include "tests/data/chart/midi/MidiBuilder.h"

namespace {
using Bytes = MidiBuilder::Bytes;
using Timed = MidiBuilder::Timed;
using Part = MidiChartConverter::Part;

constexpr uint32_t kQuarter = 480;  // half a second at the default 120 bpm

// A tune moving by steps around C5 (32 quarters, a few held notes).
const std::vector<int> kTune = {76, 76, 77, 79, 79, 77, 76, 74, 72, 72, 74, 76, 76, 74, 74, 74,
                                76, 76, 77, 79, 79, 77, 76, 74, 72, 72, 74, 76, 74, 72, 72, 72};

// Notes keep their place in the whole tune: Tune(16, 32) starts at quarter 16, so two halves put
// in different tracks join up without overlapping. Each note is 20 ticks short of a quarter, which
// leaves a gap between repeated keys.
std::vector<Timed> Tune(size_t from = 0, size_t to = kTune.size(), int channel = 0) {
    std::vector<Timed> notes;
    for (size_t i = from; i < to; ++i)
        notes.push_back({static_cast<uint32_t>(i) * kQuarter, kQuarter - 20, kTune[i], 90, channel});
    return notes;
}

// Eighth notes climbing a chord and back, through the tune's length: more notes than the tune.
std::vector<Timed> Arpeggio(std::vector<int> chord, int channel = 0) {
    std::vector<Timed> notes;
    // With a chord of four keys, note 4 drops back to the lowest one, so the figure repeats every
    // two quarters. The 32 quarters of the tune give 64 notes against its 32.
    for (uint32_t i = 0; i < kTune.size() * 2; ++i)
        notes.push_back({i * kQuarter / 2, kQuarter / 2, chord[i % chord.size()], 70, channel});
    return notes;
}

// A strummed guitar: four-string chords every eighth, each string 5 ticks after the one below.
std::vector<Timed> Strums() {
    std::vector<Timed> notes;
    const std::vector<std::vector<int>> chords = {{52, 59, 64, 68}, {53, 57, 60, 65}};
    for (uint32_t i = 0; i < kTune.size() * 2; ++i) {
        // Four eighths on one chord, then four on the other: strokes 0 to 3 take the first, 4 to 7
        // the second. A string that starts 5 * s ticks late is shortened by as much, so the
        // strings of a stroke end together, just as the next stroke begins.
        const auto& chord = chords[(i / 4) % 2];
        for (uint32_t s = 0; s < chord.size(); ++s)
            notes.push_back({i * kQuarter / 2 + 5 * s, kQuarter / 2 - 5 * s, chord[s], 75, 0});
    }
    return notes;
}

// Sixteen half-note chords fill the same 32 quarters as the tune, and their keys 48 to 55 stay
// below its lowest key, 72.
std::vector<Timed> BlockChords() {
    std::vector<Timed> notes;
    for (uint32_t i = 0; i < kTune.size() / 2; ++i)
        for (int key : {48, 52, 55}) notes.push_back({i * 2 * kQuarter, 2 * kQuarter, key, 60, 0});
    return notes;
}

// A track without notes that takes index 0, so the tracks after it count from 1 in the expected
// results. Its tempo of 500000 microseconds a quarter equals the default 120 bpm.
MidiBuilder::Track Conductor(const std::string& name = "") {
    MidiBuilder::Track track;
    if (!name.empty()) track.Name(name);
    return track.Tempo(0, 500000);
}

// A single track makes a format 0 file, more make format 1. The division must match kQuarter, or
// the times in the helpers would shift.
Bytes File(const std::vector<MidiBuilder::Track>& tracks) {
    std::vector<Bytes> chunks;
    for (const auto& t : tracks) chunks.push_back(t.Chunk());
    return MidiBuilder::File(tracks.size() > 1 ? 1 : 0, 480, chunks);
}

// The choice stores indices into its candidates; they are resolved here to (track, channel) pairs
// in the same order, so the comparison with the expected parts depends on order too.
std::vector<std::pair<int, int>> Chosen(const MidiMelodyChoice& choice) {
    std::vector<std::pair<int, int>> parts;
    for (int i : choice.chosen) parts.push_back({choice.candidates[i].track, choice.candidates[i].channel});
    return parts;
}
}  // namespace

// Each file holds the tune and accompaniment in other parts; the finder must pick the tune, the default
// import must give nearly every tune onset a tile from the first second, and the summary says why.
TEST(MidiMelodyFinderTest, TheTuneIsFoundAmongAccompanimentAndBecomesTheTiles) {
    struct Case {
        const char* what;
        Bytes file;
        std::vector<std::pair<int, int>> tune;  // (track, channel) parts that carry it
    };
    const std::vector<Case> cases = {
        {"over an arpeggio with more notes",
         File({Conductor(), MidiBuilder::FromNotes(Arpeggio({60, 64, 67, 72}), "Track 1", 0),
               MidiBuilder::FromNotes(Tune(), "Track 2", 0)}),
         {{2, -1}}},
        {"over a busier strummed guitar",
         File({Conductor(), MidiBuilder::FromNotes(Strums(), "Guitar", 25),
               MidiBuilder::FromNotes(Tune(), "Piano", 0)}),
         {{2, -1}}},
        {"named by its track, in the middle of the texture",
         File({Conductor(), MidiBuilder::FromNotes(Arpeggio({72, 76, 79, 84}), "Track 1", 0),
               MidiBuilder::FromNotes(
                   [] {
                       auto t = Tune();
                       // An octave down the tune spans 60 to 67, between the block chords (up to
                       // 55) and the arpeggio (from 72), so it is not the highest part.
                       for (auto& n : t) n.key -= 12;
                       return t;
                   }(),
                   "Melody", 73),
               MidiBuilder::FromNotes(BlockChords(), "Track 3", 0)}),
         {{2, -1}}},
        {"passed between two tracks",
         File({Conductor(), MidiBuilder::FromNotes(Tune(0, 16), "Track 1", 0),
               MidiBuilder::FromNotes(Tune(16, 32), "Track 2", 0),
               MidiBuilder::FromNotes(BlockChords(), "Track 3", 0)}),
         {{1, -1}, {2, -1}}},
        {"one track: melody and bass on two channels",
         [] {
             std::vector<Timed> notes = Tune();
             // The bass steps through 36, 38, 40 and 42 on channel 1, one note under each tune
             // note. Both parts share track 0, so the expected result has to name channel 0, where
             // the other cases have -1.
             for (uint32_t i = 0; i < kTune.size(); ++i)
                 notes.push_back({i * kQuarter, kQuarter, 36 + static_cast<int>(i % 4) * 2, 80, 1});
             MidiBuilder::Track track = MidiBuilder::FromNotes(notes, "Track 0");
             return File({track});
         }(),
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MidiFile midi = MidiFile::Read(c.file);
        const MidiMelodyChoice choice = MidiMelodyFinder::Find(midi);
        EXPECT_EQ(Chosen(choice), c.tune) << choice.reason;
        EXPECT_EQ(choice.reason.find('\n'), std::string::npos);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(choice.reason.rfind("melody", 0), 0u) << choice.reason;

        const auto result = MidiChartConverter::Convert(midi, {});
        EXPECT_NE(result.summary.ToString().find(choice.reason), std::string::npos);
        // Coverage is measured against the parts known to carry the tune, not the finder's choice,
        // so it checks the chart independently. When the tune is split, 16 onsets from each track
        // still make 32.
        std::vector<Part> tune;
        for (const auto& [track, channel] : c.tune) tune.push_back({track, channel});
        const MelodyCoverage coverage =
            MelodyCoverage::Measure(midi, tune, SongParser::ParseSong(result.chartJson));
        EXPECT_EQ(coverage.onsets, 32);
        EXPECT_GE(coverage.share, 0.9) << coverage.onTiles << " of " << coverage.onsets;
        EXPECT_LE(coverage.firstTileSeconds, 1.0);
    }
}

TEST(MidiMelodyFinderTest, CandidatesDescribeEveryPartAndDrumsAreNeverTheTune) {
    std::vector<Timed> drums;
    // The drum part has twice as many notes as the tune and is louder, 100 against 90, so neither
    // count nor loudness may decide. Channel 9, counted from 0, is the percussion channel of
    // General MIDI.
    for (uint32_t i = 0; i < 64; ++i)
        drums.push_back({i * kQuarter / 2, 60, 42 + static_cast<int>(i % 3), 100, 9});
    const MidiFile midi =
        MidiFile::Read(File({Conductor("Evening Song"), MidiBuilder::FromNotes(Tune(), "Flute", 73),
                             MidiBuilder::FromNotes(drums, "Drums", -1)}));
    const MidiMelodyChoice choice = MidiMelodyFinder::Find(midi);
    // Three tracks give two candidates, since the conductor track has no notes.
    ASSERT_EQ(choice.candidates.size(), 2u);
    const MidiTrackCandidate& flute = choice.candidates[0];
    EXPECT_EQ(flute.track, 1);
    EXPECT_EQ(flute.name, "Flute");
    EXPECT_EQ(flute.program, 73);
    EXPECT_EQ(flute.instrument, "Flute");
    EXPECT_EQ(flute.notes, 32);
    EXPECT_EQ(flute.lowestKey, 72);
    EXPECT_EQ(flute.highestKey, 79);
    EXPECT_TRUE(flute.chosen);
    EXPECT_TRUE(choice.candidates[1].drums);
    EXPECT_FALSE(choice.candidates[1].chosen);
    EXPECT_GT(flute.score, choice.candidates[1].score);
    EXPECT_NE(choice.reason.find("track 1 \"Flute\""), std::string::npos) << choice.reason;
}

// "Track 1", "Conductor" or an instrument say nothing about the song: the sequence name does, else the
// file's name.
TEST(MidiMelodyFinderTest, GenericTrackNamesNeverBecomeTheTitle) {
    struct Case {
        std::string sequence;
        std::string title;
    };
    for (const Case& c : std::vector<Case>{{"Track 1", "from-file"},
                                           {"Conductor", "from-file"},
                                           {"Arpeggio", "from-file"},
                                           {"", "from-file"},
                                           {"Acoustic Grand Piano", "from-file"},
                                           {"Greensleeves", "Greensleeves"}}) {
        SCOPED_TRACE(c.sequence);
        // The other two tracks also carry generic names, so no track name can step in as the title
        // when the sequence name is rejected.
        const MidiFile midi =
            MidiFile::Read(File({Conductor(c.sequence), MidiBuilder::FromNotes(Tune(), "Track 2", 0),
                                 MidiBuilder::FromNotes(BlockChords(), "Arpeggio", 0)}));
        MidiChartConverter::Options options;
        options.fallbackName = "from-file";
        EXPECT_EQ(MidiChartConverter::Convert(midi, options).summary.name, c.title);
    }
    for (const char* generic : {"Track 12", "track", "Conductor", "Tempo Track", "Untitled", "Piano",
                                "Melody", "Arpeggio", "Trk 3", "Bass", "Flute", "Acoustic Guitar (steel)"})
        EXPECT_TRUE(MidiMelodyFinder::IsGenericName(generic)) << generic;
    // "Track of the Moon" opens with a generic word yet is a real title, so matching the first
    // word alone would be wrong.
    for (const char* name : {"Greensleeves", "Amazing Grace", "Ode to Joy", "Track of the Moon"})
        EXPECT_FALSE(MidiMelodyFinder::IsGenericName(name)) << name;
}
