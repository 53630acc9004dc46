#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Texture2D.h"
#include "platform/services/GeneralShare.h"
#include "platform/services/NativeFileDialog.h"
#include "platform/storage/DataFolder.h"
#include "tiles/TextureUtils.h"
#include "tiles/TileEditorCropFrame.h"
#include "tiles/TileEditorImageLoader.h"

namespace fs = std::filesystem;

namespace {
using Error = TileEditorImageLoader::Error;

class TileEditorImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("keyfall-editor-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        NativeFileDialog::SetAllowed(std::nullopt);
        DataFolder::SetPath("");
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    static std::string Png(int w, int h, Color32 fill) {
        Texture2D t(w, h);
        t.Fill(fill);
        const auto bytes = t.EncodeToPNG();
        return {bytes.begin(), bytes.end()};
    }
    fs::path dir;
};

// A PNG whose header announces another size than its pixel data holds.
std::string WithHeaderSize(std::string png, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xFF);
        png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xFF);
    }
    return png;
}
}  // namespace

TEST_F(TileEditorImageTest, ABigPhotoIsShrunkCroppedTo16By24AndShrunkOntoTheTile) {
    // 4000 × 3000: left half red, right half blue, with a green stripe down the middle.
    Texture2D photo(4000, 3000);
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x)
            photo.SetPixel(x, y, x < 2000 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
    const auto bytes = photo.EncodeToPNG();
    Error error;
    auto loaded = TileEditorImageLoader::Decode({bytes.begin(), bytes.end()}, error);
    ASSERT_TRUE(loaded) << static_cast<int>(error);
    EXPECT_EQ(loaded->width(), 1024);
    EXPECT_EQ(loaded->height(), 768);

    TileEditorCropFrame frame(loaded->width(), loaded->height(), 16.0f / 24.0f);
    EXPECT_EQ(frame.frame(), (Rect{256, 0, 512, 768})) << "the largest 16:24 frame, centred";
    frame.Move({-1000, 50});
    EXPECT_EQ(frame.frame(), (Rect{0, 0, 512, 768})) << "stopped at the left and top edges";
    frame.Scale(0.5f);
    EXPECT_FLOAT_EQ(frame.frame().height, 384);
    EXPECT_FLOAT_EQ(frame.frame().width, 256);
    EXPECT_EQ(frame.frame().center(), (Vector2{256, 384}));
    frame.Scale(0.001f);
    EXPECT_FLOAT_EQ(frame.frame().height, 24) << "never smaller than a tile";
    frame.Scale(1000);
    EXPECT_FLOAT_EQ(frame.frame().height, 768) << "never larger than the picture";

    TileEditorCropFrame centred(loaded->width(), loaded->height(), 16.0f / 24.0f);
    auto tile = TileEditorImageLoader::CropToTile(*loaded, centred);
    ASSERT_EQ(tile->width(), 16);
    ASSERT_EQ(tile->height(), 24);
    EXPECT_EQ(tile->filterMode, FilterMode::Point);
    EXPECT_EQ(tile->GetPixel32(0, 10), Color32(255, 0, 0, 255));
    EXPECT_EQ(tile->GetPixel32(15, 10), Color32(0, 0, 255, 255));
    EXPECT_EQ(tile->GetPixel32(7, 0), Color32(255, 0, 0, 255)) << "the middle falls between columns 7 and 8";
    EXPECT_EQ(tile->GetPixel32(8, 23), Color32(0, 0, 255, 255));
}

