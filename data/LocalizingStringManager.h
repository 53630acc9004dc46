#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "data/SheetData.h"
#include "data/SystemLanguage.h"
#include "platform/core/MonoSingleton.h"
#include "platform/gfx/Font.h"

class InputField;
class Text;

// The game's texts in the device language (Korean, Japanese, else English), and the font that shows them.
class LocalizingStringManager : public MonoSingleton<LocalizingStringManager> {
public:
    // The faces that show the texts: the Japanese face for Japanese and traditional Chinese, the
    // default (Korean) face for the rest.
    FontId defaultFont = FontId::Korean;
    FontId japaneseFont = FontId::Japanese;
    std::unordered_map<std::string, std::string> dicStringByKey;
    LocalizingSheet langDatas;

    void Awake() override;

    // The text for key, or "Key : " followed by the key when the table has none.
    std::string GetLangValue(const std::string& key) const;
    // The text for key with every "{0}" replaced by param ("{{" and "}}" stand for braces).
    std::string GetLangValueParam(const std::string& key, const std::string& param) const;
    std::string GetLangValueParam(const std::string& key, long long param) const;

    std::string GetSongInfo(int id) const;
    // The part after the one "-" of the song's text, trimmed; empty unless there is exactly one "-".
    std::string GetSongName(int id) const;
    std::string GetTileName(int id) const;

    // Texts on screen: each sets the font for the language first. A null target is ignored.
    void SetLangValue(Text* text, const std::string& key) const;
    void SetLangValueParam(Text* text, const std::string& key, const std::string& param) const;
    void SetLangValueParam(Text* text, const std::string& key, long long param) const;
    void SetFont(Text* text) const;
    // A text that is not in the table (a player's name) in the language's font.
    void SetTextString(Text* text, const std::string& textString) const;
    void SetTextString(InputField* input, const std::string& textString) const;
    FontId GetFont() const { return UsesJapaneseFont() ? japaneseFont : defaultFont; }

    SystemLanguage language() const { return language_; }
    // Whether texts in this language are shown with the Japanese font face.
    bool UsesJapaneseFont() const;
    // Chooses the language again and rebuilds the texts from the loaded table (tests, tools).
    void SetLanguage(SystemLanguage language);

    static std::string FormatParam(const std::string& format, const std::string& param);
    // Every "{n}" (n from 0 to 9) with params[n]; a "{n}" with no param stays as it is.
    static std::string FormatParams(const std::string& format, const std::vector<std::string>& params);

private:
    void BuildDictionary();
    const std::string& TextOf(const LocalizingSheetData& row) const;

    SystemLanguage language_ = SystemLanguage::English;
};
