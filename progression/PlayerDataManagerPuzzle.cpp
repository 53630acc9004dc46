/*
 * Picks a skin for a puzzle piece by listing the locked Puzzle skins that still lack pieces,
 * counting both collected and promised ones, and drawing one of them at random.
 */
#include <vector>

#include "data/GameDataManager.h"
#include "data/TileData.h"
#include "platform/core/Random.h"
#include "progression/PlayerDataManager.h"

int PlayerDataManager::GetRandomPuzzleIndex(const std::map<int, int>& excludePuzzleList) {
    const auto& entries = userData.contentData.CompleteTileData();
    std::vector<int> candidates;
    for (int id = 0; id < static_cast<int>(entries.size()); ++id) {
        const TileData* tile = GameDataManager::Instance()->GetTile(id);
        const ContentUserData_CompleteTile& entry = entries[static_cast<size_t>(id)];
        if (!tile || entry.isUnlock || tile->unlockType != UnlockType::Puzzle) continue;
        const auto promised = excludePuzzleList.find(id);
        // 64-bit so a corrupt point count near the integer limit cannot wrap into a fake need.
        const int64_t remaining = int64_t{tile->price} - entry.collectedPoint -
                                  (promised == excludePuzzleList.end() ? 0 : promised->second);
        if (remaining > 0) candidates.push_back(id);
    }
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}
