/*
 * Keeps the game's clips in one shared store that is filled on first request. The two lists load
 * independently of each other, and later calls return the same vectors by reference, so those
 * references hold only until Reset.
 */
#include "audio/ClipLibrary.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/storage/Resources.h"

namespace fs = std::filesystem;

namespace {
// An empty optional means not loaded yet, while an empty vector means loaded with nothing found,
// so a missing sound folder is not searched again on every call.
struct Library {
    std::optional<std::vector<std::shared_ptr<AudioClip>>> interfaceSounds;
    std::optional<std::vector<std::shared_ptr<AudioClip>>> pianoNotes;
    PianoClipOptions pianoOptions;
    PianoClipReport pianoReport;
};

Library& Get() {
    static Library library;
    return library;
}
}  // namespace

const std::vector<std::shared_ptr<AudioClip>>& ClipLibrary::InterfaceSounds() {
    Library& lib = Get();
    if (!lib.interfaceSounds) {
        lib.interfaceSounds.emplace();
        std::vector<std::string> files;
        std::error_code ec;
        // A missing or unreadable folder sets ec and ends the loop instead of throwing.
        for (fs::directory_iterator it(fs::path(Resources::ContentRoot()) / "Sound", ec), end;
             !ec && it != end; it.increment(ec)) {
            if (it->path().extension() == ".wav") files.push_back(it->path().filename().string());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            if (auto clip = AudioClip::LoadAsset("Sound/" + file))
                lib.interfaceSounds->push_back(std::move(clip));
    }
    return *lib.interfaceSounds;
}

const std::vector<std::shared_ptr<AudioClip>>& ClipLibrary::PianoNotes() {
    Library& lib = Get();
    if (!lib.pianoNotes) lib.pianoNotes = PianoClips::Load(lib.pianoOptions, &lib.pianoReport);
    return *lib.pianoNotes;
}

void ClipLibrary::KeepPianoNotes(const std::vector<std::string>& names) {
    Library& lib = Get();
    // With nothing loaded and nothing to keep, going on would make PianoNotes() load every note
    // just to unload it.
    if (!lib.pianoNotes && names.empty()) return;
    std::vector<std::string> kept = names;
    // binary_search below needs sorted names.
    std::sort(kept.begin(), kept.end());
    for (const auto& clip : PianoNotes()) {
        if (std::binary_search(kept.begin(), kept.end(), clip->name()))
            clip->Load();
        else
            clip->Unload();
    }
    // Notes that have rung out are let go by their voices too; those still sounding keep theirs.
    AudioMixer::ForgetFinishedVoices();
}

void ClipLibrary::SetPianoOptions(const PianoClipOptions& options) {
    Get().pianoOptions = options;
}
const PianoClipReport& ClipLibrary::LastPianoReport() {
    return Get().pianoReport;
}

// Drops the lists but keeps the piano options, so the next load uses them again.
void ClipLibrary::Reset() {
    Get().interfaceSounds.reset();
    Get().pianoNotes.reset();
}
