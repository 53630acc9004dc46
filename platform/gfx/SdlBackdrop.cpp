#include "platform/gfx/SdlBackdrop.h"

#include <SDL.h>

#include "platform/gfx/SdlColor.h"

using SdlColor::Channel;

SdlBackdrop::~SdlBackdrop() {
    Release();
}

void SdlBackdrop::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    draws_ = 0;
    candidateDraws_ = 0;
    candidateFrames_ = 0;
}

size_t SdlBackdrop::Update(SDL_Renderer* renderer, const FrameRecord& record, int width, int height,
                           bool mayCompose, const std::function<void(size_t n)>& compose) {
    const auto& draws = record.draws();
    const size_t unchanged = record.unchangedDraws();
    const uint64_t hash = unchanged ? draws[unchanged - 1].through : 0;
    if (unchanged == candidateDraws_ && hash == candidateHash_) {
        ++candidateFrames_;
    } else {
        candidateDraws_ = unchanged;
        candidateHash_ = hash;
        candidateFrames_ = 0;
    }
    bool usable = composed() && width == width_ && height == height_ && draws_ <= draws.size() &&
                  draws[draws_ - 1].through == hash_ && record.clear() == clear_;
    // Only when something after the unchanged draws changes: a still screen draws nothing anyway.
    const bool steady = mayCompose && candidateDraws_ > 0 && candidateDraws_ < draws.size() &&
                        candidateFrames_ >= kSteadyFrames &&
                        (!usable || candidateDraws_ >= draws_ + kMinExtraDraws);
    // The backdrop's own draws changed once after holding still (a background's alpha stepping):
    // composed again now, which costs what drawing them over the screen would.
    const bool changedInPlace = !usable && composed() && usableFrames_ >= kSteadyFrames && width == width_ &&
                                height == height_ && SameShape(record);
    if (changedInPlace) {
        candidateDraws_ = draws_;
        candidateHash_ = draws[draws_ - 1].through;
    }
    if (steady || changedInPlace) usable = Compose(renderer, record, width, height, compose);
    if (!usable) {
        usableFrames_ = 0;
        if (texture_ && ++unusedFrames_ > kUnusedFrames) Release();
        return 0;
    }
    ++usableFrames_;
    unusedFrames_ = 0;
    return draws_;
}

bool SdlBackdrop::MakeTexture(SDL_Renderer* renderer, int width, int height) {
    if (texture_ && (width != width_ || height != height_)) Release();
    if (!texture_)
        texture_ =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) return false;
    width_ = width;
    height_ = height;
    return true;
}

void SdlBackdrop::Shows(const FrameRecord& record, size_t n) {
    const auto& draws = record.draws();
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    draws_ = n;
    hash_ = n ? draws[n - 1].through : 0;
    clear_ = record.clear();
    shape_.clear();
    for (size_t d = 0; d < draws_; ++d) shape_.push_back({draws[d].texture, draws[d].triangleCount});
}

void SdlBackdrop::TakeScreen(SDL_Renderer* renderer, const FrameRecord& record, size_t n, int width,
                             int height) {
    const auto& draws = record.draws();
    if (n == 0 || n > draws.size()) return;
    // A backdrop that still serves is kept unless the screen would hold a few more draws.
    if (composed() && width == width_ && height == height_ && draws_ + kMinExtraDraws > n &&
        draws_ <= draws.size() && draws[draws_ - 1].through == hash_)
        return;
    if (!MakeTexture(renderer, width, height)) return;
    staging_.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, staging_.data(), width * 4) != 0 ||
        SDL_UpdateTexture(texture_, nullptr, staging_.data(), width * 4) != 0) {
        Release();
        return;
    }
    std::vector<uint32_t>().swap(staging_);
    Shows(record, n);
    candidateDraws_ = n;
    candidateHash_ = hash_;
    candidateFrames_ = 0;
    unusedFrames_ = 0;
}

bool SdlBackdrop::Compose(SDL_Renderer* renderer, const FrameRecord& record, int width, int height,
                          const std::function<void(size_t n)>& compose) {
    if (!MakeTexture(renderer, width, height) || SDL_SetRenderTarget(renderer, texture_) != 0) {
        Release();
        return false;
    }
    const Color clear = record.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    if (!record.startsOpaque()) {
        SDL_SetRenderDrawColor(renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                               Channel(clear.a));
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    compose(candidateDraws_);
    SDL_SetRenderTarget(renderer, nullptr);
    Shows(record, candidateDraws_);
    return true;
}

bool SdlBackdrop::SameShape(const FrameRecord& record) const {
    const auto& draws = record.draws();
    if (draws.size() <= draws_ || shape_.size() != draws_ || record.clear() != clear_) return false;
    for (size_t d = 0; d < draws_; ++d)
        if (!(shape_[d] == Shape{draws[d].texture, draws[d].triangleCount})) return false;
    return true;
}

void SdlBackdrop::CopyBox(SDL_Renderer* renderer, const FrameRecord::Box& box) const {
    const SDL_Rect area{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderCopy(renderer, texture_, &area, &area);
}
