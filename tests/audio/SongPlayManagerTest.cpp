#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/PreviewRender.h"
#include "audio/SFXList.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "tests/audio/AudioGameFixture.h"

namespace {
using AudioSongPlayTest = AudioGameFixture;

std::vector<Note> Notes(std::initializer_list<std::pair<const char*, float>> notes) {
    std::vector<Note> list;
    for (const auto& [key, delay] : notes) list.emplace_back(key, delay);
    return list;
}

Chord MakeChord(float startTime, std::vector<Note> notes) {
    Chord chord;
    chord.tileGenerateType = TileGenerateType::Normal;
    chord.startTime = startTime;
    chord.noteList = std::move(notes);
    return chord;
}

// A song whose fast mode has tempo 130: chords at 0, 1 and 2.6 chart units.
Song PreviewSong(const char* first = "C4") {
    Song song;
    song.name = "preview";
    song.modeList[ModeType::Slow] = GameMode(ModeType::Slow, 100, 4, 4, 1);
    song.modeList[ModeType::Fast] = GameMode(ModeType::Fast, 130, 4, 4, 2);
    song.chordList = {MakeChord(0.f, Notes({{first, 0.f}})), MakeChord(1.f, Notes({{"E4", 0.f}})),
                      MakeChord(2.6f, Notes({{"G4", 0.f}, {"C5", 0.25f}}))};
    return song;
}

// Expected frame (after the call) of a preview chord at chart time t: lead-in, then t at tempo 130.
int PreviewFrame(float t) {
    return static_cast<int>(std::lround((0.5 + t * 120.0 / 130.0) / 0.02));
}
}  // namespace

TEST_F(AudioSongPlayTest, ChordSoundsItsUndelayedNotesInThePressFrameAndTheRestAtTheBoardTempo) {
    SongPlayManager::SetInGameTempoProvider([] { return 240.f; });
    const int press = Time::frameCount();
    SequenceHandle playback =
        SongPlayManager::Instance()->PlayChord_InGame(Notes({{"C4", 0.f}, {"E4", 0.f}, {"G4", 0.5f}}));
    EXPECT_EQ(recorder.ClipsInFrame(press), (std::vector<std::string>{"C4", "E4"}));
    Frames(20);
    // 0.5 units at tempo 240 is 0.25 s: the first frame whose position reaches 0.5 is the 13th.
    EXPECT_EQ(FramesOf("G4", press), std::vector<int>{13});
    EXPECT_FALSE(playback.IsRunning());
}

TEST_F(AudioSongPlayTest, ChordEdgeCases) {
    SongPlayManager* player = SongPlayManager::Instance();
    // No notes: over at its first step, without a sound.
    SequenceHandle empty = player->PlayChord({}, 120.f);
    EXPECT_FALSE(empty.IsRunning());

    // Released after 0.2 units: the note at 0.5 never sounds.
    const int press = Time::frameCount();
    SequenceHandle held = player->PlayChord(Notes({{"A4", 0.f}, {"B4", 0.5f}}), 120.f);
    Frames(10);
    player->StopChord(held);
    Frames(50);
    EXPECT_EQ(FramesOf("A4", press), std::vector<int>{0});
    EXPECT_TRUE(FramesOf("B4").empty());
    SequenceHandle none;
    player->StopChord(none);

    // Strict list order: the undelayed note waits for the one ahead of it.
    const int second = Time::frameCount();
    player->PlayChord(Notes({{"D5", 0.19f}, {"F5", 0.f}}), 120.f);
    Frames(20);
    EXPECT_EQ(FramesOf("D5", second), std::vector<int>{10});
    EXPECT_EQ(FramesOf("F5", second), std::vector<int>{10});
    // A missing key is silent and does not hold up the notes after it.
    const int third = Time::frameCount();
    player->PlayChord(Notes({{"H9", 0.f}, {"D6", 0.f}}), 120.f);
    EXPECT_EQ(recorder.ClipsInFrame(third), std::vector<std::string>{"D6"});
}

