#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

class CanvasGroup;
class GameObject;
class Text;

// A short message strip over the editor (a picture that could not be read, where a shared tile was
// saved): it shows at once and fades out after a few seconds.
class TileEditorToast : public Component {
public:
    static constexpr float kShowSeconds = 3.5f;

    Ref<Text> text;
    Ref<CanvasGroup> group;

    void Show(const std::string& message);
    void Hide();
    const std::string& message() const;
    bool isShowing() const;
    void OnDisable() override;

    static TileEditorToast* Build(GameObject* parent);

private:
    Tweener fade_;
};
