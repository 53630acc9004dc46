/*
 * Finds the game's texts by key in the current language and writes them, with a font, into UI
 * objects. BuildDictionary reduces the sheet to one text per key, and lookups read only that
 * dictionary. The sheet's rows are kept so that SetLanguage can rebuild it without loading again;
 * texts already written to objects are not touched by that. Names of songs and tiles are keyed
 * texts too, except for the player's own songs, whose titles come from GameDataManager.
 */
#include "data/LocalizingStringManager.h"

#include "data/GameDataManager.h"
#include "platform/core/TextTrim.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* SheetAssetName = "Sheets/LocalizingSheet";

}  // namespace

void LocalizingStringManager::Awake() {
    language_ = SystemLanguageReader::FromEnvironment();
    // Without the sheet there are no rows, and every lookup then shows its key. The language has
    // to be set before the dictionary is built, because TextOf chooses the column by it.
    langDatas = LocalizingSheet::Load(SheetAssetName).value_or(LocalizingSheet{});
    BuildDictionary();
}

void LocalizingStringManager::SetLanguage(SystemLanguage language) {
    language_ = language;
    BuildDictionary();
}

const std::string& LocalizingStringManager::TextOf(const LocalizingSheetData& row) const {
    switch (language_) {
        case SystemLanguage::Korean:
            return row.Ko;
        case SystemLanguage::Japanese:
            return row.Jp;
        // Every other language reads the English column.
        default:
            return row.En;
    }
}

void LocalizingStringManager::BuildDictionary() {
    dicStringByKey.clear();
    // A key that occurs again replaces the earlier text.
    for (const auto& row : langDatas.dataArray) dicStringByKey[row.Key] = TextOf(row);
}

// Wider than the choice of text: Traditional Chinese counts here although TextOf gives it the
// English column.
bool LocalizingStringManager::UsesJapaneseFont() const {
    return language_ == SystemLanguage::Japanese || language_ == SystemLanguage::ChineseTraditional;
}

std::string LocalizingStringManager::GetLangValue(const std::string& key) const {
    const auto it = dicStringByKey.find(key);
    // An unknown key stays visible on screen as "Key : " and its name, so callers always have a
    // text to show.
    return it == dicStringByKey.end() ? "Key : " + key : it->second;
}

std::string LocalizingStringManager::FormatParam(const std::string& format, const std::string& param) {
    return FormatParams(format, {param});
}

// Puts the parameters in place of {0} to {9} and turns a doubled brace into a single one.
// "{0}/{1}" with "3" and "10" gives "3/10", and "{{0}}" gives "{0}". Inserted text is not scanned
// again, so braces inside a parameter stay as they are.
std::string LocalizingStringManager::FormatParams(const std::string& format,
                                                  const std::vector<std::string>& params) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // The length test comes first and keeps the two look-ahead reads inside the text. An index
        // equal to params.size() means there is no placeholder at this position. "{12}", or "{1}"
        // with a single parameter, is therefore copied unchanged.
        const size_t index = i + 2 < format.size() && format[i] == '{' && format[i + 2] == '}' &&
                                     format[i + 1] >= '0' && format[i + 1] <= '9'
                                 ? static_cast<size_t>(format[i + 1] - '0')
                                 : params.size();
        if (index < params.size()) {
            out += params[index];
            // Together with the loop's own step this passes the three characters of the
            // placeholder.
            i += 2;
        } else if ((format[i] == '{' || format[i] == '}') && i + 1 < format.size() &&
                   format[i + 1] == format[i]) {
            out.push_back(format[i]);
            ++i;
        } else {
            out.push_back(format[i]);
        }
    }
    return out;
}

std::string LocalizingStringManager::GetLangValueParam(const std::string& key,
                                                       const std::string& param) const {
    return FormatParam(GetLangValue(key), param);
}

// The number is written as plain digits without separators: 1234567 gives "1234567".
std::string LocalizingStringManager::GetLangValueParam(const std::string& key, long long param) const {
    return GetLangValueParam(key, std::to_string(param));
}

std::string LocalizingStringManager::GetSongInfo(int id) const {
    // A player's own song has no row; its text is made from its title in the same "who - title" form.
    if (const std::string* title = GameDataManager::Instance()->GetPlayerSongTitle(id))
        return GetLangValue("Song_Info_Player") + " - " + *title;
    return GetLangValue("Song_Info_" + std::to_string(id));
}

// Gives what follows the dash, so "Someone - Dawn" becomes "Dawn". With no dash, or with more than
// one, the place to split is unclear and the result is empty. A built-in song without a row ends
// there too, because its "Key : Song_Info_12" text has no dash.
std::string LocalizingStringManager::GetSongName(int id) const {
    const std::string info = GetSongInfo(id);
    const auto dash = info.find('-');
    if (dash == std::string::npos || info.find('-', dash + 1) != std::string::npos) return {};
    return std::string(Trim(std::string_view(info).substr(dash + 1)));
}

std::string LocalizingStringManager::GetTileName(int id) const {
    return GetLangValue("Tile_Name_" + std::to_string(id));
}

void LocalizingStringManager::SetFont(Text* text) const {
    if (text) text->font = GetFont();
}

void LocalizingStringManager::SetLangValue(Text* text, const std::string& key) const {
    SetTextString(text, GetLangValue(key));
}

void LocalizingStringManager::SetLangValueParam(Text* text, const std::string& key,
                                                const std::string& param) const {
    SetTextString(text, GetLangValueParam(key, param));
}

void LocalizingStringManager::SetLangValueParam(Text* text, const std::string& key, long long param) const {
    SetTextString(text, GetLangValueParam(key, param));
}

// A null target is ignored, so callers need not check for one. The font is set with each text,
// which lets an object follow the language the next time it is written.
void LocalizingStringManager::SetTextString(Text* text, const std::string& textString) const {
    if (!text) return;
    SetFont(text);
    text->text = textString;
}

void LocalizingStringManager::SetTextString(InputField* input, const std::string& textString) const {
    if (!input) return;
    // SetFont accepts null, so a field without a text component still takes its text below.
    SetFont(input->textComponent.get());
    input->SetText(textString);
}
