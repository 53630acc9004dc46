/*
 * Plays whole turns of the daily spin popup frame by frame, with recorded sounds, logged events
 * and a fake advert service, and checks what the player is paid. A turn runs from OnPressSpin
 * through the ticking and the reward sound to a closing pause, and the popup's spining flag stays
 * set until that pause is over. Tests therefore wait for the reward sound to look at the grant,
 * and call FinishTurn to reach the state after it. TopSpin is asked for the popup again after a
 * turn, since a change of turn kind can bring a different one.
 */
#include "platform/input/Input.h"
#include "tests/progression/SpinPopupFixture.h"
#include "ui/SceneLobby.h"

namespace {
using AssessBy = PopupLobbySpin::AssessBy;
class PopupLobbySpinTest : public SpinPopupFixture {};
}  // namespace

TEST_F(PopupLobbySpinTest, TheFreeTurnStopsOnTheDrawnSlotAndGrantsItOnce) {
    PopupLobbySpin* popup = OpenSpin();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(events->Named("DAILY_SPIN_OPEN").size(), 1u);
    EXPECT_EQ(Param(events->Named("DAILY_SPIN_OPEN")[0], "SPIN_TYPE"), "Free");
    EXPECT_EQ(Param(events->Named("DAILY_SPIN_OPEN")[0], "ACCESSED_BY"), "Icon In Lobby");
    EXPECT_TRUE(Active(popup->freeSpinButton.get()));
    EXPECT_FALSE(Active(popup->adSpinButton.get()));
    EXPECT_FALSE(Active(popup->noMoreSpinText.get()));
    ASSERT_EQ(popup->rewardUIList.size(), 8u);
    EXPECT_EQ(popup->wheel->PositionAt(2).amount->text, "x30") << "position 2 shows slot 3";

    // Forgets the sounds made so far, so the counts below belong to this turn alone.
    recorder.Clear();
    const int jewels = player->GetJewelCount();
    popup->OnPressSpin();
    ASSERT_TRUE(popup->spining);
    EXPECT_TRUE(UserLevelMainUI::Instance()->lockProfileOpen);
    Frames(30);
    // A second press, the back key and the close control change nothing while the wheel turns.
    popup->OnPressSpin();
    // The key is held over one frame so that the popup has a chance to see the press.
    Input::KeyDown(KeyCode::Escape);
    Frames(1);
    Input::KeyUp(KeyCode::Escape);
    // Called directly, this passes by the disabled close button, so the handler itself has to
    // refuse while the wheel turns.
    popup->OnPopupClose();
    EXPECT_EQ(popups->GetCurrentPopup(), popup);
    EXPECT_EQ(recorder.CountOf("sfx_spin_start"), 1);
    EXPECT_EQ(LitPositions(popup->wheel.get()).size(), 1u) << "one slot lit at a time";
    EXPECT_FALSE(popup->freeSpinButton->interactable) << "no second turn while one runs";
    EXPECT_FALSE(popup->closeButton->interactable);

    while (recorder.CountOf("sfx_spin_reward") == 0 && popup->spining) Frames(1);
    // One tick per slot passed: seven full laps of eight make 56, and three more light positions
    // 0, 1 and 2, which gives 59 and ends on position 2.
    EXPECT_EQ(recorder.CountOf("sfx_spin_pin"), 3 + 8 * 7);
    EXPECT_EQ(LitPositions(popup->wheel.get()), std::vector<int>{2});
    // Position 2 of eight lies 2 * 45 = 90 degrees clockwise from the top, and clockwise is
    // negative.
    EXPECT_FLOAT_EQ(popup->wheel->PointerAngle(), -90) << "the pointer rests on the winning slot";
    // The reward is paid and the turn used up when the sound plays, before the closing pause. The
    // same amount is checked again after the turn to catch a second grant.
    EXPECT_EQ(player->GetJewelCount(), jewels + 30);
    EXPECT_EQ(player->userData.dailyData.freeSpinRemainCount, 0);
    ASSERT_EQ(events->Named("DAILY_SPIN_COLLECTED").size(), 1u);
    const auto collected = events->Named("DAILY_SPIN_COLLECTED")[0];
    EXPECT_EQ(Param(collected, "SPIN_TYPE"), "Free");
    // The event counts slots from one, so position 2 is reported as 3.
    EXPECT_EQ(Param(collected, "REWARD_INDEX"), "3");
    EXPECT_EQ(Param(collected, "REWARD_TYPE"), "1");
    EXPECT_EQ(Param(collected, "REWARD_AMOUNT"), "30");
    EXPECT_TRUE(popup->spining) << "a pause of one second follows the reward";

    ASSERT_TRUE(FinishTurn(popup));
    EXPECT_FALSE(UserLevelMainUI::Instance()->lockProfileOpen);
    EXPECT_EQ(player->GetJewelCount(), jewels + 30) << "granted once";
    EXPECT_EQ(events->Named("DAILY_SPIN_COLLECTED").size(), 1u);
    PopupLobbySpin* next = TopSpin();
    ASSERT_NE(next, nullptr) << "the wheel comes back offering the advert turn";
    // A count of one shows that no finished popup is left underneath the one now on top.
    EXPECT_EQ(popups->OpenCount(), 1);
    EXPECT_EQ(next->spinType, SpinType::Ad);
    EXPECT_TRUE(Active(next->adSpinButton.get()));
    EXPECT_TRUE(next->adSpinButton->interactable);
    EXPECT_TRUE(next->closeButton->interactable);
    EXPECT_FALSE(Active(next->freeSpinButton.get()));
    EXPECT_EQ(next->remainText->text, "Video spins left today: 5");
    EXPECT_EQ(Param(events->Named("DAILY_SPIN_OPEN").back(), "SPIN_TYPE"), "Ad");
}

