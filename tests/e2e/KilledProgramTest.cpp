#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/gfx/PngCodec.h"
#include "progression/UserData.h"
#include "tests/support/RunningProgram.h"

namespace fs = std::filesystem;

// The real program killed (SIGKILL: no quit hook, no save on the way out) a moment after the player
// did something: what it did is in the saved record on disk, because the game saved it when it
// happened, not when it quits.
namespace {
class KilledProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir =
            fs::temp_directory_path() / ("keyfall-killed-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The shipped content, with every slot of the daily wheel paying `jewels` jewels, so what a spin
    // wins is known whatever the slot.
    fs::path ContentWithEverySlotPaying(int jewels) const {
        const fs::path shipped = fs::canonical(fs::path(KEYFALL_PROGRAM).parent_path() / "content");
        const fs::path content = dir / "content";
        fs::create_directories(content / "Sheets");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Sheets")
                fs::create_symlink(entry.path(), content / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shipped / "Sheets"))
            if (entry.path().filename() != "LobbySpinSheet.json")
                fs::create_symlink(entry.path(), content / "Sheets" / entry.path().filename());
        std::ifstream in(shipped / "Sheets" / "LobbySpinSheet.json");
        auto sheet = nlohmann::json::parse(in);
        for (auto& row : sheet["dataArray"]) {
            row["REWARDTYPE"] = 1;
            row["Rewardamount"] = jewels;
        }
        std::ofstream(content / "Sheets" / "LobbySpinSheet.json") << sheet.dump(2);
        return content;
    }

    // Starts keyfall headless on `script`, which ends in a long wait so the program is still running
    // when the test kills it.
    std::unique_ptr<RunningProgram> Start(const std::string& script, const fs::path& content = {}) {
        std::ofstream(dir / "script.txt") << script << "wait 600\n";
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(),
                                         "--input-script", (dir / "script.txt").string()};
        if (!content.empty()) args.insert(args.end(), {"--content", content.string()});
        return std::make_unique<RunningProgram>(
            KEYFALL_PROGRAM, args, dir,
            std::vector<std::string>{
                "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                // The piano clips are rendered once into a cache shared by these runs.
                "XDG_CACHE_HOME=" + (fs::temp_directory_path() / "keyfall-program-test-cache").string()});
    }

    // The player's record as it stands on disk now; none while there is none (or it does not read).
    std::optional<nlohmann::json> RecordOnDisk() const {
        std::ifstream in(dir / "data" / "prefs.json", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const auto prefs = nlohmann::json::parse(text, nullptr, false);
        if (!prefs.is_object() || !prefs.contains("UserData") || !prefs["UserData"].is_string())
            return std::nullopt;
        auto record = nlohmann::json::parse(prefs["UserData"].get<std::string>(), nullptr, false);
        if (record.is_discarded()) return std::nullopt;
        return record;
    }

    fs::path dir;
};

int FreeTurnsLeft(const nlohmann::json& record) {
    return record["dailyData"].value("freeSpinRemainCount", -1);
}
int Jewels(const nlohmann::json& record) {
    return record["commonData"].value("jewel", -1);
}
}  // namespace

// The lobby's Spin button, then the wheel's free turn (canvas units from the bottom-left).
TEST_F(KilledProgramTest, ASpinIsOnDiskWhenTheProgramIsKilledAfterTheWheelSettles) {
    auto program = Start("wait 6\ntap 592 210\nwait 1\ntap 360 244\n", ContentWithEverySlotPaying(40));
    ASSERT_TRUE(program->started());
    const bool saved = program->WaitFor(
        [this] {
            const auto record = RecordOnDisk();
            return record && FreeTurnsLeft(*record) == 0 && Jewels(*record) == UserCommonData().jewel + 40;
        },
        60);
    EXPECT_EQ(program->Kill(SIGKILL), -SIGKILL) << "the program was still running when it was killed";
    EXPECT_TRUE(saved) << "the spin was saved while the program ran\n"
                       << program->Output() << program->Errors();
    const auto record = RecordOnDisk();
    ASSERT_TRUE(record) << "the record on disk reads after the kill";
    EXPECT_EQ(FreeTurnsLeft(*record), 0) << "the spent turn";
    EXPECT_EQ(Jewels(*record), UserCommonData().jewel + 40) << "a new player's jewels and the turn's win";
}

// The lobby's Create button, then a stroke down the editor's canvas (its pixel column 1, rows 2 to
// 22, at 25 canvas units a pixel above the banner advert), and the program is killed with the editor
// still open, once the painting has rested.
TEST_F(KilledProgramTest, AStrokeIsOnDiskWhenTheProgramIsKilledWithTheEditorOpen) {
    auto program = Start(
        "wait 6\ntap 360 210\nwait 1\npress 198 1053\nmove 198 903\nmove 198 553\n"
        "release 198 553\n");
    ASSERT_TRUE(program->started());
    const auto strokeOnDisk = [this]() -> std::optional<DecodedImage> {
        const auto record = RecordOnDisk();
        if (!record) return std::nullopt;
        const auto& slots = (*record)["customTileData"]["customTileList"];
        if (!slots.is_array() || slots.empty() || !slots[0]["textureData"].is_array()) return std::nullopt;
        const auto bytes = slots[0]["textureData"].get<std::vector<unsigned char>>();
        auto picture = PngCodec::Decode(bytes);
        if (!picture) return std::nullopt;
        const Color32 painted = picture->pixels[static_cast<size_t>(12) * picture->width + 1];
        if (painted == Color32(255, 255, 255, 255)) return std::nullopt;
        return picture;
    };
    const bool saved = program->WaitFor([&] { return strokeOnDisk().has_value(); }, 60);
    EXPECT_EQ(program->Kill(SIGKILL), -SIGKILL) << "the program was still running when it was killed";
    EXPECT_TRUE(saved) << "the stroke was saved while the program ran\n"
                       << program->Output() << program->Errors();
    const auto picture = strokeOnDisk();
    ASSERT_TRUE(picture) << "the record on disk reads after the kill and holds the stroke";
    const Color32 white(255, 255, 255, 255);
    for (int y = 2; y <= 22; ++y)
        EXPECT_NE(picture->pixels[static_cast<size_t>(y) * picture->width + 1], white) << "row " << y;
    EXPECT_EQ(picture->pixels[static_cast<size_t>(12) * picture->width + 8], white) << "beside the stroke";
}
