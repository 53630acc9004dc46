/*
 * Turns JSON tables into typed rows, forgiving about ordinary cells but strict about the columns
 * that identify a row. Load fetches the text and hands it to Parse, which walks "dataArray" and
 * asks the row type's MissingKey before calling its FromJson. FromJson fills a fresh row through
 * the Read helpers, which leave a field at its default when the cell is absent or unusable. A new
 * row type therefore needs both functions and an instantiation at the end.
 */
#include "data/SheetData.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/TextTrim.h"
#include "platform/storage/JsonDepth.h"
#include "platform/storage/Resources.h"

namespace {
// Accepts a JSON number or a string holding nothing but one: " 12.5 " gives 12.5, while "12px", ""
// and true give none. from_chars ignores the locale, so the decimal point is always '.'. It also
// reads "inf" and "nan", which is why callers test isfinite.
std::optional<double> Number(const nlohmann::json& cell) {
    if (cell.is_number()) return cell.get<double>();
    if (!cell.is_string()) return std::nullopt;
    const std::string& text = cell.get_ref<const std::string&>();
    const std::string_view s = Trim(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end test rejects text left over after the number, such as the "px" of "12px".
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// The pointer leads into `row`, so it is good only while the row lives unchanged. A cell holding
// JSON null is still found; null comes back only for an absent column.
const nlohmann::json* Cell(const nlohmann::json& row, const char* column) {
    const auto it = row.find(column);
    return it == row.end() ? nullptr : &*it;
}

// Whether the cell held a number in range (and so was read).
bool ReadInt(const nlohmann::json& row, const char* column, int32_t& into) {
    const auto* cell = Cell(row, column);
    if (!cell) return false;
    const auto v = Number(*cell);
    // The range is checked before the cast, because converting a double that does not fit an
    // int32_t is undefined. 2147483647 passes and 2147483648 does not.
    if (!v || !std::isfinite(*v) || *v < std::numeric_limits<int32_t>::min() ||
        *v > std::numeric_limits<int32_t>::max())
        return false;
    // Fractions are cut toward zero: 3.9 is read as 3 and -3.9 as -3.
    into = static_cast<int32_t>(*v);
    return true;
}

void ReadFloat(const nlohmann::json& row, const char* column, float& into) {
    const auto* cell = Cell(row, column);
    if (!cell) return;
    if (const auto v = Number(*cell); v && std::isfinite(*v)) into = static_cast<float>(*v);
}

// Strings are taken as they are, spaces included. A number typed into a text column becomes its
// text, so 12 gives "12" and true gives "true"; null, arrays and objects leave `into` alone.
void ReadText(const nlohmann::json& row, const char* column, std::string& into) {
    const auto* cell = Cell(row, column);
    if (!cell || cell->is_null()) return;
    if (cell->is_string()) {
        into = cell->get<std::string>();
    } else if (cell->is_number_integer()) {
        into = std::to_string(cell->get<int64_t>());
    } else if (cell->is_primitive()) {
        into = cell->dump();
    }
}

// Goes through ReadInt so that a key passes this test exactly when FromJson can read it.
bool HasInt(const nlohmann::json& row, const char* column) {
    int32_t value = 0;
    return ReadInt(row, column, value);
}

// Tries the cell as a name first, then as a number, so both "Hot" and the enumerator's numeric
// value work. The array is taken by reference so that its length N is deduced.
template <class E, size_t N>
void ReadEnum(const nlohmann::json& row, const char* column, E& into,
              const std::pair<const char*, E> (&names)[N]) {
    const auto* cell = Cell(row, column);
    if (!cell) return;
    if (cell->is_string()) {
        const std::string_view text = Trim(cell->get_ref<const std::string&>());
        for (const auto& [name, value] : names) {
            if (text == name) {
                into = value;
                return;
            }
        }
    }
    // Starting from the current value means that a failed ReadInt, as for an unknown name, casts
    // the same value back and changes nothing.
    int32_t raw = static_cast<int32_t>(into);
    ReadInt(row, column, raw);
    into = static_cast<E>(raw);
}

// These names must match the table cells letter for letter, apart from surrounding spaces: "AD" is
// found, but "Ad" is not and leaves the field at its default.
constexpr std::pair<const char*, UnlockType> UnlockNames[] = {{"Free", UnlockType::Free},
                                                              {"Jewel", UnlockType::Jewel},
                                                              {"AD", UnlockType::AD},
                                                              {"Puzzle", UnlockType::Puzzle}};
constexpr std::pair<const char*, TagType> TagNames[] = {
    {"None", TagType::None}, {"Hot", TagType::Hot}, {"New", TagType::New}};
constexpr std::pair<const char*, Difficulty> DifficultyNames[] = {
    {"Easy", Difficulty::Easy}, {"Normal", Difficulty::Normal}, {"Hard", Difficulty::Hard}};
constexpr std::pair<const char*, RewardType> RewardNames[] = {{"None", RewardType::None},
                                                              {"Jewel", RewardType::Jewel},
                                                              {"Exp", RewardType::Exp},
                                                              {"Puzzle", RewardType::Puzzle}};
}  // namespace

// The column names are looked up exactly as spelled here, capitals included; a misspelled one
// raises no error and the field just keeps its default.
SongSheetData SongSheetData::FromJson(const nlohmann::json& row) {
    SongSheetData d;
    ReadInt(row, "ID", d.ID);
    ReadText(row, "Songjsonname", d.Songjsonname);
    ReadEnum(row, "DIFFICULTY", d.DIFFICULTY, DifficultyNames);
    ReadEnum(row, "TAGTYPE", d.TAGTYPE, TagNames);
    ReadEnum(row, "UNLOCKTYPE", d.UNLOCKTYPE, UnlockNames);
    ReadInt(row, "Price", d.Price);
    ReadText(row, "Updateversion", d.Updateversion);
    ReadInt(row, "Level", d.Level);
    return d;
}

LevelSheetData LevelSheetData::FromJson(const nlohmann::json& row) {
    LevelSheetData d;
    ReadInt(row, "Level", d.Level);
    ReadInt(row, "Nextexp", d.Nextexp);
    ReadEnum(row, "REWARDTYPE1", d.REWARDTYPE1, RewardNames);
    ReadInt(row, "Rewardamount1", d.Rewardamount1);
    ReadEnum(row, "REWARDTYPE2", d.REWARDTYPE2, RewardNames);
    ReadInt(row, "Rewardamount2", d.Rewardamount2);
    return d;
}

LobbySpinSheetData LobbySpinSheetData::FromJson(const nlohmann::json& row) {
    LobbySpinSheetData d;
    ReadInt(row, "Spintype", d.Spintype);
    ReadInt(row, "Spinno", d.Spinno);
    ReadEnum(row, "REWARDTYPE", d.REWARDTYPE, RewardNames);
    ReadInt(row, "Rewardamount", d.Rewardamount);
    ReadFloat(row, "Prob", d.Prob);
    return d;
}

TileSheetData TileSheetData::FromJson(const nlohmann::json& row) {
    TileSheetData d;
    ReadInt(row, "ID", d.ID);
    ReadText(row, "Tilename", d.Tilename);
    ReadEnum(row, "TAGTYPE", d.TAGTYPE, TagNames);
    ReadEnum(row, "UNLOCKTYPE", d.UNLOCKTYPE, UnlockNames);
    ReadInt(row, "Price", d.Price);
    ReadText(row, "Shadowcolor", d.Shadowcolor);
    ReadText(row, "Longtilecolor", d.Longtilecolor);
    return d;
}

LocalizingSheetData LocalizingSheetData::FromJson(const nlohmann::json& row) {
    LocalizingSheetData d;
    ReadText(row, "Key", d.Key);
    ReadText(row, "En", d.En);
    ReadText(row, "Ko", d.Ko);
    ReadText(row, "Jp", d.Jp);
    return d;
}

// Returns the name of the first key column that cannot be read, or null when the row can be used.
// The names are literals, so the pointer stays valid for the message.
const char* SongSheetData::MissingKey(const nlohmann::json& row) {
    return HasInt(row, "ID") ? nullptr : "ID";
}
const char* LevelSheetData::MissingKey(const nlohmann::json& row) {
    return HasInt(row, "Level") ? nullptr : "Level";
}
// A slot is identified by two columns together, so both must be readable.
const char* LobbySpinSheetData::MissingKey(const nlohmann::json& row) {
    if (!HasInt(row, "Spintype")) return "Spintype";
    return HasInt(row, "Spinno") ? nullptr : "Spinno";
}
const char* TileSheetData::MissingKey(const nlohmann::json& row) {
    return HasInt(row, "ID") ? nullptr : "ID";
}
// Stricter than ReadText: a numeric Key is refused here although ReadText could turn it into text.
// An empty string passes.
const char* LocalizingSheetData::MissingKey(const nlohmann::json& row) {
    const auto* cell = Cell(row, "Key");
    return cell && cell->is_string() ? nullptr : "Key";
}

template <class Row>
std::optional<SheetAsset<Row>> SheetAsset<Row>::Parse(const std::string& text, const std::string& assetName) {
    const auto json = JsonDepth::Parse<nlohmann::json>(text);
    // Only text that is not a JSON object counts as a failure. An object without a "dataArray"
    // list gives an asset with no rows.
    if (!json || !json->is_object()) return std::nullopt;
    SheetAsset asset;
    const auto rows = json->find("dataArray");
    if (rows == json->end() || !rows->is_array()) return asset;
    asset.dataArray.reserve(rows->size());
    // `i` counts from 0 and includes skipped rows, so the number in the message is the row's place
    // in the file's array.
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        // Entries that are not objects, such as null, are dropped without a message.
        if (!row.is_object()) continue;
        // A row read as id 0 would take the place of the real first row.
        if (const char* missing = Row::MissingKey(row)) {
            std::fprintf(stderr, "keyfall: %s: row %zu has no readable %s; skipped\n", assetName.c_str(), i,
                         missing);
            continue;
        }
        asset.dataArray.push_back(Row::FromJson(row));
    }
    return asset;
}

// Each kind of failure prints its own line, so the log tells an absent table from an unreadable
// one; the caller gets none for both.
template <class Row>
std::optional<SheetAsset<Row>> SheetAsset<Row>::Load(const std::string& assetName) {
    const auto text = Resources::LoadText(assetName);
    if (!text) {
        std::fprintf(stderr, "keyfall: table %s is missing from %s\n", assetName.c_str(),
                     Resources::ContentRoot().c_str());
        return std::nullopt;
    }
    auto sheet = Parse(*text, assetName);
    if (!sheet) std::fprintf(stderr, "keyfall: table %s is not a readable JSON object\n", assetName.c_str());
    return sheet;
}

// The template bodies live in this source file, so other sources can link only to the row types
// instantiated here.
template struct SheetAsset<SongSheetData>;
template struct SheetAsset<LevelSheetData>;
template struct SheetAsset<LobbySpinSheetData>;
template struct SheetAsset<TileSheetData>;
template struct SheetAsset<LocalizingSheetData>;
