// Songs, ready-made skins, the tile selection and the custom tile slots.
#include <algorithm>
#include <limits>

#include "data/GameDataManager.h"
#include "data/GameOption.h"
#include "platform/core/Random.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture2D.h"
#include "progression/PlayerDataManager.h"

namespace {
// Adds in 64 bits and clamps to the int32 range, because signed overflow is undefined: 2147483647
// plus 1 stays 2147483647. A negative b lowers the count.
int32_t AddPoints(int32_t a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Slow is entry 0 and Fast entry 1; any other mode has no best score.
int ModeIndex(ModeType modeType) {
    // Callers test for -1 before they use the result as an index into bestScore.
    const int index = static_cast<int>(modeType);
    return index == 0 || index == 1 ? index : -1;
}
}  // namespace

// A song's id is its position in the record's list. The pointer leads into that vector, so it must
// not be kept across anything that resizes the list. Null for a negative id or one past the end,
// and the song methods below turn that into false, 0 or no action.
ContentUserData_Song* PlayerDataManager::SongEntry(int id) {
    if (id < 0) return nullptr;
    auto& list = userData.contentData.SongData();
    return static_cast<size_t>(id) < list.size() ? &list[static_cast<size_t>(id)] : nullptr;
}

// The entry is reset in place, not erased: erasing it would move every later song's progress down
// to the wrong id.
void PlayerDataManager::ForgetSong(int songId) {
    if (ContentUserData_Song* entry = SongEntry(songId)) *entry = ContentUserData_Song{};
}

// The same lookup as SongEntry, for skins: the id is the position in the list and null means no
// entry.
ContentUserData_CompleteTile* PlayerDataManager::TileEntry(int id) {
    if (id < 0) return nullptr;
    auto& list = userData.contentData.CompleteTileData();
    return static_cast<size_t>(id) < list.size() ? &list[static_cast<size_t>(id)] : nullptr;
}

bool PlayerDataManager::IsSongLevelUnlocked(int id) const {
    const SongData* song = GameDataManager::Instance()->GetSong(id);
    return song && GetLevel() >= song->unlockLevel;
}

// A query that also writes: once the level is reached and the points cover the price, or the song
// is Free, the flag is set in the record. From then on it stays true here, even if the price or
// the level in the table rises later.
bool PlayerDataManager::IsSongUnlock(int id) {
    ContentUserData_Song* entry = SongEntry(id);
    if (!entry) return false;
    const SongData* song = GameDataManager::Instance()->GetSong(id);
    // Below the level the points do not count yet, but a song unlocked earlier keeps its stored
    // answer. With price 3 and 3 points the song stays locked until its level is reached.
    if (!song || GetLevel() < song->unlockLevel) return entry->isUnlock;
    if (entry->collectedPoint >= song->price || song->unlock == UnlockType::Free) entry->isUnlock = true;
    return entry->isUnlock;
}

// The first check drops points for a song that is already unlocked; the second, after the
// addition, finds the moment of unlocking, so the hook runs for the gain that reached the price.
// With price 3 and 2 points, a gain of 1 fires it. Below the song's level the points are still
// collected but the hook stays silent.
void PlayerDataManager::GainSongUnlockPoint(int id, int amount, LobbySonButtonPlacement placement) {
    ContentUserData_Song* entry = SongEntry(id);
    if (!entry || IsSongUnlock(id)) return;
    entry->collectedPoint = AddPoints(entry->collectedPoint, amount);
    SaveSoon();
    // The row exists here: the flag was false a moment ago, and IsSongUnlock sets it only after
    // finding the song in the table.
    if (IsSongUnlock(id)) hooks.songUnlocked.Invoke(*GameDataManager::Instance()->GetSong(id), placement);
}

int PlayerDataManager::GetSongUnlockPoint(int id) {
    const ContentUserData_Song* entry = SongEntry(id);
    return entry ? entry->collectedPoint : 0;
}

void PlayerDataManager::AddPlayCount(int songID) {
    ContentUserData_Song* entry = SongEntry(songID);
    if (!entry) return;
    entry->playCount = AddPoints(entry->playCount, 1);
    SaveSoon();
}

int PlayerDataManager::GetSongPlayCount(int songID) {
    const ContentUserData_Song* entry = SongEntry(songID);
    return entry ? entry->playCount : 0;
}

// Summed in 64 bits so that many large counts cannot overflow, then capped at the largest int.
int PlayerDataManager::GetTotalPlayCount() {
    int64_t total = 0;
    for (const auto& entry : userData.contentData.SongData()) total += entry.playCount;
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

// A score equal to the stored one is no new best: with 500 stored, 500 gives false and 501 gives
// true. Ask before ChangeBestScore, since afterwards the stored score is the new one and the
// answer is false.
bool PlayerDataManager::IsBestScore(ModeType modeType, int songID, int score) {
    const int mode = ModeIndex(modeType);
    const ContentUserData_Song* entry = SongEntry(songID);
    return mode >= 0 && entry && entry->bestScore[static_cast<size_t>(mode)] < score;
}

// Uses the same strict comparison as IsBestScore, so the stored score only rises here, and a save
// is asked for only when it did.
bool PlayerDataManager::ChangeBestScore(ModeType modeType, int songID, int score) {
    const int mode = ModeIndex(modeType);
    ContentUserData_Song* entry = SongEntry(songID);
    if (mode < 0 || !entry || entry->bestScore[static_cast<size_t>(mode)] >= score) return false;
    entry->bestScore[static_cast<size_t>(mode)] = score;
    SaveSoon();
    return true;
}

int PlayerDataManager::GetBestScore(ModeType modeType, int songId) {
    const int mode = ModeIndex(modeType);
    const ContentUserData_Song* entry = SongEntry(songId);
    return mode >= 0 && entry ? entry->bestScore[static_cast<size_t>(mode)] : 0;
}

// A higher number is the better tier; an equal or lower one changes nothing and returns false.
bool PlayerDataManager::ChangeBestTier(int songId, int tier) {
    ContentUserData_Song* entry = SongEntry(songId);
    if (!entry || entry->bestTier >= tier) return false;
    entry->bestTier = tier;
    SaveSoon();
    return true;
}

int PlayerDataManager::GetBestTier(int songId) {
    const ContentUserData_Song* entry = SongEntry(songId);
    return entry ? entry->bestTier : 0;
}

void PlayerDataManager::SetFavorite(int songId, bool isFavorite) {
    ContentUserData_Song* entry = SongEntry(songId);
    if (!entry) return;
    entry->isFavorite = isFavorite;
    SaveSoon();
}

bool PlayerDataManager::IsFavoriteSong(int songId) {
    const ContentUserData_Song* entry = SongEntry(songId);
    return entry && entry->isFavorite;
}

// In id order. A favourite whose id has no row in the song table is left out, though its flag
// stays in the record.
std::vector<SongData*> PlayerDataManager::GetFavoriteSongList() {
    std::vector<SongData*> list;
    const GameDataManager* data = GameDataManager::Instance();
    const auto& entries = userData.contentData.SongData();
    for (size_t id = 0; id < entries.size(); ++id) {
        if (!entries[id].isFavorite) continue;
        if (SongData* song = data->GetSong(static_cast<int>(id))) list.push_back(song);
    }
    return list;
}

// Goes by play count, not by the isFavorite flag. The count starts at the lowest int so that a
// song with 0 plays can still be chosen, and the strict comparison keeps the first of equals:
// counts 0, 4, 4 give id 1.
SongData* PlayerDataManager::GetFavoriteSongData() {
    const GameDataManager* data = GameDataManager::Instance();
    const auto& entries = userData.contentData.SongData();
    SongData* best = nullptr;
    int bestCount = std::numeric_limits<int>::min();
    for (size_t id = 0; id < entries.size(); ++id) {
        SongData* song = data->GetSong(static_cast<int>(id));
        if (song && entries[id].playCount > bestCount) {
            best = song;
            bestCount = entries[id].playCount;
        }
    }
    return best;
}

// Every locked song is also in candidates, so candidates is used only when nothing is locked. With
// candidates 0, 2, 5 and only 5 locked, the answer is 5. A null currentSong excludes nothing.
SongData* PlayerDataManager::GetRecommendSong(const SongData* currentSong) {
    const GameDataManager* data = GameDataManager::Instance();
    std::vector<int> candidates;
    std::vector<int> locked;
    const int count = static_cast<int>(data->songs.Count());
    for (int id = 0; id < count; ++id) {
        if (currentSong && currentSong->id == id) continue;
        if (!IsSongLevelUnlocked(id)) continue;
        candidates.push_back(id);
        if (!IsSongUnlock(id)) locked.push_back(id);
    }
    const std::vector<int>& pool = locked.empty() ? candidates : locked;
    if (pool.empty()) return nullptr;
    // The draw relies on Range leaving out its upper bound; the empty pool has already returned
    // above.
    return data->GetSong(pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))]);
}

