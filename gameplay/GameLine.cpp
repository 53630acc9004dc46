#include "gameplay/GameLine.h"

#include "gameplay/GameGeometry.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/ui/RectTransform.h"

void GameLine::SetLine(int lineCount) {
    if (lineCount < 2) return;
    const float referenceWidth = GameGeometry::ReferenceWidth();
    for (int i = 1; i < lineCount; ++i) {
        GameObject* line = nullptr;
        // Separator i (right of lane i - 1) is kept at index i - 1, so a second set-up reuses every line.
        const size_t index = static_cast<size_t>(i - 1);
        if (index < lines.size()) {
            line = lines[index];
        } else {
            line = ObjectGenerator::Instance()->GenerateObject(lineTemplate, gameObject());
            lines.push_back(line);
        }
        if (!line) continue;
        line->SetActive(true);
        line->transform()->SetLocalPosition({referenceWidth / lineCount * i, 0, 0});
    }
}
