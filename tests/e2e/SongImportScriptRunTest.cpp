#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/GameScenes.h"
#include "app/SongImport.h"
#include "audio/SongPlayManager.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerSongLibrary.h"
#include "data/SongImportJob.h"
#include "data/chart/SongData.h"
#include "gameplay/GameManager.h"
#include "lobby/LobbySongButton.h"
#include "lobby/PopupSongImport.h"
#include "lobby/SongInspectJob.h"
#include "lobby/SongListScroll.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "tests/data/chart/midi/MidiBuilder.h"
#include "tests/support/DiskFull.h"
#include "tests/support/ScriptedInput.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/BannerScreenPanel.h"
#include "ui/PopupAsk.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"

namespace fs = std::filesystem;

namespace {
// The whole program in the lobby driven by input scripts, dropped files handled after every frame as
// the main loop does: a file dropped, another part picked and heard, the song added and then removed.
class SongImportScriptRunTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root = fs::temp_directory_path() / ("keyfall-import-script-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        DataFolder::SetPath((root / "data").string());
        Prefs::UseMemoryStore();
        PopupOrboGoogleFamiliesPolicy::IsComplete = false;
        RegisterGameScenes();
    }
    void TearDown() override {
        UiFixture::TearDown();
        GameManager::SetGameSong(nullptr);
        BannerScreenPanel::SetBannerHeightProvider(nullptr);
        DataFolder::SetPath("");
        Prefs::UseMemoryStore();
        fs::remove_all(root);
    }
    void Play(const std::string& text, int maxFrames = 3000) {
        PlayInputScript(text, maxFrames, AddDroppedSongs);
    }
    // "tap X Y" at the centre of a control, in the script's canvas units.
    static std::string TapOn(const Component* c) {
        const Vector2 p = ScreenRect(c->transform()).center();
        const float scale = 720.0f / static_cast<float>(Screen::width());
        return "tap " + std::to_string(p.x * scale) + " " + std::to_string(p.y * scale) + "\n";
    }
    // A tune in the right hand over a steady left-hand accompaniment on its own track.
    fs::path WriteWaltz() const {
        MidiBuilder::Track right, left;
        right.Name("Little Waltz").Program(0, 73);
        const int tune[] = {76, 74, 72, 74, 76, 76, 76, 74, 74, 74, 76, 79, 79, 76, 74, 72};
        for (int key : tune) right.On(0, key, 90).Off(480, key);
        left.Name("Left Hand");
        for (int bar = 0; bar < 8; ++bar) {
            left.On(0, 48, 70, 1).Off(480, 48, 1);
            left.On(0, 55, 60, 1).On(0, 64, 60, 1).Off(480, 55, 1).Off(0, 64, 1);
        }
        const auto bytes = MidiBuilder::File(
            1, 480, {MidiBuilder::Track().Tempo(0, 600000).Chunk(), right.Chunk(), left.Chunk()});
        const fs::path path = root / "Little Waltz.mid";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // The popup a file dropped by the script's last step opens, once the file is read (waited for, then
    // the frames that show it).
    PopupSongImport* ReadPopup() {
        // The frame that takes the drop, as the main loop runs it.
        Frames(1);
        AddDroppedSongs();
        auto* popup = dynamic_cast<PopupSongImport*>(PopupManager::Instance()->GetCurrentPopup());
        if (!popup) return nullptr;
        EXPECT_TRUE(popup->IsReading()) << "the file is read beside the frames";
        if (SongInspectJob* reading = popup->inspectJob()) reading->Wait();
        // Past the open animation, so the script's taps land where the rows stand.
        Play("wait 0.5\n");
        return popup;
    }
    static int PartIndex(const PopupSongImport* popup, const std::string& name) {
        const auto& parts = popup->inspection().choice.candidates;
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].name == name) return static_cast<int>(i);
        return -1;
    }
    fs::path root;
};
}  // namespace