// Counts the stored flags without checking prices, so a song that has met its terms is counted
// once IsSongUnlock has run for it.
int PlayerDataManager::GetUnlockSongCount() {
    const auto& entries = userData.contentData.SongData();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.isUnlock; }));
}

// Works like IsSongUnlock but without a level condition. A skin with no table row answers with its
// stored flag.
bool PlayerDataManager::IsCompleteTileUnlock(int id) {
    ContentUserData_CompleteTile* entry = TileEntry(id);
    if (!entry) return false;
    const TileData* tile = GameDataManager::Instance()->GetTile(id);
    if (tile && (entry->collectedPoint >= tile->price || tile->unlockType == UnlockType::Free))
        entry->isUnlock = true;
    return entry->isUnlock;
}

// As with songs, the check before and after the addition limits the hook to the gain that unlocks
// the skin. Tile_Collect follows every accepted gain, unlocking or not, and comes after the hook,
// so its listeners see the final points and flag.
void PlayerDataManager::GainCompleteTileUnlockPoint(int id, int amount, EarnedBy earnedBy) {
    ContentUserData_CompleteTile* entry = TileEntry(id);
    if (!entry || IsCompleteTileUnlock(id)) return;
    entry->collectedPoint = AddPoints(entry->collectedPoint, amount);
    SaveSoon();
    if (IsCompleteTileUnlock(id))
        hooks.tileUnlocked.Invoke(*GameDataManager::Instance()->GetTile(id), earnedBy);
    PlayEvent(EventType::Tile_Collect);
}