TEST_F(AudioSongPlayTest, InGamePlaybackWaitsWhileTheBoardStandsStill) {
    float tempo = 120.f;
    SongPlayManager::SetInGameTempoProvider([&] { return tempo; });
    const int press = Time::frameCount();
    SongPlayManager::Instance()->PlayChord_InGame(Notes({{"C4", 0.f}, {"E4", 0.19f}}));
    Frames(5);  // 0.1 units in
    tempo = 0.f;
    Frames(100);
    EXPECT_TRUE(FramesOf("E4").empty());
    tempo = 120.f;
    Frames(10);
    EXPECT_EQ(FramesOf("E4", press), std::vector<int>{110});
}

TEST_F(AudioSongPlayTest, PreviewPlaysChordsAtTheFastTempoAfterItsLeadInAndLoops) {
    SongPlayManager* player = SongPlayManager::Instance();
    const Song song = PreviewSong();
    const int start = Time::frameCount();
    player->PlaySong(song, true);
    EXPECT_EQ(player->currentPlaySong, &song);
    Frames(PreviewFrame(2.6f) + 20);
    for (const auto& [key, t] : {std::pair{"C4", 0.f}, {"E4", 1.f}, {"G4", 2.6f}}) {
        const auto frames = FramesOf(key, start);
        ASSERT_EQ(frames.size(), 1u) << key;
        EXPECT_NEAR(frames[0], PreviewFrame(t), 1) << key;
    }
    // The last chord's delayed note is played by its own playback at the song's tempo.
    ASSERT_EQ(FramesOf("C5", start).size(), 1u);
    EXPECT_NEAR(FramesOf("C5", start)[0] - FramesOf("G4", start)[0], 0.25 * 120 / 130 / 0.02, 1);

    // Three seconds after the last chord started, the song starts over.
    Frames(150 + 10);
    const auto again = FramesOf("C4", start);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NEAR(again[1] - FramesOf("G4", start)[0], 150, 2);
    EXPECT_EQ(player->currentPlaySong, &song);

    player->StopSong();
    EXPECT_EQ(player->currentPlaySong, nullptr);
    EXPECT_EQ(player->currentSongPlayedTime, 0.f);
    EXPECT_FALSE(player->songSequence.IsRunning());
    const size_t played = recorder.records().size();
    Frames(400);
    EXPECT_EQ(recorder.records().size(), played);
}

TEST_F(AudioSongPlayTest, AnotherSongReplacesThePreviewButStartedChordsRingOn) {
    SongPlayManager* player = SongPlayManager::Instance();
    const Song first = PreviewSong("A3");
    const Song second = PreviewSong("B3");
    const int start = Time::frameCount();
    player->PlaySong(first, true);
    // Just after the last chord of the first song started, with its delayed C5 still to come.
    Frames(PreviewFrame(2.6f) + 2);
    const int switchFrame = Time::frameCount();
    player->PlaySong(second, true);
    EXPECT_EQ(player->currentPlaySong, &second);
    Frames(PreviewFrame(1.f) + 5);
    EXPECT_EQ(FramesOf("A3").size(), 1u);
    EXPECT_EQ(FramesOf("C5", start).size(), 1u) << "the started chord rang on";
    ASSERT_EQ(FramesOf("B3").size(), 1u);
    EXPECT_NEAR(FramesOf("B3", switchFrame)[0], PreviewFrame(0.f), 1);
    EXPECT_EQ(FramesOf("E4").size(), 2u);
}

TEST_F(AudioSongPlayTest, PreviewWithoutLoopEndsAndASongWithoutModesPlaysNothing) {
    SongPlayManager* player = SongPlayManager::Instance();
    const Song song = PreviewSong();
    player->PlaySong(song, false);
    Frames(PreviewFrame(2.6f) + 5);
    EXPECT_EQ(player->currentPlaySong, nullptr);
    Frames(300);
    EXPECT_EQ(recorder.CountOf("C4"), 1);

    // A play time limit ends the preview before the later chords.
    player->PlaySong(song, false, 0.5f);
    Frames(PreviewFrame(2.6f) + 5);
    EXPECT_EQ(recorder.CountOf("C4"), 2);
    EXPECT_EQ(recorder.CountOf("E4"), 1);
    EXPECT_EQ(player->currentPlaySong, nullptr);

    // No modes, no tempo: nothing plays and the current song stays as it was.
    player->PlaySong(song, true);
    Song modeless = PreviewSong();
    modeless.modeList.clear();
    player->PlaySong(modeless, true);
    EXPECT_EQ(player->currentPlaySong, &song);
    Frames(100);
    EXPECT_EQ(recorder.CountOf("C4"), 2);
}

