/*
 * Produces one stereo clip per piano key, from a soundfont or a built-in tone, and caches the
 * notes on disk as WAV files. Load first compares key.txt in the cache directory with a
 * description of the wanted source and settings. On a match it returns clips that read their files
 * lazily. Otherwise it renders every key, levels and trims the takes in MakeClips, saves them and
 * swaps them for lazy ones. One directory holds one set of notes, so saving another source
 * replaces the last.
 */
#include "platform/audio/PianoClips.h"

#include "platform/storage/AtomicFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PianoNotes.h"
#include "platform/audio/PianoSynth.h"
#include "platform/audio/WavFile.h"
#include "platform/storage/FileReader.h"

namespace fs = std::filesystem;

namespace {
// Bump when the rendering changes, so caches made by an older build are rendered again.
constexpr int kRendererVersion = 1;
// Rendered a little longer than kept, so trimming the onset never leaves the clip short.
constexpr float kRenderSeconds = PianoClips::kLengthSeconds + 0.1f;

// Both ends are included. The order must match PianoNotes::Names(), because MakeClips pairs takes
// with names by index.
std::vector<int> AllKeys() {
    std::vector<int> keys;
    for (int m = PianoNotes::kLowestMidi; m <= PianoNotes::kHighestMidi; ++m) keys.push_back(m);
    return keys;
}

// What the cached notes were made from; any difference means they are rendered again.
std::string CacheKey(const std::string& soundFont) {
    std::string key = "keyfall piano notes v" + std::to_string(kRendererVersion) + "\n";
    key += "rate " + std::to_string(PianoClips::kSampleRate) + ", velocity " +
           std::to_string(PianoClips::kVelocity) + ", hold " + std::to_string(PianoClips::kHoldSeconds) +
           ", length " + std::to_string(PianoClips::kLengthSeconds) + "\n";
    if (soundFont.empty()) return key + "source built-in tone\n";
    // Size and modification time are part of the key, so a soundfont replaced under the same path
    // is rendered anew. If stat fails, the path alone has to do.
    struct stat st {};
    if (stat(soundFont.c_str(), &st) == 0)
        key += "source " + soundFont + " size " + std::to_string(st.st_size) + " mtime " +
               std::to_string(static_cast<long long>(st.st_mtime)) + "\n";
    else
        key += "source " + soundFont + "\n";
    return key;
}

// A missing file is normal on a first run and passes quietly; another read failure is reported.
// Both give an empty result, which cannot equal a key, as each key has at least its version line.
std::string ReadFile(const fs::path& path) {
    FileReader::Result read = FileReader::Read(path.string());
    if (!read.contents && !read.missing)
        std::fprintf(stderr, "keyfall: piano cache %s is unreadable (%s); rendering the notes again\n",
                     path.c_str(), read.error.c_str());
    return read.contents ? std::move(*read.contents) : std::string();
}

std::optional<std::vector<std::shared_ptr<AudioClip>>> LoadCache(const fs::path& dir,
                                                                 const std::string& key) {
    if (dir.empty() || ReadFile(dir / "key.txt") != key) return std::nullopt;
    // 88 notes of two seconds take 31 MB: each is read when first played, so a song holds only the
    // notes it uses. The files are only checked here; one gone later leaves its note silent.
    std::vector<std::shared_ptr<AudioClip>> clips;
    // Must agree with the length Finish gives its clips, since this is the length a clip reports
    // before its samples are read.
    constexpr int kFrames = static_cast<int>(PianoClips::kLengthSeconds * PianoClips::kSampleRate);
    // The size of a plain WAV header; a file no longer than that has no samples.
    constexpr uintmax_t kHeaderBytes = 44;
    for (const auto& name : PianoNotes::Names()) {
        const std::string file = (dir / (name + ".wav")).string();
        std::error_code ec;
        // On an error file_size returns the largest value, which passes the size test, so ec has
        // to be checked as well. One bad note rejects the whole cache.
        if (fs::file_size(file, ec) <= kHeaderBytes || ec) return std::nullopt;
        // The path is captured by value because the loader runs long after this loop. A file in
        // another format yields no samples, as the clip has already promised stereo at
        // kSampleRate.
        clips.push_back(std::make_shared<AudioClip>(name, 2, PianoClips::kSampleRate, kFrames, [file] {
            std::optional<PcmData> pcm = WavFile::Read(file);
            if (!pcm || pcm->channels != 2 || pcm->frequency != PianoClips::kSampleRate)
                return std::vector<int16_t>();
            return std::move(pcm->samples);
        }));
    }
    return clips;
}

// Whether every note and then the key were written.
bool SaveCache(const fs::path& dir, const std::string& key,
               const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return false;
    // The key goes last and only after every note is written: a run stopped half-way leaves no valid key.
    fs::remove(dir / "key.txt", ec);
    // The file names come from the clip names, which are the names LoadCache looks for.
    for (const auto& clip : clips)
        if (!WavFile::Write((dir / (clip->name() + ".wav")).string(), clip->samples(), clip->channels(),
                            clip->frequency()))
            return false;
    // A null result means the write succeeded. The key need not be durable: if it is lost, the
    // notes are simply rendered again.
    return AtomicFile::Write((dir / "key.txt").string(), key, {.durable = false}) == nullptr;
}

// size() counts the samples of both channels, so the louder side sets the peak. An empty take
// gives 0.
float PeakOf(const PianoTake& take) {
    const float* p = take.data();
    float peak = 0.f;
    for (size_t i = 0, n = take.size(); i < n; ++i) peak = std::max(peak, std::fabs(p[i]));
    return peak;
}

// One gain serves all the takes, so the keys keep their loudness relative to each other. If the
// loudest sample is 0.5, the gain is twice kPeak. Takes that are all silent get 1 instead of a
// division by zero.
float LevellingGain(const std::vector<PianoTake>& takes) {
    float peak = 0.f;
    for (const auto& take : takes) peak = std::max(peak, PeakOf(take));
    return peak > 0.f ? PianoClips::kPeak / peak : 1.f;
}

std::vector<std::shared_ptr<AudioClip>> MakeClips(const std::vector<PianoTake>& takes) {
    const float gain = LevellingGain(takes);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (size_t i = 0; i < takes.size(); ++i)
        clips.push_back(std::make_shared<AudioClip>(
            PianoNotes::Names()[i], PianoClips::Finish(takes[i], gain), 2, PianoClips::kSampleRate));
    return clips;
}

// Progress is worth showing only when rendering takes more than a moment.
class Progress {
public:
    explicit Progress(bool enabled) : enabled_(enabled), start_(std::chrono::steady_clock::now()) {}
    // Prints nothing in the first 0.3 s and then waits at least 0.25 s between lines, except for
    // the last step. Steps at 0.35, 0.5 and 0.62 s print at 0.35 and 0.62.
    void Step(int done, int total) {
        if (!enabled_) return;
        const double now = Elapsed();
        if (now < 0.3 || (now - lastPrint_ < 0.25 && done < total)) return;
        lastPrint_ = now;
        printed_ = true;
        std::printf("rendering piano notes: %d/%d\n", done, total);
        std::fflush(stdout);
    }
    bool printed() const { return printed_; }
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    bool enabled_;
    bool printed_ = false;
    // Far enough below zero that the first line is held back by the 0.3 s rule alone.
    double lastPrint_ = -1.0;
    std::chrono::steady_clock::time_point start_;
};
}  // namespace

