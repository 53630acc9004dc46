#include "data/chart/midi/MidiMelodyFinder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>

#include "data/chart/midi/GeneralMidi.h"
#include "data/chart/midi/TempoMap.h"

namespace {

constexpr int kDrumChannel = 9;
// Fewer notes than this are a fill or a count-in, not a tune (unless the whole file is that short).
constexpr int kFewestNotes = 8;
// The song is cut into at most this many windows of at least kWindowSeconds to see who plays when.
constexpr double kWindowSeconds = 2.0;
constexpr size_t kMostWindows = 4096;
// A part that plays in less of the song than this may share the tune with another.
constexpr double kFullCoverage = 0.75;
// A note still sounding this long after the next onset makes that onset part of a chord texture.
constexpr double kOverlapSeconds = 0.08;

struct Features {
    std::vector<double> onsetTimes;  // one per group
    std::vector<int> topKeys;        // the highest key of each group
    double monophony = 0;            // share of onsets that are one note, with nothing still held
    double smallSteps = 0;           // share of moves of 2 semitones or less
    double thirds = 0;               // share of moves of 4 semitones or less
    double leaps = 0;                // share of moves over 7 semitones
    double span = 0;                 // share of the song between its first and last onset
    double meanKey = 0;
    double height = 0;  // 0 for the lowest part, 1 for the highest
    double singing = 0;
    double density = 0;   // onsets per second while it plays
    double presence = 0;  // share of the song's busy windows it plays in
    double nameScore = 0;
    double programScore = 0;
    std::vector<uint32_t> windows;  // the windows it plays in, in order (as many as its onsets at most)
    int activeWindows = 0;
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool HasWord(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

double NameScore(const std::string& name) {
    const std::string lower = Lower(name);
    for (const char* word : {"melod", "solo", "lead", "right hand", "rechte", "vocal", "voice", "voce",
                             "sing", "tune", "theme", "soprano", "main", "lyric"}) {
        if (HasWord(lower, word)) return 1.0;
    }
    for (const char* word : {"bass", "accomp", "chord", "rhythm", "pad", "drum", "perc", "strum", "left hand",
                             "linke", "harmony", "backing", "arpeg", "comp", "pluck"}) {
        if (HasWord(lower, word)) return -1.0;
    }
    return 0.0;
}

double Singing(double meanKey) {
    // Roughly C4 to A5, where tunes are sung and played; a line far below is a bass.
    if (meanKey < 60) return std::max(0.0, 1.0 - (60 - meanKey) / 12.0);
    if (meanKey > 81) return std::max(0.0, 1.0 - (meanKey - 81) / 12.0);
    return 1.0;
}

Features Measure(const MidiFile& file, const TempoMap& tempo, const std::vector<size_t>& notes,
                 double songStart, double songSpan, size_t windowCount, double windowLength) {
    Features f;
    size_t single = 0;
    double heldUntil = -1e9;
    size_t i = 0;
    while (i < notes.size()) {
        const double start = tempo.Seconds(file.notes[notes[i]].startTick);
        int top = 0;
        size_t count = 0;
        const bool held = heldUntil > start + kOverlapSeconds;
        for (; i < notes.size() &&
               tempo.Seconds(file.notes[notes[i]].startTick) <= start + MidiMelodyFinder::kChordWindow;
             ++i) {
            const MidiFile::Note& n = file.notes[notes[i]];
            top = std::max(top, n.key);
            ++count;
            heldUntil = std::max(heldUntil, tempo.Seconds(n.endTick));
        }
        if (count == 1 && !held) ++single;
        f.onsetTimes.push_back(start);
        f.topKeys.push_back(top);
        const auto w = static_cast<size_t>(std::max(0.0, (start - songStart) / windowLength));
        const auto window = static_cast<uint32_t>(std::min(w, windowCount - 1));
        if (f.windows.empty() || f.windows.back() != window) f.windows.push_back(window);
    }
    const size_t groups = f.onsetTimes.size();
    if (groups == 0) return f;
    f.monophony = static_cast<double>(single) / static_cast<double>(groups);
    size_t small = 0, thirds = 0, leaps = 0;
    double keySum = f.topKeys.front();
    for (size_t g = 1; g < groups; ++g) {
        const int step = std::abs(f.topKeys[g] - f.topKeys[g - 1]);
        small += step <= 2;
        thirds += step <= 4;
        leaps += step > 7;
        keySum += f.topKeys[g];
    }
    const double moves = static_cast<double>(std::max<size_t>(1, groups - 1));
    f.smallSteps = static_cast<double>(small) / moves;
    f.thirds = static_cast<double>(thirds) / moves;
    f.leaps = static_cast<double>(leaps) / moves;
    f.meanKey = keySum / static_cast<double>(groups);
    f.singing = Singing(f.meanKey);
    const double played = f.onsetTimes.back() - f.onsetTimes.front();
    f.span = songSpan > 0 ? std::min(1.0, played / songSpan) : 1.0;
    f.activeWindows = static_cast<int>(f.windows.size());
    // Onsets per second over the windows it plays in, so a part that rests half the song is not sparse.
    f.density = static_cast<double>(groups) / std::max(1.0, f.activeWindows * windowLength);
    return f;
}

double Score(const Features& f, int notes, int fewest) {
    if (notes < fewest) return -10.0 + notes;
    double score = 1.6 * f.monophony + 1.0 * f.smallSteps + 0.6 * f.thirds - 0.6 * f.leaps + 0.5 * f.span +
                   1.2 * f.presence + 0.8 * f.singing + 1.8 * f.height + 1.2 * f.nameScore +
                   0.8 * f.programScore;
    // A line faster than seven notes a second is a run of accompaniment figures, rarely a tune.
    if (f.density > 7.0) score -= std::min(1.5, (f.density - 7.0) / 5.0);
    return score;
}

// The General MIDI program a part plays its first note with: programs belong to channels, whichever
// track changes them; a change later in the file counts when none comes before the first note.
int ProgramOf(const MidiFile& file, const std::vector<size_t>& notes) {
    const MidiFile::Note& first = file.notes[notes.front()];
    int program = -1;
    for (const MidiFile::Program& p : file.programs) {
        if (p.channel != first.channel) continue;
        if (p.tick <= first.startTick || program < 0) program = p.program;
        if (p.tick > first.startTick && program >= 0) break;
    }
    return program;
}

std::string KeyName(int key) {
    static const char* const names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(names[key % 12]) + std::to_string(key / 12 - 1);
}

std::vector<MelodyPhrase> Why(const Features& f, const MidiTrackCandidate& c) {
    std::vector<MelodyPhrase> reasons;
    if (f.nameScore > 0) reasons.push_back({"Melody_Why_Named", {c.name}});
    if (f.programScore >= 0.5) reasons.push_back({"Melody_Why_Instrument", {c.instrument}});
    if (f.height >= 0.999) reasons.push_back({"Melody_Why_Highest", {}});
    if (f.monophony >= 0.8) reasons.push_back({"Melody_Why_One_At_A_Time", {}});
    if (f.smallSteps + f.thirds >= 1.0) reasons.push_back({"Melody_Why_Small_Steps", {}});
    if (f.singing >= 0.999)
        reasons.push_back({"Melody_Why_Singing_Range", {KeyName(c.lowestKey), KeyName(c.highestKey)}});
    if (f.span >= 0.8) reasons.push_back({"Melody_Why_Through", {}});
    if (reasons.empty()) reasons.push_back({"Melody_Why_Likeliest", {}});
    return reasons;
}

}  // namespace

std::string MidiTrackCandidate::Label() const {
    return MelodyReason::Label(*this);
}

std::string MidiMelodyFinder::InstrumentName(int program) {
    return GeneralMidi::InstrumentName(program);
}

namespace {
// A name reduced to its letters, lower case: "Track 12" and "track_1" both read "track".
std::string Letters(const std::string& name) {
    std::string letters;
    for (const char c : name) {
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return letters;
}
}  // namespace

bool MidiMelodyFinder::IsGenericName(const std::string& name) {
    const std::string lower = Letters(name);
    if (lower.empty()) return true;
    for (int program = 0; program < 128; ++program) {
        if (lower == Letters(GeneralMidi::InstrumentName(program))) return true;
    }
    for (const char* word :
         {"track",      "trk",        "conductor", "tempo",   "tempotrack",    "arpeggio",  "melody",
          "bass",       "drums",      "drum",      "piano",   "lead",          "solo",      "voice",
          "vocal",      "vocals",     "rhythm",    "chords",  "accompaniment", "untitled",  "noname",
          "sequence",   "song",       "midi",      "system",  "control",       "ch",        "channel",
          "instrument", "new",        "guitar",    "strings", "harmony",       "righthand", "lefthand",
          "rh",         "lh",         "staff",     "part",    "organ",         "synth",     "keyboard",
          "keys",       "percussion", "tempomap"}) {
        if (lower == word) return true;
    }
    return false;
}

std::string MidiMelodyFinder::Describe(const MidiMelodyChoice& choice, const std::vector<int>& chosen) {
    return MelodyReason::ByHand(choice, chosen);
}

MidiMelodyChoice MidiMelodyFinder::Find(const MidiFile& file) {
    MidiMelodyChoice choice;
    const TempoMap tempo(file);

    // Which tracks and channels hold notes other than drums; a file with one such track playing on
    // several channels is split by channel.
    std::map<int, std::map<int, int>> melodicTracks;
    for (const MidiFile::Note& n : file.notes) {
        if (n.channel != kDrumChannel) ++melodicTracks[n.track][n.channel];
    }
    const bool byChannel = melodicTracks.size() == 1 && melodicTracks.begin()->second.size() > 1;
    std::map<std::pair<int, int>, std::vector<size_t>> parts;  // (track, channel or -1) -> notes
    for (size_t i = 0; i < file.notes.size(); ++i) {
        const MidiFile::Note& n = file.notes[i];
        const bool drum = n.channel == kDrumChannel;
        parts[{n.track, byChannel || drum ? n.channel : -1}].push_back(i);
    }
    if (parts.empty()) {
        choice.reason = MelodyReason::Line(choice);
        return choice;
    }

    double songStart = 1e300, songEnd = -1e300;
    for (const auto& [key, notes] : parts) {
        if (key.second == kDrumChannel) continue;
        songStart = std::min(songStart, tempo.Seconds(file.notes[notes.front()].startTick));
        songEnd = std::max(songEnd, tempo.Seconds(file.notes[notes.back()].startTick));
    }
    if (songEnd < songStart) songStart = songEnd = 0;
    const double songSpan = songEnd - songStart;
    const double windowLength = std::max(kWindowSeconds, songSpan / static_cast<double>(kMostWindows));
    const size_t windowCount = static_cast<size_t>(songSpan / windowLength) + 1;

    std::vector<Features> features;
    for (const auto& [key, notes] : parts) {
        MidiTrackCandidate c;
        c.track = key.first;
        // A drum channel inside a track of other notes is listed on its own.
        c.channel = key.second;
        c.drums = key.second == kDrumChannel;
        const auto track = static_cast<size_t>(c.track);
        c.name = track < file.trackNames.size() ? file.trackNames[track] : "";
        if (c.name.empty() && track < file.instrumentNames.size()) c.name = file.instrumentNames[track];
        c.program = c.drums ? -1 : ProgramOf(file, notes);
        c.instrument = c.drums ? "Drums" : InstrumentName(c.program);
        c.notes = static_cast<int>(notes.size());
        c.lowestKey = 127;
        c.highestKey = 0;
        for (size_t n : notes) {
            c.lowestKey = std::min(c.lowestKey, file.notes[n].key);
            c.highestKey = std::max(c.highestKey, file.notes[n].key);
        }
        Features f;
        if (!c.drums) {
            f = Measure(file, tempo, notes, songStart, songSpan, windowCount, windowLength);
            f.nameScore = NameScore(c.name);
            if (f.nameScore == 0 && track < file.instrumentNames.size())
                f.nameScore = NameScore(file.instrumentNames[track]);
            f.programScore = GeneralMidi::TuneLikelihood(c.program);
        }
        choice.candidates.push_back(c);
        features.push_back(std::move(f));
    }

    std::vector<bool> any(windowCount, false);
    for (size_t i = 0; i < features.size(); ++i) {
        if (choice.candidates[i].drums) continue;
        for (const uint32_t w : features[i].windows) any[w] = true;
    }
    const auto anyCount = static_cast<double>(std::count(any.begin(), any.end(), true));
    for (Features& f : features) f.presence = anyCount > 0 ? f.activeWindows / anyCount : 0.0;

    int most = 0;
    for (const MidiTrackCandidate& c : choice.candidates) most = std::max(most, c.drums ? 0 : c.notes);
    const int fewest = std::min(kFewestNotes, std::max(1, most / 2));
    // Height among the parts that could be the tune.
    double lowest = 1e9, highest = -1e9;
    for (size_t i = 0; i < features.size(); ++i) {
        if (choice.candidates[i].drums || choice.candidates[i].notes < fewest) continue;
        lowest = std::min(lowest, features[i].meanKey);
        highest = std::max(highest, features[i].meanKey);
    }
    int best = -1;
    for (size_t i = 0; i < features.size(); ++i) {
        MidiTrackCandidate& c = choice.candidates[i];
        if (c.drums) {
            c.score = -100;
            continue;
        }
        features[i].height = highest > lowest ? (features[i].meanKey - lowest) / (highest - lowest) : 1.0;
        c.score = std::round(Score(features[i], c.notes, fewest) * 100) / 100;
        if (best < 0 || c.score > choice.candidates[static_cast<size_t>(best)].score)
            best = static_cast<int>(i);
    }
    if (best < 0) {
        choice.reason = MelodyReason::Line(choice);
        return choice;
    }
    choice.chosen.push_back(best);

    // The tune passing between parts: while the best part covers too little of the song, add the
    // melodic part that fills most of its rests without playing over it much.
    std::vector<bool> covered(windowCount, false);
    for (const uint32_t w : features[static_cast<size_t>(best)].windows) covered[w] = true;
    size_t coveredCount = features[static_cast<size_t>(best)].windows.size();
    const double bestScore = choice.candidates[static_cast<size_t>(best)].score;
    while (anyCount > 0 && static_cast<double>(coveredCount) / anyCount < kFullCoverage) {
        int add = -1;
        double addGain = 0;
        for (size_t i = 0; i < features.size(); ++i) {
            const Features& f = features[i];
            if (choice.candidates[i].drums || choice.candidates[i].notes < fewest ||
                std::find(choice.chosen.begin(), choice.chosen.end(), static_cast<int>(i)) !=
                    choice.chosen.end())
                continue;
            if (choice.candidates[i].score < bestScore - 2.0 || f.monophony < 0.6 || f.singing < 0.5)
                continue;
            int gain = 0, overlap = 0;
            for (const uint32_t w : f.windows) (covered[w] ? overlap : gain) += 1;
            if (gain < 0.15 * anyCount || overlap > 0.5 * f.activeWindows) continue;
            if (gain > addGain) add = static_cast<int>(i), addGain = gain;
        }
        if (add < 0) break;
        choice.chosen.push_back(add);
        for (const uint32_t w : features[static_cast<size_t>(add)].windows) {
            coveredCount += !covered[w];
            covered[w] = true;
        }
    }
    std::sort(choice.chosen.begin(), choice.chosen.end());
    for (int i : choice.chosen) choice.candidates[static_cast<size_t>(i)].chosen = true;

    choice.why = Why(features[static_cast<size_t>(best)], choice.candidates[static_cast<size_t>(best)]);
    choice.reason = MelodyReason::Line(choice);
    return choice;
}
