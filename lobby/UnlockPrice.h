#pragma once
#include "data/GameDataTypes.h"

// How a locked song or skin is paid for now, by the one rule of this game: jewels are spent on the tap
// that buys, and a tap with too few jewels says so. What only adverts open is bought with jewels
// instead while no advert network can show them (GameOption::adUnlockJewelPrice per advert still owed).
struct UnlockPrice {
    // Jewel (amount = jewels to pay now), AD (amount = adverts in all) or the item's own kind.
    UnlockType payWith = UnlockType::Free;
    int amount = 0;
    // Points collected so far (adverts watched, pieces found).
    int collected = 0;
    // Points the payment adds: the whole price for jewels, what is still owed when jewels stand in for
    // adverts.
    int points = 0;

    static UnlockPrice For(UnlockType unlock, int price, int collected);

    // Spends `jewels` and answers true; with too few, opens the "Not enough jewels" notice and answers
    // false.
    static bool PayJewels(int jewels, ConsumedBy consumedBy);
};
