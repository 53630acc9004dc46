/*
 * Plays MIDI notes one at a time through a FluidSynth synthesizer and keeps each as its own stereo
 * recording. FindSoundFont picks a soundfont path, which the caller hands to Render. Render loads
 * that font into one synth shared by all the notes, then for each note presses, holds, releases
 * and silences the key. Because the synth carries its sound over from one note to the next, that
 * order of calls keeps the takes separate.
 */
#include "platform/audio/PianoRenderer.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

void RenderFrames(fluid_synth_t* synth, float* out, int frames) {
    // In pieces: the synth handles any length, but events land on its block boundaries either way.
    constexpr int kBlock = 1024;
    // For 2500 frames the pieces are 1024, 1024 and 452. A count of zero or less renders nothing.
    for (int done = 0; done < frames; done += kBlock) {
        const int n = frames - done < kBlock ? frames - done : kBlock;
        float* at = out + static_cast<size_t>(done) * 2;
        // Both channels go to the same buffer, left from offset 0 and right from offset 1, each
        // stepping by 2, which gives interleaved stereo.
        fluid_synth_write_float(synth, n, at, 0, 2, at, 1, 2);
    }
}
}  // namespace

std::string PianoRenderer::FindSoundFont() {
    std::vector<std::string> candidates;
    // An unset or empty variable is skipped. One that names no regular file falls through to the
    // fixed paths.
    if (const char* env = std::getenv("SOUNDFONT"); env && *env) candidates.emplace_back(env);
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
                             "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/local/share/soundfonts/default.sf2"})
        candidates.emplace_back(path);
    std::error_code ec;
    for (const auto& path : candidates)
        if (std::filesystem::is_regular_file(path, ec)) return std::filesystem::canonical(path, ec).string();
    return {};
}

std::optional<std::vector<PianoTake>> PianoRenderer::Render(const std::string& soundFont,
                                                            const std::vector<int>& midiNotes, int sampleRate,
                                                            int velocity, float holdSeconds,
                                                            float totalSeconds,
                                                            const std::function<void(int)>& progress) {
    if (soundFont.empty()) return std::nullopt;
    // Declared before the synth so that it is destroyed after it, since a FluidSynth synth needs
    // its settings for its whole life.
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) return std::nullopt;
    fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
    // Rendered as floats and levelled afterwards, so the gain only has to keep the synth's own mix clear of
    // its quiet default.
    fluid_settings_setnum(settings.get(), "synth.gain", 1.0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);

    std::optional<std::vector<PianoTake>> takes;
    {
        // The loaded soundfont keeps well over a hundred MiB; the synth lives only while rendering.
        std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
        if (!synth) return std::nullopt;
        const int font = fluid_synth_sfload(synth.get(), soundFont.c_str(), 1);
        if (font == FLUID_FAILED) return std::nullopt;
        if (fluid_synth_program_select(synth.get(), 0, font, 0, 0) == FLUID_FAILED) return std::nullopt;

        // Fractions of a frame are cut off. holdSeconds must lie between 0 and totalSeconds,
        // because the take is sized from totalFrames and the release is written starting at
        // holdFrames.
        const int holdFrames = static_cast<int>(holdSeconds * sampleRate);
        const int totalFrames = static_cast<int>(totalSeconds * sampleRate);
        takes.emplace();
        takes->reserve(midiNotes.size());
        for (size_t i = 0; i < midiNotes.size(); ++i) {
            PianoTake take(static_cast<size_t>(totalFrames) * 2, 0.f);
            fluid_synth_noteon(synth.get(), 0, midiNotes[i], velocity);
            RenderFrames(synth.get(), take.data(), holdFrames);
            fluid_synth_noteoff(synth.get(), 0, midiNotes[i]);
            RenderFrames(synth.get(), take.data() + static_cast<size_t>(holdFrames) * 2,
                         totalFrames - holdFrames);
            // Silence the release tail before the next key, and let the synth settle on it.
            fluid_synth_all_sounds_off(synth.get(), 0);
            // Room for 1024 stereo frames, rendered to move the synth forward and then thrown
            // away.
            std::vector<float> flush(2048);
            RenderFrames(synth.get(), flush.data(), 1024);
            takes->push_back(std::move(take));
            // Counts finished notes, so the first call passes 1.
            if (progress) progress(static_cast<int>(i) + 1);
        }
    }
    return takes;
}
