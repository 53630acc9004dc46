#include "audio/PreviewRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "audio/SongPlayManager.h"
#include "audio/SoundManager.h"
#include "data/GameDataManager.h"
#include "data/chart/Song.h"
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
    // Frames are stepped faster than they would pass: their clock has to be the fixed one.
    const bool realClock = !runtime.usesFixedClock();
    if (realClock) runtime.UseFixedClock(0.02);
    const double frameTime = runtime.fixedFrameTime();
    const int rate = AudioMixer::Frequency();
    const int channels = AudioMixer::DeviceChannels();
    const auto framesPerStep = static_cast<int64_t>(std::llround(frameTime * rate));
    const auto total = static_cast<int64_t>(std::llround(static_cast<double>(seconds) * rate));

    // The mixer is driven here rather than by the device, so the render does not depend on how busy the
    // machine is: the song starts at audio position 0, and the frame of time t is stepped once t seconds
    // are mixed, its notes going into the next buffer as they would in play.
    AudioMixer::SetOfflineRender(true);
    std::vector<int16_t> samples(static_cast<size_t>(total) * static_cast<size_t>(channels));
    player->PlaySong(song, true);
    for (int64_t at = 0; at < total; at += framesPerStep) {
        if (at > 0) runtime.Step();
        const auto frames = static_cast<int>(std::min(framesPerStep, total - at));
        AudioMixer::RenderOffline(samples.data() + at * channels, frames);
    }
    player->StopSong();
    AudioMixer::StopAllVoices();
    AudioMixer::SetOfflineRender(false);
    if (realClock) runtime.UseRealClock();

    if (!WavFile::Write(path, samples, channels, rate)) {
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