int PlayerDataManager::GetCompleteTileUnlockPoint(int id) {
    const ContentUserData_CompleteTile* entry = TileEntry(id);
    return entry ? entry->collectedPoint : 0;
}

// Looks at the stored flag and does not update it. A skin that has a table row but no entry in the
// record does not count as remaining.
bool PlayerDataManager::IsRemainLockedAdTile() {
    for (const auto& [id, tile] : GameDataManager::Instance()->tileDataList) {
        const ContentUserData_CompleteTile* entry = TileEntry(id);
        if (tile.unlockType == UnlockType::AD && entry && !entry->isUnlock) return true;
    }
    return false;
}

int PlayerDataManager::GetUnlockTileCount() {
    const auto& entries = userData.contentData.CompleteTileData();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.isUnlock; }));
}

void PlayerDataManager::SetSelectedTileIndex(SelectTileType tileType, int id) {
    UserTileSelectData& selection = userData.tileSelectData;
    // Must run before the assignments, because it is given the old selection along with the new
    // one. The event below comes after them, so listeners that read the selection get the new one.
    hooks.tileChanged.Invoke(selection.selectTileType, selection.selectedTileIndex, tileType, id);
    selection.selectTileType = tileType;
    selection.selectedTileIndex = id;
    SaveSoon();
    PlayEvent(EventType::Tile_Select_Change);
}

int PlayerDataManager::GetSelectedTileIndex() const {
    return userData.tileSelectData.selectedTileIndex;
}

// Both parts must match, since a custom slot and a ready-made skin can carry the same number.
bool PlayerDataManager::IsSelectedTile(SelectTileType tileType, int id) const {
    return userData.tileSelectData.selectTileType == tileType &&
           userData.tileSelectData.selectedTileIndex == id;
}

bool PlayerDataManager::IsSelectCustomizeTile() const {
    return userData.tileSelectData.selectTileType == SelectTileType::Custom;
}

std::shared_ptr<Sprite> PlayerDataManager::GetTileSprite(SelectTileType tileType, int id) {
    if (tileType == SelectTileType::Custom) return GetCustomTileSprite(id);
    if (tileType == SelectTileType::Completed) {
        const TileData* tile = GameDataManager::Instance()->GetTile(id);
        return tile ? tile->GetSprite() : nullptr;
    }
    return nullptr;
}

