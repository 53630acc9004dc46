#include "platform/gfx/SdlBackdrop.h"

#include <SDL.h>

#include "platform/gfx/SdlColor.h"

using SdlColor::Channel;

SdlBackdrop::~SdlBackdrop() {
    Release();
}

void SdlBackdrop::Release() {
    for (Picture* picture : {&current_, &spare_}) {
        if (picture->texture) SDL_DestroyTexture(picture->texture);
        picture->texture = nullptr;
        picture->draws = 0;
    }
    candidateDraws_ = 0;
    candidateFrames_ = 0;
}

size_t SdlBackdrop::Update(SDL_Renderer* renderer, const FrameRecord& record, int width, int height,
                           bool mayCompose, const ComposeDraws& compose) {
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
    bool usable = composed() && width == width_ && height == height_ && current_.draws <= draws.size() &&
                  draws[current_.draws - 1].through == current_.hash && record.clear() == current_.clear;
    if (!usable) usable = TakeSpare(record, width, height);
    if (spare_.texture && ++spareUnusedFrames_ > kUnusedFrames) {
        SDL_DestroyTexture(spare_.texture);
        spare_ = Picture{};
    }
    // Only when something after the unchanged draws changes: a still screen draws nothing anyway.
    const bool steadyRun = mayCompose && candidateDraws_ > 0 && candidateDraws_ < draws.size() &&
                           candidateFrames_ >= kSteadyFrames;
    const bool steady = steadyRun && !usable;
    const bool extend = steadyRun && usable && candidateDraws_ > current_.draws;
    // The backdrop's own draws changed once after holding still (a background's alpha stepping):
    // composed again now, which costs what drawing them over the screen would.
    const bool changedInPlace = !usable && composed() && usableFrames_ >= kSteadyFrames && width == width_ &&
                                height == height_ && SameShape(record);
    if (changedInPlace) {
        candidateDraws_ = current_.draws;
        candidateHash_ = draws[current_.draws - 1].through;
    }
    if (extend)
        usable = Extend(renderer, record, compose);
    else if (steady || changedInPlace)
        usable = Compose(renderer, record, width, height, compose);
    if (!usable) {
        usableFrames_ = 0;
        if (current_.texture && ++unusedFrames_ > kUnusedFrames) Release();
        return 0;
    }
    ++usableFrames_;
    unusedFrames_ = 0;
    return current_.draws;
}

bool SdlBackdrop::MakeTexture(SDL_Renderer* renderer, int width, int height) {
    if (current_.texture && (width != width_ || height != height_)) Release();
    if (!current_.texture)
        current_.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!current_.texture) return false;
    width_ = width;
    height_ = height;
    return true;
}

void SdlBackdrop::Shows(const FrameRecord& record, size_t n) {
    const auto& draws = record.draws();
    SDL_SetTextureBlendMode(current_.texture, SDL_BLENDMODE_NONE);
    current_.draws = n;
    current_.hash = n ? draws[n - 1].through : 0;
    current_.clear = record.clear();
    current_.shape.clear();
    for (size_t d = 0; d < current_.draws; ++d)
        current_.shape.push_back({draws[d].texture, draws[d].triangleCount});
}

void SdlBackdrop::TakeScreen(SDL_Renderer* renderer, const FrameRecord& record, size_t n, int width,
                             int height) {
    const auto& draws = record.draws();
    if (n == 0 || n > draws.size()) return;
    // A backdrop that still serves is kept unless the screen would hold a few more draws.
    if (composed() && width == width_ && height == height_ && current_.draws + kMinExtraDraws > n &&
        current_.draws <= draws.size() && draws[current_.draws - 1].through == current_.hash)
        return;
    if (!MakeTexture(renderer, width, height)) return;
    staging_.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, staging_.data(), width * 4) != 0 ||
        SDL_UpdateTexture(current_.texture, nullptr, staging_.data(), width * 4) != 0) {
        Release();
        return;
    }
    std::vector<uint32_t>().swap(staging_);
    Shows(record, n);
    candidateDraws_ = n;
    candidateHash_ = current_.hash;
    candidateFrames_ = 0;
    unusedFrames_ = 0;
}

bool SdlBackdrop::Compose(SDL_Renderer* renderer, const FrameRecord& record, int width, int height,
                          const ComposeDraws& compose) {
    if (!MakeTexture(renderer, width, height) || SDL_SetRenderTarget(renderer, current_.texture) != 0) {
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
    compose(0, candidateDraws_);
    SDL_SetRenderTarget(renderer, nullptr);
    Shows(record, candidateDraws_);
    return true;
}

bool SdlBackdrop::Extend(SDL_Renderer* renderer, const FrameRecord& record, const ComposeDraws& compose) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!texture) return true;  // the shorter backdrop still serves
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return true;
    }
    if (spare_.texture) SDL_DestroyTexture(spare_.texture);
    spare_ = current_;
    current_.texture = texture;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, spare_.texture, nullptr, nullptr);
    compose(spare_.draws, candidateDraws_);
    SDL_SetRenderTarget(renderer, nullptr);
    Shows(record, candidateDraws_);
    spareUnusedFrames_ = 0;
    return true;
}

bool SdlBackdrop::TakeSpare(const FrameRecord& record, int width, int height) {
    const auto& draws = record.draws();
    if (!spare_.texture || spare_.draws == 0 || width != width_ || height != height_ ||
        spare_.draws > draws.size() || draws[spare_.draws - 1].through != spare_.hash ||
        record.clear() != spare_.clear)
        return false;
    std::swap(current_, spare_);
    spareUnusedFrames_ = 0;
    return true;
}

bool SdlBackdrop::SameShape(const FrameRecord& record) const {
    const auto& draws = record.draws();
    if (draws.size() <= current_.draws || current_.shape.size() != current_.draws ||
        record.clear() != current_.clear)
        return false;
    for (size_t d = 0; d < current_.draws; ++d)
        if (!(current_.shape[d] == Shape{draws[d].texture, draws[d].triangleCount})) return false;
    return true;
}

void SdlBackdrop::CopyBox(SDL_Renderer* renderer, const FrameRecord::Box& box) const {
    const SDL_Rect area{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderCopy(renderer, current_.texture, &area, &area);
}
