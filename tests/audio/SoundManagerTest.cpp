/*
 * Exercises the sound manager together with the sound and music tables it owns, the touch
 * component that plays through it, and the interface clips themselves. Tests trigger playback by
 * key or by clip, then read the fixture's recorder, which lists started clips by frame, to see
 * what sounded. Key lookups go through tables built from clip lists, so a list has to be in place
 * before its table is built. A key absent from its table yields null and starts nothing, and music
 * already playing is left alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/MusicList.h"
#include "audio/SFXList.h"
#include "audio/TouchSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/PianoNotes.h"
#include "tests/audio/AudioGameFixture.h"
#include "tests/audio/AudioTestClips.h"

namespace {
// These sixteen keys are the interface half of the expected table; the size check in the first
// test counts them, so a key added here changes that sum too.
const char* const kInterfaceKeys[] = {"sfx_button",         "sfx_game_start",
                                      "sfx_ingame_start",   "sfx_game_over",
                                      "sfx_game_revive",    "sfx_result_star_01",
                                      "sfx_result_star_02", "sfx_result_star_03",
                                      "sfx_jewel",          "sfx_level_up_and_item_get",
                                      "sfx_puzzle_open",    "sfx_song_unlock",
                                      "sfx_signal",         "sfx_spin_start",
                                      "sfx_spin_pin",       "sfx_spin_reward"};

using AudioSoundManagerTest = AudioGameFixture;
}  // namespace

TEST_F(AudioSoundManagerTest, TablesAreBuiltAsChildrenWithEveryInterfaceSoundAndPianoNote) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound->sfxList(), nullptr);
    ASSERT_NE(sound->musicList(), nullptr);
    EXPECT_EQ(sound->sfxList()->gameObject()->parent(), sound->gameObject());
    EXPECT_EQ(sound->musicList()->gameObject()->parent(), sound->gameObject());
    for (const char* key : kInterfaceKeys) EXPECT_NE(sound->sfxList()->GetSFX(key), nullptr) << key;
    for (const auto& name : PianoNotes::Names()) EXPECT_NE(sound->sfxList()->GetSFX(name), nullptr) << name;
    // 16 interface keys and 88 piano notes make 104 entries. The loops above have already found
    // each expected key, so a matching size leaves no room for extra ones.
    EXPECT_EQ(sound->sfxList()->dicSFXList.size(), 16u + 88u);
    EXPECT_TRUE(sound->sfxList()->duplicateClipNames.empty());
    // Flat spellings are not keys: the lookup returns null and does not map Db4 to another name
    // for the same pitch.
    EXPECT_EQ(sound->sfxList()->GetSFX("Db4"), nullptr);
    EXPECT_EQ(sound->musicList()->GetMusic("anything"), nullptr);
}

TEST_F(AudioSoundManagerTest, InterfaceSoundsAreNeverLouderThanAFortePianoNote) {
    for (const auto& clip : ClipLibrary::InterfaceSounds()) {
        SCOPED_TRACE(clip->name());
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), 2);
        const int16_t* s = clip->samples().data();
        const size_t n = clip->samples().size();
        int peak = 0;
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
            // Summed in double because squares of 16-bit samples reach about 1.07 billion, so a
            // 32-bit total would overflow after very few of them.
            sum += double(s[i]) * s[i];
        }
        // 32767 times 10^(-6/20) is about 16422.4, hence the limit of 16423. The RMS limit of 0.1
        // is 10^(-20/20).
        EXPECT_LE(peak, 16423) << "above -6 dBFS";
        EXPECT_LE(std::sqrt(sum / n) / 32767.0, 0.1) << "RMS above -20 dBFS";
        // Keeps a silent or nearly silent clip from passing the upper limits.
        EXPECT_GT(peak, 1000);
        // Starts and ends without a click.
        EXPECT_LT(std::abs(s[0]) + std::abs(s[1]), 400);
        // With two interleaved channels, the last two samples are the left and right values of the
        // final frame.
        EXPECT_LT(std::abs(s[n - 1]) + std::abs(s[n - 2]), 100);
    }
}

TEST_F(AudioSoundManagerTest, AChordPressedTwiceAddsOverlappingVoicesAndAMissingKeyIsSilent) {
    SoundManager* sound = SoundManager::Instance();
    const int frame = Time::frameCount();
    // Two presses of three known keys give six records and six voices. The second press adds to
    // the first without cutting it off, and Z9 leaves no trace between C4 and E4.
    for (int press = 0; press < 2; ++press)
        for (const char* key : {"C4", "Z9", "E4", "G4"}) sound->PlaySFX(key);
    EXPECT_EQ(recorder.ClipsInFrame(frame), (std::vector<std::string>{"C4", "E4", "G4", "C4", "E4", "G4"}));
    EXPECT_EQ(AudioMixer::PlayingVoices().size(), 6u);
    // A null clip is accepted and starts nothing, so the count stays at six.
    sound->PlaySFX(std::shared_ptr<const AudioClip>());
    EXPECT_EQ(recorder.records().size(), 6u);
}

TEST_F(AudioSoundManagerTest, MusicPlaysPausesAndAnUnknownKeyLeavesItPlaying) {
    SoundManager* sound = SoundManager::Instance();
    const auto lobby = MakeToneClip("lobby_loop", 1.f);
    sound->musicList()->listMusicClip = {lobby};
    // The table is built again after the list changes, so that lobby_loop can be found by name
    // below.
    sound->musicList()->BuildTable();

    sound->PlayMusic("lobby_loop");
    EXPECT_TRUE(sound->AS_Music->isPlaying());
    EXPECT_EQ(sound->AS_Music->clip(), lobby);
    sound->PlayMusic("no_such_music");
    EXPECT_TRUE(sound->AS_Music->isPlaying());
    EXPECT_EQ(sound->AS_Music->clip(), lobby);
    sound->PauseMusic();
    EXPECT_FALSE(sound->AS_Music->isPlaying());
    sound->ResumeMusic();
    EXPECT_TRUE(sound->AS_Music->isPlaying());
    sound->RemoveMusic();
    EXPECT_FALSE(sound->AS_Music->isPlaying());
    EXPECT_EQ(sound->AS_Music->clip(), nullptr);
    // One record for the whole sequence: the unknown key, the pause and the resume do not count as
    // new starts.
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_TRUE(recorder.records()[0].music);
}

TEST_F(AudioSoundManagerTest, DuplicateClipNamesKeepTheFirstClip) {
    GameObject* holder = GameObject::Create("Sound");
    // The holder stays inactive until the template is set, so activating it builds the sound table
    // from these clips.
    holder->SetActive(false);
    SoundManager* sound = holder->AddComponent<SoundManager>();
    const auto first = MakeToneClip("sfx_button", 0.1f);
    const auto second = MakeToneClip("sfx_button", 0.2f);
    sound->SFXListTemplate = [&](GameObject* parent) {
        GameObject* table = GameObject::Create("SFXList", parent);
        table->SetActive(false);
        // The two clips share a name but are separate objects, so comparing pointers shows which
        // one was kept. The null entry must be passed over without disturbing the rest.
        table->AddComponent<SFXList>()->listSFXClip = {first, second, nullptr};
        table->SetActive(true);
        return table;
    };
    holder->SetActive(true);
    ASSERT_NE(sound->sfxList(), nullptr);
    EXPECT_EQ(sound->sfxList()->GetSFX("sfx_button"), first);
    EXPECT_EQ(sound->sfxList()->duplicateClipNames, std::vector<std::string>{"sfx_button"});
}

TEST_F(AudioSoundManagerTest, TouchSoundPlaysItsKeyOnATapWhileActive) {
    GameObject* button = GameObject::Create("Button");
    TouchSound* touch = button->AddComponent<TouchSound>();
    touch->soundKey = "sfx_button";
    touch->OnPointerClick();
    EXPECT_EQ(recorder.CountOf("sfx_button"), 1);
    touch->SetEnabled(false);
    touch->OnPointerClick();
    EXPECT_EQ(recorder.CountOf("sfx_button"), 1);
    touch->SetEnabled(true);
    touch->soundKey = "no_such_sound";
    touch->OnPointerClick();
    // The tap with an unknown key adds no record, leaving just the one from the first tap.
    EXPECT_EQ(recorder.records().size(), 1u);
}
