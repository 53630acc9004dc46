#pragma once

struct GameOption {
    // Jewels for one more custom tile slot.
    static constexpr int tileSlotPrice = 200;
    // Jewels for each advert still owed on a song or skin that only adverts open, while no advert
    // network can show them.
    static constexpr int adUnlockJewelPrice = 50;
};
