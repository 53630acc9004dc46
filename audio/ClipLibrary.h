#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/PianoClips.h"

class AudioClip;

// The clips the game ships or makes at start-up, loaded once per run and shared by every clip table, so a
// scene reload or a second sound manager does not load them again.
class ClipLibrary {
public:
    // Every WAV under content/Sound, named after its file, in name order.
    static const std::vector<std::shared_ptr<AudioClip>>& InterfaceSounds();
    // One clip per piano key, named by note ("A0" ... "C8"), rendered or read from the cache on first use.
    static const std::vector<std::shared_ptr<AudioClip>>& PianoNotes();
    // Keeps the named piano notes in memory, reading those not yet read, and lets every other note's
    // samples go (a note let go is read again when next played). Names that are no piano key are passed
    // over; none lets every note go.
    static void KeepPianoNotes(const std::vector<std::string>& names);
    // How the piano notes are made (cache folder, soundfont); takes effect at the next load.
    static void SetPianoOptions(const PianoClipOptions& options);
    static const PianoClipReport& LastPianoReport();
    // Forgets the loaded clips; the next use loads them again.
    static void Reset();
};
