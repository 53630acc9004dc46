/*
 * Turns a run's record into one line of key=value pairs, with the mode spelled out by ModeTypeName
 * and the two flags as yes or no; songClearCount and reviveCount are not printed.
 */
#include "gameplay/GameRunResult.h"

namespace {
const char* YesNo(bool value) {
    return value ? "yes" : "no";
}
}  // namespace

std::string GameRunResult::ToString() const {
    return "result: song=" + std::to_string(songId) + " mode=" + ModeTypeName(mode) +
           " score=" + std::to_string(score) + " perfect=" + std::to_string(perfect) +
           " great=" + std::to_string(great) + " cool=" + std::to_string(cool) +
           " speedups=" + std::to_string(speedUps) + " tier=" + std::to_string(tier) +
           " jewels=" + std::to_string(jewels) + " exp=" + std::to_string(exp) + " best=" + YesNo(best) +
           " cleared=" + YesNo(cleared);
}