TEST_F(SongImportScriptRunTest, DropPickAnotherPartAddAndRemove) {
    SceneManager::LoadScene("FirstLoadScene");
    const fs::path midi = WriteWaltz();
    Play("wait 6\ndrop " + midi.string() + "\n");
    PopupSongImport* popup = ReadPopup();
    ASSERT_TRUE(popup) << "a dropped MIDI file opens the import popup";
    EXPECT_FALSE(popup->IsReading());
    EXPECT_EQ(popup->inputTitle->text(), "Little Waltz");
    const int tune = PartIndex(popup, "Little Waltz");
    const int accompaniment = PartIndex(popup, "Left Hand");
    ASSERT_GE(tune, 0);
    ASSERT_GE(accompaniment, 0);
    EXPECT_EQ(popup->chosenParts(), std::vector<int>{tune}) << "the tune is chosen from the start";
    GameObject* rows = popup->partList->gameObject();
    GameObject* leftRow = rows->Find("Part" + std::to_string(accompaniment));
    ASSERT_TRUE(leftRow);
    EXPECT_EQ(leftRow->Find("Name")->GetComponent<Text>()->text, "Left Hand");
    EXPECT_EQ(leftRow->Find("Details")->GetComponent<Text>()->text,
              "24 notes \xC2\xB7 C3\xE2\x80\x93"
              "E4");
    EXPECT_EQ(rows->Find("Part" + std::to_string(tune) + "/Details")->GetComponent<Text>()->text,
              "Flute \xC2\xB7 16 notes \xC2\xB7 C5\xE2\x80\x93G5");

    // Tapping the left hand makes it the tune and plays its first notes.
    Play(TapOn(leftRow->transform()) + "wait 1\n");
    EXPECT_EQ(popup->chosenParts(), std::vector<int>{accompaniment});
    EXPECT_TRUE(leftRow->Find("MelodyTag")->activeSelf());
    EXPECT_FALSE(rows->Find("Part" + std::to_string(tune))->Find("MelodyTag")->activeSelf());
    ASSERT_TRUE(popup->previewSong());
    EXPECT_EQ(SongPlayManager::Instance()->currentPlaySong, popup->previewSong()) << "the part is heard";
    const Chord& first = popup->previewSong()->chordList.front();
    ASSERT_EQ(first.noteList.size(), 1u);
    EXPECT_EQ(first.noteList[0].key, "C3");

    // A new title, then Add: the import runs beside the frames and shows that it works.
    Play(TapOn(popup->inputTitle.get()) + "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n" +
         "key Backspace\ntype Waltz Remix\nkey Enter\n" + TapOn(popup->addButton.get()) + "wait 0.04\n");
    EXPECT_EQ(popup->inputTitle->text(), "Little Waltz Remix");
    ASSERT_TRUE(popup->IsAdding());
    EXPECT_FALSE(popup->addButton->interactable);
    EXPECT_TRUE(popup->busySpinner->gameObject()->activeSelf());
    popup->job()->Wait();
    // Shown for a moment even when the import is quick.
    Play("wait 0.2\n");
    EXPECT_TRUE(popup->IsAdding());
    Play("wait 0.3\n");
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupNotice);
    EXPECT_FALSE(PopupSongImport::IsOpen());
    const int id = PlayerSongLibrary::kFirstId;
    SongData* song = GameDataManager::Instance()->GetSong(id);
    ASSERT_TRUE(song) << "the song joined the table at once";
    EXPECT_EQ(*GameDataManager::Instance()->GetPlayerSongTitle(id), "Little Waltz Remix");
    const Song* chart = song->GetSong();
    ASSERT_TRUE(chart);
    ASSERT_FALSE(chart->chordList.empty());
    const auto& firstTile = chart->chordList.front().noteList;
    EXPECT_TRUE(std::any_of(firstTile.begin(), firstTile.end(), [](const Note& n) { return n.key == "C3"; }))
        << "the part picked by hand carries the tiles";

    // Back in the list, centred on the new song; its row is removed after the question.
    auto* notice = dynamic_cast<PopupNotice*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_TRUE(notice);
    Play(TapOn(notice->gameObject()->Find("Panel/OkButton")->transform()) + "wait 0.5\n");
    PlayerDataManager::Instance()->SetFavorite(id, true);
    auto* list = GameObject::FindObjectOfType<SongListScroll>();
    LobbySongButton* row = nullptr;
    for (const auto& item : list->items)
        if (auto* b = dynamic_cast<LobbySongButton*>(item.get()); b && b->songData == song) row = b;
    ASSERT_TRUE(row) << "the new song's row is in view";
    ASSERT_TRUE(row->removeButton->gameObject()->activeInHierarchy());
    Play(TapOn(row->removeButton.get()) + "wait 0.5\n");
    auto* ask = dynamic_cast<PopupAsk*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_TRUE(ask) << "removing asks first";
    EXPECT_NE(ask->textDesc->text.find("Little Waltz Remix"), std::string::npos);
    Play(TapOn(ask->gameObject()->Find("Panel/YesButton")->transform()) + "wait 0.5\n");
    EXPECT_EQ(GameDataManager::Instance()->GetSong(id), nullptr);
    EXPECT_TRUE(PlayerSongLibrary::List().empty()) << "the chart left the songs folder";
    EXPECT_FALSE(PlayerDataManager::Instance()->IsFavoriteSong(id)) << "its records went with it";
    for (const auto& item : list->items)
        if (auto* b = dynamic_cast<LobbySongButton*>(item.get())) {
            EXPECT_NE(b->songData->id, id);
        }
}