TEST_F(PopupLobbySpinTest, FiveWatchedVideosPayFiveTurnsThenNoTurnIsLeft) {
    player->userData.dailyData.freeSpinRemainCount = 0;
    PopupLobbySpin* popup = OpenSpin();
    ASSERT_EQ(popup->spinType, SpinType::Ad);
    EXPECT_FALSE(popup->isShowRewardAd) << "the advert offer applies to an advert turn";

    // A video closed before its end pays nothing and uses no turn.
    ads->rewarded.loaded = true;
    popup->OnPressAdSpin();
    // Closing without the earned-reward callback stands for a player who leaves the video early.
    ads->rewarded.OnAdClosed();
    Frames(2);
    EXPECT_FALSE(popup->spining);
    EXPECT_EQ(player->userData.dailyData.adSpinRemainCount, 5);

    const int jewels = player->GetJewelCount();
    for (int turn = 1; turn <= 5; ++turn) {
        // Fetched anew each round, so the loop does not depend on the popup surviving the turn
        // before it.
        PopupLobbySpin* top = TopSpin();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->spinType, SpinType::Ad) << turn;
        ads->rewarded.loaded = true;
        top->OnPressAdSpin();
        WatchAdToTheEnd();
        ASSERT_TRUE(top->spining) << turn;
        EXPECT_TRUE(top->isShowRewardAd) << "the watched video counts as the offer taken";
        ASSERT_TRUE(FinishTurn(top));
        // The count drops by one per finished turn: 4 after the first and 0 after the fifth.
        EXPECT_EQ(player->userData.dailyData.adSpinRemainCount, 5 - turn);
        if (turn < 5) {
            EXPECT_EQ(TopSpin(), popup) << "another advert turn: the popup stays";
            EXPECT_EQ(popup->remainText->text, "Video spins left today: " + std::to_string(5 - turn));
        }
    }
    // Each advert turn of the fixture's wheel pays 50 jewels, 250 in all. The video that was
    // closed early adds nothing.
    EXPECT_EQ(player->GetJewelCount(), jewels + 5 * 50);
    PopupLobbySpin* last = TopSpin();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->spinType, SpinType::None);
    EXPECT_FALSE(Active(last->freeSpinButton.get()));
    EXPECT_FALSE(Active(last->adSpinButton.get()));
    EXPECT_TRUE(Active(last->noMoreSpinText.get()));
    EXPECT_TRUE(last->isShowRewardAd);
    // The press handler must check for a turn itself, because here it is reached without any
    // button.
    last->OnPressSpin();
    EXPECT_FALSE(last->spining) << "the ad wheel shown for no turn cannot be turned";
    last->OnPopupClose();
    EXPECT_EQ(popups->OpenCount(), 0);
}

