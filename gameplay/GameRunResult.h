#pragma once
#include <string>

#include "data/chart/GameMode.h"

// The outcome of one run, from the start tile to its end: the figures the result screen shows and the
// rewards it credits.
struct GameRunResult {
    int songId = 0;
    ModeType mode = ModeType::Slow;
    int score = 0;
    int perfect = 0;
    int great = 0;
    int cool = 0;
    int speedUps = 0;
    int songClearCount = 0;
    int reviveCount = 0;
    int tier = 0;
    int jewels = 0;
    int exp = 0;
    // The score became the song's best for the mode (known once the result is settled).
    bool best = false;
    // True when the run ended with the song played through, false when a miss or wrong press ended it.
    bool cleared = false;

    // "result: song=N mode=Slow score=S perfect=P great=G cool=C speedups=U tier=T jewels=J exp=E
    // best=yes|no cleared=yes|no"
    std::string ToString() const;
};
