/*
 * Drives the loading overlay through its two halves, start and end, and checks both the objects
 * and the pixels read back. The fixture keeps the overlay and a coroutine host on an object that
 * outlives scene changes, and fills the canvas with red so that uncovered places are easy to tell.
 * A test awaits the start half, may swap the red scene for a blue one while the overlay covers it,
 * then runs the end half. Time advances only as frames are run, so durations are checked by
 * counting frames.
 */
#include "platform/gfx/Texture2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/SceneLoading.h"
#include "ui/SceneLoading_Dissolve.h"

namespace {
// Sequences are started on a component, so this empty one exists only to run them. It sits on the
// persistent object and therefore survives the swap of the scene.
class Host : public Component {};

class UiSceneLoadingTest : public UiRenderFixture {
protected:
    void SetUp() override {
        UiRenderFixture::SetUp();
        GameObject* persistent = GameObject::Create("Managers");
        GameObject::DontDestroyOnLoad(persistent);
        host = persistent->AddComponent<Host>();
        loading = SceneLoading::Create(persistent);
        scene = MakeCanvas("Scene");
        // The rectangle spans -360 to 360 and -640 to 640 about the centre, which is the whole 720
        // × 1280 canvas.
        MakeImage(scene->gameObject(), "red", {-360, -640, 720, 1280}, Color(1, 0, 0));
    }
    // Runs one half as the scene manager does, and counts the frames it takes.
    int Await(Sequence half) {
        bool done = false;
        // The lambda captures nothing and takes the sequence and the flag as parameters. A
        // coroutine keeps its parameters in its own frame, while captures would die with the
        // temporary lambda at the end of this statement.
        host->StartSequence([](Sequence s, bool& d) -> Sequence {
            co_await std::move(s);
            d = true;
        }(std::move(half), done));
        int frames = 0;
        // The cap of 500 turns a half that never finishes into a wrong frame count instead of a
        // hang.
        while (!done && frames < 500) {
            DrawFrames(1);
            ++frames;
        }
        return frames;
    }
    void SwapSceneToBlue() {
        GameObject::Destroy(scene->gameObject());
        // The member is pointed at the new canvas, so a later swap would destroy that one and not
        // the old.
        scene = MakeCanvas("Scene");
        MakeImage(scene->gameObject(), "blue", {-360, -640, 720, 1280}, Color(0, 0, 1));
    }
    Host* host = nullptr;
    SceneLoading* loading = nullptr;
    Canvas* scene = nullptr;
};
}  // namespace

TEST_F(UiSceneLoadingTest, NoneFinishesAtOnce) {
    bool done = false;
    host->StartSequence([](SceneLoading* l, bool& d) -> Sequence {
        co_await l->LoadingStart(LoadingType::None);
        co_await l->LoadingEnd(LoadingType::None);
        d = true;
    }(loading, done));
    // No frame has been run since the start, so this holds only if neither half suspends even
    // once.
    EXPECT_TRUE(done) << "no overlay and no waits";
}