namespace {
// Which half of the rim's bulbs glows: 'e' the even ones, 'o' the odd ones, 'a' all, '-' none, '?' a mix.
char BulbPattern(const LobbySpinWheel* wheel) {
    // Lit bulbs are counted by the parity of their index, so two numbers are enough to tell the
    // patterns apart.
    int even = 0, odd = 0;
    for (int i = 0; i < LobbySpinWheel::kBulbCount; ++i)
        (i % 2 == 0 ? even : odd) += wheel->IsBulbLit(i) ? 1 : 0;
    // Comparing both counts with the same half relies on an even number of bulbs. With nine, the
    // even indexes would number five against a half of four, and a full rim would read as '?'.
    const int half = LobbySpinWheel::kBulbCount / 2;
    if (even == half && odd == half) return 'a';
    if (even == 0 && odd == 0) return '-';
    if (even == half && odd == 0) return 'e';
    if (even == 0 && odd == half) return 'o';
    return '?';
}
}  // namespace

TEST_F(PopupLobbySpinTest, TheRimBulbsChaseWhileTheWheelTurnsSlowingWithItAndRestAfter) {
    PopupLobbySpin* popup = OpenSpin();
    const LobbySpinWheel* wheel = popup->wheel.get();
    EXPECT_EQ(BulbPattern(wheel), 'a') << "a wheel at rest has its whole rim lit";
    popup->OnPressSpin();
    // One pattern per frame until the reward: the two halves take turns.
    std::string turning;
    // The pattern is taken before the frame is run, so the first letter shows the rim right after
    // the press and the frame that plays the reward sound is not recorded.
    while (recorder.CountOf("sfx_spin_reward") == 0 && popup->spining) {
        turning += BulbPattern(wheel);
        Frames(1);
    }
    ASSERT_FALSE(turning.empty());
    EXPECT_EQ(turning.find_first_not_of("eo"), std::string::npos) << turning;
    // Turns the letters into lengths of equal runs: "eeeooooo" becomes 3 and 5. Starting with one
    // run of length 1 is valid because the text was checked not to be empty.
    std::vector<int> runs{1};
    for (size_t f = 1; f < turning.size(); ++f) {
        if (turning[f] == turning[f - 1])
            ++runs.back();
        else
            runs.push_back(1);
    }
    // Besides showing that the rim blinks, this guarantees that the index runs.size() - 2 used
    // below exists.
    ASSERT_GE(runs.size(), 10u) << "the rim keeps blinking through the turn: " << turning;
    // Even at the turn's fastest a blink lasts long enough to be seen (0.12 s is 6 frames).
    for (size_t r = 0; r + 1 < runs.size(); ++r) EXPECT_GE(runs[r], 5) << turning;
    // The last run is cut short by the reward, so it is left out of both comparisons. The one
    // before it is the slowest complete blink.
    EXPECT_GT(runs[runs.size() - 2], runs.front()) << "the blinking slows down with the wheel";
    // The whole rim flashes on and off for the win, then the next wheel rests fully lit.
    std::string flashing;
    while (popup->spining) {
        flashing += BulbPattern(wheel);
        Frames(1);
    }
    EXPECT_EQ(flashing.find_first_not_of("a-"), std::string::npos) << flashing;
    // Both changes are required: "aa--aa" passes, while "aa--", a rim that goes dark and stays
    // dark, fails the next check.
    EXPECT_NE(flashing.find("a-"), std::string::npos) << flashing;
    EXPECT_NE(flashing.find("-a"), std::string::npos) << flashing;
    Frames(1);
    const PopupLobbySpin* next = TopSpin();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(BulbPattern(next->wheel.get()), 'a');
}

