#include "audio/PreviewRender.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "audio/SongPlayManager.h"
#include "audio/SoundManager.h"
#include "data/GameDataManager.h"
#include "data/chart/Song.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Runtime.h"

int RenderPreviewToWav(const Song& song, const std::string& path, float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        std::fprintf(stderr, "keyfall: the preview length must be a positive number of seconds\n");
        return 1;
    }
    if (!AudioMixer::IsDeviceOpen()) {
        AudioSettings settings;
        settings.headless = true;
        AudioMixer::Open(settings);
    }
    if (!AudioMixer::IsDeviceOpen()) {
        std::fprintf(stderr, "keyfall: no audio device to render the preview with\n");
        return 1;
    }
    // Loads the clips (and renders the piano notes on a first start) before the clock starts.
    SoundManager::Instance();
    SongPlayManager* player = SongPlayManager::Instance();

    Runtime& runtime = Runtime::Get();
    const double frameTime = runtime.usesFixedClock() ? runtime.fixedFrameTime() : 0.02;
    const int rate = AudioMixer::Frequency();
    const auto framesPerStep = static_cast<int64_t>(std::llround(frameTime * rate));
    const auto total = static_cast<int64_t>(std::llround(static_cast<double>(seconds) * rate));

    AudioCapture capture;
    if (!capture.Start()) {
        std::fprintf(stderr, "keyfall: cannot capture the mixer's output\n");
        return 1;
    }
    player->PlaySong(song, true);
    int64_t step = 0;
    int64_t lastCount = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    while (capture.FrameCount() < total) {
        // The song starts at audio position 0, and the frame of time t after that is stepped once the device
        // has put out t seconds: its notes go into the next buffer, as they would in play.
        const int64_t count = capture.FrameCount();
        if (count >= (step + 1) * framesPerStep) {
            runtime.Step();
            ++step;
            continue;
        }
        if (count != lastCount) {
            lastCount = count;
            lastProgress = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(5)) {
            player->StopSong();
            std::fprintf(stderr, "keyfall: the audio device stopped delivering sound\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    player->StopSong();
    capture.Stop();

    std::vector<int16_t> samples = capture.Samples();
    samples.resize(static_cast<size_t>(total) * static_cast<size_t>(capture.channels()));
    if (!WavFile::Write(path, samples, capture.channels(), capture.frequency())) {
        std::fprintf(stderr, "keyfall: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

int RenderPreviewToWav(int songId, const std::string& path, float seconds) {
    SongData* data = GameDataManager::Instance()->GetSong(songId);
    if (!data) {
        std::fprintf(stderr, "keyfall: there is no song %d\n", songId);
        return 1;
    }
    const Song* song = data->GetSong();
    if (!song) {
        std::fprintf(stderr, "keyfall: the chart of song %d (%s) cannot be read%s%s\n", songId,
                     data->songJsonName.c_str(), data->LastError().empty() ? "" : ": ",
                     data->LastError().c_str());
        return 1;
    }
    return RenderPreviewToWav(*song, path, seconds);
}
