/*
 * Checks the piano notes from the name table through the synthesised or soundfont tone to the
 * finished clips and their cache on disk. Raw takes are turned into 16-bit stereo clips by Finish,
 * and Load returns 88 of them in the order of the name table, so an index stands for a key
 * throughout. ExpectPlayableNote holds the common demands on a clip, whichever source it came
 * from. The cache tests call Load repeatedly on one folder and change its files in between, so the
 * order of their steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PianoClips.h"
#include "platform/audio/PianoNotes.h"
#include "platform/audio/PianoRenderer.h"
#include "platform/audio/PianoSynth.h"

namespace fs = std::filesystem;

namespace {
// The bounds count samples, not frames, so in stereo they are twice the frame number. An end past
// the data is cut back to its size, which lets the default cover the whole clip.
float Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    const int16_t* p = s.data();
    int peak = 0;
    // Widened to int before taking the absolute value, as 32768 does not fit in 16 bits.
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(p[i])));
    return peak / 32767.f;
}
// Unlike Peak this does not cut the range to the data: the caller must pass from < to, with to no
// larger than the size.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    const int16_t* p = s.data();
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(p[i]) * p[i];
    return std::sqrt(sum / double(to - from)) / 32767.0;
}

// The shape every piano clip must have: right length and format, sounding from the first millisecond, dying
// away, silent at the very end, never above the level of a forte note.
void ExpectPlayableNote(const AudioClip& clip) {
    SCOPED_TRACE(clip.name());
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 44100);
    EXPECT_NEAR(clip.length(), PianoClips::kLengthSeconds, 0.01f);
    const auto& s = clip.samples();
    const float peak = Peak(s);
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, PianoClips::kPeak + 0.001f);
    // 2 × 44 samples are 44 stereo frames, about one millisecond. The threshold is relative to the
    // clip's own peak, so quiet notes are judged alike.
    EXPECT_GT(Peak(s, 0, 2 * 44), peak * 0.003f) << "leading silence";
    const size_t n = s.size();
    // Compares the stretch from 0.5 s to 0.1 s before the end with the first quarter second; it
    // must have less than a third of that level. The last 0.1 s is left out of the measurement.
    EXPECT_LT(Rms(s, n - 2 * 44100 / 2, n - 2 * 44100 / 10), Rms(s, 0, 2 * 44100 / 4) / 3)
        << "does not decay";
    // The last two samples are the right and left channel of the final frame.
    EXPECT_EQ(s[n - 1], 0);
    EXPECT_EQ(s[n - 2], 0);
}

class AudioPianoCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes that run side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("keyfall-piano-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Cleared beforehand as well, so files left by a run that was cut short cannot pass for a
        // cache.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};
}  // namespace

TEST(AudioPianoNotes, TableHoldsTheEightyEightKeysSpelledAsChartsSpellThem) {
    const auto& names = PianoNotes::Names();
    ASSERT_EQ(names.size(), 88u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 88u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"A0", "A#0", "B0", "C1", "C#1"}));
    // Position 39 is C4 because the table starts at MIDI 21 and 21 + 39 = 60. The cache tests
    // below use the same index for middle C.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 39, names.begin() + 52),
              (std::vector<std::string>{"C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4",
                                        "B4", "C5"}));
    EXPECT_EQ(names.back(), "C8");
    // Sharps are the only accidentals in the table. The search is for a small b, so the note B
    // itself does not match.
    for (const auto& name : names) EXPECT_EQ(name.find('b'), std::string::npos) << name;

    struct Case {
        const char* name;
        int midi;
    };
    // G#0 and C#8 lie one key outside either end of the keyboard. The other rejected names are
    // flats, a sharp that has no key of its own, wrong octaves, an empty name, trailing characters
    // and a small letter.
    for (const Case& c : {Case{"A0", 21}, Case{"C4", 60}, Case{"F#5", 78}, Case{"C8", 108}, Case{"G#0", -1},
                          Case{"C#8", -1}, Case{"Db4", -1}, Case{"E#4", -1}, Case{"C0", -1}, Case{"C-1", -1},
                          Case{"", -1}, Case{"C44", -1}, Case{"c4", -1}}) {
        EXPECT_EQ(PianoNotes::MidiOf(c.name), c.midi) << c.name;
        // Rejected names have no number to turn back, so only real keys are checked in both
        // directions.
        if (c.midi > 0) {
            EXPECT_EQ(PianoNotes::NameOf(c.midi), c.name);
        }
    }
    EXPECT_NEAR(PianoNotes::FrequencyOf(69), 440.f, 1e-3f);
}

TEST(AudioPianoSynth, BuiltInToneIsANonSilentDecayingNoteWithoutLeadingSilence) {
    // The list includes the lowest and the highest key of the table, 21 and 108.
    for (const int midi : {21, 48, 60, 84, 108}) {
        const PianoTake take = PianoSynth::Render(midi, 44100, PianoClips::kHoldSeconds, 2.1f);
        float peak = 0;
        for (const float v : take) peak = std::max(peak, std::fabs(v));
        // Stops the test here for a silent take, since the peak is divided by just below.
        ASSERT_GT(peak, 0.f);
        // Scaling by kPeak / peak brings the loudest sample of the take to kPeak, which is the
        // level checked at the end of the loop.
        AudioClip clip(PianoNotes::NameOf(midi), PianoClips::Finish(take, PianoClips::kPeak / peak), 2,
                       44100);
        ExpectPlayableNote(clip);
        EXPECT_NEAR(Peak(clip.samples()), PianoClips::kPeak, 0.01f);
    }
    // The same key gives the same tone, so the cache key can stand for it.
    EXPECT_EQ(PianoSynth::Render(60, 44100, 1.3f, 0.5f), PianoSynth::Render(60, 44100, 1.3f, 0.5f));
}

TEST(AudioPianoSynth, FinishTrimsLeadingSilenceAndFadesTheEnd) {
    PianoTake take(44100 * 3 * 2, 0.f);
    const size_t onset = 441;  // 10 ms of silence, then a steady tone
    // Takes are interleaved stereo, so frame i is at i * 2 and i * 2 + 1.
    for (size_t i = onset; i < take.size() / 2; ++i) take[i * 2] = take[i * 2 + 1] = 0.4f;
    const std::vector<int16_t> out = PianoClips::Finish(take, 1.f);
    ASSERT_EQ(out.size(), static_cast<size_t>(PianoClips::kLengthSeconds * 44100) * 2);
    // The very first sample already has the tone's level: the 441 silent frames were cut off, not
    // faded in.
    EXPECT_NEAR(out[0] / 32767.f, 0.4f, 1e-3f);
    EXPECT_NEAR(out[out.size() / 2] / 32767.f, 0.4f, 1e-3f);
    // Counted back from the end in whole frames and then doubled, so the index falls on a left
    // sample. The one two places earlier is the last left sample before the fade and must still be
    // at full level.
    const size_t fadeStart = out.size() - static_cast<size_t>(PianoClips::kFadeSeconds * 44100) * 2;
    EXPECT_NEAR(out[fadeStart - 2] / 32767.f, 0.4f, 1e-3f);
    EXPECT_LT(std::abs(out[out.size() - 50]), std::abs(out[fadeStart + 50]));
    EXPECT_EQ(out.back(), 0);
}

TEST_F(AudioPianoCacheTest, BuiltInToneIsCachedAndReloadedAndRenderedAgainWhenTheKeyChanges) {
    PianoClipOptions options;
    options.cacheDir = dir_.string();
    // Keeps the result independent of whether a soundfont is installed on the machine.
    options.useSoundFont = false;
    options.printProgress = false;
    PianoClipReport first;
    const auto clips = PianoClips::Load(options, &first);
    EXPECT_FALSE(first.fromCache);
    EXPECT_FALSE(first.fromSoundFont);
    ASSERT_EQ(clips.size(), 88u);
    // The clips come in table order, which is what allows them to be picked by index further down.
    for (size_t i = 0; i < clips.size(); ++i) EXPECT_EQ(clips[i]->name(), PianoNotes::Names()[i]);
    for (const auto& clip : clips) ExpectPlayableNote(*clip);
    EXPECT_TRUE(fs::exists(dir_ / "key.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "F#5.wav"));

    PianoClipReport second;
    const auto again = PianoClips::Load(options, &second);
    EXPECT_TRUE(second.fromCache);
    ASSERT_EQ(again.size(), 88u);
    // Cached notes are read when first used: a song holds only the notes it plays.
    for (const auto& clip : again) EXPECT_FALSE(clip->loaded()) << clip->name();
    EXPECT_NEAR(again[39]->length(), PianoClips::kLengthSeconds, 0.01f);
    // Asking for the samples is what reads the file. They must match the rendered ones exactly, so
    // storing a note loses nothing.
    EXPECT_EQ(again[39]->samples(), clips[39]->samples());
    EXPECT_TRUE(again[39]->loaded());
    // Using one note must not pull in the other 87.
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](const auto& c) { return c->loaded(); }), 1);
    // A note file spoilt after the start leaves that note silent.
    const auto spoilt = PianoClips::Load(options);
    // The file is spoilt after Load has accepted the cache but before the note is read. The
    // unnamed stream closes at the end of the statement, so its contents are on disk when
    // samples() opens the file.
    std::ofstream(dir_ / (spoilt[40]->name() + ".wav"), std::ios::trunc) << std::string(100, 'x');
    EXPECT_TRUE(spoilt[40]->samples().empty());
    fs::remove(dir_ / "key.txt");

    // A key from another renderer, or a damaged note file, means the cache is not trusted.
    std::ofstream(dir_ / "key.txt") << "keyfall piano notes v0\n";
    PianoClipReport third;
    PianoClips::Load(options, &third);
    EXPECT_FALSE(third.fromCache);
    // The third load has rendered the notes again, so the shortened C4 file is what must make this
    // load refuse the cache.
    std::ofstream(dir_ / "C4.wav", std::ios::trunc) << "RIFF";
    PianoClipReport fourth;
    const auto repaired = PianoClips::Load(options, &fourth);
    EXPECT_FALSE(fourth.fromCache);
    EXPECT_EQ(repaired[39]->samples(), clips[39]->samples());
}

TEST_F(AudioPianoCacheTest, SoundFontNotesAreRenderedLevelledAndCached) {
    const std::string soundFont = PianoRenderer::FindSoundFont();
    // Without a soundfont on the machine there is nothing to render, so the test is skipped
    // instead of failed.
    if (soundFont.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    PianoClipOptions options;
    options.cacheDir = dir_.string();
    options.printProgress = false;
    PianoClipReport report;
    const auto clips = PianoClips::Load(options, &report);
    EXPECT_TRUE(report.fromSoundFont);
    EXPECT_FALSE(report.fromCache);
    ASSERT_EQ(clips.size(), 88u);
    float loudest = 0;
    for (const auto& clip : clips) {
        ExpectPlayableNote(*clip);
        loudest = std::max(loudest, Peak(clip->samples()));
    }
    // The level is judged over the whole set: the loudest of the 88 notes reaches kPeak, while
    // others may stay below it.
    EXPECT_NEAR(loudest, PianoClips::kPeak, 0.005f);
    // Middle C is a forte note near the top of the range, not a whisper.
    EXPECT_GT(Peak(clips[39]->samples()), PianoClips::kPeak * 0.7f);

    PianoClipReport cached;
    const auto again = PianoClips::Load(options, &cached);
    EXPECT_TRUE(cached.fromCache);
    // The cache remembers where its notes came from, so a reload still reports the soundfont.
    EXPECT_TRUE(cached.fromSoundFont);
    // Index 60 is not MIDI 60 but 21 + 60 = 81, the A above A4.
    EXPECT_EQ(again[60]->samples(), clips[60]->samples());
}

TEST_F(AudioPianoCacheTest, AnUnusableSoundFontFallsBackToTheBuiltInTone) {
    // The folder must exist before the file is written, because an output stream does not create
    // folders.
    fs::create_directories(dir_);
    const fs::path fake = dir_ / "broken.sf2";
    std::ofstream(fake) << "not a soundfont";
    PianoClipOptions options;
    // The cache gets a subfolder of its own, apart from the soundfont file.
    options.cacheDir = (dir_ / "cache").string();
    options.soundFont = fake.string();
    options.printProgress = false;
    PianoClipReport report;
    const auto clips = PianoClips::Load(options, &report);
    EXPECT_FALSE(report.fromSoundFont);
    ASSERT_EQ(clips.size(), 88u);
    ExpectPlayableNote(*clips[0]);
}

TEST_F(AudioPianoCacheTest, BrokenSoundFontAndUnreadableCacheAreSaidAndTheBuiltInToneIsUsed) {
    const fs::path broken = dir_ / "broken.sf2";
    std::ofstream(broken) << "RIFF not a soundfont";
    PianoClipOptions options;
    options.cacheDir = (dir_ / "cache").string();
    options.soundFont = broken.string();
    options.printProgress = false;
    // Captures cannot be nested: each one has to be fetched before the next begins, as is done
    // again further down.
    testing::internal::CaptureStderr();
    PianoClipReport report;
    const auto clips = PianoClips::Load(options, &report);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(report.fromSoundFont);
    ASSERT_EQ(clips.size(), 88u);
    EXPECT_NE(
        err.find("soundfont " + broken.string() + " could not be loaded; using the built-in piano tone"),
        std::string::npos)
        << err;

    // A folder where the cache's key file belongs: said, then the notes are rendered again.
    fs::remove(dir_ / "cache" / "key.txt");
    // A folder under this name cannot be read as a file. The x inside keeps it from being empty,
    // so a plain remove or a rename over it would fail as well.
    fs::create_directories(dir_ / "cache" / "key.txt" / "x");
    options.useSoundFont = false;
    testing::internal::CaptureStderr();
    PianoClipReport again;
    // The notes must still be complete although the cache could not be used.
    EXPECT_EQ(PianoClips::Load(options, &again).size(), 88u);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(again.fromCache);
    // The words in brackets are the system's own text for reading a folder as a file, so the
    // message has to carry the cause along.
    EXPECT_NE(said.find("key.txt is unreadable (Is a directory)"), std::string::npos) << said;
}
