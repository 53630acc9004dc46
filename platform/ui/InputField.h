#pragma once
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Graphic;
class Image;
class Text;

// A one-line text box. A click focuses it (and asks the backend for text input); typed text comes
// from Input::inputString, Backspace deletes the last character, Return ends the edit, and pressing
// anything else takes the focus away; Ctrl+A selects the whole text, which typing or a deletion then
// replaces. onEndEdit is raised whenever an edit ends.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    // Characters (code points) allowed; 0 means no limit.
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 3;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Filtered by the content type and limit like typed text.
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // How the toolkit asks the platform to start (true) or stop (false) delivering typed text.
    static void SetTextInputHook(std::function<void(bool start)> hook);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override { DeactivateInputField(); }
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(const std::string& value, bool notify);
    std::string Filter(const std::string& current, const std::string& typed) const;
    bool Accepts(const std::string& current, char32_t c) const;
    void Refresh();
    void PlaceCaret();

    std::string text_;
    bool focused_ = false;
    float caretTime_ = 0;
    // Ctrl+A selects the whole text: the next typed text or deletion replaces it, anything else drops
    // the selection.
    bool allSelected_ = false;
    Ref<Image> caret_;
};
