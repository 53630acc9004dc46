/*
 * Checks the player's jewels, experience and levels, and the events that report changes to them.
 * There are two ways out: events, which carry no data and are logged as text in g_calls, and
 * hooks, which hand over the details and are collected by each test. The fixture starts a player
 * at level 1 with no experience and 80 jewels, and the expected figures build on that. The order
 * of the log is part of what is tested.
 */
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "progression/PlayerDataManager.h"
#include "tests/progression/ProgressionFixture.h"

using EventType = PlayerDataManager::EventType;

namespace {
// Shared by the listeners and the fixture's own subscriptions, so one list shows the order across
// all of them. SetUp clears it, or calls from one test would show up in the next.
std::vector<std::string> g_calls;

// Two methods, so that subscriptions can differ in the object, in the method or in both.
struct Listener {
    std::string name;
    void OnChange() { g_calls.push_back(name); }
    void OnOther() { g_calls.push_back(name + ":other"); }
};

class ProgressionCurrency : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        g_calls.clear();
        p = PlayerDataManager::Instance();
        for (EventType t : {EventType::Level_Up, EventType::Exp_Change, EventType::Jewel_Change}) {
            // A lambda cannot be compared, so the object and a number stand for it; using the
            // event's own value gives each subscription a different one. In the log, "event 0" is
            // a level-up, "event 1" experience and "event 2" jewels.
            p->AddEvent(t, DataChangeEvent(this, static_cast<uintptr_t>(t), [t] {
                            g_calls.push_back("event " + std::to_string(static_cast<int>(t)));
                        }));
        }
        p->hooks.levelGained.AddListener([this](const LevelData& level) { levelPopups.push_back(level); });
    }

    PlayerDataManager* p = nullptr;
    std::vector<LevelData> levelPopups;
};
}  // namespace

TEST_F(ProgressionCurrency, EventsCallEachSubscriptionInOrderAndRemoveTheLastEqualOne) {
    Listener a{"a"}, b{"b"};
    PlayerDataManager::EventType t = EventType::Tile_Collect;
    p->RemoveEvent(t, DataChangeEvent(&a, &Listener::OnChange));  // no entry yet: nothing happens
    p->PlayEvent(t);
    EXPECT_TRUE(g_calls.empty());

    p->AddEvent(t, DataChangeEvent(&a, &Listener::OnChange));
    p->AddEvent(t, DataChangeEvent(&b, &Listener::OnChange));
    // The same subscription a second time is kept, not merged, so it is called twice.
    p->AddEvent(t, DataChangeEvent(&a, &Listener::OnChange));
    p->AddEvent(t, DataChangeEvent(&a, &Listener::OnOther));
    p->PlayEvent(t);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a", "a:other"}));

    g_calls.clear();
    // Takes away one entry, the last equal one. Removing the first instead would leave "b", "a",
    // "a:other".
    p->RemoveEvent(t, DataChangeEvent(&a, &Listener::OnChange));
    // The object matches an entry but the method does not, and both must match for a removal.
    p->RemoveEvent(t, DataChangeEvent(&b, &Listener::OnOther));  // never added: nothing happens
    p->PlayEvent(t);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a:other"}));

    g_calls.clear();
    p->RemoveEvent(t, DataChangeEvent(&a, &Listener::OnChange));
    p->RemoveEvent(t, DataChangeEvent(&b, &Listener::OnChange));
    p->RemoveEvent(t, DataChangeEvent(&a, &Listener::OnOther));
    p->PlayEvent(t);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ProgressionCurrency, ListenerRemovedByAnEarlierListenerIsNotCalled) {
    Listener a{"a"};
    // On the heap, so that it can really be destroyed while the event is being played.
    auto* b = new Listener{"b"};
    const EventType t = EventType::Custom_Tile_Add;
    p->AddEvent(t, DataChangeEvent(&a, 1, [&] {
                    g_calls.push_back("remover");
                    // Removed before it is deleted. PlayEvent is already under way and must notice
                    // this; going through a list copied beforehand would call a method on a
                    // deleted object.
                    p->RemoveEvent(t, DataChangeEvent(b, &Listener::OnChange));
                    delete b;
                    b = nullptr;
                }));
    p->AddEvent(t, DataChangeEvent(b, &Listener::OnChange));
    p->PlayEvent(t);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remover"}));
}

TEST_F(ProgressionCurrency, JewelsGoUpAndDownAndRaiseTheirEvent) {
    std::vector<std::string> shown;
    p->hooks.jewelGained.AddListener([&](int n, EarnedBy by, float x, float y, float d) {
        shown.push_back("fly " + std::to_string(n) + " by " + std::to_string(static_cast<int>(by)) + " at " +
                        std::to_string(x) + "," + std::to_string(y) + " after " + std::to_string(d));
    });
    p->hooks.jewelUsed.AddListener([&](int n, ConsumedBy by, int balance) {
        shown.push_back("use " + std::to_string(n) + " by " + std::to_string(static_cast<int>(by)) +
                        " shows " + std::to_string(balance));
    });
    // The player starts with 80, so this makes 180.
    p->GainJewel(100, EarnedBy::Game_Reward, 0.25f, 0.5f, 1.0f);
    EXPECT_EQ(p->GetJewelCount(), 180);
    p->UseJewel(50, ConsumedBy::TileGotcha);
    EXPECT_EQ(p->GetJewelCount(), 130);
    // Spending is not stopped at zero: 130 - 200 = -70.
    p->UseJewel(200, ConsumedBy::ETC);
    EXPECT_EQ(p->GetJewelCount(), -70) << "the caller checks the balance";
    // The fractions are exact in binary, so the six decimals printed are stable. The balance given
    // to the hook is the one after spending.
    EXPECT_EQ(shown, (std::vector<std::string>{"fly 100 by 1 at 0.250000,0.500000 after 1.000000",
                                               "use 50 by 2 shows 130", "use 200 by 4 shows -70"}));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"event 2", "event 2", "event 2"}));
}

