/*
 * Flattens a run's outcome into one line of key=value pairs, leaving out the song clear and revive
 * counts.
 */
#include "gameplay/GameRunResult.h"

std::string GameRunResult::ToString() const {
    return "result: song=" + std::to_string(songId) + " mode=" + ModeTypeName(mode) +
           " score=" + std::to_string(score) + " perfect=" + std::to_string(perfect) +
           " great=" + std::to_string(great) + " cool=" + std::to_string(cool) +
           " speedups=" + std::to_string(speedUps) + " cleared=" + (cleared ? "yes" : "no");
}
