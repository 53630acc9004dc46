#include "audio/SongPlayManager.h"

#include <utility>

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

Sequence SongPlayManager::ChordSequence(std::vector<Note> notes, std::function<float()> tempo) {
    float t = 0.0f;
    size_t i = 0;
    while (i < notes.size()) {
        // Strictly in list order: a note waits for every note ahead of it, whatever its own delay.
        while (i < notes.size() && t >= notes[i].delay) {
            SoundManager::Instance()->PlaySFX(notes[i].key);
            ++i;
        }
        t += Time::deltaTime() * (tempo() / 120.0f);
        co_await NextFrame{};
    }
}

SequenceHandle SongPlayManager::PlayChord_InGame(const std::vector<Note>& noteList) {
    return StartSequence(ChordSequence(noteList, [] { return InGameTempo(); }));
}

SequenceHandle SongPlayManager::PlayChord(const std::vector<Note>& noteList, float bpm) {
    return StartSequence(ChordSequence(noteList, [bpm] { return bpm; }));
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

void SongPlayManager::PlaySong(const Song& song, bool isLoop, float playTime) {
    songSequence.Stop();
    if (song.modeList.empty()) return;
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
