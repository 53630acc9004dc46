#pragma once
#include <functional>
#include <string>
#include <vector>

struct MidiMelodyChoice;
struct MidiTrackCandidate;

// One phrase of the melody finder's reason line: the localisation key of its text and what fills
// the text's "{0}", "{1}".
struct MelodyPhrase {
    std::string key;
    std::vector<std::string> params;
};

// The melody finder's reason line ("melody: track 1 \"Flute\": the highest line, small steps") in
// words from a phrase book: the player's language in the game, English for the command line.
class MelodyReason {
public:
    // A phrase's text with its "{n}" placeholders, by key.
    using Phrases = std::function<std::string(const std::string& key)>;
    // The English phrase book: the same texts as the localisation table's English column.
    static std::string English(const std::string& key);
    // Every key the reason line uses, for the check that the table holds each of them.
    static const std::vector<std::string>& Keys();

    // Why the finder chose as it did.
    static std::string Line(const MidiMelodyChoice& choice, const Phrases& phrases = English);
    // The line for parts chosen by hand (indices into the choice's candidates).
    static std::string ByHand(const MidiMelodyChoice& choice, const std::vector<int>& chosen,
                              const Phrases& phrases = English);
    // A part's label: "track 2 \"Flute\"", "track 0 channel 3".
    static std::string Label(const MidiTrackCandidate& part, const Phrases& phrases = English);
};