// A relative XDG_CACHE_HOME is ignored in favour of HOME. With neither usable the result is empty,
// and LoadCache and SaveCache both take that as no cache.
std::string PianoClips::DefaultCacheDir() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".cache";
    else
        return {};
    return (base / "keyfall" / "piano-v1").string();
}

// Turns a float take into 16-bit samples of a fixed length: cuts the quiet start, applies the
// gain, pads with silence if the take is short and fades the end.
std::vector<int16_t> PianoClips::Finish(const PianoTake& take, float gain) {
    const size_t frames = take.size() / 2;
    const float* in = take.data();
    // Whatever lies 50 dB under the note's peak before it starts is silence to the ear, and delay to a
    // player.
    const float threshold = PeakOf(take) * 0.00316f;
    // Both channels must be quiet for a frame to be skipped. With a peak of 0.5 the threshold is
    // 0.00158, and the first frame with a sample above that starts the clip.
    size_t onset = 0;
    while (onset < frames && std::fabs(in[onset * 2]) <= threshold &&
           std::fabs(in[onset * 2 + 1]) <= threshold)
        ++onset;
    // Happens only for a silent or empty take, where the threshold is 0 and no sample exceeds it.
    if (onset == frames) onset = 0;

    const size_t length = static_cast<size_t>(kLengthSeconds * kSampleRate);
    const size_t fade = static_cast<size_t>(kFadeSeconds * kSampleRate);
    // Filled with zeros, so a take that ends early is followed by silence.
    std::vector<int16_t> result(length * 2, 0);
    int16_t* out = result.data();
    const size_t available = std::min(length, frames - onset);
    for (size_t i = 0; i < available * 2; ++i) {
        const float v = std::clamp(in[onset * 2 + i] * gain, -1.f, 1.f);
        // The cast cuts towards zero, so half a step is added away from zero to round. 0.5 becomes
        // 16383.5 + 0.5 = 16384, and full scale becomes 32767.5, cut to 32767, which still fits.
        out[i] = static_cast<int16_t>(v * 32767.f + (v < 0 ? -0.5f : 0.5f));
    }
    // A half cosine falling to exactly 0 on the last frame, so the clip ends without a click. A
    // fade of 4 frames would use gains of about 0.85, 0.5, 0.15 and 0. The fade must not be longer
    // than the clip, or the unsigned start index wraps.
    for (size_t i = length - fade; i < length; ++i) {
        const float x = static_cast<float>(length - 1 - i) / static_cast<float>(fade);
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * x);
        out[i * 2] = static_cast<int16_t>(out[i * 2] * g);
        out[i * 2 + 1] = static_cast<int16_t>(out[i * 2 + 1] * g);
    }
    return result;
}

