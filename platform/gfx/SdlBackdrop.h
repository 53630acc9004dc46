#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gfx/FrameRecord.h"

struct SDL_Renderer;
struct SDL_Texture;

// The first draws of a recorded frame that stay the same from frame to frame (the scene under a
// popup, the background under moving tiles or a scrolling list), composed once into a texture of
// the screen's size: a box drawn again starts from a copy of it instead of drawing them all again.
class SdlBackdrop {
public:
    // Frames the same first draws must stay unchanged, while something after them changes, before
    // they are composed; frames an unusable backdrop is kept before its memory is released.
    static constexpr int kSteadyFrames = 2;
    static constexpr int kUnusedFrames = 150;

    SdlBackdrop() = default;
    ~SdlBackdrop();
    SdlBackdrop(const SdlBackdrop&) = delete;
    SdlBackdrop& operator=(const SdlBackdrop&) = delete;

    // Draws the frame's draws first to last (exclusive) into the current target.
    using ComposeDraws = std::function<void(size_t first, size_t last)>;
    // After the frame's Damage: how many of its first draws the backdrop shows (0 when it shows
    // none of them). `compose` draws into the current target, composing a new backdrop (when
    // mayCompose) when a longer run of unchanged draws has held for kSteadyFrames.
    size_t Update(SDL_Renderer* renderer, const FrameRecord& record, int width, int height, bool mayCompose,
                  const ComposeDraws& compose);
    // The screen shows exactly the frame's first n draws (new ones are about to be drawn over it):
    // it becomes the backdrop of those draws, at the cost of one copy of the screen, unless the
    // backdrop serves and shows nearly as many.
    void TakeScreen(SDL_Renderer* renderer, const FrameRecord& record, size_t n, int width, int height);
    // Draws the screen must hold beyond a backdrop that serves before it is taken in its place. A
    // longer run of steady draws over a backdrop that serves (a popup's dim come to rest over the
    // scene) is drawn over a copy of it instead, and the shorter one is kept aside: it is the one
    // that serves again when the popup closes.
    static constexpr size_t kMinExtraDraws = 4;
    // Copies the box of the backdrop onto the renderer's target.
    void CopyBox(SDL_Renderer* renderer, const FrameRecord::Box& box) const;
    // Frees the texture (before its renderer goes away, or when the screen changed).
    void Release();
    bool composed() const { return current_.texture != nullptr && current_.draws > 0; }

private:
    bool Compose(SDL_Renderer* renderer, const FrameRecord& record, int width, int height,
                 const ComposeDraws& compose);
    // The backdrop, kept aside, with the candidate's further draws drawn over a copy of it.
    bool Extend(SDL_Renderer* renderer, const FrameRecord& record, const ComposeDraws& compose);
    // Whether the backdrop kept aside shows the frame's first draws; it becomes the backdrop then.
    bool TakeSpare(const FrameRecord& record, int width, int height);
    // Makes a target texture of width × height (kept when it has that size); false when it cannot.
    bool MakeTexture(SDL_Renderer* renderer, int width, int height);
    // The backdrop now shows the frame's first n draws.
    void Shows(const FrameRecord& record, size_t n);

    // Whether the frame starts with draws shaped as the backdrop's (same textures and triangle
    // counts): a background that changed in place, composed again at once.
    bool SameShape(const FrameRecord& record) const;

    struct Shape {
        const Texture2D* texture = nullptr;
        size_t triangles = 0;
        bool operator==(const Shape&) const = default;
    };
    // A composed picture and the draws it shows.
    struct Picture {
        SDL_Texture* texture = nullptr;
        std::vector<Shape> shape;
        size_t draws = 0;   // the first draws it shows
        uint64_t hash = 0;  // of those draws
        Color clear = Color::black();
    };
    Picture current_;
    Picture spare_;  // a shorter backdrop of the same scene, kept while a longer one serves
    int spareUnusedFrames_ = 0;
    int usableFrames_ = 0;  // frames in a row the backdrop served
    int width_ = 0, height_ = 0;
    // The run of unchanged first draws being watched.
    size_t candidateDraws_ = 0;
    uint64_t candidateHash_ = 0;
    int candidateFrames_ = 0;
    int unusedFrames_ = 0;
    std::vector<uint32_t> staging_;
};
