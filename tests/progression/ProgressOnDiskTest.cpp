#include <memory>
#include <vector>

#include "progression/PlayerDataManager.h"
#include "tests/progression/SpinPopupFixture.h"
#include "tests/support/RecordOnDisk.h"

namespace {
// Progress reaches the file on disk while the program runs, with no background or quit notice.
class ProgressOnDisk : public SpinPopupFixture {
protected:
    void SetUp() override {
        SpinPopupFixture::SetUp();
        disk = std::make_unique<RecordOnDisk>();
    }
    void TearDown() override {
        disk.reset();
        SpinPopupFixture::TearDown();
    }
    int JewelsOnDisk() const {
        const auto record = disk->ReadOnceSaved();
        return record ? record->commonData.jewel : -1;
    }
    static std::vector<uint8_t> Picture(uint8_t n) { return {0x89, 'P', 'N', 'G', n}; }
    std::vector<uint8_t> PictureOnDisk() const {
        const auto record = disk->ReadOnceSaved();
        return record ? record->customTileData.customTileList[0].textureData : std::vector<uint8_t>{};
    }

    std::unique_ptr<RecordOnDisk> disk;
};

// A disk so slow that a background write ends only once someone waits for it; what reached the disk
// is the last text written.
class SlowStore final : public PrefsStore {
public:
    bool Save() override {
        onDisk = values.dump();
        return true;
    }
    void SaveInBackground() override {
        inFlight = values.dump();
        writing = true;
    }
    bool Writing() const override { return writing; }
    void WaitForWrites() override {
        if (writing) onDisk = inFlight;
        writing = false;
    }
    int JewelsOnDisk() const {
        const auto prefs = nlohmann::ordered_json::parse(onDisk, nullptr, false);
        if (!prefs.is_object() || !prefs.contains("UserData")) return -1;
        UserData data;
        data.ReadJson(nlohmann::ordered_json::parse(prefs["UserData"].get<std::string>()));
        return data.commonData.jewel;
    }
    std::string inFlight, onDisk;
    bool writing = false;
};

// A store whose disk is full: every save fails.
class FailingStore final : public PrefsStore {
public:
    bool Save() override { return ++saves, false; }
    int saves = 0;
};
}  // namespace

TEST_F(ProgressOnDisk, ASpinIsOnDiskWhenItsTurnEnds) {
    PopupLobbySpin* popup = OpenSpin();
    ASSERT_NE(popup, nullptr);
    popup->OnPressSpin();
    ASSERT_TRUE(FinishTurn(popup));
    const auto record = disk->ReadOnceSaved();
    ASSERT_TRUE(record.has_value()) << "nothing was written";
    EXPECT_EQ(record->dailyData.freeSpinRemainCount, 0);
    EXPECT_EQ(record->commonData.jewel, player->GetJewelCount());
    EXPECT_EQ(player->GetJewelCount(), 100 + 30) << "slot 3 pays 30 jewels";
}

TEST_F(ProgressOnDisk, ChangesOfOneFrameAreWrittenTogetherAtItsEnd) {
    player->UseJewel(40, ConsumedBy::Unlock_Song);
    player->GainEXP(5);
    player->SetSelectedTileIndex(SelectTileType::Custom, 0);
    EXPECT_FALSE(disk->Read().has_value()) << "written at the frame's end, once, not at each change";
    Frames(1);
    const auto record = disk->ReadOnceSaved();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->commonData.jewel, 60);
    EXPECT_EQ(record->levelData.userExp, 5);
    EXPECT_EQ(record->tileSelectData.selectTileType, SelectTileType::Custom);
    EXPECT_FALSE(player->IsSavePending());
}

TEST_F(ProgressOnDisk, StrokesAreWrittenOnceThePaintingRests) {
    player->SaveCustomTileData(0, Picture(1), "a");
    Seconds(1.0);
    EXPECT_TRUE(PictureOnDisk().empty()) << "a stroke waits for the painting to rest";
    player->SaveCustomTileData(0, Picture(2), "a");
    Seconds(1.0);
    EXPECT_TRUE(PictureOnDisk().empty()) << "each stroke moves the rest on";
    Seconds(PlayerDataManager::StrokeRestSeconds - 1.0 + 0.1);
    EXPECT_EQ(PictureOnDisk(), Picture(2));

    // A change that saves at once takes a waiting stroke with it.
    player->SaveCustomTileData(0, Picture(3), "a");
    player->GainJewel(1, EarnedBy::DailySpin, 0, 0, 0);
    EXPECT_EQ(PictureOnDisk(), Picture(3));
    EXPECT_EQ(JewelsOnDisk(), 101);
}

// A save asked for while the last one is still being written is not lost: it follows once that write
// ends, however many frames that takes. (A reader that looks after a fixed number of frames sees the
// earlier record, which is why the tests read through ReadOnceSaved.)
TEST_F(ProgressOnDisk, ASaveAskedForWhileTheLastIsStillBeingWrittenFollowsIt) {
    auto slow = std::make_unique<SlowStore>();
    SlowStore* store = slow.get();
    Prefs::UseStore(std::move(slow));
    player->GainJewel(1, EarnedBy::DailySpin, 0, 0, 0);
    Frames(1);
    ASSERT_TRUE(store->writing) << "the first save is being written";
    player->GainJewel(1, EarnedBy::DailySpin, 0, 0, 0);
    Frames(150);
    EXPECT_TRUE(player->IsSaveDue()) << "the second save waits for the first write";
    store->WaitForWrites();
    EXPECT_EQ(store->JewelsOnDisk(), 101);
    Frames(2);
    store->WaitForWrites();
    EXPECT_EQ(store->JewelsOnDisk(), 102) << "the second save followed once the disk was free";
    EXPECT_FALSE(player->IsSavePending());
    Prefs::UseMemoryStore();
}

TEST_F(ProgressOnDisk, AFailingDiskIsToldOnceUntilASaveWorksAgain) {
    int told = 0;
    player->hooks.saveFailed.AddListener([&told] { ++told; });
    auto failing = std::make_unique<FailingStore>();
    FailingStore* store = failing.get();
    Prefs::UseStore(std::move(failing));
    // Each save's outcome is read in the frame after it.
    for (int i = 0; i < 3; ++i) {
        player->GainJewel(1, EarnedBy::DailySpin, 0, 0, 0);
        Frames(2);
    }
    EXPECT_EQ(store->saves, 3) << "every change is tried again";
    EXPECT_EQ(told, 1);
    Prefs::UseMemoryStore();
    player->GainJewel(1, EarnedBy::DailySpin, 0, 0, 0);
    Frames(2);
    Prefs::UseStore(std::make_unique<FailingStore>());
    player->GainJewel(1, EarnedBy::DailySpin, 0, 0, 0);
    Frames(2);
    EXPECT_EQ(told, 2) << "a new failure after a good save is told again";
}