TEST_F(PopupLobbySpinTest, AWheelWhoseWeightsAreAllZeroCannotBeTurned) {
    // With a total weight of zero no slot can be drawn, on the free wheel or on the advert one.
    SetWheels({0, 0, 0, 0}, {0, 0, 0, 0});
    PopupLobbySpin* popup = OpenSpin();
    EXPECT_TRUE(Active(popup->freeSpinButton.get()));
    EXPECT_FALSE(popup->freeSpinButton->interactable);
    recorder.Clear();
    // The disabled button does not stop a direct call, so the popup must turn this down before it
    // plays a sound, lights a slot or spends the turn.
    popup->OnPressSpin();
    Frames(5);
    EXPECT_FALSE(popup->spining);
    EXPECT_EQ(recorder.CountOf("sfx_spin_start"), 0);
    EXPECT_EQ(player->GetSpinType(), SpinType::Free) << "no turn used";
    EXPECT_TRUE(LitPositions(popup->wheel.get()).empty());
}

TEST_F(PopupLobbySpinTest, ALevelUpFromTheRewardCoversTheWheelAndTheTurnStillEnds) {
    SetLevels({{2, {{RewardType::Jewel, 5}}}});
    // The free wheel can only land on the 100 experience slot, which is enough to pass level 2 and
    // bring up the level-up popup during the turn.
    SetWheels(std::vector<Slot>{{0, {RewardType::Jewel, 10}}, {1, {RewardType::Exp, 100}}},
              std::vector<Slot>{{1, {RewardType::Jewel, 20}}, {0, {RewardType::Jewel, 30}}});
    PopupLobbySpin* popup = OpenSpin();
    ASSERT_EQ(popup->rewardUIList.size(), 2u);
    popup->OnPressSpin();
    ASSERT_TRUE(FinishTurn(popup));
    // The lock taken at the start of the turn has to be released even though another popup now
    // covers the wheel.
    EXPECT_FALSE(UserLevelMainUI::Instance()->lockProfileOpen);
    ASSERT_EQ(popups->GetCurrentPopupType(), PopupType::PopupLevelUp);
    EXPECT_GE(player->GetLevel(), 2);

    // The wheel waits under the level-up popup and offers the advert turn once it is uncovered.
    popups->GetCurrentPopup()->OnPopupClose();
    Frames(3);
    PopupLobbySpin* next = TopSpin();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->spinType, SpinType::Ad);
    EXPECT_EQ(popups->OpenCount(), 1);
}

TEST_F(PopupLobbySpinTest, TheLobbyOpensTheWheelByItselfFromTheSecondPlayWhileAFreeTurnWaits) {
    // Plays one visit to the lobby and tells whether the wheel came up unasked. It closes the
    // popups and destroys the lobby again, so that one visit cannot affect the answer of the next.
    auto enterLobby = [&] {
        GameObject* lobby = GameObject::Create("SceneLobby");
        lobby->AddComponent<SceneLobby>();
        Frames(2);
        const PopupLobbySpin* top = TopSpin();
        const bool opened = top != nullptr;
        if (opened) {
            EXPECT_EQ(top->assessBy, AssessBy::First_Popup);
        }
        popups->CloseAllPopup();
        GameObject::Destroy(lobby);
        Frames(1);
        return opened;
    };
    ASSERT_GT(data->songs.Count(), 0u);
    const int song = data->songs.At(0).first;
    player->AddPlayCount(song);
    EXPECT_FALSE(enterLobby()) << "one play is not enough";
    // The same song is counted again, so it is the number of plays that matters and not the number
    // of different songs.
    player->AddPlayCount(song);
    EXPECT_TRUE(enterLobby());
    EXPECT_EQ(Param(events->Named("DAILY_SPIN_OPEN").back(), "ACCESSED_BY"), "First Popup");
    EXPECT_TRUE(enterLobby()) << "on every entry while the free turn waits";
    // Spends the free turn without turning a wheel, which leaves just the advert turns.
    player->SpinComplete(SpinType::Free);
    EXPECT_FALSE(enterLobby()) << "advert turns do not open it";
}

