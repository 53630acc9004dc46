#pragma once
#include <string>

#include "gameplay/GameMode.h"

// The outcome of one run, from the start tile to its end.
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
    // True when the run ended with the song played through, false when a miss or wrong press ended it.
    bool cleared = false;

    // "result: song=N mode=Slow score=S perfect=P great=G cool=C speedups=U cleared=yes"
    std::string ToString() const;
};
