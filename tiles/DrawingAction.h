#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

// The editor's tools.
enum class DrawingMode : int32_t { Drawing = 0, Color_Picking = 1, Erasing = 2 };

// One recorded pixel change: where, and the colour the pixel had before.
struct DrawingPixel {
    int32_t x = 0;
    int32_t y = 0;
    Color originColor;
};

// One undo or redo step. A stroke appends to the open step until the pointer is lifted.
struct DrawingAction {
    bool isRecording = true;
    std::vector<DrawingPixel> drawings;
};
