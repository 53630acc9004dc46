#pragma once
#include <cstdint>

// How close to the judgement line a tile was pressed. The names are the texts shown on screen.
enum class JudgementType : int32_t { Perfect = 0, Great = 1, Cool = 2 };

constexpr const char* JudgementTypeName(JudgementType type) {
    switch (type) {
        case JudgementType::Perfect:
            return "Perfect";
        case JudgementType::Great:
            return "Great";
        case JudgementType::Cool:
            return "Cool";
    }
    return "Cool";
}
