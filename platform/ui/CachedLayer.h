#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Texture2D;

// Draws its object's subtree from one picture taken at the object's resting scale, moved, scaled
// and faded with the object: while only the transform animates (a popup scaling in), a frame costs
// one textured quad instead of every graphic under it, and nothing is prepared again per step.
// The drawing under it is still walked every frame and compared with the picture's; a picture that
// no longer matches is taken again while frozen, and ends the layer once settled.
class CachedLayer : public Component {
public:
    // Pictures one freezing may take before the subtree is drawn directly (drawing that keeps
    // changing gains nothing from a picture).
    static constexpr int kMaxPictures = 3;

    // Draws from a picture of the subtree at restScale from the next drawn frame on.
    void Freeze(Vector3 restScale);
    // The animation is over: the picture is kept while the drawing under it stays the same, and the
    // first change draws the subtree directly again.
    void Settle() { settled_ = frozen_; }
    // Draws the subtree directly again and frees the picture.
    void Thaw();
    bool frozen() const { return frozen_; }
    bool settled() const { return settled_; }
    Vector3 restScale() const { return restScale_; }

    // For the render system: the picture (none when the subtree drew nothing), where it lies on the
    // screen at rest, the hash of the drawing it shows and the screen size it was taken for.
    const std::shared_ptr<Texture2D>& picture() const { return picture_; }
    const Rect& pictureRect() const { return pictureRect_; }
    bool Matches(uint64_t drawingHash, int screenWidth, int screenHeight) const;
    // Whether another picture may be taken now.
    bool MayTakePicture() const { return !settled_ && pictures_ < kMaxPictures; }
    // A new picture, drawn in parts (while the layer is hidden, a part a frame) until complete.
    void BeginPicture(std::shared_ptr<Texture2D> picture, const Rect& screenRect, uint64_t drawingHash,
                      int screenWidth, int screenHeight);
    size_t drawnSteps() const { return drawnSteps_; }
    bool complete() const { return complete_; }
    void SetDrawn(size_t steps, bool complete) {
        drawnSteps_ = steps;
        complete_ = complete;
    }
    // Pictures taken since start (for tests and benchmarks).
    long picturesTaken() const { return taken_; }

    void OnDisable() override { Thaw(); }

private:
    bool frozen_ = false;
    bool settled_ = false;
    bool hasPicture_ = false;
    Vector3 restScale_{1, 1, 1};
    std::shared_ptr<Texture2D> picture_;
    Rect pictureRect_;
    uint64_t hash_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    int pictures_ = 0;
    long taken_ = 0;
    size_t drawnSteps_ = 0;
    bool complete_ = false;
};
