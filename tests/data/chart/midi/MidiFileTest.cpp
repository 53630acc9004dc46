/*
 * Checks that MIDI bytes are read into notes with the right keys and times, and that damaged bytes
 * are refused with a telling error. Tables of cases built in memory go through MidiFile::Read, and
 * TempoMap turns the ticks of the notes into seconds for comparison. A last test cuts one good
 * file at each shorter length.
 */
#include <gtest/gtest.h>

#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/MidiFile.h"
#include "data/chart/midi/TempoMap.h"
#include "tests/data/chart/midi/MidiBuilder.h"

namespace {
using Bytes = MidiBuilder::Bytes;
using Track = MidiBuilder::Track;

struct Expected {
    int key;
    double start;  // seconds through the tempo map
    double end;
};

// The notes stand in the order the reader must return them, because the test compares index by
// index.
struct ReadCase {
    const char* what;
    Bytes file;
    std::vector<Expected> notes;
};

// At 480 ticks a quarter and the default 120 bpm, tick 480 falls at 0.5 s; the expected times of
// cases without a tempo event rest on this.
Bytes Format0(const Track& track, uint16_t division = 480) {
    return MidiBuilder::File(0, division, {track.Chunk()});
}

std::vector<ReadCase> ReadCases() {
    std::vector<ReadCase> cases;
    // Running status: the second and third note-ons (and the note-offs as velocity 0) omit the status.
    cases.push_back({"running status",
                     Format0(Track()
                                 .On(0, 60)
                                 .Event(0, {62, 80})
                                 .Event(480, {60, 0})
                                 .Event(0, {62, 0})
                                 .Event(0, {64, 90})
                                 .Event(240, {64, 0})),
                     {{60, 0, 0.5}, {62, 0, 0.5}, {64, 0.5, 0.75}}});
    // Format 1: tempo in its own track (90 bpm), the notes in the next.
    cases.push_back(
        {"format 1 with a tempo track",
         MidiBuilder::File(1, 96, {Track().Tempo(0, 666667).Chunk(), Track().On(0, 67).Off(96, 67).Chunk()}),
         {{67, 0, 0.666667}}});
    // 120 bpm for one quarter, then 60 bpm: the second note starts at 0.5 s and lasts a full second.
    cases.push_back({"tempo change mid-piece",
                     MidiBuilder::File(1, 480,
                                       {Track().Tempo(480, 1000000).Chunk(),
                                        Track().On(0, 60).Off(480, 60).On(0, 62).Off(480, 62).Chunk()}),
                     {{60, 0, 0.5}, {62, 0.5, 1.5}}});
    cases.push_back({"two note-ons at one tick",
                     Format0(Track().On(0, 48).On(0, 72).Off(960, 48).Off(0, 72)),
                     {{48, 0, 1.0}, {72, 0, 1.0}}});
    // Deltas add up: the silent note-on ends the first note at tick 240 (0.25 s), the next starts
    // at 480 (0.5 s) and ends at 720 (0.75 s).
    cases.push_back({"note-on with velocity 0 ends the note",
                     Format0(Track().On(0, 60).On(240, 60, 0).On(240, 60).Off(240, 60)),
                     {{60, 0, 0.25}, {60, 0.5, 0.75}}});
    // A second note-on of a sounding pitch starts a second note; note-offs end them in order.
    cases.push_back({"overlapping notes of one pitch",
                     Format0(Track().On(0, 60).On(240, 60).Off(240, 60).Off(240, 60)),
                     {{60, 0, 0.5}, {60, 0.25, 0.75}}});
    // No note-off follows, so the controller event at tick 960 is what carries the track on to 1.0
    // s, where the note ends.
    cases.push_back({"a note left sounding ends with its track",
                     Format0(Track().On(0, 60).Event(960, {0xB0, 64, 0})),
                     {{60, 0, 1.0}}});
    return cases;
}

struct BadCase {
    const char* what;
    Bytes file;
    const char* message;  // part of the error
};

std::vector<BadCase> BadCases() {
    std::vector<BadCase> cases;
    Bytes truncated = Format0(Track().On(0, 60).Off(480, 60));
    // The chunk's length field is left as it was, so it now promises six bytes more than the file
    // holds.
    truncated.resize(truncated.size() - 6);
    cases.push_back({"truncated file", truncated, "truncated"});
    Bytes lying = Format0(Track().On(0, 60).Off(480, 60));
    // The header takes bytes 0 to 13 and the track's tag 14 to 17, so the big-endian length fills
    // 18 to 21 and this is its lowest byte.
    lying[21] = 0x7F;  // the track chunk's length byte
    cases.push_back({"lying chunk length", lying, "chunk claims 127 bytes"});
    cases.push_back({"SMPTE division", Format0(Track().On(0, 60), 0xE728), "SMPTE"});
    cases.push_back({"not a MIDI file", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, "MThd"});
    cases.push_back({"format 2", MidiBuilder::File(2, 96, {Track().Chunk()}), "format 2"});
    cases.push_back(
        {"running status before any status", Format0(Track().Event(0, {60, 80})), "running status"});
    cases.push_back({"fewer tracks than announced",
                     [] {
                         Bytes f = Format0(Track().On(0, 60));
                         // Bytes 10 and 11 of the header hold the track count, high byte first, so
                         // this announces 2 while one chunk follows.
                         f[11] = 2;
                         return f;
                     }(),
                     "announces 2 tracks"});
    // The meta event gives its length as 0x40, 64 bytes, but brings a single letter of text.
    cases.push_back(
        {"meta event longer than its track", Format0(Track().Event(0, {0xFF, 0x03, 0x40, 'a'})), "only"});
    return cases;
}
}  // namespace

TEST(MidiFileTest, ReadsNotesAtTheTimesOfTheTempoMap) {
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.what);
        const MidiFile file = MidiFile::Read(c.file);
        const TempoMap tempo(file);
        ASSERT_EQ(file.notes.size(), c.notes.size());
        for (size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_EQ(file.notes[i].key, c.notes[i].key) << i;
            EXPECT_NEAR(tempo.Seconds(file.notes[i].startTick), c.notes[i].start, 1e-6) << i;
            EXPECT_NEAR(tempo.Seconds(file.notes[i].endTick), c.notes[i].end, 1e-6) << i;
        }
    }
}

TEST(MidiFileTest, RefusesBrokenFilesSayingWhatAndWhere) {
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.what);
        try {
            MidiFile::Read(c.file);
            // Reached only if Read returned; an exception of another type is not caught here and
            // fails the test through gtest.
            ADD_FAILURE() << "read without an error";
        } catch (const MidiError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_NE(message.find("byte"), std::string::npos) << message;
        }
    }
}

TEST(MidiFileTest, EveryCutOfAFileIsRefused) {
    const Bytes whole = MidiBuilder::File(1, 480,
                                          {Track().Name("Song").Tempo(0, 400000).Chunk(),
                                           Track().On(0, 60).Event(10, {62, 70}).Off(470, 60).Chunk()});
    // Size 0 is the empty file and the last cut lacks one byte, so breaks also fall inside
    // two-byte deltas such as 470 and the running-status event.
    for (size_t size = 0; size < whole.size(); ++size) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(size));
        EXPECT_THROW(MidiFile::Read(cut), MidiError) << size;
    }
    // Reading the uncut bytes shows that the refusals above come from the cuts and not from the
    // file itself.
    EXPECT_EQ(MidiFile::Read(whole).trackNames.at(0), "Song");
}
