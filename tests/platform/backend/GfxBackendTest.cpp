/*
 * Checks the platform backends through their public calls: reading a size from text and arguments,
 * drawing and reading back pixels with and without a window, mapping pointers and fingers, and
 * translating keys. A frame runs BeginFrame, the draw calls, ReadPixels and EndFrame, in that
 * order, so pixels are read while the frame is still open. The Screen size and the current
 * renderer are static state that a backend changes, so tests that leave another size set Screen
 * back to 720 × 1280 at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/backend/DesktopBackend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/PointerMapper.h"
#include "platform/backend/SdlKeyMap.h"
#include "platform/core/Screen.h"

TEST(GfxBackend, ParsesSizes) {
    struct Case {
        const char* text;
        std::optional<ScreenSize> want;
    };
    // Either case of x separates the numbers. A missing half, a zero width, a minus sign, trailing
    // text, an inner space or a width of 99999 gives no size at all, never a clamped or partly
    // read one.
    for (const Case& c :
         {Case{"720x1280", ScreenSize{720, 1280}}, Case{"1080X1920", ScreenSize{1080, 1920}},
          Case{"1x1", ScreenSize{1, 1}}, Case{"", std::nullopt}, Case{"720", std::nullopt},
          Case{"x1280", std::nullopt}, Case{"720x", std::nullopt}, Case{"0x100", std::nullopt},
          Case{"-5x100", std::nullopt}, Case{"720x1280px", std::nullopt}, Case{"99999x10", std::nullopt},
          Case{"7 20x1280", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Backend::ParseSize(c.text), c.want);
    }
    // The value may be the next argument or follow an equals sign. A trailing --size without a
    // value reads as no size given.
    EXPECT_EQ(Backend::SizeFromArgs({"keyfall", "--headless", "--size", "360x640"}), (ScreenSize{360, 640}));
    EXPECT_EQ(Backend::SizeFromArgs({"keyfall", "--size=480x800"}), (ScreenSize{480, 800}));
    EXPECT_EQ(Backend::SizeFromArgs({"keyfall", "--size"}), std::nullopt);
    EXPECT_EQ(Backend::SizeFromArgs({"keyfall"}), std::nullopt);
}

TEST(GfxBackend, HeadlessRunsFramesAtItsSize) {
    auto backend = Backend::Create(true);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(backend->isHeadless());
    // No options were passed, so this is the default size, and Screen has to agree with it.
    EXPECT_EQ(backend->width(), 720);
    EXPECT_EQ(backend->height(), 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    // Several frames show that BeginFrame works again after EndFrame.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(backend->BeginFrame(Color(0, 1, 0, 1)));
        backend->renderer().DrawQuad(nullptr, Rect(0, 0, 10, 10), Color(1, 0, 0, 1));
        const auto shot = backend->renderer().ReadPixels();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->GetPixel32(5, 5), Color32(255, 0, 0, 255));
        // This point lies outside the 10 × 10 quad, so it keeps the green of the clear, while (5,
        // 5) above is inside and red.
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
    // A zero width makes the resize fail, and a failed resize must leave the old size whole: the
    // height stays 640 and does not become 10.
    EXPECT_FALSE(backend.Resize({0, 10}));
    EXPECT_EQ(backend.height(), 640);
    Screen::SetSize(720, 1280);
}

TEST(GfxBackend, BackendRendererIsTheCurrentOneAndSurvivesResize) {
    {
        // The block ends the backend's life, so the check after it sees what its destruction
        // leaves behind: no current renderer.
        HeadlessBackend backend(BackendOptions{{64, 64}});
        ASSERT_TRUE(backend.ok());
        Renderer* r = &backend.renderer();
        EXPECT_EQ(Renderer::Current(), r);
        ASSERT_TRUE(backend.Resize({32, 16}));
        // A resize keeps the renderer object and changes only its size, so a pointer taken before
        // it stays usable.
        EXPECT_EQ(&backend.renderer(), r);
        EXPECT_EQ(r->width(), 32);
        EXPECT_EQ(r->height(), 16);
    }
    EXPECT_EQ(Renderer::Current(), nullptr);
    NullRenderer null;
    Renderer::SetCurrent(&null);
    EXPECT_EQ(Renderer::Current(), &null);
    Screen::SetSize(720, 1280);
}

TEST(GfxBackend, PointerPositionsTurnIntoBottomLeftPixels) {
    PointerMapper m;
    // A high-density window: 360 × 640 points over 720 × 1280 pixels.
    m.SetSizes(360, 640, 720, 1280);
    // Window y runs down from the top and pixel y runs up from the bottom. (10, 20) scales by 2 to
    // (20, 40), and 1280 − 40 gives 1240.
    EXPECT_EQ(m.FromWindow(0, 0), Vector2(0, 1280));
    EXPECT_EQ(m.FromWindow(180, 640), Vector2(360, 0));
    EXPECT_EQ(m.FromWindow(10, 20), Vector2(20, 1240));
    // Touches come as fractions of the window, also from the top: 0.25 × 1280 = 320 pixels down is
    // y = 960.
    EXPECT_EQ(m.FromTouch(0.5f, 0.25f), Vector2(360, 960));
    EXPECT_EQ(m.FromTouch(0, 1), Vector2(0, 0));
}

TEST(GfxBackend, TouchFingersTakeTheLowestFreeNumber) {
    PointerMapper m;
    EXPECT_EQ(m.FingerDown(900), 1);
    EXPECT_EQ(m.FingerDown(7), 2);
    EXPECT_EQ(m.FingerDown(900), 1);  // a repeated down keeps its number
    EXPECT_EQ(m.Finger(7), 2);
    // Lifting 900 frees number 1, so the new finger 55 takes it. Finger 7 still holds 2, which
    // leaves 3 for finger 56.
    m.FingerUp(900);
    EXPECT_EQ(m.Finger(900), -1);
    EXPECT_EQ(m.FingerDown(55), 1);
    EXPECT_EQ(m.FingerDown(56), 3);
    auto released = m.ReleaseAll();
    // Only the set of released numbers matters here, so they are sorted before the comparison.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.Finger(7), -1);
}

TEST(GfxBackend, KeysMapToGameKeyCodes) {
    // SDL key symbols of printable keys and the classic control keys are their ASCII codes.
    EXPECT_EQ(SdlKeyMap::FromSdl('a'), KeyFromChar('a'));
    EXPECT_EQ(SdlKeyMap::FromSdl('1'), KeyFromChar('1'));
    EXPECT_EQ(SdlKeyMap::FromSdl(27), KeyCode::Escape);
    EXPECT_EQ(SdlKeyMap::FromSdl(8), KeyCode::Backspace);
    EXPECT_EQ(SdlKeyMap::FromSdl(13), KeyCode::Return);
    EXPECT_EQ(SdlKeyMap::FromSdl(' '), KeyCode::Space);
    // A symbol without a game key gives None instead of its raw number, so caps lock, whose symbol
    // lies far outside ASCII, cannot turn into a stray key code.
    EXPECT_EQ(SdlKeyMap::FromSdl(0), KeyCode::None);
    EXPECT_EQ(SdlKeyMap::FromSdl(0x40000039), KeyCode::None);  // caps lock
}

TEST(GfxBackend, DesktopWindowFitsTheDisplayAndDraws) {
    // The offscreen video driver gives a window without a display server.
    DesktopBackend backend;
    if (!backend.ok()) GTEST_SKIP() << "no video driver for a window";
    EXPECT_FALSE(backend.isHeadless());
    ASSERT_GT(backend.width(), 0);
    // The window may be smaller than 720 × 1280 to fit the display but keeps its shape, a ratio of
    // 0.5625. The tolerance takes up the rounding to whole pixels.
    EXPECT_NEAR(static_cast<double>(backend.width()) / backend.height(), 720.0 / 1280.0, 0.01);
    EXPECT_LE(backend.height(), 1280);
    EXPECT_EQ(Screen::width(), backend.width());
    ASSERT_TRUE(backend.BeginFrame(Color(0, 0, 1, 1)));
    backend.renderer().DrawQuad(nullptr, Rect(0, 0, 20, 20), Color(1, 0, 0, 1));
    const auto frame = backend.renderer().ReadPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixel32(5, 5), Color32(255, 0, 0, 255));
    // Row 40 is beyond the 20 × 20 quad and shows the blue clear. Together with the red at (5, 5)
    // this shows that drawing and reading back count rows from the same edge.
    EXPECT_EQ(frame->GetPixel32(5, 40), Color32(0, 0, 255, 255));
    backend.EndFrame();
    backend.StartTextInput();
    EXPECT_TRUE(backend.isTextInputActive());
    backend.StopTextInput();
    EXPECT_FALSE(backend.isTextInputActive());
    Screen::SetSize(720, 1280);
}
