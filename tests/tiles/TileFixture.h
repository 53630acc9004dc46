#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "data/TileData.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeAdService.h"
#include "platform/services/FakeAnalytics.h"
#include "tests/ui/PopupFixture.h"
#include "tiles/PopupTileSelect.h"
#include "tiles/TileCollection.h"
#include "tiles/TileListScroll.h"
#include "tiles/TileListScrollItem.h"

// The popup fixture with the tile collection installed, a fake ad network and analytics (with the
// player-data reports connected), and a small tile table: one skin of each kind and a second puzzle
// skin. Ids: 0 Free, 1 Jewel 100, 2 AD 3, 3 Puzzle 2, 4 Puzzle 3.
class TileFixture : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        auto fakeAds = std::make_unique<FakeAdService>();
        ads = fakeAds.get();
        AdService::Install(std::move(fakeAds));
        auto fakeEvents = std::make_unique<FakeAnalytics>();
        events = fakeEvents.get();
        AnalyticsService::Install(std::move(fakeEvents));
        AdMobManager::Instance();
        AppEventManager::ConnectPlayerDataHooks();
        TileSheet sheet;
        auto row = [&](int id, const char* name, UnlockType kind, int price) {
            TileSheetData r;
            r.ID = id;
            r.Tilename = name;
            r.UNLOCKTYPE = kind;
            r.Price = price;
            r.Shadowcolor = "#101010";
            r.Longtilecolor = "#3D8BFF";
            sheet.dataArray.push_back(r);
        };
        row(0, "Classic", UnlockType::Free, 0);
        row(1, "Starlight", UnlockType::Jewel, 100);
        row(2, "OceanWave", UnlockType::AD, 3);
        row(3, "NeonStripes", UnlockType::Puzzle, 2);
        row(4, "Galaxy", UnlockType::Puzzle, 3);
        data->SetTileData(sheet);
        player->userData.contentData.CompleteTileData().assign(5, {});
        player->SetSelectedTileIndex(SelectTileType::Completed, 0);
        TileCollection::Install();
        Frames(1);
        events->events.clear();
    }
    void TearDown() override {
        PopupTileSelect::AttachCustomTileList({});
        PopupFixture::TearDown();
        AdService::Install(nullptr);
        AnalyticsService::Install(nullptr);
    }

    // Opens the collection as the lobby does and lets its opening animation finish.
    PopupTileSelect* OpenCollection() {
        TileCollection::OpenTileSelect();
        Frames(30);
        return dynamic_cast<PopupTileSelect*>(popups->GetCurrentPopup());
    }
    // The live row showing skin id in the open collection.
    TileListScrollItem* Row(PopupTileSelect* popup, int id) {
        for (const auto& ref : popup->tileScroll->items)
            if (auto* item = dynamic_cast<TileListScrollItem*>(ref.get()))
                if (item->tileData && item->tileData->id == id) return item;
        return nullptr;
    }
    std::vector<FakeAnalytics::Event> Named(const std::string& name) const { return events->Named(name); }
    static std::string Param(const FakeAnalytics::Event& e, const std::string& key) {
        const auto* v = e.params.Find(key);
        return v ? AnalyticsParams::ToText(*v) : "<missing>";
    }
    int SoundCount(const std::string& clip) const { return recorder.CountOf(clip); }

    FakeAdService* ads = nullptr;
    FakeAnalytics* events = nullptr;
};
