/*
 * Checks which layer EffectManager flights are drawn on and how they end when that layer, the
 * callback's owner, the manager or the whole runtime goes away. A test asks for flights of the
 * Spark template, steps frames, then compares callback, builder and pool counts. Together these
 * tell a landed object (back in the pool) from a lost one (not pooled, built anew next time). A
 * scene layer is given by setting effectParent and effectCamera; without one the manager is
 * expected to use its own. The last two tests turn to the jewel template and the pixels it draws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/EffectLayer.h"
#include "audio/EffectManager.h"
#include "audio/EffectTemplates.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/Tween.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderSystem.h"
#include "tests/support/RuntimeFixture.h"

// Where the flights happen and what happens to them when what they rely on goes away.
namespace {
// Goes up only when the builder runs, so a flight that takes a pooled object leaves it unchanged.
int g_builds = 0;

// Registers under the same name on each call. The builder names its object "spark", while
// FlyingUnder and Pooled look for "EffectSpark": they depend on the template's name, not on the
// one given here.
const ObjectTemplate* Spark() {
    return ObjectGenerator::RegisterTemplate("EffectSpark", [](GameObject* parent) {
        ++g_builds;
        return GameObject::Create("spark", parent);
    });
}

class AudioEffectLayerTest : public RuntimeFixture {
protected:
    // The build count is shared by the whole test program, so it has to start from zero for each
    // test.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Tween::Init();
        g_builds = 0;
    }
    // Asks for the instance afresh each time. After a test has destroyed the manager, this call
    // yields a new one, where a kept pointer would dangle.
    static EffectManager* Effects() { return EffectManager::Instance(); }
    static int Pooled() { return ObjectGenerator::Instance()->PooledCount("EffectSpark"); }
    // Looks at direct children only and returns the first active one, or null. Objects that are
    // switched off are passed over, so a pooled one would not count as flying.
    static GameObject* FlyingUnder(const RectTransform* parent) {
        for (const auto& child : parent->gameObject()->children())
            if (child->name() == "EffectSpark" && child->activeSelf()) return child.get();
        return nullptr;
    }

    // A layer as scene content would give it: a canvas at some depth with its camera.
    struct SceneLayer {
        GameObject* root;
        RectTransform* parent;
        Camera* camera;
    };
    // Canvas and camera sit on the root and the holder below it, so destroying the root takes the
    // flight's parent and camera away together.
    static SceneLayer MakeSceneLayer(float z) {
        GameObject* root = GameObject::Create("SceneEffects");
        root->AddComponent<Canvas>()->sortingOrder = 30;
        Camera* camera = root->AddComponent<Camera>();
        GameObject* holder = GameObject::Create("Holder", root);
        holder->transform()->StretchToParent();
        // The depth is set on the holder because that is the transform handed over as
        // effectParent.
        holder->transform()->positionZ = z;
        return {root, holder->transform(), camera};
    }
};

// The z values differ from point to point on purpose: a flight that followed them would leave its
// layer's depth and be noticed.
const std::vector<Vector3> kPath = {{0.1f, 0.2f, 0}, {0.6f, 0.4f, -5}, {0.9f, 0.9f, 3}};
}  // namespace

// The layer is looked at after one frame, once the flight has started. No scene layer was set, so
// both effectParent and effectCamera must have been filled in by the manager.
TEST_F(AudioEffectLayerTest, WithoutSceneContentFlightsUseTheManagersOwnLayerAboveEverything) {
    Effects()->PlayEffect(Spark(), kPath, 0.2f, 0, Ease::Linear);
    Frames(1);
    RectTransform* parent = Effects()->effectParent.get();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(Effects()->effectCamera.get(), nullptr);
    EXPECT_TRUE(parent->gameObject()->IsChildOf(Effects()->gameObject())) << "kept across scene loads";
    const Canvas* canvas = parent->gameObject()->GetComponentInParent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isLayer());
    EXPECT_EQ(canvas->sortingOrder, EffectLayer::kDepth);
    EXPECT_GT(EffectLayer::kDepth, 11) << "above the jewel and level displays when they overlap popups";
    EXPECT_EQ(canvas->worldCamera.get(), Effects()->effectCamera.get());
    EXPECT_NE(FlyingUnder(parent), nullptr);
}

TEST_F(AudioEffectLayerTest, SceneLayerIsUsedAndEveryPointTakesItsDepth) {
    const SceneLayer layer = MakeSceneLayer(7);
    Effects()->effectParent = layer.parent;
    Effects()->effectCamera = layer.camera;
    int calls = 0;
    Effects()->PlayEffect(Spark(), kPath, 0.4f, 0, Ease::InCubic, [&] { ++calls; });
    Frames(1);
    GameObject* spark = FlyingUnder(layer.parent);
    ASSERT_NE(spark, nullptr);
    // The path was given at viewport z 0, -5 and 3: the flight stays at the layer's depth throughout.
    for (int i = 0; i < 19 && calls == 0; ++i) {
        // The flight lasts 0.4 / 0.02 = 20 frames after the one it appears in. The loop covers 19
        // of them and stops early on a callback, since a landed object is no longer on the layer;
        // the two frames after it cover the landing and one spare.
        EXPECT_FLOAT_EQ(spark->transform()->position().z, 7);
        Frames(1);
    }
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Pooled(), 1);
    EXPECT_EQ(Effects()->gameObject()->Find("EffectLayer"), nullptr) << "no layer of its own was needed";
}

// The 0.1 s delay leaves the flight waiting when the layer is destroyed. The parent therefore has
// to be settled at the start of the flight, not when PlayEffect is called.
TEST_F(AudioEffectLayerTest, SceneLayerGoneBeforeTheFlightStartsFallsBackToTheOwnLayer) {
    const SceneLayer layer = MakeSceneLayer(0);
    Effects()->effectParent = layer.parent;
    Effects()->effectCamera = layer.camera;
    int calls = 0;
    Effects()->PlayEffect(Spark(), kPath, 0.2f, 0.1f, Ease::Linear, [&] { ++calls; });
    GameObject::Destroy(layer.root);
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Pooled(), 1);
    ASSERT_NE(Effects()->effectParent.get(), nullptr);
    EXPECT_TRUE(Effects()->effectParent->gameObject()->IsChildOf(Effects()->gameObject()));
}

TEST_F(AudioEffectLayerTest, ObjectDestroyedOnTheWayStillEndsTheFlightOnce) {
    // A scene layer unloaded mid-flight takes its flying objects with it.
    const SceneLayer layer = MakeSceneLayer(0);
    Effects()->effectParent = layer.parent;
    Effects()->effectCamera = layer.camera;
    int calls = 0;
    Effects()->PlayEffect(Spark(), kPath, 0.4f, 0, Ease::Linear, [&] { ++calls; });
    Effects()->PlayEffect(Spark(), kPath, 0.4f, 0, Ease::Linear, [&] { ++calls; });
    // The flights appear in frame 1, so after five frames both are well short of their 20 and have
    // objects under the layer.
    Frames(5);
    GameObject::Destroy(layer.root);
    Frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Effects()->PlayingCount(), 0);
    EXPECT_EQ(Pooled(), 0) << "destroyed objects are not queued";
    // Runs well past the 0.4 s the flights would have taken, so a second callback at the planned
    // landing time would show.
    Seconds(1);
    EXPECT_EQ(calls, 2);

    // Later flights get fresh objects on the manager's own layer.
    Effects()->PlayEffect(Spark(), kPath, 0.2f, 0, Ease::Linear, [&] { ++calls; });
    Seconds(1);
    EXPECT_EQ(calls, 3);
    // Two objects were lost with the layer and one was built for the last flight: 2 + 1 = 3.
    EXPECT_EQ(g_builds, 3);
    EXPECT_EQ(Pooled(), 1);
}

// The callbacks add 1 and 10, so the total tells which of them ran: 10 means only the one whose
// owner is still there, 11 would mean both. Both objects must reach the pool either way.
TEST_F(AudioEffectLayerTest, CallbackOfADestroyedOwnerIsSkippedButTheObjectStillReturns) {
    GameObject* owner = GameObject::Create("JewelCounter");
    int calls = 0;
    Effects()->PlayEffect(
        Spark(), kPath, 0.2f, 0, Ease::Linear, [&] { ++calls; }, owner);
    Effects()->PlayEffect(
        Spark(), kPath, 0.2f, 0, Ease::Linear, [&] { calls += 10; }, Effects());
    Frames(3);
    GameObject::Destroy(owner);
    Seconds(1);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(Pooled(), 2);
    EXPECT_EQ(Effects()->PlayingCount(), 0);
}

TEST_F(AudioEffectLayerTest, FlightsEndWithTheManagerWithoutCallingBack) {
    int calls = 0;
    Effects()->PlayEffect(Spark(), kPath, 0.4f, 0, Ease::Linear, [&] { ++calls; });     // in the air
    Effects()->PlayEffect(Spark(), kPath, 0.4f, 0.5f, Ease::Linear, [&] { ++calls; });  // still waiting
    Frames(5);
    // Waiting flights count as playing too: after 0.1 s the second still has 0.4 s of its delay to
    // go.
    EXPECT_EQ(Effects()->PlayingCount(), 2);
    // The manager sits on a holder of its own here; the flying object is under that holder's layer.
    GameObject::Destroy(Effects()->gameObject());
    Frames(1);
    EXPECT_EQ(EffectManager::InstanceIfExists(), nullptr);
    // Only one object comes back because the waiting flight had not taken any yet.
    EXPECT_EQ(Pooled(), 1) << "the object in the air was put back before its layer went";
    // Longer than the 0.5 + 0.4 s the later flight needed, so a callback that survived the manager
    // would have run by now.
    Seconds(2);
    EXPECT_EQ(calls, 0);

    // A new manager flies with the pooled object.
    Effects()->PlayEffect(Spark(), kPath, 0.2f, 0, Ease::Linear, [&] { ++calls; });
    Seconds(1);
    EXPECT_EQ(calls, 1);
    // Still one build in total: the pool outlives the manager, and the new flight took the object
    // the old one put back.
    EXPECT_EQ(g_builds, 1);
}

TEST_F(AudioEffectLayerTest, InactiveManagerStartsNothing) {
    EffectManager* effects = Effects();
    effects->gameObject()->SetActive(false);
    int calls = 0;
    effects->PlayEffect(Spark(), kPath, 0.2f, 0, Ease::Linear, [&] { ++calls; });
    EXPECT_EQ(effects->PlayingCount(), 0);
    // Switching the manager on again and waiting shows that the request was dropped, not merely
    // put off. The callback is not run either.
    effects->gameObject()->SetActive(true);
    Seconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(g_builds, 0);
}

TEST_F(AudioEffectLayerTest, ProgramEndingMidFlightIsClean) {
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        Effects()->PlayEffect(Spark(), kPath, 0.4f, 0.1f * static_cast<float>(i), Ease::Linear,
                              [&] { ++calls; });
    // Eight frames are 0.16 s: the flights delayed by 0 and 0.1 s are in the air and the one
    // delayed by 0.2 s still waits, so shutdown meets both states.
    Frames(8);
    Runtime::Get().Shutdown();
    EXPECT_EQ(calls, 0);
    // InstanceIfExists is needed here, since asking through Instance could create the very manager
    // whose absence is checked.
    EXPECT_EQ(EffectManager::InstanceIfExists(), nullptr);
}

TEST_F(AudioEffectLayerTest, JewelTemplateIsAGemIconThatLetsPressesThrough) {
    const ObjectTemplate* jewel = EffectTemplates::JewelEffect();
    ASSERT_NE(jewel, nullptr);
    EXPECT_EQ(jewel->name, EffectTemplates::kJewelEffect);
    // A second call must hand back the same template object, not a copy.
    EXPECT_EQ(EffectTemplates::JewelEffect(), jewel);
    GameObject* made = ObjectGenerator::Instance()->GenerateObject(jewel, nullptr);
    ASSERT_NE(made, nullptr);
    const Image* image = made->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // The icon crosses the screen over buttons, so it must not catch the presses meant for them.
    EXPECT_FALSE(image->raycastTarget);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(made->transform()->size(), Vector2(EffectTemplates::kJewelSize, EffectTemplates::kJewelSize));
}

TEST_F(AudioEffectLayerTest, FlyingJewelIsDrawnOverTheSceneAndPopups) {
    HeadlessBackend backend(BackendOptions{{720, 1280}});
    ASSERT_TRUE(backend.ok());
    // An opaque white screen on a popup-level layer.
    GameObject* popup = GameObject::Create("Popup");
    popup->AddComponent<Canvas>()->sortingOrder = 11;
    GameObject* cover = GameObject::Create("Cover", popup);
    cover->transform()->StretchToParent();
    cover->AddComponent<Image>();

    // After a single frame the jewel is still at its first point, which on the 720 × 1280 screen
    // is pixel 0.5 × 720 = 360, 0.25 × 1280 = 320. The pixels read below are offsets from there.
    Effects()->PlayEffect(EffectTemplates::JewelEffect(), {{0.5f, 0.25f, 0}, {0.5f, 0.75f, 0}}, 0.4f, 0,
                          Ease::InCubic);
    Frames(1);
    Renderer& r = backend.renderer();
    r.BeginFrame(Color::black());
    UIRenderSystem::Get().Draw(r);
    const auto frame = r.ReadPixels();
    r.EndFrame();
    ASSERT_NE(frame, nullptr);
    // The gem is blue inside its diamond; its transparent corners show the white cover.
    const Color32 inGem = frame->GetPixel32(360 + 8, 320 - 8);
    // White has equal blue and red, and so has black, so this fails both when the cover hides the
    // gem and when nothing is drawn.
    EXPECT_GT(inGem.b, inGem.r + 60);
    EXPECT_EQ(frame->GetPixel32(360 - 26, 320 + 26), Color32(255, 255, 255, 255));
    EXPECT_EQ(frame->GetPixel32(360, 320 + 120), Color32(255, 255, 255, 255));
}
