/*
 * Turns the melody finder's choice, or one made by hand, into a single readable line. Phrases are
 * looked up by key through a function the caller passes in, so the same code speaks any language
 * that supplies the keys. Line and ByHand pick a sentence by the number of chosen parts, then fill
 * it with part labels and, for Line, the joined reasons. Larger texts are built by feeding
 * finished phrases into the placeholders of others.
 */
#include "data/chart/midi/MelodyReason.h"

#include <map>

#include "data/LocalizingStringManager.h"
#include "data/chart/midi/MidiMelodyFinder.h"

namespace {
// The one table behind both English and Keys, so a key added here shows up in both. It is built on
// first use and lives until the program ends, which keeps returned references valid.
const std::map<std::string, std::string>& EnglishTexts() {
    static const std::map<std::string, std::string> texts = {
        {"Melody_Reason_No_Notes", "no notes"},
        {"Melody_Reason_Only_Drums", "only drums"},
        {"Melody_Reason_One", "melody: {0}: {1}"},
        {"Melody_Reason_Turns", "melody, taking turns: {0}: the tune passes between them; {1}"},
        {"Melody_Reason_None_By_Hand", "no melody"},
        {"Melody_Reason_One_By_Hand", "melody: {0} (chosen by hand)"},
        {"Melody_Reason_Turns_By_Hand", "melody, taking turns: {0} (chosen by hand)"},
        {"Melody_Reason_Parts_And", "{0} and {1}"},
        {"Melody_Reason_List", "{0}, {1}"},
        {"Melody_Part_Track", "track {0}"},
        {"Melody_Part_Channel", "{0} channel {1}"},
        {"Melody_Part_Named", "{0} \"{1}\""},
        {"Melody_Why_Named", "named \"{0}\""},
        {"Melody_Why_Instrument", "played on {0}"},
        {"Melody_Why_Highest", "the highest line"},
        {"Melody_Why_One_At_A_Time", "one note at a time"},
        {"Melody_Why_Small_Steps", "small steps"},
        {"Melody_Why_Singing_Range", "a singing range ({0} to {1})"},
        {"Melody_Why_Through", "plays through the song"},
        {"Melody_Why_Likeliest", "the likeliest of the parts"},
    };
    return texts;
}

std::string Say(const MelodyReason::Phrases& phrases, const std::string& key,
                std::vector<std::string> params = {}) {
    return LocalizingStringManager::FormatParams(phrases(key), params);
}

// Items joined pairwise by the phrase `key` ("{0} and {1}"), left to right.
std::string Join(const MelodyReason::Phrases& phrases, const std::string& key,
                 const std::vector<std::string>& items) {
    std::string text;
    // The text so far goes back in as "{0}", so "{0}, {1}" over a, b, c gives "a, b" and then "a,
    // b, c". A single item stays bare and an empty list gives "".
    for (size_t i = 0; i < items.size(); ++i) text = i ? Say(phrases, key, {text, items[i]}) : items[i];
    return text;
}

std::string Labels(const MidiMelodyChoice& choice, const std::vector<int>& chosen,
                   const MelodyReason::Phrases& phrases) {
    std::vector<std::string> labels;
    for (const int i : chosen) {
        // Indices outside the candidates are skipped, so a stale or negative choice costs a label
        // and does not read past the vector.
        if (i >= 0 && static_cast<size_t>(i) < choice.candidates.size())
            labels.push_back(MelodyReason::Label(choice.candidates[static_cast<size_t>(i)], phrases));
    }
    return Join(phrases, "Melody_Reason_Parts_And", labels);
}
}  // namespace

// An unknown key comes back as its own text, so a gap in the table stays visible in the line.
std::string MelodyReason::English(const std::string& key) {
    const auto& texts = EnglishTexts();
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : key;
}

const std::vector<std::string>& MelodyReason::Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const auto& [key, text] : EnglishTexts()) all.push_back(key);
        return all;
    }();
    return keys;
}

std::string MelodyReason::Label(const MidiTrackCandidate& part, const Phrases& phrases) {
    std::string label = Say(phrases, "Melody_Part_Track", {std::to_string(part.track)});
    // Each step wraps the label made so far: track 0, channel 2, name Flute grows from "track 0"
    // to "track 0 channel 3" to "track 0 channel 3 "Flute"". Channels are stored from 0 and shown
    // from 1; a negative one means the whole track.
    if (part.channel >= 0)
        label = Say(phrases, "Melody_Part_Channel", {label, std::to_string(part.channel + 1)});
    if (!part.name.empty()) label = Say(phrases, "Melody_Part_Named", {label, part.name});
    return label;
}

std::string MelodyReason::Line(const MidiMelodyChoice& choice, const Phrases& phrases) {
    if (choice.candidates.empty()) return Say(phrases, "Melody_Reason_No_Notes");
    // The test for no candidates must come first, since an empty choice is read here as a file
    // with drums alone.
    if (choice.chosen.empty()) return Say(phrases, "Melody_Reason_Only_Drums");
    std::vector<std::string> whys;
    for (const MelodyPhrase& why : choice.why) whys.push_back(Say(phrases, why.key, why.params));
    const std::string because = Join(phrases, "Melody_Reason_List", whys);
    return Say(phrases, choice.chosen.size() == 1 ? "Melody_Reason_One" : "Melody_Reason_Turns",
               {Labels(choice, choice.chosen, phrases), because});
}

std::string MelodyReason::ByHand(const MidiMelodyChoice& choice, const std::vector<int>& chosen,
                                 const Phrases& phrases) {
    if (chosen.empty()) return Say(phrases, "Melody_Reason_None_By_Hand");
    return Say(phrases, chosen.size() == 1 ? "Melody_Reason_One_By_Hand" : "Melody_Reason_Turns_By_Hand",
               {Labels(choice, chosen, phrases)});
}
