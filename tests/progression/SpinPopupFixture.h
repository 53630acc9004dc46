/*
 * Gives spin popup tests a popup stack whose adverts and analytics events end in fakes, and wheels
 * whose result is fixed by their weights. SetUp installs the fakes first, then the popup world and
 * the managers, and last the wheels. A test opens the popup, plays an advert to its end where a
 * turn needs one, and steps frames until the turn is over.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeAdService.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ui/PopupFixture.h"
#include "ui/AdPresenter.h"
#include "ui/LobbySpinWheel.h"
#include "ui/PopupLobbySpin.h"

// The popup fixture with the advertising and analytics managers on fakes and spin wheels the test
// sets: slot i + 1 gives jewels (10 × (i + 1)) unless a test names other rewards.
class SpinPopupFixture : public PopupFixture {
protected:
    void SetUp() override {
        // The service takes ownership of the fake, so its plain pointer is taken before the move;
        // it must not be used once TearDown has put nullptr in its place.
        auto fakeAds = std::make_unique<FakeAdService>();
        ads = fakeAds.get();
        AdService::Install(std::move(fakeAds));
        auto fakeEvents = std::make_unique<FakeAnalytics>();
        events = fakeEvents.get();
        AnalyticsService::Install(std::move(fakeEvents));
        PopupFixture::SetUp();
        AdPresenter::Instance();
        AdMobManager::Instance();
        AppEventManager::Instance();
        // Each wheel has one slot with weight, so the draw is certain: free turns give slot 3 (30
        // jewels), advert turns slot 5 (50 jewels).
        SetWheels({0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0});
    }
    void TearDown() override {
        // The popup world comes down while both services are still installed.
        PopupFixture::TearDown();
        AdService::Install(nullptr);
        AnalyticsService::Install(nullptr);
    }

    struct Slot {
        float prob;
        RewardData reward{};
    };
    static std::vector<Slot> Jewels(const std::vector<float>& weights) {
        std::vector<Slot> slots;
        for (size_t i = 0; i < weights.size(); ++i)
            slots.push_back({weights[i], {RewardType::Jewel, 10 * (static_cast<int>(i) + 1)}});
        return slots;
    }
    void SetWheels(const std::vector<float>& freeWeights, const std::vector<float>& adWeights) {
        SetWheels(Jewels(freeWeights), Jewels(adWeights));
    }
    void SetWheels(const std::vector<Slot>& freeWheel, const std::vector<Slot>& adWheel) {
        LobbySpinSheet sheet;
        // Type 0 is the free wheel and type 1 the advert wheel; slot numbers in the rows start at
        // 1.
        for (int type : {0, 1}) {
            const std::vector<Slot>& slots = type == 0 ? freeWheel : adWheel;
            for (size_t i = 0; i < slots.size(); ++i) {
                LobbySpinSheetData row;
                row.Spintype = type;
                row.Spinno = static_cast<int>(i) + 1;
                row.REWARDTYPE = slots[i].reward.rewardType;
                row.Rewardamount = slots[i].reward.amount;
                row.Prob = slots[i].prob;
                sheet.dataArray.push_back(row);
            }
        }
        data->SetSpinData(sheet);
    }

    PopupLobbySpin* OpenSpin(PopupLobbySpin::AssessBy by = PopupLobbySpin::AssessBy::Icon_In_Lobby) {
        auto* popup = popups->Open<PopupLobbySpin>(PopupType::PopupLobbySpin);
        // A popup that did not open is handed back as null, so callers check the result.
        if (popup) popup->SetData(by);
        return popup;
    }
    PopupLobbySpin* TopSpin() const { return dynamic_cast<PopupLobbySpin*>(popups->GetCurrentPopup()); }
    // Steps frames until the turn has ended (its pause after the reward included); false on a hang.
    static bool FinishTurn(const PopupLobbySpin* popup) {
        // The result is not used here: the flag is read again after one more frame, which also
        // catches a turn that has started anew.
        RunUntil([popup] { return !popup->spining; }, 2000);
        Frames(1);
        return !popup->spining;
    }
    // Pays for an advert turn as the network does: the video plays out, then closes.
    void WatchAdToTheEnd() {
        ads->rewarded.OnAdRewarded();
        ads->rewarded.OnAdClosed();
        Frames(1);
    }
    static std::string Param(const FakeAnalytics::Event& e, const std::string& key) {
        const auto* v = e.params.Find(key);
        return v ? AnalyticsParams::ToText(*v) : "<missing>";
    }
    static std::vector<int> LitPositions(const LobbySpinWheel* wheel) {
        std::vector<int> lit;
        for (int i = 0; i < wheel->PositionCount(); ++i)
            if (wheel->IsLit(i)) lit.push_back(i);
        return lit;
    }

    FakeAdService* ads = nullptr;
    FakeAnalytics* events = nullptr;
};
