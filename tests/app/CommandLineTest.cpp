/*
 * Checks how ParseCommandLine turns program arguments into Options or into an error text. Each
 * test goes through Parse, which builds an argv from plain strings and returns both results
 * together. Good input is compared field by field, while bad input has to give no options and a
 * one-line message containing the expected words. The size limits of the headless renderer are
 * tested at their edges.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {
// `options` is empty when parsing failed, and `error` then says why.
struct Parsed {
    std::optional<Options> options;
    std::string error;
};

Parsed Parse(std::vector<std::string> args) {
    // argv[0] is the program's name, so the arguments under test start at index 1. The insert has
    // to come before the pointers are taken, since it moves the strings. They die with `args` on
    // return, so nothing the tests read later may point into argv.
    args.insert(args.begin(), "keyfall");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    p.options = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.error);
    return p;
}
}  // namespace

TEST(AppCommandLine, GoodArgumentsFillTheOptions) {
    const Parsed none = Parse({});
    ASSERT_TRUE(none.options);
    // -1 stands for an option that was not given, while `seconds` has a real default.
    EXPECT_EQ(none.options->frames, -1);
    EXPECT_EQ(none.options->songId, -1);
    EXPECT_EQ(none.options->seconds, 30);

    const Parsed full = Parse({"--headless", "--frames", "400",          "--size",    "1080x2340",
                               "--song",     "2",        "--mode",       "fast",      "--autoplay",
                               "--data-dir", "/tmp/x",   "--screenshot", "s.png",     "--render-preview",
                               "4",          "--out",    "a.wav",        "--seconds", "2.5"});
    ASSERT_TRUE(full.options) << full.error;
    const Options& o = *full.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.frames, 400);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2340);
    EXPECT_EQ(o.songId, 2);
    EXPECT_EQ(o.mode, "fast");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.renderPreview, 4);
    EXPECT_EQ(o.out, "a.wav");
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    // Both values are the largest accepted: 600 itself is allowed, and 2147483647 is the top of a
    // 32-bit int.
    EXPECT_DOUBLE_EQ(Parse({"--seconds", "600"}).options->seconds, 600);
    EXPECT_EQ(Parse({"--song", "2147483647"}).options->songId, 2147483647);
    // What a desktop's "Open with" passes: files without an option, in order.
    const Parsed opened = Parse({"tune.mid", "--headless", "/home/a/b c.json"});
    ASSERT_TRUE(opened.options) << opened.error;
    EXPECT_EQ(opened.options->openFiles, (std::vector<std::string>{"tune.mid", "/home/a/b c.json"}));
}

TEST(AppCommandLine, BadArgumentsAreOneClearError) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each text only has to occur somewhere in the message. 2147483648 is one past the int range
    // and is called too large, while the twenty-digit number is refused as no number at all.
    // 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits. The two headless
    // cases put --size after and before --headless, so the limit cannot depend on their order.
    const std::vector<Case> cases = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a number"},
        {{"--frames", "-5"}, "is not a number"},
        {{"--song", "2147483648"}, "--song: 2147483648 is too large (at most 2147483647)"},
        {{"--song", "99999999999999999999"}, "--song: '99999999999999999999' is not a number"},
        {{"--render-preview", "4294967296"}, "--render-preview: 4294967296 is too large"},
        {{"--seconds", "0"}, "--seconds must be more than 0 and at most 600"},
        {{"--seconds", "600.5"}, "at most 600"},
        {{"--seconds", "1e3"}, "not '1e3'"},
        {{"--seconds", "inf"}, "not 'inf'"},
        {{"--seconds", "nan"}, "not 'nan'"},
        {{"--seconds", "-2"}, "not '-2'"},
        {{"--seconds", "1.2.3"}, "not '1.2.3'"},
        {{"--seconds", "."}, "not '.'"},
        {{"--mode", "medium"}, "--mode must be slow or fast, not 'medium'"},
        {{"--size", "720"}, "--size must look like 720x1280"},
        {{"--size", "10x10"}, "--size must look like 720x1280, not '10x10'"},
        {{"--size", "720x99999"}, "--size"},
        // The software renderer's geometry overflows past 2.5 times the reference size.
        {{"--headless", "--size", "4096x4096"},
         "--size 4096x4096 is more than the headless renderer can draw"},
        {{"--size", "3300x3300", "--headless"}, "at most 1800 wide or 3200 high"},
        {{"--out"}, "--out needs a file name"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(p.options) << joined;
        EXPECT_NE(p.error.find(c.error), std::string::npos) << joined << "-> " << p.error;
        // The message has to stay on a single line.
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << joined;
    }
}

TEST(AppCommandLine, HeadlessSizesStopWhereTheSoftwareRendererDoes) {
    // Staying within one of the two limits, 1800 wide or 3200 high, is enough. 1800x8192 passes on
    // its width and 8192x3200 on its height, while 1801x3201 is one past both and fails. Both
    // limits are 2.5 times 720x1280.
    const std::pair<const char*, bool> cases[] = {
        {"3200x3200", true},  {"1800x8192", true},  {"8192x3200", true},  {"720x8192", true},
        {"1801x3201", false}, {"2048x4096", false}, {"8192x8192", false},
    };
    for (const auto& [size, drawn] : cases) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Parse({"--headless", "--size", size}).options.has_value(), drawn);
        EXPECT_TRUE(Parse({"--size", size}).options) << "a window may have a GPU";
    }
}

TEST(AppCommandLine, AddSongTakesAFileOrFolderAndTheMelodysTracks) {
    const Parsed added = Parse({"--add-song", "songs/", "--tracks", "2,3"});
    ASSERT_TRUE(added.options) << added.error;
    EXPECT_EQ(added.options->addSong, "songs/");
    // The track list is kept as the text given, not split into numbers here.
    EXPECT_EQ(added.options->tracks, "2,3");
    // A valid song file does not excuse a --tracks left without its value.
    const Parsed missing = Parse({"--add-song", "a.mid", "--tracks"});
    EXPECT_FALSE(missing.options);
    EXPECT_NE(missing.error.find("--tracks needs"), std::string::npos) << missing.error;
}
