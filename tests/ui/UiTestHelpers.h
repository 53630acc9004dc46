#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Texture2D.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderSystem.h"
#include "tests/support/RuntimeFixture.h"

// A runtime fixture with helpers to build canvases and to script pointers in screen pixels.
class UiFixture : public RuntimeFixture {
protected:
    // A root canvas scaled for the 720 × 1280 reference (match width).
    static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                              GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        go->AddComponent<CanvasScaler>();
        return c;
    }
    // A child with an image at a centre-anchored rectangle (canvas units, relative to the parent's centre).
    static Image* MakeImage(GameObject* parent, const std::string& name, Rect r,
                            Color color = Color::white()) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform* rt = go->transform();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = r.center();
        rt->sizeDelta = r.size();
        Image* img = go->AddComponent<Image>();
        img->color = color;
        return img;
    }
    // A rectangle's on-screen extent in pixels (y up).
    static Rect ScreenRect(const RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // One frame each: a press, then a release at the same place.
    static void Tap(Vector2 p, int finger = 0) {
        Input::PointerDown(finger, p);
        Frames(1);
        Input::PointerUp(finger, p);
        Frames(1);
    }
    // Press at a, move in `steps` frames to b, release there.
    static void Drag(Vector2 a, Vector2 b, int steps, int finger = 0) {
        Input::PointerDown(finger, a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::PointerMove(finger,
                               Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        Input::PointerUp(finger, b);
        Frames(1);
    }
};

// The phone, tall phone and tablet shapes the layouts are checked at.
struct ScreenShape {
    int w, h;
};
inline constexpr ScreenShape kScreenShapes[] = {{720, 1280}, {1080, 2340}, {1536, 2048}};

// Saves the frame when KEYFALL_UI_SCREENSHOTS names a folder (for looking at the layouts).
inline void SaveScreenshotIfAsked(Renderer& renderer, const std::string& name) {
    const char* dir = std::getenv("KEYFALL_UI_SCREENSHOTS");
    if (!dir || !*dir) return;
    const std::string path = std::string(dir) + "/" + name + ".png";
    EXPECT_TRUE(renderer.SavePNG(path)) << path;
}

// A fixture that also draws: a headless software screen whose frames can be read back.
class UiRenderFixture : public UiFixture {
protected:
    // The backend makes its renderer the current one, which the UI draws into.
    void UseScreen(int w, int h) {
        backend.reset();
        backend = std::make_unique<HeadlessBackend>(BackendOptions{{w, h}});
        ASSERT_TRUE(backend->ok());
        ASSERT_EQ(UIRenderSystem::Get().renderer(), &backend->renderer());
    }
    void SetUp() override {
        UiFixture::SetUp();
        UseScreen(720, 1280);
    }
    void TearDown() override {
        UiFixture::TearDown();
        backend.reset();
    }
    // Runs whole frames (begin, update and draw, end) as the main loop does.
    void DrawFrames(int n, Color clear = Color::black()) {
        for (int i = 0; i < n; ++i) {
            backend->renderer().BeginFrame(clear);
            Runtime::Get().Step();
            backend->renderer().EndFrame();
        }
    }
    std::shared_ptr<Texture2D> Frame() { return backend->renderer().ReadPixels(); }
    std::unique_ptr<HeadlessBackend> backend;
};
