#pragma once
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/ClipLibrary.h"
#include "audio/SongPlayManager.h"
#include "data/chart/SongData.h"
#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/GameInput.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager_Normal.h"
#include "gameplay/GameSceneView.h"
#include "gameplay/Tile.h"
#include "gameplay/TileRestart.h"
#include "gameplay/TileStart.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

// One chart entry: a marker ("C0" one tile, "D0" double, "F0" big, "X-1" speed-up) or a note ("C4").
struct ChartEntry {
    std::string name;
    double time = 0;
    double duration = 0.25;
};

// Chart time of a board row (row = time × 4 + 3).
inline double RowTime(int row) {
    return (row - 3) / 4.0;
}

// A chart text in the shipped format with the given entries in one track.
inline std::string MakeChart(const std::vector<ChartEntry>& entries, const std::string& slow = "110,4",
                             const std::string& fast = "140,6") {
    std::ostringstream out;
    out << R"({"header":{"name":"fixture","slow":")" << slow << R"(","fast":")" << fast
        << R"("},"tracks":[{"notes":[)";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out << ",";
        out << R"({"name":")" << entries[i].name << R"(","time":)" << entries[i].time << R"(,"duration":)"
            << entries[i].duration << "}";
    }
    out << "]}]}";
    return out.str();
}

// No audio device, piano notes cached in a temporary folder shared by test runs, clip starts recorded.
inline void UseTestAudio(AudioRecorder& recorder) {
    AudioMixer::Close();
    PianoClipOptions options;
    options.cacheDir = (std::filesystem::temp_directory_path() / "keyfall-tests-piano-v1").string();
    options.printProgress = false;
    ClipLibrary::SetPianoOptions(options);
    AudioMixer::SetRecorder(&recorder);
}

// A headless game scene over charts written into a scratch content folder (the shipped tables and
// sprites are linked in), on the fixed 0.02 s clock with in-memory prefs.
class GameplayFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Prefs::UseMemoryStore();
        GameLaunch::Reset();
        UseTestAudio(recorder);
        originalRoot_ = Resources::ContentRoot();
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / ("keyfall-gameplay-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "JSON");
        for (const char* dir : {"Sheets", "Tile", "Game", "Sound"})
            if (fs::exists(fs::path(originalRoot_) / dir))
                fs::create_directory_symlink(fs::path(originalRoot_) / dir, root_ / dir);
        Resources::SetContentRoot(root_.string());
    }

    void TearDown() override {
        AudioMixer::SetRecorder(nullptr);
        AudioMixer::StopAllVoices();
        RuntimeFixture::TearDown();
        GameManager::SetGameSong(nullptr);
        GameLaunch::Reset();
        Resources::SetContentRoot(originalRoot_);
        std::filesystem::remove_all(root_);
    }

    SongData* AddChart(const std::string& name, const std::string& json, int id = 0) {
        std::ofstream(root_ / "JSON" / (name + ".json")) << json;
        auto song = std::make_unique<SongData>();
        song->songJsonName = name;
        song->id = id;
        songs_.push_back(std::move(song));
        return songs_.back().get();
    }
    SongData* AddChart(const std::vector<ChartEntry>& entries, const std::string& slow = "110,4",
                       const std::string& fast = "140,6") {
        return AddChart("chart" + std::to_string(songs_.size()), MakeChart(entries, slow, fast));
    }
    // A chart file of tests/fixtures/gameplay.
    SongData* AddFixture(const std::string& file) {
        std::ifstream in(std::string(KEYFALL_TEST_DATA) + "/gameplay/" + file + ".json");
        std::stringstream text;
        text << in.rdbuf();
        return AddChart(file, text.str());
    }

    // Builds the scene and lets it start (the session sets the board up in its first frame).
    void Build(SongData* song) {
        scene = BuildGameScene(song);
        board = scene.board;
        manager = scene.manager;
        Frames(1);
    }

    TileStart* StartTile(ModeType mode) const {
        for (Tile* t : board->CreatedTiles())
            if (auto* s = dynamic_cast<TileStart*>(t); s && s->mode.type == mode) return s;
        return nullptr;
    }
    // The live tiles that are not start or restart tiles, in creation order.
    std::vector<Tile*> NoteTiles() const {
        std::vector<Tile*> out;
        for (Tile* t : board->CreatedTiles())
            if (!dynamic_cast<TileStart*>(t) && !dynamic_cast<TileRestart*>(t)) out.push_back(t);
        return out;
    }
    TileRestart* RestartTile() const {
        for (Tile* t : board->CreatedTiles())
            if (auto* r = dynamic_cast<TileRestart*>(t)) return r;
        return nullptr;
    }
    Tile* TileAt(int col, int row) const { return board->GetTileAtBlock(col, row); }

    // Screen point of the centre of a grid block.
    Vector2 BlockScreen(int col, int row) const {
        const float w = board->GetTileWidth(), h = board->GetTileHeight();
        return board->CanvasToScreen({(col + 0.5f) * w, board->BoardY() + (row + 0.5f) * h});
    }
    // A finger goes down on the block (the press is handled in the next frame).
    void Down(int col, int row, int finger = 1) {
        Input::PointerDown(finger, BlockScreen(col, row));
        Frames(1);
    }
    void Up(int finger = 1) {
        Input::PointerUp(finger, {0, 0});
        Frames(1);
    }
    void Tap(int col, int row, int finger = 1) {
        Down(col, row, finger);
        Up(finger);
    }
    void StartRun(ModeType mode = ModeType::Slow) {
        TileStart* start = StartTile(mode);
        ASSERT_NE(start, nullptr);
        Tap(start->col, start->row, 50);
    }
    // Puts the board where a row's bottom edge is `above` units above the screen's bottom edge.
    void PlaceRow(int row, float above) {
        board->BoardRect()->anchoredPosition.y = above - row * board->GetTileHeight();
    }
    // Stops the board's scrolling (the run stays live).
    void Freeze() { board->currentBPM = board->goalBPM = 0; }

    // Which clip started in which frame.
    AudioRecorder recorder{[] { return Time::frameCount(); }};
    GameScene scene;
    GameBoard_JudmentLine* board = nullptr;
    GameManager_Normal* manager = nullptr;

private:
    std::string originalRoot_;
    std::filesystem::path root_;
    std::vector<std::unique_ptr<SongData>> songs_;
};