TEST_F(PopupLobbySpinTest, EachKindOfRewardIsGrantedOnceForTheDailySpin) {
    struct Granted {
        int amount;
        EarnedBy by;
    };
    std::vector<Granted> puzzles;
    // Puzzle pieces are observed through the player's hook, which also tells what they were earned
    // by.
    player->hooks.puzzleGained.AddListener([&](int amount, EarnedBy by) { puzzles.push_back({amount, by}); });
    const std::vector<RewardData> rewards = {
        {RewardType::Jewel, 7}, {RewardType::Exp, 5}, {RewardType::Puzzle, 2}};
    for (const RewardData& reward : rewards) {
        // Restores the default daily counts, so each kind of reward starts with an unused free
        // turn.
        player->userData.dailyData = {};
        // A single slot with weight 1 makes the draw certain.
        SetWheels(std::vector<Slot>{{1, reward}}, std::vector<Slot>{{1, reward}});
        const int jewels = player->GetJewelCount(), exp = player->GetExp();
        puzzles.clear();
        PopupLobbySpin* popup = OpenSpin();
        ASSERT_EQ(popup->rewardUIList.size(), 1u);
        // Without this the reward sound of the previous round would still be counted, and the wait
        // below would end at once.
        recorder.Clear();
        popup->OnPressSpin();
        while (recorder.CountOf("sfx_spin_reward") == 0 && popup->spining) Frames(1);
        EXPECT_EQ(LitPositions(popup->wheel.get()), std::vector<int>{0}) << "a ring of one stays lit";
        ASSERT_TRUE(FinishTurn(popup));
        // The amounts that should not move are checked as well: a jewel reward must leave
        // experience unchanged and raise no puzzle event.
        EXPECT_EQ(player->GetJewelCount() - jewels, reward.rewardType == RewardType::Jewel ? 7 : 0);
        EXPECT_EQ(player->GetExp() - exp, reward.rewardType == RewardType::Exp ? 5 : 0);
        ASSERT_EQ(puzzles.size(), reward.rewardType == RewardType::Puzzle ? 1u : 0u);
        if (!puzzles.empty()) {
            EXPECT_EQ(puzzles[0].amount, 2);
            EXPECT_EQ(puzzles[0].by, EarnedBy::DailySpin);
        }
        popups->CloseAllPopup();
    }
}

// With no advert network, or one that never delivers a video, the wheel offers no advert turn: the
// free turn is the day's only one.
TEST_F(PopupLobbySpinTest, WithoutAdvertsTheWheelOffersNoAdvertTurn) {
    // The failing network has to come first, because the other case removes the fake service and
    // leaves the ads pointer null.
    for (const bool networkFails : {true, false}) {
        SCOPED_TRACE(networkFails ? "ads fail" : "ads off");
        popups->CloseAllPopup();
        if (networkFails) {
            ads->rewarded.OnAdFailedToLoad();
        } else {
            AdService::Install(nullptr);
            ads = nullptr;
            // The advert manager is initialised again so that it takes note that no service is
            // installed.
            AdMobManager::Instance()->InitAds();
        }
        Frames(1);
        player->userData.dailyData.freeSpinRemainCount = 0;
        PopupLobbySpin* popup = OpenSpin();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->spinType, SpinType::None);
        EXPECT_FALSE(Active(popup->adSpinButton.get()));
        EXPECT_TRUE(Active(popup->noMoreSpinText.get()));
        EXPECT_TRUE(popup->isShowRewardAd) << "no offer to report as declined";
        // Draws are numbered from one: 3 is the winning slot of the free wheel, the one shown at
        // position 2.
        EXPECT_EQ(popup->spinData.GetRandomSpinNum(), 3) << "the free turn's wheel, not the advert's";
    }
}

TEST_F(PopupLobbySpinTest, EnterTakesTheFreeTurnButNeverStartsAnAdvert) {
    PopupLobbySpin* popup = OpenSpin();
    ASSERT_NE(popup, nullptr);
    Frames(30);
    popup->OnConfirmKey();
    EXPECT_TRUE(popup->spining) << "the free turn is the popup's main button";
    ASSERT_TRUE(FinishTurn(popup));

    player->userData.dailyData.freeSpinRemainCount = 0;
    popups->Close();
    Frames(30);
    popup = OpenSpin();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->spinType, SpinType::Ad);
    // A video is ready to play, so a count of zero shows below can only mean that the key did not
    // ask for one.
    ads->rewarded.loaded = true;
    Frames(30);
    popup->OnConfirmKey();
    EXPECT_EQ(ads->rewarded.shows, 0);
    EXPECT_FALSE(popup->spining);
}
