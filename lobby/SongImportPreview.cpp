/*
 * Turns one part of a parsed MIDI file into a short chart by walking the file's notes once,
 * dropping what the part or the piano doesn't cover and folding near-simultaneous notes into
 * chords.
 */
#include "lobby/SongImportPreview.h"

#include "data/chart/midi/MidiFile.h"
#include "data/chart/midi/MidiMelodyFinder.h"
#include "data/chart/midi/TempoMap.h"
#include "platform/audio/PianoNotes.h"

std::unique_ptr<Song> SongImportPreview::Build(const MidiFile& file, const MidiTrackCandidate& part,
                                               double seconds) {
    const TempoMap tempo(file);
    auto song = std::make_unique<Song>();
    song->name = part.name;
    // At tempo 120 a chart time unit is one second, so the notes keep the file's own timing.
    song->modeList[ModeType::Slow] = GameMode(ModeType::Slow, 120, 0, 4, 1);
    double first = -1;
    for (const MidiFile::Note& note : file.notes) {
        if (note.track != part.track || (part.channel >= 0 && note.channel != part.channel)) continue;
        // Skipped before `first` is set, so an unplayable opening note adds no silence to the
        // start.
        if (note.key < PianoNotes::kLowestMidi || note.key > PianoNotes::kHighestMidi) continue;
        const double at = tempo.Seconds(note.startTick);
        if (first < 0) first = at;
        const double time = at - first;
        // Ending the walk here relies on the notes being in start order.
        if (time > seconds) break;
        // Measured from the chord's first note, so a run of close notes can't stretch one chord
        // indefinitely.
        const bool together = !song->chordList.empty() &&
                              time - song->chordList.back().startTime <= MidiMelodyFinder::kChordWindow;
        if (!together) {
            Chord chord;
            chord.startTime = static_cast<float>(time);
            song->chordList.push_back(std::move(chord));
        }
        Chord& chord = song->chordList.back();
        chord.noteList.emplace_back(PianoNotes::NameOf(note.key), static_cast<float>(time) - chord.startTime);
    }
    if (song->chordList.empty()) return nullptr;
    return song;
}
