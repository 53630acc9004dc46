#pragma once
#include "platform/core/ObjectTemplate.h"

// The game scene's object templates: the seven tile kinds and the lane separator line.
struct GameTemplates {
    const ObjectTemplate* tileStart = nullptr;
    const ObjectTemplate* tileReStart = nullptr;
    const ObjectTemplate* tileFail = nullptr;
    const ObjectTemplate* tileNormal = nullptr;
    const ObjectTemplate* tileLong = nullptr;
    const ObjectTemplate* tileNormalBig = nullptr;
    const ObjectTemplate* tileLongBig = nullptr;
    const ObjectTemplate* line = nullptr;

    // Registers the templates with the pool (once; later calls return the same ones).
    static const GameTemplates& Register();
};
