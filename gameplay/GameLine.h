#pragma once
#include <vector>

#include "platform/core/MonoSingleton.h"
#include "platform/core/ObjectTemplate.h"

class GameObject;

// Draws the separator lines between the board's lanes.
class GameLine : public MonoSingleton<GameLine> {
public:
    // Shows lineCount - 1 separators at the lane borders; fewer than two lanes need none.
    void SetLine(int lineCount);

    const ObjectTemplate* lineTemplate = nullptr;
    std::vector<GameObject*> lines;
};
