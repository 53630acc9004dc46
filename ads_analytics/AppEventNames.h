#pragma once
#include <string>

#include "data/GameDataTypes.h"
#include "data/chart/ContinueCostType.h"

// The enumerator names that events report (as written in code, before underscores become spaces).
std::string EarnedByName(EarnedBy value);
std::string ConsumedByName(ConsumedBy value);
std::string UnlockTypeName(UnlockType value);
std::string ContinueCostTypeName(ContinueCostType value);
std::string LobbySonButtonPlacementName(LobbySonButtonPlacement value);