TEST_F(SongImportScriptRunTest, ARefusedFileIsANoticeWithTheImportsOwnLine) {
    SceneManager::LoadScene("FirstLoadScene");
    const fs::path broken = root / "broken.mid";
    std::ofstream(broken, std::ios::binary) << "MThd not really";
    Play("wait 6\ndrop " + broken.string() + "\n");
    ASSERT_TRUE(ReadPopup()) << "the popup opens at once, while the file is read";
    auto* notice = dynamic_cast<PopupNotice*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_TRUE(notice) << "the popup gave way to the refusal";
    EXPECT_FALSE(PopupSongImport::IsOpen());
    std::string error;
    EXPECT_FALSE(PlayerSongLibrary::Inspect(broken.string(), error));
    ASSERT_FALSE(error.empty());
    EXPECT_NE(notice->textDesc->text.find(error), std::string::npos) << notice->textDesc->text;
    EXPECT_TRUE(PlayerSongLibrary::List().empty());
}

// The second time the player adds with Enter, as a desktop player would, and closes the notice with it.
TEST_F(SongImportScriptRunTest, TheSameFileAddedTwiceIsSaidToBeThereAlready) {
    SceneManager::LoadScene("FirstLoadScene");
    const fs::path midi = WriteWaltz();
    Play("wait 6\n");
    for (int round = 0; round < 2; ++round) {
        Play("drop " + midi.string() + "\n");
        PopupSongImport* popup = ReadPopup();
        ASSERT_TRUE(popup) << round;
        ASSERT_FALSE(popup->IsReading());
        ASSERT_TRUE(popup->addButton->interactable);
        Play((round == 0 ? TapOn(popup->addButton.get()) : std::string("key Enter\n")) + "wait 0.04\n");
        ASSERT_TRUE(popup->job()) << "Add is the popup's main button";
        popup->job()->Wait();
        Play("wait 0.5\n");
        auto* notice = dynamic_cast<PopupNotice*>(PopupManager::Instance()->GetCurrentPopup());
        ASSERT_TRUE(notice) << round;
        const std::string key = round == 0 ? "Popup_Notice_Song_Added" : "Popup_Notice_Song_Already_Added";
        EXPECT_NE(notice->textDesc->text.find(LocalizingStringManager::Instance()->GetLangValue(key)),
                  std::string::npos)
            << notice->textDesc->text;
        Play((round == 0 ? TapOn(notice->gameObject()->Find("Panel/OkButton")->transform())
                         : std::string("key Enter\n")) +
             "wait 0.5\n");
    }
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), nullptr);
    EXPECT_EQ(PlayerSongLibrary::List().size(), 1u);
}

// A banner under the popup covers none of its panel: the panel is centred in the room above it.
TEST_F(SongImportScriptRunTest, ThePopupStandsClearOfTheBanner) {
    SceneManager::LoadScene("FirstLoadScene");
    const fs::path midi = WriteWaltz();
    Play("wait 6\n");
    constexpr float kBanner = 160;  // canvas units, taller than a phone's banner
    BannerScreenPanel::SetBannerHeightProvider([](DynamicCanvasScaler*) { return kBanner; });
    Play("drop " + midi.string() + "\n");
    PopupSongImport* popup = ReadPopup();
    ASSERT_TRUE(popup);
    const Rect panel = ScreenRect(popup->panel.get());
    const float unit = static_cast<float>(Screen::height()) / 1280.0f;
    EXPECT_GE(panel.y, kBanner * unit - 0.5f);
    EXPECT_LE(panel.y + panel.height, static_cast<float>(Screen::height()) + 0.5f);
}

// A disk with no room for the song: the notice says the disk is full in the player's words rather
// than naming a file, the log line says where, and the songs folder is as it was.
TEST_F(SongImportScriptRunTest, AnImportOnAFullDiskSaysTheDiskIsFull) {
    SceneManager::LoadScene("FirstLoadScene");
    const fs::path midi = WriteWaltz();
    Play("wait 6\ndrop " + midi.string() + "\n");
    PopupSongImport* popup = ReadPopup();
    ASSERT_TRUE(popup);
    ASSERT_FALSE(popup->IsReading());
    {
        const DiskFullScope full;
        Play(TapOn(popup->addButton.get()) + "wait 0.04\n");
        ASSERT_TRUE(popup->job());
        popup->job()->Wait();
        std::string error;
        EXPECT_FALSE(PlayerSongLibrary::Import(midi.string(), error));
        EXPECT_TRUE(error.starts_with(PlayerSongLibrary::kDiskFull)) << error;
    }
    Play("wait 0.5\n");
    auto* notice = dynamic_cast<PopupNotice*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->textDesc->text, "The disk is full. Free some space and try again.");
    EXPECT_TRUE(PlayerSongLibrary::List().empty());
}
