/*
 * Keeps the state of one cached picture and tells whether it still matches the current drawing.
 * Freeze starts a cycle, BeginPicture stores a picture with the hash and screen size it is valid
 * for, and Thaw drops it.
 */
#include "platform/ui/CachedLayer.h"

#include <utility>

#include "platform/gfx/Texture2D.h"

void CachedLayer::Freeze(Vector3 restScale) {
    // Thawing first zeroes pictures_, so each freezing gets its full allowance of kMaxPictures.
    Thaw();
    frozen_ = true;
    restScale_ = restScale;
}

void CachedLayer::Thaw() {
    frozen_ = settled_ = hasPicture_ = false;
    picture_.reset();
    pictures_ = 0;
}

bool CachedLayer::Matches(uint64_t drawingHash, int screenWidth, int screenHeight) const {
    return hasPicture_ && hash_ == drawingHash && screenWidth_ == screenWidth &&
           screenHeight_ == screenHeight;
}

void CachedLayer::BeginPicture(std::shared_ptr<Texture2D> picture, const Rect& screenRect,
                               uint64_t drawingHash, int screenWidth, int screenHeight) {
    drawnSteps_ = 0;
    complete_ = false;
    picture_ = std::move(picture);
    pictureRect_ = screenRect;
    hash_ = drawingHash;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    hasPicture_ = true;
    ++pictures_;
    // Unlike pictures_, this total survives Thaw.
    ++taken_;
}
