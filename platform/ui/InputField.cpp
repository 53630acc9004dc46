/*
 * Edits one line of UTF-8 text from the frame's keyboard input and draws its caret or selection.
 * Activation sets the focus, and only then does Update read keys, build the next text and publish
 * it. Typed text and text set from code both pass through Filter, which works on code points so
 * that limits and deletions do not split a character. Refresh copies the state to the text,
 * placeholder and caret, and runs before the change event so that handlers see the updated
 * widgets.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace {
// One hook is shared by all input fields; it may be empty, so callers test it before calling.
std::function<void(bool)>& Hook() {
    static std::function<void(bool)> hook;
    return hook;
}

// Splits UTF-8 into code points; malformed bytes are dropped.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the sequence length: 0xC3 shifted right by 5 is 6,
        // so two bytes. A stray continuation byte gives 0 and is skipped.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cb >> 6) != 2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // After a bad sequence only one byte is skipped, so a valid character starting inside it
        // is still found.
        i += ok ? static_cast<size_t>(len) : 1;
        if (ok) out.push_back(c);
    }
    return out;
}

// Writes one code point as one to four bytes, the reverse of Decode: 0xE9 becomes 0xC3 0xA9.
std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}
}  // namespace

void InputField::SetTextInputHook(std::function<void(bool)> hook) {
    Hook() = std::move(hook);
}

bool InputField::Accepts(const std::string& current, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::IntegerNumber:
            // A minus sign is accepted only as the first character, which is why Filter passes the
            // text built so far.
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string::npos);
    }
    return false;
}

// Appends the accepted characters until the limit is reached; rejected ones do not count. With a
// limit of 3, "ab" plus "cd" gives "abc".
std::string InputField::Filter(const std::string& current, const std::string& typed) const {
    std::string out = current;
    size_t count = Decode(current).size();
    for (char32_t c : Decode(typed)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(out, c)) continue;
        out += Encode(c);
        ++count;
    }
    return out;
}

void InputField::Set(const std::string& value, bool notify) {
    const std::string filtered = Filter({}, value);
    // The comparison uses the filtered value, so setting text that filters down to the current one
    // raises no event.
    if (filtered == text_) {
        Refresh();
        return;
    }
    text_ = filtered;
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Start() {
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caretTime_ = 0;
    UIEventSystem::Get().SetSelectedGameObject(gameObject());
    if (Hook()) Hook()(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes: if that leads back here through OnDeselect, the second
    // call returns at once and onEndEdit is raised a single time.
    focused_ = false;
    allSelected_ = false;
    if (Hook()) Hook()(false);
    if (UIEventSystem::Get().currentSelectedGameObject() == gameObject())
        UIEventSystem::Get().SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field ends its edit, so onEndEdit is raised here too.
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string next = text_;
    const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    // Delete matters only while everything is selected; without a selection just Backspace removes
    // a character.
    const bool erase = Input::GetKeyDown(KeyCode::Backspace) || Input::GetKeyDown(KeyCode::Delete);
    if (ctrl && Input::GetKeyDown(KeyFromChar('a'))) {
        allSelected_ = !text_.empty();
        caretTime_ = 0;
    } else if (allSelected_ && (erase || !Input::inputString().empty())) {
        // Only clears the old text; typed characters are added by the Filter call below, so typing
        // x over a selected "abc" leaves "x".
        next.clear();
        allSelected_ = false;
    } else if (allSelected_) {
        for (const KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Home, KeyCode::End})
            if (Input::GetKeyDown(key)) allSelected_ = false;
    } else if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        // Decoding first makes Backspace remove a whole code point, not one byte of it.
        std::u32string cps = Decode(next);
        cps.pop_back();
        next.clear();
        for (char32_t c : cps) next += Encode(c);
    }
    if (!Input::inputString().empty()) next = Filter(next, Input::inputString());
    if (next != text_) {
        text_ = next;
        // Restarting the blink keeps the caret visible right after a change.
        caretTime_ = 0;
        Refresh();
        onValueChanged.Invoke(text_);
    }
    // Handled after the typed text, so characters that arrive in the same frame as Return are part
    // of the finished edit.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    caretTime_ += Time::deltaTime();
    PlaceCaret();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* t = textComponent.get();
    if (!focused_ || !t) {
        if (Image* c = caret_.get()) c->SetEnabled(false);
        return;
    }
    // The caret is created on first need as a child of the text object, so it moves with the text
    // and its position is relative to that rectangle.
    if (!caret_) {
        GameObject* go = GameObject::Create("Caret", t->gameObject());
        Image* img = go->AddComponent<Image>();
        img->raycastTarget = false;
        caret_ = img;
    }
    Image* img = caret_.get();
    // At 0.85 blinks per second a period lasts about 1.18 seconds, with the caret shown for the
    // first half. A rate of zero or less keeps it steady.
    const float period = caretBlinkRate > 0 ? 1.0f / caretBlinkRate : 0.0f;
    const bool visible = period <= 0 || std::fmod(caretTime_, period) < period * 0.5f;
    img->SetEnabled(visible);
    img->color = t->color;
    const Rect r = t->transform()->rect();
    const float w = text_.empty() ? 0 : t->preferredWidth();
    // x is the right end of the text. For centred text 80 wide it lies 40 right of the middle; for
    // right-aligned text it is the rectangle's edge.
    float x = r.xMin() + w;
    switch (t->alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            x = r.center().x + w * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            x = r.xMax();
            break;
        default:
            break;
    }
    RectTransform* crt = img->transform();
    // Anchored to the middle of the text rectangle with the pivot on the left edge, which is why
    // the centre is subtracted from x below.
    crt->anchorMin = crt->anchorMax = {0.5f, 0.5f};
    crt->pivot = {0, 0.5f};
    const float h = static_cast<float>(t->fontSize) * 1.1f;
    if (allSelected_) {
        // The selection: a steady band under the whole text instead of the blinking caret.
        img->SetEnabled(true);
        img->color = Color(t->color.r, t->color.g, t->color.b, 0.3f);
        crt->sizeDelta = {w + 4, h};
        // x - w is the left end of the text. With a left edge at -100, a centre at 0 and a width
        // of 80, the band starts at -100 and is 84 wide.
        crt->anchoredPosition = {x - w - r.center().x, 0};
        return;
    }
    crt->sizeDelta = {caretWidth, h};
    crt->anchoredPosition = {x - r.center().x + 2, 0};
}
