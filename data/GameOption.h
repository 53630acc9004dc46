#pragma once

struct GameOption {
    // Jewels for one more custom tile slot.
    static constexpr int tileSlotPrice = 200;
};
