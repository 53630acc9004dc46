/*
 * Checks how pictures from outside become a 16 by 24 tile, and how a finished tile is shared.
 * Bytes go through TileEditorImageLoader, which yields either a shrunk texture or an error code;
 * TileEditorCropFrame then picks the region that CropToTile reduces to the tile. Input is painted
 * in memory, read from picture fixtures, or patched so that its header and its pixel data
 * disagree. The dialog test puts a fake tool at the front of PATH, and the sharing test points the
 * output folders into a scratch directory. Both change process-wide settings, which is why
 * TearDown resets the dialog override and the data folder.
 */
#include <gtest/gtest.h>
#include <zlib.h>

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
        // The process id keeps parallel test processes apart, and the test name keeps the tests of
        // one process apart. A process id can come round again, so leftovers are removed before
        // the directory is created.
        dir = fs::temp_directory_path() / ("keyfall-editor-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Both settings are static and outlive the test. Without the reset a later test would
        // inherit the forced dialog choice, or a data path inside the directory deleted below.
        NativeFileDialog::SetAllowed(std::nullopt);
        DataFolder::SetPath("");
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path p = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the caller can read the file at once. Writing the same name again replaces the old
        // content.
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
    // A PNG starts with an 8-byte signature, a 4-byte length and the 4-byte type IHDR, so the
    // width sits at byte 16 and the height at byte 20, high byte first: 20000 is 0x4E20 and
    // becomes 00 00 4E 20. The chunk's checksum is left alone, so it no longer matches a changed
    // header.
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
    // The longer side is brought to 1024, a factor of 3.90625, and 3000 / 3.90625 gives 768. The
    // red and blue halves now meet at x = 512.
    EXPECT_EQ(loaded->width(), 1024);
    EXPECT_EQ(loaded->height(), 768);

    TileEditorCropFrame frame(loaded->width(), loaded->height(), 16.0f / 24.0f);
    // The full height of 768 allows a width of 768 × 16 / 24 = 512, which leaves 256 on either
    // side.
    EXPECT_EQ(frame.frame(), (Rect{256, 0, 512, 768})) << "the largest 16:24 frame, centred";
    // The frame already fills the height, so the 50 downwards or upwards has no room at all, while
    // 256 - 1000 is held at 0.
    frame.Move({-1000, 50});
    EXPECT_EQ(frame.frame(), (Rect{0, 0, 512, 768})) << "stopped at the left and top edges";
    // Scaling works about the frame's centre: 512 × 768 becomes 256 × 384 and the centre stays at
    // (256, 384).
    frame.Scale(0.5f);
    EXPECT_FLOAT_EQ(frame.frame().height, 384);
    EXPECT_FLOAT_EQ(frame.frame().width, 256);
    EXPECT_EQ(frame.frame().center(), (Vector2{256, 384}));
    // Unclamped, 384 × 0.001 would be less than one pixel high. The next call starts from the
    // clamped 24, and 24 × 1000 is cut back to the picture's 768.
    frame.Scale(0.001f);
    EXPECT_FLOAT_EQ(frame.frame().height, 24) << "never smaller than a tile";
    frame.Scale(1000);
    EXPECT_FLOAT_EQ(frame.frame().height, 768) << "never larger than the picture";

    // A new frame is needed because the first has been moved and rescaled. This one covers x from
    // 256 to 768, so a tile pixel stands for 32 × 32 picture pixels: column 7 takes 480 to 511,
    // all red, and column 8 takes 512 to 543, all blue. Neither column mixes the two colours.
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
    // The two oversized PNG headers fail for different reasons: 20000 is too long for a side,
    // while 10000 × 10000 has acceptable sides but 100 million pixels. 4000 × 4000 passes both
    // bounds, so the mismatch has to come out during decoding. The JPEG case is a start marker and
    // a frame header, where EA 60 is 60000. Its length of 21 is passed explicitly because the
    // literal holds zero bytes, at which a plain C string would end.
    const Case cases[] = {
        {"a small honest PNG", good, Error::None},
        {"a header claiming 20000 × 20000", WithHeaderSize(good, 20000, 20000), Error::TooLarge},
        {"a header claiming 10000 × 10000 (over the pixel budget)", WithHeaderSize(good, 10000, 10000),
         Error::TooLarge},
        {"a header claiming 4000 × 4000 over 40 × 60 pixels", WithHeaderSize(good, 4000, 4000),
         Error::Damaged},
        {"a header claiming 0 × 60", WithHeaderSize(good, 0, 60), Error::NotAnImage},
        {"half a PNG", truncated, Error::Damaged},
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
        // The name says nothing about the format, so the honest PNG opens only if the loader
        // judges by content. Each case overwrites the file of the one before.
        auto picture = TileEditorImageLoader::Load(Write("picture.bin", c.bytes), error);
        EXPECT_EQ(error, c.error);
        // A picture and an error exclude each other: the pointer is null exactly when the code is
        // something other than None. A refusal must also have a non-empty text key to show to the
        // player.
        EXPECT_EQ(picture != nullptr, c.error == Error::None);
        if (c.error != Error::None) {
            EXPECT_STRNE(TileEditorImageLoader::ErrorKey(error), "");
        }
    }
    Error error;
    EXPECT_FALSE(TileEditorImageLoader::Load((dir / "missing.png").string(), error));
    EXPECT_EQ(error, Error::Unreadable);
    // For a folder just the null result is checked, not which error code comes with it.
    EXPECT_FALSE(TileEditorImageLoader::Load(dir.string(), error)) << "a folder";
}

