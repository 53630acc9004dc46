#pragma once
#include <cstdint>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Same-size copies for the software renderer, blended as SDL's blend mode does it (colour:
// s·a + d·(1 − a), alpha: a + d·(1 − a)) but four pixels at a time where the processor allows:
// SDL's own loop does one pixel at a time, and these copies are most of a software frame.
namespace SoftwareBlend {
// Blends count ARGB8888 pixels of src over dst, each source channel first multiplied by the
// modulation's (ARGB; all 255 leaves the source as it is), as SDL's colour and alpha mods do.
void BlendRow(const uint32_t* src, uint32_t* dst, int count, uint32_t modulation = 0xffffffffu);
// Writes count ARGB8888 pixels of src into dst with each channel multiplied by the modulation's, as
// SDL's colour and alpha mods do when a copy replaces what is there (a dimmed opaque picture).
void ModulateRow(const uint32_t* src, uint32_t* dst, int count, uint32_t modulation);
// Copies part of a streaming ARGB8888 texture of the software renderer to `at` (the same size) on
// its screen surface, inside the renderer's clip, modulated and blended, or (blend false) replacing
// what is there; false when that cannot be done here (another target, another format), for SDL to
// draw instead.
bool CopyToScreen(SDL_Renderer* renderer, SDL_Surface* screen, SDL_Texture* texture, const SDL_Rect& part,
                  const SDL_Rect& at, bool blend, uint32_t modulation = 0xffffffffu);
}  // namespace SoftwareBlend