TEST_F(AudioSongPlayTest, RenderedPreviewHasItsNotesWhereTheGamePlaysThem) {
    Song song = PreviewSong();
    song.chordList.resize(2);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("keyfall-preview-" + std::to_string(::getpid()) + ".wav");
    ASSERT_EQ(RenderPreviewToWav(song, path.string(), 2.0f), 0);
    const auto pcm = WavFile::Read(path.string());
    // However busy the machine, the same song renders the same.
    recorder.Clear();
    ASSERT_EQ(RenderPreviewToWav(song, path.string(), 2.0f), 0);
    const auto again = WavFile::Read(path.string());
    AudioMixer::Close();
    std::filesystem::remove(path);
    ASSERT_TRUE(pcm);
    ASSERT_TRUE(again);
    EXPECT_TRUE(pcm->samples == again->samples);
    ASSERT_EQ(pcm->samples.size(), 2u * 44100 * 2);
    // Onsets: the first sample after a stretch of silence that rises above -40 dBFS.
    std::vector<double> onsets;
    bool quiet = true;
    const int16_t* s = pcm->samples.data();
    for (size_t i = 0; i < pcm->samples.size(); i += 2) {
        const bool loud = std::abs(s[i]) > 327;
        if (loud && quiet) onsets.push_back(i / 2 / 44100.0);
        if (loud) quiet = false;
        if (onsets.size() == 1 && i / 2 / 44100.0 > onsets[0] + 0.2) break;
    }
    ASSERT_GE(onsets.size(), 1u);
    EXPECT_NEAR(onsets[0], 0.5, 0.03);
    EXPECT_EQ(recorder.CountOf("C4"), 1);
    EXPECT_EQ(recorder.CountOf("E4"), 1);
    EXPECT_NEAR(recorder.records()[1].frame - recorder.records()[0].frame, 120.0 / 130.0 / 0.02, 1);
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, nullptr);
}

namespace {
// The piano notes in memory, by name.
std::vector<std::string> LoadedNotes() {
    std::vector<std::string> names;
    for (const auto& clip : ClipLibrary::PianoNotes())
        if (clip->loaded()) names.push_back(clip->name());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST_F(AudioSongPlayTest, ASongsNotesAreReadBeforeItPlaysAndTheLastSongsAreLetGo) {
    ClipLibrary::KeepPianoNotes({});
    ASSERT_TRUE(LoadedNotes().empty());
    SongPlayManager* player = SongPlayManager::Instance();
    player->PlaySong(PreviewSong());
    // Read before the lead-in ends, by the table the sound manager plays from.
    EXPECT_EQ(LoadedNotes(), (std::vector<std::string>{"C4", "C5", "E4", "G4"}));
    EXPECT_TRUE(SoundManager::Instance()->sfxList()->GetSFX("C5")->loaded());
    player->PlaySong(PreviewSong("A3"));
    EXPECT_EQ(LoadedNotes(), (std::vector<std::string>{"A3", "C5", "E4", "G4"}));
    // Names that are no piano key are passed over.
    Song odd = PreviewSong("H9");
    SongPlayManager::PrepareNotes(&odd);
    EXPECT_EQ(LoadedNotes(), (std::vector<std::string>{"C5", "E4", "G4"}));
    SongPlayManager::PrepareNotes(nullptr);
    EXPECT_TRUE(LoadedNotes().empty());
    player->StopSong();
}

TEST_F(AudioSongPlayTest, ANoteTheSongDoesNotNameStillSoundsWhenPlayed) {
    AudioSettings settings;
    settings.headless = true;
    ASSERT_TRUE(AudioMixer::Open(settings));
    AudioMixer::SetOfflineRender(true);
    const Song song = PreviewSong();
    SongPlayManager::PrepareNotes(&song);
    ASSERT_FALSE(SoundManager::Instance()->sfxList()->GetSFX("B2")->loaded());
    SongPlayManager::Instance()->PlayChord(Notes({{"B2", 0.f}}), 120.f);
    std::vector<int16_t> out(4410 * 2);
    AudioMixer::RenderOffline(out.data(), 4410);
    AudioMixer::SetOfflineRender(false);
    AudioMixer::Close();
    EXPECT_EQ(FramesOf("B2"), std::vector<int>{Time::frameCount()});
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 327) << "read from the cache when played";
}
