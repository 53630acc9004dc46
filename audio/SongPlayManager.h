#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "data/chart/Chord.h"
#include "data/chart/Note.h"
#include "data/chart/Song.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Sequence.h"

// Performs charts from their notes: a tile's chord when it is pressed, timed by the board's tempo, and whole
// songs as looping previews in the lobby. Every note is a one-shot of the sound manager, keyed by its name.
class SongPlayManager : public MonoSingleton<SongPlayManager> {
public:
    static constexpr float kPreviewLeadIn = 0.5f;
    static constexpr float kPreviewLoopPause = 3.0f;

    // The song whose preview is playing, none when no preview plays (song buttons compare it with theirs).
    const Song* currentPlaySong = nullptr;
    // Position of the preview in chart time units.
    float currentSongPlayedTime = 0.0f;
    SequenceHandle songSequence;

    // Plays a tile's notes, timed by the board's current tempo read anew every frame. Notes with delay 0
    // sound before this returns. The playback can be stopped with StopChord.
    SequenceHandle PlayChord_InGame(const std::vector<Note>& noteList);
    // The same at a fixed tempo.
    SequenceHandle PlayChord(const std::vector<Note>& noteList, float bpm);
    // Stops a playback: notes not yet started are dropped, sounds already started ring on.
    void StopChord(SequenceHandle& playback);

    // Starts the preview of a song, replacing any running one. The lobby passes isLoop true and an
    // endless playTime.
    void PlaySong(const Song& song, bool isLoop = true,
                  float playTime = std::numeric_limits<float>::infinity());
    void StopSong();

    // Reads the piano notes the song's chart uses before it plays, so that no press and no preview
    // waits for the disk, and lets the other notes go; none lets every note go. A note read here
    // is the same clip a press plays: one the chart did not name is still read when played.
    static void PrepareNotes(const Song* song);
    // Where the in-game tempo comes from: set by the game board while it exists (its currentBPM), cleared
    // when it goes. Without a provider the tempo is 120, at which a chart time unit lasts one second.
    static void SetInGameTempoProvider(std::function<float()> provider);
    static float InGameTempo();

private:
    Sequence ChordSequence(const std::vector<Note>& source, bool inGame, float bpm);
    Sequence PreviewSequence(std::vector<Chord> chords, float tempo, bool isLoop, float leadIn,
                             float playTime);
};
