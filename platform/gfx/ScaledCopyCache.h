#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
class Texture2D;

// Texture copies prepared once at the size and tint they are drawn with, for the software renderer.
// A tint that changes (a fade) is applied when the untinted copy is drawn, until it holds still;
// a copy the size of the screen is kept untinted only.
// Its scaled or tinted copies take a slow generic path (and a temporary surface the size of the
// destination) on every frame; a copy prepared here is drawn 1:1 through SDL's fast copy loops.
// Copies not drawn for a few frames are released, and all of them together stay under a byte budget
// that grows with the screen.
class ScaledCopyCache {
public:
    struct Request {
        const Texture2D* texture = nullptr;
        uint64_t textureId = 0;  // unique per uploaded texture, so a freed address never matches
        uint64_t version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0;  // source texels, rows counted from the top
        int w = 0, h = 0;                    // destination size in pixels
        // The part of the destination that is kept (the rest lies off the screen).
        int keepX = 0, keepY = 0, keepW = 0, keepH = 0;  // from the top-left of the destination
        bool flipX = false, flipY = false;
        bool linear = true;
        uint8_t r = 255, g = 255, b = 255, a = 255;  // tint
        bool sourceOpaque = false;
        bool operator==(const Request&) const;
    };

    // The budget at least, and in screens of 32-bit pixels.
    static constexpr size_t kMinBytes = 32u << 20;
    static constexpr size_t kScreensOfBytes = 4;
    // Frames an unused copy survives: 3 s at 50 per second, or two frames for a step of an
    // animation (a copy drawn in one frame only and replaced by another size of the same picture
    // right after: with a real clock its sizes never come again). A copy replaced only after it
    // held still for longer is a picture shown a while (a pulse in held steps): a frame drawn from
    // the last one does not draw what did not change, so being drawn once says nothing there.
    static constexpr uint64_t kKeepFrames = 150;
    static constexpr uint64_t kKeepAnimationFrames = 2;

    // A prepared copy, and whether the caller applies the request's tint when copying it (the
    // untinted copy of a texture whose tint is changing from frame to frame, as in a fade).
    struct Copy {
        SDL_Texture* texture = nullptr;
        bool modulate = false;
        bool opaque = false;  // blended over its background already: copied as it is
    };
    // Frames a changing tint must hold still before a copy with it baked in is prepared.
    static constexpr uint64_t kBakeAfterFrames = 3;
    // A copy of at least this part of the screen is not baked with a tint its untinted copy served.
    static constexpr size_t kLargeCopyScreenParts = 4;

    ~ScaledCopyCache();
    // Sizes the byte budget for a screen of width × height pixels.
    void SetScreenSize(int width, int height);
    size_t budget() const { return budget_; }
    // The prepared copy of keepW × keepH pixels, or none (too large or failed), in which case the
    // caller draws the copy itself. Over budget, the least recently drawn copies make room. With
    // under (0xRRGGBB), the copy lands wholly on pixels of that one opaque colour: a copy whose tint
    // is changing is then blended over it here, which is far cheaper than SDL's modulated blending.
    Copy Get(SDL_Renderer* renderer, const Request& request, const uint32_t* under = nullptr);
    // The textures the screen shows after this frame (drawn in it or kept from before): the
    // copies each was last drawn from stay while it is shown.
    void KeepShown(std::span<const uint64_t> textureIds);
    // Ends a drawn frame: copies unused for kKeepFrames frames are released.
    void EndFrame();
    // Releases every copy (before their renderer goes away).
    void Clear();
    // While on, copies drawn are kept as long as copies drawn in many frames (they are drawn
    // again later: a layer's picture is drawn from them, and then the layer itself at rest).
    void SetKeeping(bool on) { keeping_ = on; }
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }
    size_t preparedCount() const { return prepared_; }

private:
    struct Hash {
        size_t operator()(const Request& r) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
        bool reused = false;      // drawn in more than one frame, or held still a while
        bool superseded = false;  // another size of its picture came right after it
        uint64_t madeFrame = 0;
    };
    // The tints a texture drawn at one size had lately, keyed by its untinted request.
    struct Tinting {
        uint32_t tint = 0;
        uint64_t lastFrame = 0;
        uint64_t stillFrames = 0;  // consecutive frames drawn with this tint
        bool changing = false;     // the tint has changed since it was first drawn
    };
    // A changing tint's copy blended over one opaque colour, redone in place when the tint moves.
    struct Flat {
        Request base;  // the untinted request
        uint32_t under = 0;
        uint32_t tint = 0;
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
    };
    SDL_Texture* Flatten(SDL_Renderer* renderer, const Request& untinted, SDL_Texture* base, uint32_t tint,
                         uint32_t under);
    SDL_Texture* Find(const Request& request);
    SDL_Texture* Add(SDL_Renderer* renderer, const Request& request);
    SDL_Texture* Prepare(SDL_Renderer* renderer, const Request& request);
    void MakeRoom(size_t bytes);
    // A new size of request's picture is being added: tells the earlier sizes what they were.
    void Supersede(const Request& request);
    void Release(std::unordered_map<Request, Entry, Hash>::iterator it);

    std::unordered_map<Request, Entry, Hash> entries_;
    std::unordered_map<Request, Tinting, Hash> tintings_;
    std::vector<Flat> flats_;
    std::vector<uint32_t> source_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t budget_ = kMinBytes;
    size_t screenBytes_ = 0;
    size_t prepared_ = 0;
    bool keeping_ = false;
    // The frame each texture was last drawn from a copy in.
    std::unordered_map<uint64_t, uint64_t> lastDrawn_;
    std::vector<uint64_t> shown_;
};
