#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/PianoRenderer.h"

class AudioClip;

struct PianoClipOptions {
    // Where rendered notes are kept between runs; empty for the user cache folder.
    std::string cacheDir;
    // The soundfont to render from; empty to look on the usual paths.
    std::string soundFont;
    // False renders the built-in tone even when a soundfont is installed.
    bool useSoundFont = true;
    bool printProgress = true;
};

// How the last Load went.
struct PianoClipReport {
    bool fromCache = false;
    bool fromSoundFont = false;
    double seconds = 0.0;
};

// One clip per piano key, named as the charts name notes. Rendered once, kept in the cache folder under a
// key that names the renderer and its source, and loaded from there on later starts.
class PianoClips {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kVelocity = 100;
    static constexpr float kHoldSeconds = 1.3f;
    static constexpr float kLengthSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.05f;
    // The loudest note peaks here (-6 dBFS), leaving room for chords.
    static constexpr float kPeak = 0.5f;

    // $XDG_CACHE_HOME/keyfall/piano-v1, or ~/.cache/keyfall/piano-v1; empty when neither can be found.
    static std::string DefaultCacheDir();
    // All 88 clips, in key order from A0. Never fails: without a soundfont the built-in tone is used, and
    // without a writable cache the clips are made anew each start.
    static std::vector<std::shared_ptr<AudioClip>> Load(const PianoClipOptions& options,
                                                        PianoClipReport* report = nullptr);
    // Trims leading silence, cuts to the clip length with a fade at the end and converts with the gain.
    static std::vector<int16_t> Finish(const PianoTake& take, float gain);
    // The built-in tone for every key, levelled like rendered notes.
    static std::vector<std::shared_ptr<AudioClip>> Synthesise();
};
