#pragma once
#include <memory>
#include <vector>

#include "data/chart/Song.h"

class MidiFile;
struct MidiTrackCandidate;

// A few seconds of what a part of a MIDI file would give the tiles, as a chart the preview player can
// play: the part's notes from its first one on, notes starting together sounding as one chord.
class SongImportPreview {
public:
    static constexpr double kSeconds = 8.0;
    // None when the part has no note a piano key can play.
    static std::unique_ptr<Song> Build(const MidiFile& file, const MidiTrackCandidate& part,
                                       double seconds = kSeconds);
};
