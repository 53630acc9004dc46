#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One rendered note before it is trimmed and levelled: interleaved stereo floats at the render rate.
using PianoTake = std::vector<float>;

// Renders piano notes with FluidSynth from a General MIDI soundfont's acoustic grand (program 0).
class PianoRenderer {
public:
    // The first General MIDI soundfont found on the usual paths (SOUNDFONT in the environment first), or
    // empty.
    static std::string FindSoundFont();

    // Renders each MIDI note at the given velocity: held for holdSeconds, then released and rendered on to
    // totalSeconds. Reports progress after each note. None when the soundfont cannot be loaded.
    static std::optional<std::vector<PianoTake>> Render(const std::string& soundFont,
                                                        const std::vector<int>& midiNotes, int sampleRate,
                                                        int velocity, float holdSeconds, float totalSeconds,
                                                        const std::function<void(int done)>& progress);
};
