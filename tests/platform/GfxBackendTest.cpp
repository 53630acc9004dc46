/*
 * Checks how a screen size is parsed from text and from command line arguments, then draws with
 * the headless backend and reads the pixels back. Creating a backend also sets the size that
 * Screen reports, so the tests compare the two.
 */
#include <gtest/gtest.h>

#include "platform/backend/Backend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Screen.h"

TEST(GfxBackend, ParsesSizes) {
    struct Case {
        const char* text;
        std::optional<ScreenSize> want;
    };
    // Either case of x may separate the numbers. Both have to be there, above zero and below an
    // upper limit, with nothing before, between or after them.
    for (const Case& c :
         {Case{"720x1280", ScreenSize{720, 1280}}, Case{"1080X1920", ScreenSize{1080, 1920}},
          Case{"1x1", ScreenSize{1, 1}}, Case{"", std::nullopt}, Case{"720", std::nullopt},
          Case{"x1280", std::nullopt}, Case{"720x", std::nullopt}, Case{"0x100", std::nullopt},
          Case{"-5x100", std::nullopt}, Case{"720x1280px", std::nullopt}, Case{"99999x10", std::nullopt},
          Case{"7 20x1280", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Backend::ParseSize(c.text), c.want);
    }
    EXPECT_EQ(Backend::SizeFromArgs({"keyfall", "--headless", "--size", "360x640"}), (ScreenSize{360, 640}));
    EXPECT_EQ(Backend::SizeFromArgs({"keyfall", "--size=480x800"}), (ScreenSize{480, 800}));
    EXPECT_EQ(Backend::SizeFromArgs({"keyfall", "--size"}), std::nullopt);
    EXPECT_EQ(Backend::SizeFromArgs({"keyfall"}), std::nullopt);
}

TEST(GfxBackend, HeadlessRunsFramesAtItsSize) {
    auto backend = Backend::Create(true);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(backend->isHeadless());
    EXPECT_EQ(backend->width(), 720);
    EXPECT_EQ(backend->height(), 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(backend->BeginFrame(Color(0, 1, 0, 1)));
        backend->renderer().DrawQuad(nullptr, Rect(0, 0, 10, 10), Color(1, 0, 0, 1));
        // Read before EndFrame, while the frame is open. The first point lies inside the 10x10
        // quad, the second far outside it, where the clear colour has to remain.
        const auto shot = backend->renderer().ReadPixels();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->GetPixel32(5, 5), Color32(255, 0, 0, 255));
        EXPECT_EQ(shot->GetPixel32(700, 1200), Color32(0, 255, 0, 255));
        backend->EndFrame();
    }
    EXPECT_FALSE(backend->quitRequested());
}

TEST(GfxBackend, HeadlessTakesARequestedSize) {
    BackendOptions options;
    options.size = {360, 640};
    HeadlessBackend backend(options);
    ASSERT_TRUE(backend.ok());
    EXPECT_EQ(backend.renderer().width(), 360);
    EXPECT_EQ(Screen::height(), 640);
    // A zero width refuses the whole size, so the height stays 640 and does not become 10.
    EXPECT_FALSE(backend.Resize({0, 10}));
    EXPECT_EQ(backend.height(), 640);
    // Screen is shared by the whole process and would keep 360x640 for the tests that follow.
    Screen::SetSize(720, 1280);
}
