/*
 * Checks the sentence that tells the player which part was taken as the melody and why.
 * MelodyReason builds it from a MidiMelodyChoice and a function that looks up phrases by key, and
 * without that function it uses its own English. The game's lookup goes through the
 * LocalizingStringManager singleton, so each loop has to set the language before it asks for text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocalizingStringManager.h"
#include "data/chart/midi/MelodyReason.h"
#include "data/chart/midi/MidiMelodyFinder.h"
#include "tests/support/RuntimeFixture.h"

namespace {
// The shipped table, as the game reads it.
using MelodyReasonTest = RuntimeFixture;

// A flute tune on track 1 over an unnamed accompaniment on channel 3 of track 2, and a drum part.
MidiMelodyChoice FluteOverAccompaniment() {
    MidiMelodyChoice choice;
    MidiTrackCandidate flute, backing, drums;
    flute.track = 1;
    flute.name = "Flute";
    backing.track = 2;
    // Channels are stored from 0 and shown from 1, so this one reads "channel 3" in the expected
    // lines. The flute sets no channel, and its text names only the track.
    backing.channel = 2;
    drums.track = 3;
    drums.drums = true;
    choice.candidates = {flute, backing, drums};
    // Holds indices into candidates, not track numbers: 0 is the flute, which is on track 1.
    choice.chosen = {0};
    // Each reason is a phrase key with the values for its placeholders. C5 fills {0} and G5 fills
    // {1}, giving "a singing range (C5 to G5)" in English.
    choice.why = {{"Melody_Why_Highest", {}}, {"Melody_Why_Singing_Range", {"C5", "G5"}}};
    return choice;
}

// The language is looked up at each call, not when the function is made, so the result follows a
// later SetLanguage.
MelodyReason::Phrases InTheGame() {
    return [](const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); };
}

bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

// The table holds every phrase the line uses in the three languages, each with the placeholders the
// game fills, and its English is the command line's, word for word.
TEST_F(MelodyReasonTest, EveryPhraseIsInTheTableInEachLanguageWithTheCommandLinesEnglish) {
    LocalizingStringManager* texts = LocalizingStringManager::Instance();
    for (const SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::Japanese}) {
        texts->SetLanguage(language);
        for (const std::string& key : MelodyReason::Keys()) {
            SCOPED_TRACE(key + " in language " + std::to_string(static_cast<int>(language)));
            const std::string text = texts->GetLangValue(key);
            const std::string english = MelodyReason::English(key);
            // A key that the table lacks is recognised by text starting with "Key : ". Searching
            // with rfind from position 0 matches only at the very start, so the same words later
            // in a phrase would not count.
            EXPECT_NE(text.rfind("Key : ", 0), 0u) << "missing from the table";
            for (const char* placeholder : {"{0}", "{1}"})
                EXPECT_EQ(Has(text, placeholder), Has(english, placeholder)) << text;
            if (language == SystemLanguage::English) {
                // The English exists twice, in the table and in the code, and this keeps the two
                // equal. Changing one means changing the other.
                EXPECT_EQ(text, english);
            }
        }
    }
}

TEST_F(MelodyReasonTest, TheLineUnderThePartsIsInThePlayersLanguage) {
    const struct {
        SystemLanguage language;
        const char* found;
        const char* byHand;
        const char* drumsOnly;
    } cases[] = {
        {SystemLanguage::English, "melody: track 1 \"Flute\": the highest line, a singing range (C5 to G5)",
         "melody, taking turns: track 1 \"Flute\" and track 2 channel 3 (chosen by hand)", "only drums"},
        {SystemLanguage::Korean, "멜로디: 트랙 1 \"Flute\": 가장 높은 선율, 노래하기 좋은 음역(C5~G5)",
         "번갈아 나오는 멜로디: 트랙 1 \"Flute\", 트랙 2 채널 3 (직접 고름)", "드럼만 있어요"},
        {SystemLanguage::Japanese,
         "メロディー：トラック1「Flute」：いちばん高い旋律、歌いやすい音域（C5〜G5）",
         "交互のメロディー：トラック1「Flute」とトラック2 チャンネル3（手動で選択）", "ドラムしかありません"},
    };
    MidiMelodyChoice choice = FluteOverAccompaniment();
    MidiMelodyChoice drumsOnly = choice;
    // Only the choice and its reasons are cleared, while all three candidates stay in the list.
    drumsOnly.chosen.clear();
    drumsOnly.why.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        LocalizingStringManager::Instance()->SetLanguage(c.language);
        EXPECT_EQ(MelodyReason::Line(choice, InTheGame()), c.found);
        // The hand-picked indices are passed separately from choice.chosen, which still holds the
        // flute alone. Two parts switch the wording to "taking turns", and the reasons give way to
        // the note that they were chosen by hand.
        EXPECT_EQ(MelodyReason::ByHand(choice, {0, 1}, InTheGame()), c.byHand);
        EXPECT_EQ(MelodyReason::Line(drumsOnly, InTheGame()), c.drumsOnly);
    }
    // The command line's English needs no table.
    EXPECT_EQ(MelodyReason::Line(choice), cases[0].found);
    // Describe gets an empty list of picks here, and that gives "no melody" even though choice
    // itself still has the flute chosen.
    EXPECT_EQ(MidiMelodyFinder::Describe(choice, {}), "no melody");
}
