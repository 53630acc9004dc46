/*
 * Follows the language from the locale variables to what the player sees. SystemLanguageReader
 * turns the environment into a language, LocalizingStringManager uses it to choose a text column
 * and a font, and the components apply the result to texts, input fields and images. The manager
 * takes the device language when its instance is created, so tests set the locale first or switch
 * later with SetLanguage. The environment belongs to the whole process and is restored after each
 * test that changes it.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "data/LocalizeImage.h"
#include "data/LocalizingStringManager.h"
#include "data/LocalizingText.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/progression/ProgressionFixture.h"

namespace {
// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    // Clears all four variables, so a test starts without a locale whatever the machine running it
    // uses. An unset variable is saved as nullopt, which keeps it apart from one that is set but
    // empty.
    LocaleEnvironment() {
        for (const char* name : Names) {
            const char* v = std::getenv(name);
            // The value is copied into a string before unsetenv, since the pointer from getenv may
            // not stay valid after the environment changes.
            saved.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
    }
    // Variables that were unset before are removed again, not set to an empty text.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                ::setenv(Names[i], saved[i]->c_str(), 1);
            else
                ::unsetenv(Names[i]);
        }
    }
    // Only the variables listed in Names are put back afterwards, so a test should set no others
    // through this.
    static void Set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    // The constructor fills saved in this order and the destructor pairs the two by index.
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

class DataMgrLocalizing : public ProgressionFixture {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so the locale is already
    // cleared when set-up code runs.
    LocaleEnvironment env;
};
}  // namespace

TEST(DataMgrLanguage, LocaleTexts) {
    // The language code must match as a whole: kok_IN is not Korean although it begins with ko. Of
    // a list such as ja:en_US the first entry counts. For Chinese, TW, HK or Hant means
    // traditional, and Hant wins even with CN; the other forms here are simplified. C and POSIX
    // stand for English.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ko", SystemLanguage::Korean},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ja:en_US", SystemLanguage::Japanese},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::Other},
        {"kok_IN", SystemLanguage::Other},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(SystemLanguageReader::FromLocale(locale), language) << locale;
    }
}

TEST_F(DataMgrLocalizing, EnvironmentIsReadInItsOrder) {
    // With no variable set the answer is English. Each step below sets a stronger variable while
    // the weaker ones stay set, so every change of result shows which one wins: LANGUAGE, then
    // LC_ALL, LC_MESSAGES and LANG.
    EXPECT_EQ(SystemLanguageReader::FromEnvironment(), SystemLanguage::English);
    LocaleEnvironment::Set("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(SystemLanguageReader::FromEnvironment(), SystemLanguage::Korean);
    LocaleEnvironment::Set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(SystemLanguageReader::FromEnvironment(), SystemLanguage::Japanese);
    LocaleEnvironment::Set("LC_ALL", "zh_TW.UTF-8");
    EXPECT_EQ(SystemLanguageReader::FromEnvironment(), SystemLanguage::ChineseTraditional);
    LocaleEnvironment::Set("LANGUAGE", "");
    EXPECT_EQ(SystemLanguageReader::FromEnvironment(), SystemLanguage::ChineseTraditional)
        << "empty is unset";
    LocaleEnvironment::Set("LANGUAGE", "en_US:ko");
    EXPECT_EQ(SystemLanguageReader::FromEnvironment(), SystemLanguage::English);
}

TEST_F(DataMgrLocalizing, KoreanDeviceGetsKoreanTextsWithTheDefaultFont) {
    // Set before the first Instance(), which picks up the device language.
    LocaleEnvironment::Set("LANG", "ko_KR.UTF-8");
    const LocalizingStringManager* l = LocalizingStringManager::Instance();
    EXPECT_EQ(l->language(), SystemLanguage::Korean);
    EXPECT_FALSE(l->UsesJapaneseFont());
    EXPECT_EQ(l->GetTileName(1), "루비");
    EXPECT_EQ(l->GetLangValue("Popup_Notice_Not_Enough_Jewel"), "")
        << "an empty cell is not filled from English";
}

TEST_F(DataMgrLocalizing, LanguageDecidesColumnAndFont) {
    struct Case {
        SystemLanguage language;
        std::string tileName;
        bool japaneseFont;
    };
    // Column and font are separate choices: both Chinese forms read the English column, but only
    // the traditional one takes the Japanese font.
    const std::vector<Case> cases = {
        {SystemLanguage::Japanese, "ルビー", true},
        {SystemLanguage::Korean, "루비", false},
        {SystemLanguage::ChineseTraditional, "Ruby", true},
        {SystemLanguage::ChineseSimplified, "Ruby", false},
        {SystemLanguage::English, "Ruby", false},
        {SystemLanguage::Other, "Ruby", false},
    };
    LocalizingStringManager* l = LocalizingStringManager::Instance();
    for (const auto& c : cases) {
        // The same instance is switched each time, so a column or font left over from the previous
        // language would show.
        l->SetLanguage(c.language);
        EXPECT_EQ(l->GetTileName(1), c.tileName) << static_cast<int>(c.language);
        EXPECT_EQ(l->UsesJapaneseFont(), c.japaneseFont) << static_cast<int>(c.language);
    }
}

TEST_F(DataMgrLocalizing, LookupsMissingKeysAndTheLastRowWinning) {
    LocalizingStringManager* l = LocalizingStringManager::Instance();
    l->SetLanguage(SystemLanguage::English);
    // A missing key is shown as a visible text with the key in it, unlike an empty cell, which
    // stays empty.
    EXPECT_EQ(l->GetLangValue("No_Such_Key"), "Key : No_Such_Key");
    EXPECT_EQ(l->GetTileName(0), "Classic Tile") << "the later row of a repeated key";
    EXPECT_EQ(l->GetTileName(9), "Key : Tile_Name_9");
    EXPECT_EQ(l->GetLangValueParam("Tile_Start_Best_Score", 1234), "Best 1234");
    EXPECT_EQ(l->GetSongInfo(0), "Beethoven - Ode to Joy");
    // The song name is the part after the dash of the song info, without the spaces around it. It
    // needs exactly one dash; otherwise the name is empty.
    EXPECT_EQ(l->GetSongName(0), "Ode to Joy");
    EXPECT_EQ(l->GetSongName(1), "") << "no dash";
    EXPECT_EQ(l->GetSongName(2), "") << "two dashes";
    EXPECT_EQ(l->GetSongName(7), "") << "missing key has no dash either";
    l->SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(l->GetSongName(0), "歓喜の歌");
    EXPECT_EQ(l->GetLangValueParam("Tile_Start_Best_Score", "99"), "ベスト 99");
}

TEST(DataMgrLocalizingFormat, Placeholders) {
    EXPECT_EQ(LocalizingStringManager::FormatParam("{0} of {0}", "x"), "x of x");
    // Doubled braces stand for literal ones, so {{0}} becomes {0} and is not filled in afterwards.
    // The single form has a value only for index 0, so {1} stays as written.
    EXPECT_EQ(LocalizingStringManager::FormatParam("{{0}} {1}", "x"), "{0} {1}");
    EXPECT_EQ(LocalizingStringManager::FormatParam("none", "x"), "none");
    EXPECT_EQ(LocalizingStringManager::FormatParam("{0", "x"), "{0");
    EXPECT_EQ(LocalizingStringManager::FormatParams("{1} before {0}", {"a", "b"}), "b before a");
    // An index beyond the given values is left in the text: two values fill {0} and {1}, and {2}
    // remains.
    EXPECT_EQ(LocalizingStringManager::FormatParams("{0}{1}{2}", {"a", "b"}), "ab{2}");
    EXPECT_EQ(LocalizingStringManager::FormatParams("{{1}} {1}", {"a", "b"}), "{1} b");
}

TEST_F(DataMgrLocalizing, MissingTableShowsKeys) {
    // The root changes before Instance(), so the manager starts with no table at all.
    Resources::SetContentRoot(FixtureContent("broken"));
    const LocalizingStringManager* l = LocalizingStringManager::Instance();
    EXPECT_TRUE(l->dicStringByKey.empty());
    EXPECT_EQ(l->GetTileName(0), "Key : Tile_Name_0");
}

TEST_F(DataMgrLocalizing, ScreenTextsTakeTheLanguageFont) {
    LocaleEnvironment::Set("LANG", "ja_JP.UTF-8");
    LocalizingStringManager* l = LocalizingStringManager::Instance();
    GameObject* label = GameObject::Create("label");
    Text* text = label->AddComponent<Text>();
    // Starting from the other font shows that the call really sets it.
    text->font = FontId::Korean;
    l->SetLangValueParam(text, "Tile_Start_Best_Score", 1234);
    EXPECT_EQ(text->text, "ベスト 1234");
    EXPECT_EQ(text->font, FontId::Japanese);

    l->SetLanguage(SystemLanguage::Korean);
    // SetTextString shows the text as given, without looking it up as a key, but still applies the
    // font of the language.
    l->SetTextString(text, "Player name");
    EXPECT_EQ(text->text, "Player name");
    EXPECT_EQ(text->font, FontId::Korean);
    l->SetLangValue(nullptr, "Tile_Name_0");  // ignored

    GameObject* field = GameObject::Create("field");
    InputField* input = field->AddComponent<InputField>();
    Text* inner = GameObject::Create("inner", field)->AddComponent<Text>();
    inner->font = FontId::Japanese;
    // The font of an input field is set on its textComponent, while the text goes through the
    // field itself.
    input->textComponent = inner;
    l->SetTextString(input, "타일");
    EXPECT_EQ(input->text(), "타일");
    EXPECT_EQ(inner->font, FontId::Korean);
}

TEST_F(DataMgrLocalizing, LocalizingTextShowsItsKeyWhenItStarts) {
    LocaleEnvironment::Set("LC_ALL", "zh_TW.UTF-8");
    GameObject* label = GameObject::Create("label");
    Text* text = label->AddComponent<Text>();
    label->AddComponent<LocalizingText>("Tile_Name_1");
    // Adding the component changes nothing yet; the text is filled in during the first frame.
    EXPECT_EQ(text->text, "") << "not before it starts";
    Frames(1);
    EXPECT_EQ(text->text, "Ruby");
    EXPECT_EQ(text->font, FontId::Japanese) << "traditional Chinese is shown with the Japanese face";
}

TEST_F(DataMgrLocalizing, LocalizeImagePicksThePictureOfTheLanguage) {
    auto picture = [](int w, int h) { return Sprite::Create(Texture2D::Create(w, h)); };
    // Each picture has its own size, so the size check below can tell them apart too.
    const auto en = picture(10, 10), ko = picture(20, 12), jp = picture(30, 14);
    // French has no picture of its own and falls back to the English one.
    for (const auto& [locale, expected] : std::vector<std::pair<const char*, std::shared_ptr<Sprite>>>{
             {"ko_KR", ko}, {"ja_JP", jp}, {"fr_FR", en}}) {
        // Each pass begins with the runtime shut down, so the language comes from the new LANG and
        // not from the pass before.
        Runtime::Get().Shutdown();
        LocaleEnvironment::Set("LANG", locale);
        GameObject* holder = GameObject::Create("picture");
        Image* image = holder->AddComponent<Image>();
        LocalizeImage* localized = holder->AddComponent<LocalizeImage>();
        // The pictures are assigned before the frame runs, because the choice among them is made
        // in that frame.
        localized->spriteEN = en;
        localized->spriteKO = ko;
        localized->spriteJP = jp;
        Frames(1);
        EXPECT_EQ(image->sprite, expected) << locale;
        // The rectangle takes the size of the chosen picture, so a Korean device gets 20 by 12.
        EXPECT_EQ(holder->transform()->sizeDelta, expected->nativeSize()) << locale;
    }
}