// Renders the built-in tone for each key, without looking at the cache or a soundfont.
std::vector<std::shared_ptr<AudioClip>> PianoClips::Synthesise() {
    std::vector<PianoTake> takes;
    for (const int midi : AllKeys())
        takes.push_back(PianoSynth::Render(midi, kSampleRate, kHoldSeconds, kRenderSeconds));
    return MakeClips(takes);
}

std::vector<std::shared_ptr<AudioClip>> PianoClips::Load(const PianoClipOptions& options,
                                                         PianoClipReport* report) {
    // Started before the cache lookup, so the reported seconds cover that too.
    Progress progress(options.printProgress);
    PianoClipReport result;
    // An empty name means the built-in tone. A soundfont named in the options goes before one that
    // FindSoundFont turns up.
    const std::string soundFont = !options.useSoundFont        ? std::string()
                                  : !options.soundFont.empty() ? options.soundFont
                                                               : PianoRenderer::FindSoundFont();
    const fs::path dir = options.cacheDir.empty() ? fs::path(DefaultCacheDir()) : fs::path(options.cacheDir);

    std::vector<std::shared_ptr<AudioClip>> clips;
    std::string key = CacheKey(soundFont);
    if (auto cached = LoadCache(dir, key)) {
        clips = std::move(*cached);
        result.fromCache = true;
        result.fromSoundFont = !soundFont.empty();
    } else {
        const std::vector<int> keys = AllKeys();
        const int total = static_cast<int>(keys.size());
        std::optional<std::vector<PianoTake>> takes;
        if (!soundFont.empty())
            takes = PianoRenderer::Render(soundFont, keys, kSampleRate, kVelocity, kHoldSeconds,
                                          kRenderSeconds, [&](int done) { progress.Step(done, total); });
        // Has to be read here, while takes can only hold soundfont renders; the built-in tone may
        // fill it below.
        result.fromSoundFont = takes.has_value();
        if (!takes) {
            if (!soundFont.empty())
                std::fprintf(stderr,
                             "keyfall: soundfont %s could not be loaded; using the built-in piano tone\n",
                             soundFont.c_str());
            // No usable soundfont: the built-in tone, cached under its own key.
            key = CacheKey({});
            // Without this second look, a start whose soundfont is absent or fails to load would
            // render the built-in tone each time.
            if (auto cached = LoadCache(dir, key)) {
                clips = std::move(*cached);
                result.fromCache = true;
            } else {
                takes.emplace();
                for (int i = 0; i < total; ++i) {
                    takes->push_back(PianoSynth::Render(keys[i], kSampleRate, kHoldSeconds, kRenderSeconds));
                    progress.Step(i + 1, total);
                }
            }
        }
        // Empty when the second lookup found the notes, so nothing is written again. If saving or
        // reading back fails, the clips just made stay in use with their samples in memory.
        if (takes) {
            clips = MakeClips(*takes);
            // Frees the float renders before the files are written, as the clips have their own
            // 16-bit copies.
            takes.reset();
            // Once written, the notes are read from the cache as they are needed, as on a later start,
            // instead of all 88 staying in memory.
            if (SaveCache(dir, key, clips))
                if (auto cached = LoadCache(dir, key)) clips = std::move(*cached);
        }
    }
    result.seconds = progress.Elapsed();
    if (progress.printed()) {
        std::printf("piano notes ready in %.1f s\n", result.seconds);
        std::fflush(stdout);
    }
    if (report) *report = result;
    return clips;
}
