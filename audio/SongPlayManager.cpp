#include "audio/SongPlayManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "audio/ClipLibrary.h"
#include "audio/SoundManager.h"
#include "platform/core/Time.h"

namespace {
std::function<float()>& TempoProvider() {
    static std::function<float()> provider;
    return provider;
}
}  // namespace

void SongPlayManager::SetInGameTempoProvider(std::function<float()> provider) {
    TempoProvider() = std::move(provider);
}

float SongPlayManager::InGameTempo() {
    return TempoProvider() ? TempoProvider()() : 120.0f;
}

Sequence SongPlayManager::ChordSequence(const std::vector<Note>& source, bool inGame, float bpm) {
    // The notes are copied in the first step, which runs inside the start call while `source` is alive.
    // A chord holds a few notes, so they live in the (pooled) frame and a press allocates nothing.
    constexpr size_t kInlineNotes = 12;
    std::array<Note, kInlineNotes> inlineNotes;
    std::vector<Note> manyNotes;
    const size_t count = source.size();
    if (count <= kInlineNotes)
        std::copy(source.begin(), source.end(), inlineNotes.begin());
    else
        manyNotes = source;
    const Note* notes = count <= kInlineNotes ? inlineNotes.data() : manyNotes.data();

    float t = 0.0f;
    size_t i = 0;
    while (i < count) {
        // Strictly in list order: a note waits for every note ahead of it, whatever its own delay.
        while (i < count && t >= notes[i].delay) {
            SoundManager::Instance()->PlaySFX(notes[i].key);
            ++i;
        }
        // In play the board's tempo, read every frame (0 holds the chord); a fixed tempo otherwise.
        const float tempo = inGame ? InGameTempo() : bpm;
        t += Time::deltaTime() * (tempo / 120.0f);
        co_await NextFrame{};
    }
}

SequenceHandle SongPlayManager::PlayChord_InGame(const std::vector<Note>& noteList) {
    return StartSequence(ChordSequence(noteList, true, 0.0f));
}

SequenceHandle SongPlayManager::PlayChord(const std::vector<Note>& noteList, float bpm) {
    return StartSequence(ChordSequence(noteList, false, bpm));
}

void SongPlayManager::StopChord(SequenceHandle& playback) {
    playback.Stop();
}

Sequence SongPlayManager::PreviewSequence(std::vector<Chord> chords, float tempo, bool isLoop, float leadIn,
                                          float playTime) {
    size_t i = 0;
    currentSongPlayedTime = 0.0f;
    co_await WaitSeconds{leadIn};
    while (true) {
        if (currentSongPlayedTime >= playTime || i >= chords.size()) {
            currentPlaySong = nullptr;
            co_return;
        }
        while (i < chords.size() && chords[i].startTime <= currentSongPlayedTime) {
            PlayChord(chords[i].noteList, tempo);
            ++i;
        }
        currentSongPlayedTime += Time::deltaTime() * (tempo / 120.0f);
        if (isLoop && (i >= chords.size() || currentSongPlayedTime >= playTime)) {
            // The last chord has started (its notes may still ring): pause, then from the top.
            co_await WaitSeconds{kPreviewLoopPause};
            i = 0;
            currentSongPlayedTime = 0.0f;
        }
        co_await NextFrame{};
    }
}

void SongPlayManager::PrepareNotes(const Song* song) {
    std::vector<std::string> keys;
    if (song)
        for (const Chord& chord : song->chordList)
            for (const Note& note : chord.noteList) keys.push_back(note.key);
    ClipLibrary::KeepPianoNotes(keys);
}

void SongPlayManager::PlaySong(const Song& song, bool isLoop, float playTime) {
    songSequence.Stop();
    if (song.modeList.empty()) return;
    PrepareNotes(&song);
    // The last mode in order is the fast one for an ordinary song.
    const float tempo = static_cast<float>(song.modeList.rbegin()->second.bpm);
    currentPlaySong = &song;
    // The preview plays from its own copy of the chords, so it never reads a chart that was unloaded.
    songSequence = StartSequence(PreviewSequence(song.chordList, tempo, isLoop, kPreviewLeadIn, playTime));
}

void SongPlayManager::StopSong() {
    currentPlaySong = nullptr;
    currentSongPlayedTime = 0.0f;
    songSequence.Stop();
}