TEST_F(UiSceneLoadingTest, FadeCoversTheScreenOnTopOfEverything) {
    Canvas* popups = MakeCanvas("Popups", 100);
    MakeImage(popups->gameObject(), "popup", {-100, -100, 200, 200});
    Animator* fade = loading->GetAnimator(LoadingType::Fade_Default);
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    const int frames = Await(loading->LoadingStart(LoadingType::Fade_Default));
    // A frame counts as 0.02 s, so the tolerance of 0.05 s allows two frames either way.
    EXPECT_NEAR(frames * 0.02f, SceneLoading::kFadeSeconds, 0.05f);
    EXPECT_TRUE(fade->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(fade->GetComponent<CanvasGroup>()->alpha, 1);
    std::vector<Canvas*> layers;
    Canvas::GetLayers(layers);
    EXPECT_EQ(layers.back(), loading->GetComponent<Canvas>()) << "drawn last";
    EXPECT_EQ(UIEventSystem::Get().RaycastTopmost({360, 640}), fade->gameObject()) << "and it takes the taps";
    auto f = Frame();
    // The white popup and the red scene both have a full red channel, so a low red value at the
    // centre shows that neither is visible.
    const Color32 c = f->GetPixel32(360, 640);
    EXPECT_LT(c.r, 40) << "the popup and the scene are hidden";

    Await(loading->LoadingEnd(LoadingType::Fade_Default));
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    DrawFrames(1);
    // The popup covers only x 260 to 460 and y 540 to 740, so this corner shows the scene itself.
    EXPECT_EQ(Frame()->GetPixel32(10, 10), Color32(255, 0, 0, 255));
}

TEST_F(UiSceneLoadingTest, DissolveHoldsTheOldFrameWhileTheScenesAreExchanged) {
    // The red scene has to be on the screen before the start half captures it.
    DrawFrames(2);
    Animator* anim = loading->GetAnimator(LoadingType::Dissolve);
    auto* dissolve = anim->GetComponent<SceneLoading_Dissolve>();
    const int frames = Await(loading->LoadingStart(LoadingType::Dissolve));
    EXPECT_NEAR(frames * 0.02f, SceneLoading::kDissolveSeconds, 0.05f);
    ASSERT_TRUE(dissolve->loadingTexture);
    EXPECT_EQ(dissolve->loadingTexture->width(), 720);
    EXPECT_EQ(dissolve->loadingTexture->height(), 1280);
    EXPECT_EQ(dissolve->loadingTexture->GetPixel32(5, 5), Color32(255, 0, 0, 255)) << "the captured frame";
    RawImage* img = dissolve->image.get();
    EXPECT_TRUE(img->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(img->color.a, 1) << "fully opaque";

    SwapSceneToBlue();
    DrawFrames(3);
    auto held = Frame();
    // Two opposite corners and the centre, to catch a cover that is too small or off centre.
    for (const Vector2 p : {Vector2{5, 5}, Vector2{360, 640}, Vector2{715, 1275}}) {
        const Color32 c = held->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_GT(c.r, 120) << "still the old scene, dimmed";
        EXPECT_LT(c.b, 30) << "the new scene does not show through";
    }

    // Half way through the dissolve both scenes show; at the end only the new one.
    bool done = false;
    host->StartSequence([](SceneLoading* l, bool& d) -> Sequence {
        co_await l->LoadingEnd(LoadingType::Dissolve);
        d = true;
    }(loading, done));
    // At 0.02 s a frame this is 0.26 s into the end half.
    DrawFrames(13);
    auto mid = Frame();
    int red = 0, blue = 0;
    // Steps of 16 sample 45 × 80 = 3600 points, so each colour needs only a small share of them to
    // pass. The gaps between the thresholds leave mixed colours uncounted.
    for (int y = 0; y < 1280; y += 16)
        for (int x = 0; x < 720; x += 16) {
            const Color32 c = mid->GetPixel32(x, y);
            red += c.r > 128 && c.b < 100;
            blue += c.b > 128 && c.r < 100;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    for (int i = 0; i < 20 && !done; ++i) DrawFrames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(anim->gameObject()->activeSelf());
    EXPECT_FALSE(dissolve->loadingTexture) << "the screenshot was freed";
    DrawFrames(1);
    EXPECT_EQ(Frame()->GetPixel32(360, 640), Color32(0, 0, 255, 255));
}

TEST_F(UiSceneLoadingTest, DissolveWithoutARendererStillCovers) {
    // With no renderer there is no picture to capture. The start half must still finish and supply
    // an opaque black texture, so that the cover works the same way.
    UIRenderSystem::Get().SetRenderer(nullptr);
    auto* dissolve = loading->GetAnimator(LoadingType::Dissolve)->GetComponent<SceneLoading_Dissolve>();
    bool done = false;
    host->StartSequence([](SceneLoading* l, bool& d) -> Sequence {
        co_await l->LoadingStart(LoadingType::Dissolve);
        d = true;
    }(loading, done));
    Frames(30);
    EXPECT_TRUE(done);
    ASSERT_TRUE(dissolve->loadingTexture);
    EXPECT_EQ(dissolve->loadingTexture->GetPixel32(0, 0), Color32(0, 0, 0, 255));
    EXPECT_TRUE(dissolve->image->isActiveAndEnabled());
}

// The cells are cut from the captured picture texel for texel: a cell a texel off or scaled would
// show a neighbour's colours.
TEST_F(UiSceneLoadingTest, DissolveCellsShowTheCapturedSceneTexelForTexel) {
    auto pattern = Texture2D::Create(720, 1280, TextureFormat::RGB24);
    // Red and green hold the low bytes of x and y, and blue mixes in the high parts. For x = 300,
    // y = 1000 that gives 44, 232 and 64 + 48 = 112. Neighbouring texels always differ in red or
    // green.
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x)
            pattern->SetPixel(x, y,
                              Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                      static_cast<uint8_t>((x >> 8) * 64 + (y >> 8) * 16), 255));
    pattern->filterMode = FilterMode::Point;
    pattern->Apply();
    GameObject* go = GameObject::Create("pattern", scene->gameObject());
    go->transform()->StretchToParent();
    go->AddComponent<RawImage>()->texture = pattern;
    auto* dissolve = loading->GetAnimator(LoadingType::Dissolve)->GetComponent<SceneLoading_Dissolve>();
    // Dimming would change the colours, and the comparison below is for exact equality.
    dissolve->holdDim = 0;
    DrawFrames(2);
    Await(loading->LoadingStart(LoadingType::Dissolve));
    SwapSceneToBlue();
    host->StartSequence(
        [](SceneLoading* l) -> Sequence { co_await l->LoadingEnd(LoadingType::Dissolve); }(loading));
    // A fifth of the way in the top cells are going and the bottom ones still whole.
    while (dissolve->dissolveProgress() < 0.2f) DrawFrames(1);
    // The loop above stops at the first frame past 0.2. This guards against a step so large that
    // the bottom cells might already have begun to go.
    ASSERT_LT(dissolve->dissolveProgress(), 0.35f);
    auto mid = Frame();
    // Screen and pattern are both 720 × 1280, so the same coordinates name the same texel.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 720; ++x)
            ASSERT_EQ(mid->GetPixel32(x, y), pattern->GetPixel32(x, y)) << "at " << x << ", " << y;
    int changed = 0;
    for (int x = 0; x < 720; ++x) changed += mid->GetPixel32(x, 1270) != pattern->GetPixel32(x, 1270);
    EXPECT_GT(changed, 0) << "the top row has begun to go";
}
