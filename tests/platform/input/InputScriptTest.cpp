/*
 * Follows an input script from text to effect. Parse turns lines into steps, or returns nothing
 * and an error that starts with the line number; Load reads the text from a file first and refuses
 * sources that are too big or have no end. InputScriptPlayer then feeds the steps to Input between
 * frames, and its effects are read back from the same static state a program would use.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "tests/support/RuntimeFixture.h"

namespace {
using Kind = InputScript::Step::Kind;

class InputScriptTest : public RuntimeFixture {
protected:
    void TearDown() override {
        // Input is static, so keys or pointers still held at the end of one test would otherwise
        // be seen by the next.
        Input::Reset();
        RuntimeFixture::TearDown();
    }
};
}  // namespace

TEST_F(InputScriptTest, GoodLinesBecomeSteps) {
    std::string error;
    // The script mixes in a comment, a blank line, leading spaces, a Windows line end and an
    // upper-case step name, all of which must be accepted.
    const auto script = InputScript::Parse(
        "# a comment\n\n  wait 1.5\ntap 360 640\r\nPRESS 0 1280\nrelease 720 0\nkey Space\nkey d\n"
        "key Escape\nscreenshot out/shot.png\nquit\ntype  My name 12\ndrop  /tmp/My Songs/waltz.mid  \n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->steps;
    ASSERT_EQ(s.size(), 11u);
    EXPECT_EQ(s[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s[0].seconds, 1.5);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, Kind::Tap);
    EXPECT_EQ(s[1].point, (Vector2{360, 640}));
    EXPECT_EQ(s[2].kind, Kind::Press);
    EXPECT_EQ(s[3].kind, Kind::Release);
    EXPECT_EQ(s[4].key, KeyCode::Space);
    EXPECT_EQ(s[5].key, KeyFromChar('d'));
    EXPECT_EQ(s[6].key, KeyCode::Escape);
    EXPECT_EQ(s[7].file, "out/shot.png");
    EXPECT_EQ(s[8].kind, Kind::Quit);
    EXPECT_EQ(s[9].kind, Kind::Type);
    EXPECT_EQ(s[9].text, "My name 12") << "the text keeps its own spaces";
    EXPECT_EQ(s[10].kind, Kind::Drop);
    EXPECT_EQ(s[10].file, "/tmp/My Songs/waltz.mid") << "a path may hold spaces";
}

TEST_F(InputScriptTest, BadLinesStopWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected texts are only the beginnings of the messages. "2s" and "nan" show that a
    // number must be read to its end and be finite, and 800 lies outside the 720-wide canvas.
    const Case cases[] = {
        {"wait\n", "line 1: wait needs"},
        {"wait -1\n", "line 1: wait needs"},
        {"wait 2s\n", "line 1: wait needs"},
        {"\n# fine\ntap 10\n", "line 3: tap needs"},
        {"tap 10 20 30\n", "line 1: tap needs"},
        {"press 800 20\n", "line 1: press: the point is outside"},
        {"release 10 -5\n", "line 1: release: the point is outside"},
        {"wait 1\nkey Hyper\n", "line 2: unknown key 'Hyper'"},
        {"key\n", "line 1: key needs"},
        {"type\n", "line 1: type needs"},
        {"drop\n", "line 1: drop needs"},
        {"screenshot shot.jpg\n", "line 1: screenshot files are PNG"},
        {"screenshot\n", "line 1: screenshot needs"},
        {"quit now\n", "line 1: quit takes nothing"},
        {"jump 1 2\n", "line 1: unknown step 'jump'"},
        {"tap nan 3\n", "line 1: tap needs"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST_F(InputScriptTest, PlayerFeedsInputFrameByFrame) {
    // Scripts use a canvas of 720 x 1280, so this screen scales points by 1.5: (360, 640) becomes
    // (540, 960).
    Screen::SetSize(1080, 1920);
    std::string error;
    auto script = InputScript::Parse("tap 360 640\nwait 0.1\nkey j\nscreenshot a.png\nquit\n", error);
    ASSERT_TRUE(script);
    std::vector<std::string> shots;
    InputScriptPlayer player(std::move(*script), [&](const std::string& f) {
        shots.push_back(f);
        return true;
    });
    // The loop of the program: the player feeds input after each frame for the next one.
    bool running = player.AfterFrame(0.02);
    int keyDownFrame = -1, keyUpFrame = -1, frame = 0;
    // The limit of 50 frames ends the test even if the player never reports that it is done.
    while (running && frame < 50) {
        Frames(1);
        ++frame;
        if (frame == 1) {
            EXPECT_TRUE(Input::GetMouseButtonDown(0));
            EXPECT_EQ(Input::mousePosition(), (Vector2{540, 960})) << "canvas units scaled to the screen";
        }
        if (frame == 2) {
            EXPECT_TRUE(Input::GetMouseButtonUp(0));
        }
        if (Input::GetKeyDown(KeyFromChar('j'))) keyDownFrame = frame;
        if (Input::GetKeyUp(KeyFromChar('j'))) keyUpFrame = frame;
        // Until the key's release has been seen the screenshot step must not have run, so the
        // picture cannot be taken while the key is still going through.
        if (frame < keyUpFrame || keyUpFrame < 0) {
            EXPECT_TRUE(shots.empty());
        }
        running = player.AfterFrame(0.02);
    }
    EXPECT_FALSE(running) << "quit ends the run";
    // Released in frame 2, then five frames of 0.02 s waited, so the key goes down in frame 8.
    EXPECT_EQ(keyDownFrame, 8);
    EXPECT_EQ(keyUpFrame, 9);
    // The screenshot and the quit are both carried out after frame 9, without a further frame
    // between them.
    EXPECT_EQ(frame, 9);
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
}

TEST_F(InputScriptTest, FilesThatNeverEndAreRefusedAtOnce) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "keyfall-script-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/fifo", big = dir + "/big.txt";
    // Opening a pipe for reading normally blocks until something opens it for writing, so Load has
    // to turn it away without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the limit. The text is a single comment line, so only its size can be the
    // reason to refuse it.
    std::ofstream(big) << std::string(InputScript::MaxScriptBytes + 1, '#');
    for (const std::string& path : {std::string("/dev/zero"), fifo, big, dir + "/missing.txt"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, error));
        EXPECT_NE(error.find("cannot read " + path), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}
