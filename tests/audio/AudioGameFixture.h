#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "audio/ClipLibrary.h"
#include "audio/SongPlayManager.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Time.h"
#include "tests/support/RuntimeFixture.h"

// The headless runtime with the game's clip tables, no audio device and a recorder that notes which clip
// started in which frame. Piano notes are cached in a temporary folder shared by test runs.
class AudioGameFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        AudioMixer::Close();
        PianoClipOptions options;
        options.cacheDir = (std::filesystem::temp_directory_path() / "keyfall-tests-piano-v1").string();
        options.printProgress = false;
        ClipLibrary::SetPianoOptions(options);
        AudioMixer::SetRecorder(&recorder);
        SongPlayManager::SetInGameTempoProvider(nullptr);
        Frames(1);
    }
    void TearDown() override {
        AudioMixer::SetRecorder(nullptr);
        SongPlayManager::SetInGameTempoProvider(nullptr);
        AudioMixer::StopAllVoices();
        RuntimeFixture::TearDown();
    }

    // Frames (relative to `from`) in which the clip started.
    std::vector<int> FramesOf(const std::string& clip, int from = 0) const {
        std::vector<int> frames;
        for (const auto& r : recorder.records())
            if (r.clip == clip) frames.push_back(r.frame - from);
        return frames;
    }

    AudioRecorder recorder{[] { return Time::frameCount(); }};
};