TEST_F(TileEditorImageTest, UntrustedFilesAreRefusedWithAReason) {
    const std::string good = Png(40, 60, Color32(1, 2, 3, 255));
    struct Case {
        const char* what;
        std::string bytes;
        Error error;
    };
    std::string truncated = good.substr(0, good.size() / 2);
    const Case cases[] = {
        {"a small honest PNG", good, Error::None},
        {"a header claiming 20000 × 20000", WithHeaderSize(good, 20000, 20000), Error::TooLarge},
        {"a header claiming 10000 × 10000 (over the pixel budget)", WithHeaderSize(good, 10000, 10000),
         Error::TooLarge},
        {"a header claiming 4000 × 4000 over 40 × 60 pixels", WithHeaderSize(good, 4000, 4000),
         Error::NotAnImage},
        {"a header claiming 0 × 60", WithHeaderSize(good, 0, 60), Error::NotAnImage},
        {"half a PNG", truncated, Error::NotAnImage},
        {"text", "hello, this is not a picture at all", Error::NotAnImage},
        {"nothing", "", Error::NotAnImage},
        {"a JPEG header claiming 60000 × 60000",
         std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xEA\x60\xEA\x60\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01",
                     21),
         Error::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Error error = Error::None;
        auto picture = TileEditorImageLoader::Load(Write("picture.bin", c.bytes), error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(picture != nullptr, c.error == Error::None);
        if (c.error != Error::None) {
            EXPECT_STRNE(TileEditorImageLoader::ErrorKey(error), "");
        }
    }
    Error error;
    EXPECT_FALSE(TileEditorImageLoader::Load((dir / "missing.png").string(), error));
    EXPECT_EQ(error, Error::Unreadable);
    EXPECT_FALSE(TileEditorImageLoader::Load(dir.string(), error)) << "a folder";
}

TEST_F(TileEditorImageTest, TheNativeDialogRunsTheToolWithoutAShellAndReportsItsAnswer) {
    // A stand-in for the desktop's dialog tool: records its arguments, prints an answer.
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    const fs::path tool = bin / "zenity";
    std::ofstream(tool)
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$FAKE_ARGS\"\nprintf '%s\\n' \"$FAKE_ANSWER\"\n"
           "exit \"$FAKE_EXIT\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    ::setenv("FAKE_ARGS", (dir / "args.txt").c_str(), 1);
    auto run = [](const std::string& title) {
        auto dialog = NativeFileDialog::OpenImage(title);
        EXPECT_TRUE(dialog);
        if (!dialog) return std::string("<none>");
        for (int i = 0; i < 500 && !dialog->Poll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return dialog->failed() ? std::string("<failed>") : dialog->path();
    };

    NativeFileDialog::SetAllowed(false);
    EXPECT_FALSE(NativeFileDialog::OpenImage("x")) << "dialogs off: the caller uses its own browser";
    NativeFileDialog::SetAllowed(true);
    ::setenv("FAKE_ANSWER", "/home/p/My Photos/cat's $(nap).png", 1);
    ::setenv("FAKE_EXIT", "0", 1);
    EXPECT_EQ(run("Pick; rm -rf $HOME"), "/home/p/My Photos/cat's $(nap).png");
    std::ifstream args(dir / "args.txt");
    std::string first, second;
    std::getline(args, first);
    std::getline(args, second);
    EXPECT_EQ(first, "--file-selection");
    EXPECT_EQ(second, "--title=Pick; rm -rf $HOME") << "the title arrives as one plain argument";
    std::string line, filename;
    while (std::getline(args, line))
        if (line.rfind("--filename=", 0) == 0) filename = line;
    EXPECT_EQ(filename, std::string("--filename=") + std::getenv("HOME") + "/") << "first at home";
    {
        auto dialog = NativeFileDialog::OpenImage("t", "/home/p/My Photos");
        ASSERT_TRUE(dialog);
        for (int i = 0; i < 500 && !dialog->Poll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream again(dir / "args.txt");
        filename.clear();
        while (std::getline(again, line))
            if (line.rfind("--filename=", 0) == 0) filename = line;
        EXPECT_EQ(filename, "--filename=/home/p/My Photos/") << "then where the last picture came from";
    }
    ::setenv("FAKE_EXIT", "1", 1);
    EXPECT_EQ(run("t"), "") << "cancelled";
    ::setenv("FAKE_EXIT", "5", 1);
    EXPECT_EQ(run("t"), "<failed>");
    ::setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(TileEditorImageTest, SharingWritesTheShareFileAndACopyInThePicturesFolder) {
    DataFolder::SetPath((dir / "data").string());
    ::setenv("XDG_PICTURES_DIR", (dir / "pics").c_str(), 1);
    auto tile = TextureUtils::GetWhiteTexture(16, 24);
    tile->SetPixel(3, 4, Color32(10, 20, 30, 255));
    const GeneralShare::Result first = GeneralShare::ShareImageWithText("", "", *tile);
    const GeneralShare::Result second = GeneralShare::ShareImageWithText("", "", *tile);
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_TRUE(first.written);
    EXPECT_EQ(first.sharePath, (dir / "data" / "ShareImage.png").string());
    EXPECT_EQ(fs::path(first.copyPath).parent_path(), dir / "pics" / "Keyfall");
    EXPECT_NE(first.copyPath, second.copyPath) << "a second share keeps the first copy";
    for (const std::string& path : {first.sharePath, first.copyPath, second.copyPath}) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        auto back =
            Texture2D::FromPNG(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(back) << path;
        EXPECT_EQ(back->GetPixels32(), tile->GetPixels32()) << path;
    }
}