TEST_F(TileEditorImageTest, TheNativeDialogRunsTheToolWithoutAShellAndReportsItsAnswer) {
    // A stand-in for the desktop's dialog tool: records its arguments, prints an answer.
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    const fs::path tool = bin / "zenity";
    // The script writes its arguments one per line, so the test can tell where one ends and the
    // next begins. The answer and the exit code come from the environment, which lets one script
    // play success, cancel and failure.
    std::ofstream(tool)
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$FAKE_ARGS\"\nprintf '%s\\n' \"$FAKE_ANSWER\"\n"
           "exit \"$FAKE_EXIT\"\n";
    // A file made by ofstream has no execute permission, and without it the tool could not be
    // started.
    fs::permissions(tool, fs::perms::owner_all);
    // Kept so that PATH can be put back at the end. A std::string must not be built from a null
    // pointer, hence the check for an unset variable.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    ::setenv("FAKE_ARGS", (dir / "args.txt").c_str(), 1);
    auto run = [](const std::string& title) {
        auto dialog = NativeFileDialog::OpenImage(title);
        EXPECT_TRUE(dialog);
        if (!dialog) return std::string("<none>");
        // Polling stops as soon as the dialog reports that it is done, and gives up after 500
        // waits of 10 ms, about five seconds, so a hanging tool cannot hang the test.
        for (int i = 0; i < 500 && !dialog->Poll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return dialog->failed() ? std::string("<failed>") : dialog->path();
    };

    NativeFileDialog::SetAllowed(false);
    EXPECT_FALSE(NativeFileDialog::OpenImage("x")) << "dialogs off: the caller uses its own browser";
    NativeFileDialog::SetAllowed(true);
    ::setenv("FAKE_ANSWER", "/home/p/My Photos/cat's $(nap).png", 1);
    ::setenv("FAKE_EXIT", "0", 1);
    // The title and the answer both hold characters a shell would act on. If either went through
    // one, $HOME would be expanded or $(nap) run, and the strings would no longer match.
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
    // The trailing slash marks the value as a folder to open in, not as a file to preselect. The
    // comparison needs HOME to be set in the test's environment.
    EXPECT_EQ(filename, std::string("--filename=") + std::getenv("HOME") + "/") << "first at home";
    {
        auto dialog = NativeFileDialog::OpenImage("t", "/home/p/My Photos");
        ASSERT_TRUE(dialog);
        // The argument file may be read only after the tool has finished; before that it could
        // still hold the previous run's arguments.
        for (int i = 0; i < 500 && !dialog->Poll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream again(dir / "args.txt");
        // Without this a run that passed no --filename at all would be compared using the value
        // left from the run above.
        filename.clear();
        while (std::getline(again, line))
            if (line.rfind("--filename=", 0) == 0) filename = line;
        EXPECT_EQ(filename, "--filename=/home/p/My Photos/") << "then where the last picture came from";
    }
    ::setenv("FAKE_EXIT", "1", 1);
    // The script still prints FAKE_ANSWER here, so an empty result shows that exit code 1 makes
    // the dialog disregard the output. Code 5 is reported as a failure, not as a cancel.
    EXPECT_EQ(run("t"), "") << "cancelled";
    ::setenv("FAKE_EXIT", "5", 1);
    EXPECT_EQ(run("t"), "<failed>");
    ::setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(TileEditorImageTest, SharingWritesTheShareFileAndACopyInThePicturesFolder) {
    DataFolder::SetPath((dir / "data").string());
    ::setenv("XDG_PICTURES_DIR", (dir / "pics").c_str(), 1);
    // One coloured pixel off the centre makes the picture asymmetric: if rows were flipped on the
    // way to the file, (3, 4) would turn up at (3, 19) and the comparison below would fail.
    auto tile = TextureUtils::GetWhiteTexture(16, 24);
    tile->SetPixel(3, 4, Color32(10, 20, 30, 255));
    const GeneralShare::Result first = GeneralShare::ShareImageWithText("", "", *tile);
    // The same picture is shared twice in quick succession, so the name of the copy cannot depend
    // on the content alone or on a coarse time.
    const GeneralShare::Result second = GeneralShare::ShareImageWithText("", "", *tile);
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_TRUE(first.written);
    EXPECT_EQ(first.sharePath, (dir / "data" / "ShareImage.png").string());
    EXPECT_EQ(fs::path(first.copyPath).parent_path(), dir / "pics" / "Keyfall");
    EXPECT_NE(first.copyPath, second.copyPath) << "a second share keeps the first copy";
    // Decoding the files again compares pixels instead of PNG bytes. The first copy is read after
    // the second share, which shows that it was not overwritten.
    for (const std::string& path : {first.sharePath, first.copyPath, second.copyPath}) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        auto back =
            Texture2D::FromPNG(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(back) << path;
        EXPECT_EQ(back->GetPixels32(), tile->GetPixels32()) << path;
    }
}

namespace {
std::string Fixture(const std::string& name) {
    // A fixture that cannot be opened gives an empty string, not an error, so it shows up later as
    // a case that fails to decode.
    std::ifstream in(std::string(KEYFALL_TEST_DATA) + "/pictures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The colour at a fraction of the picture, counted from its top-left corner as it is seen.
Color32 Seen(const Texture2D& t, float fx, float fy) {
    // Texture rows count from the bottom, hence 1 - fy: in a 64 × 96 picture (0.75, 0.25) reads
    // pixel (48, 72). fx must stay below 1 and fy above 0, or the index lands one past the last
    // column or row.
    return t.GetPixel32(static_cast<int>(fx * t.width()), static_cast<int>((1 - fy) * t.height()));
}

void ExpectNear(Color32 actual, Color32 expected) {
    // JPEG is lossy, so the channels may drift by up to 24, but a decoded photo has to be fully
    // opaque.
    EXPECT_NEAR(actual.r, expected.r, 24);
    EXPECT_NEAR(actual.g, expected.g, 24);
    EXPECT_NEAR(actual.b, expected.b, 24);
    EXPECT_EQ(actual.a, 255);
}

// A PNG written row by row through zlib, so pictures far larger than the decoder's whole-picture
// budget cost the test little: 8-bit grey, dark on the left half and light on the right.
std::string StreamedGreyPng(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1A\n", 8);
    // PNG numbers have the high byte first: 4500 is 0x1194 and goes out as 00 00 11 94.
    auto put32 = [](std::string& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(v >> s));
    };
    // The length counts the data alone, while the checksum covers the type and the data together,
    // so the two are joined before crc32 runs.
    auto chunk = [&](const char* type, const std::string& data) {
        put32(png, static_cast<uint32_t>(data.size()));
        const std::string typed = std::string(type, 4) + data;
        png += typed;
        put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                               static_cast<uInt>(typed.size()))));
    };
    std::string ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    // Bit depth 8 and colour type 0, which is grey, followed by the default compression, filter
    // and no interlacing. The count of 5 keeps the zero bytes.
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);
    chunk("IHDR", ihdr);
    z_stream z{};
    deflateInit(&z, 1);
    // A row is one filter byte and then one byte per pixel. For a width of 4500, bytes 1 to 2250
    // are dark and 2251 to 4500 light. The same row is fed h times, so the whole picture is never
    // held in memory.
    std::string idat, row(w + 1, static_cast<char>(230));
    row[0] = 0;  // no filter
    std::fill(row.begin() + 1, row.begin() + 1 + w / 2, static_cast<char>(20));
    char buffer[1 << 16];
    // Runs once more than there are rows: the extra pass supplies no input and tells deflate to
    // finish the stream.
    for (uint32_t y = 0; y <= h; ++y) {
        const bool last = y == h;
        z.next_in = reinterpret_cast<Bytef*>(last ? nullptr : row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A completely filled buffer may mean that more output is waiting, so deflate is called
        // again until it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk("IDAT", idat);
    chunk("IEND", "");
    return png;
}
}  // namespace

TEST_F(TileEditorImageTest, PhotosOfEveryCommonKindOpenUprightAndShrunk) {
    // The fixtures show red top left, green top right, blue bottom left and white bottom right as
    // seen; the EXIF ones are stored turned and say how to stand them up.
    const Color32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    std::string truncated = Fixture("baseline-420.jpg");
    truncated.resize(truncated.size() * 2 / 3);
    std::string lying = Fixture("baseline-444.jpg");
    // The frame header's size fields: 64 × 96 made to say 6000 × 6000.
    const size_t sof = lying.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    lying.replace(sof + 5, 4, std::string("\x17\x70\x17\x70", 4));
    std::string grown = Fixture("baseline-444.jpg");
    grown.replace(sof + 5, 4, std::string("\x00\x80\x00\xC0", 4));  // says 192 × 128, twice its size
    const Color32 orange(255, 128, 0);
    struct Case {
        const char* what;
        std::string bytes;
        Error error;
        int width, height;
    };
    // The turned fixtures would come out as 96 × 64 if their orientation were ignored. For the
    // camera photo, 3472 × 1024 / 4624 is 768.9, and the fraction is dropped.
    const Case cases[] = {
        {"baseline 4:4:4", Fixture("baseline-444.jpg"), Error::None, 64, 96},
        {"baseline 4:2:0", Fixture("baseline-420.jpg"), Error::None, 64, 96},
        {"progressive 4:2:0", Fixture("progressive-420.jpg"), Error::None, 64, 96},
        {"CMYK", Fixture("cmyk.jpg"), Error::None, 64, 96},
        {"EXIF turned a quarter clockwise (big-endian)", Fixture("exif-right-top.jpg"), Error::None, 64, 96},
        {"EXIF turned a quarter anticlockwise (little-endian)", Fixture("exif-left-bottom.jpg"), Error::None,
         64, 96},
        {"a camera photo of 4624 × 3472", Fixture("photo-4624x3472.jpg"), Error::None, 1024, 768},
        {"one pixel (JPEG)", Fixture("one-pixel.jpg"), Error::None, 1, 1},
        {"one pixel (PNG)", Fixture("one-pixel.png"), Error::None, 1, 1},
        {"cut short", truncated, Error::Damaged, 0, 0},
        {"a header claiming 6000 × 6000 over 64 × 96 pixels", lying, Error::Damaged, 0, 0},
        {"a header claiming twice the pixels there are", grown, Error::Damaged, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Error error = Error::None;
        auto picture = TileEditorImageLoader::Load(Write("picture.jpg", c.bytes), error);
        EXPECT_EQ(error, c.error);
        // Asserted, because the lines below use the pointer; a mismatch ends the whole test here.
        ASSERT_EQ(picture != nullptr, c.error == Error::None);
        if (!picture) {
            EXPECT_STREQ(TileEditorImageLoader::ErrorKey(error), "Tile_Editor_Image_Damaged");
            continue;
        }
        EXPECT_EQ(picture->width(), c.width);
        EXPECT_EQ(picture->height(), c.height);
        // The width tells the kinds of picture apart. Quadrants are sampled at their centres, away
        // from the borders where JPEG blurs neighbouring colours; the 1024-wide photo is checked
        // for size alone.
        if (c.width == 1) {
            ExpectNear(picture->GetPixel32(0, 0), orange);
        } else if (c.width == 64) {
            ExpectNear(Seen(*picture, 0.25f, 0.25f), red);
            ExpectNear(Seen(*picture, 0.75f, 0.25f), green);
            ExpectNear(Seen(*picture, 0.25f, 0.75f), blue);
            ExpectNear(Seen(*picture, 0.75f, 0.75f), white);
        }
    }
}

TEST_F(TileEditorImageTest, LargePngPicturesOpenShrunkAndOnlyThosePastTheHeaderBoundAreTooLarge) {
    // 4500 × 4500 needs 81 MB whole, over the whole-picture budget, and 16384 × 2048 has the longest
    // side there may be. Both are read row by row into the shrunk picture. Past the header bound
    // (a side or the pixel count) is refused before any decoding.
    struct Case {
        const char* what;
        uint32_t w, h;
        Error error;
        int width, height;
    };
    // 16384 × 2048 is about 33.6 million pixels and shrinks by 16 to 1024 × 128. 12000 × 4200 has
    // shorter sides but 50.4 million pixels, so the count alone rules it out, while 16385 × 64 has
    // few pixels and fails on its side.
    const Case cases[] = {
        {"large: 4500 × 4500", 4500, 4500, Error::None, 1024, 1024},
        {"huge: 16384 × 2048", 16384, 2048, Error::None, 1024, 128},
        {"a side past the bound: 16385 × 64", 16385, 64, Error::TooLarge, 0, 0},
        {"pixels past the bound: 12000 × 4200", 12000, 4200, Error::TooLarge, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The refused sizes get complete, well-formed files too, so their size is the one thing
        // that can be objected to.
        const std::string png = StreamedGreyPng(c.w, c.h);
        Error error = Error::None;
        auto picture = TileEditorImageLoader::Decode(png, error);
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(picture != nullptr, c.error == Error::None);
        if (!picture) {
            EXPECT_STREQ(TileEditorImageLoader::ErrorKey(error), "Tile_Editor_Image_Too_Large");
            continue;
        }
        EXPECT_EQ(picture->width(), c.width);
        EXPECT_EQ(picture->height(), c.height);
        // Exact values are fair here: PNG is lossless, and averaging equal greys gives the same
        // grey. Columns 102 and 921 lie far from the seam at 512.
        EXPECT_EQ(Seen(*picture, 0.1f, 0.5f), Color32(20, 20, 20, 255));
        EXPECT_EQ(Seen(*picture, 0.9f, 0.5f), Color32(230, 230, 230, 255));
    }
}
