#pragma once
#include "platform/audio/PianoRenderer.h"

// A piano tone built from sine partials, for machines without a soundfont: stretched (inharmonic) partials
// that die away faster the higher they are, a two-stage decay, a short hammer thump, and damping at the
// release. Deterministic: the same note always gives the same take.
class PianoSynth {
public:
    static PianoTake Render(int midi, int sampleRate, float holdSeconds, float totalSeconds);
};