std::shared_ptr<Sprite> PlayerDataManager::GetSelectedTileSprite() {
    return GetTileSprite(userData.tileSelectData.selectTileType, userData.tileSelectData.selectedTileIndex);
}

// White stands in when the index names no slot or skin, or the selection is of another type.
Color PlayerDataManager::GetSelectedLongTileColor() const {
    const UserTileSelectData& selection = userData.tileSelectData;
    const auto& slots = userData.customTileData.customTileList;
    const int index = selection.selectedTileIndex;
    if (selection.selectTileType == SelectTileType::Custom) {
        if (index >= 0 && static_cast<size_t>(index) < slots.size())
            return slots[static_cast<size_t>(index)].longTileColor;
    } else if (selection.selectTileType == SelectTileType::Completed) {
        if (const TileData* tile = GameDataManager::Instance()->GetTile(index)) return tile->longTileColor;
    }
    return Color::white();
}

std::string PlayerDataManager::GetSelectedTileName() {
    const UserTileSelectData& selection = userData.tileSelectData;
    if (selection.selectTileType == SelectTileType::Custom) {
        CustomTileCustomizeData* slot = GetCustomTileData(selection.selectedTileIndex);
        return slot ? slot->GetTileName() : std::string();
    }
    if (selection.selectTileType == SelectTileType::Completed) {
        const TileData* tile = GameDataManager::Instance()->GetTile(selection.selectedTileIndex);
        return tile ? tile->GetLocalizedName() : std::string();
    }
    return {};
}

int PlayerDataManager::GetCustomizeTileSlotCount() const {
    return static_cast<int>(userData.customTileData.customTileList.size());
}

// The live list, not a copy. Changes made through it ask for no save and send no event.
std::vector<CustomTileCustomizeData>& PlayerDataManager::GetCustomTileList() {
    return userData.customTileData.customTileList;
}

// The pointer leads into the slot vector, and AddCustomTile can move the slots when it grows, so
// fetch it again after a purchase.
CustomTileCustomizeData* PlayerDataManager::GetCustomTileData(int index) {
    auto& slots = userData.customTileData.customTileList;
    return index >= 0 && static_cast<size_t>(index) < slots.size() ? &slots[static_cast<size_t>(index)]
                                                                   : nullptr;
}

std::shared_ptr<Texture2D> PlayerDataManager::GetCustomTileTexture(int index) {
    CustomTileCustomizeData* slot = GetCustomTileData(index);
    return slot ? slot->GetTexture() : nullptr;
}

std::shared_ptr<Sprite> PlayerDataManager::GetCustomTileSprite(int index) {
    CustomTileCustomizeData* slot = GetCustomTileData(index);
    return slot ? slot->GetSprite() : nullptr;
}

void PlayerDataManager::AddCustomTile() {
    if (GetJewelCount() < GameOption::tileSlotPrice) return;
    UseJewel(GameOption::tileSlotPrice, ConsumedBy::Add_Tile_Slot);
    auto& slots = userData.customTileData.customTileList;
    // The new slot's number is the size before it is added, so it equals its index: with 3 slots
    // the new one is 3. It starts with no picture bytes.
    slots.emplace_back(static_cast<int32_t>(slots.size()), std::vector<uint8_t>{});
    SaveSoon();
    PlayEvent(EventType::Custom_Tile_Add);
}

void PlayerDataManager::SaveCustomTileData(int index, const Texture2D& texture, const std::string& name) {
    // Checked before encoding so that a bad index does not cost a PNG encode.
    if (!GetCustomTileData(index)) return;
    SaveCustomTileData(index, texture.EncodeToPNG(), name);
}

void PlayerDataManager::SaveCustomTileData(int index, std::vector<uint8_t> pngData, const std::string& name) {
    CustomTileCustomizeData* slot = GetCustomTileData(index);
    if (!slot) return;
    slot->SetTileName(name);
    slot->SetTextureBytes(std::move(pngData));
    // Strokes come one after another; the record is written once the painting rests.
    SaveWhenRested();
    // Repainting the selected slot changes what the selection looks like though its index stays
    // the same, so its listeners are told. Other slots change without an event.
    if (IsSelectedTile(SelectTileType::Custom, index)) PlayEvent(EventType::Tile_Select_Change);
}