TEST_F(ProgressionCurrency, JewelBalanceStopsAtTheLimitsOfItsType) {
    // 80 + 2147483600 is already 33 above the largest 32-bit value, so the first gain hits the
    // limit and the second starts from it. A plain int sum would overflow, which is undefined in
    // C++.
    p->GainJewel(2147483600, EarnedBy::ETC, 0, 0, 0);
    p->GainJewel(1000, EarnedBy::ETC, 0, 0, 0);
    EXPECT_EQ(p->GetJewelCount(), 2147483647);
}

TEST_F(ProgressionCurrency, ExpWithinALevelRaisesOnlyTheExpEvent) {
    // One short of the 100 that level 1 needs.
    p->GainEXP(99);
    EXPECT_EQ(p->GetLevel(), 1);
    EXPECT_EQ(p->GetExp(), 99);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"event 1"}));
    EXPECT_TRUE(levelPopups.empty());
}

TEST_F(ProgressionCurrency, ExpAcrossTwoLevelsGainsBothAndOpensOnePopupForTheHigher) {
    // Level 1 needs 100, level 2 needs 200: 350 reaches level 3 with 50 left.
    p->GainEXP(350);
    EXPECT_EQ(p->GetLevel(), 3);
    EXPECT_EQ(p->GetExp(), 50);
    // One event of each kind although two levels were passed, with experience reported before the
    // level.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"event 1", "event 0"}));
    ASSERT_EQ(levelPopups.size(), 1u);
    EXPECT_EQ(levelPopups[0].level, 3);
    EXPECT_EQ(levelPopups[0].rewards,
              (std::vector<RewardData>{{RewardType::Jewel, 30}, {RewardType::Exp, 20}}));
    EXPECT_EQ(p->GetJewelCount(), 80) << "rewards are granted by the popup, not by the level-up";
}

TEST_F(ProgressionCurrency, MaximumLevelCapsExpAtTheNextGain) {
    const int maxLevel = GameDataManager::Instance()->GetMaxLevel();
    ASSERT_EQ(maxLevel, 29);
    // Set directly to one level below the top, with no experience, which raises no events.
    p->userData.levelData = {28, 0};
    p->GainEXP(2800 + 3500);  // level 28 needs 2800; 3500 is left at the top level, which needs 2900
    EXPECT_EQ(p->GetLevel(), 29);
    EXPECT_EQ(p->GetExp(), 3500) << "the surplus stays until the next gain";
    // Even an empty gain runs the cap, which brings 3500 down to the 2900 the top level needs.
    p->GainEXP(0);
    EXPECT_EQ(p->GetExp(), 2900);
    p->GainEXP(10000);
    EXPECT_EQ(p->GetLevel(), 29);
    EXPECT_EQ(p->GetExp(), 2900);
    // The first gain gives "event 1" and "event 0"; the other two give one "event 1" each and no
    // level-up.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"event 1", "event 0", "event 1", "event 1"}))
        << "every gain raises the EXP event, even at the top";
    EXPECT_EQ(levelPopups.size(), 1u);
}

TEST_F(ProgressionCurrency, RewardsGoToJewelsExpOrPuzzlePieces) {
    std::vector<std::pair<int, EarnedBy>> puzzles;
    p->hooks.puzzleGained.AddListener([&](int n, EarnedBy by) { puzzles.emplace_back(n, by); });
    p->GainReward({RewardType::Jewel, 7}, EarnedBy::DailySpin, 0, 0, 0);
    p->GainReward({RewardType::Exp, 120}, EarnedBy::DailySpin, 0, 0, 0);
    p->GainReward({RewardType::Puzzle, 2}, EarnedBy::Level_Up, 0, 0, 0);
    p->GainReward({RewardType::None, 99}, EarnedBy::Level_Up, 0, 0, 0);
    // 80 + 7 = 87. The level gained through the experience adds no jewels of its own.
    EXPECT_EQ(p->GetJewelCount(), 87);
    EXPECT_EQ(p->GetLevel(), 2);
    // 120 passes the 100 of level 1 and leaves 20.
    EXPECT_EQ(p->GetExp(), 20);
    // Puzzle pieces are only passed on through the hook, with the source they came from. The
    // reward of type None leaves no trace, whatever its amount.
    EXPECT_EQ(puzzles, (std::vector<std::pair<int, EarnedBy>>{{2, EarnedBy::Level_Up}}));
}
