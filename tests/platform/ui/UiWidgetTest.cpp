/*
 * Drives toggles, a slider, input fields and a button the way a user would, and checks both the
 * state they end in and the events they raise. Pointer positions are screen pixels on a 720 x 1280
 * canvas at scale 1, so a widget placed at (x, y) from the centre is pressed at (360 + x, 640 +
 * y). After posting raw input the tests step a frame before reading the widget, while values set
 * through its methods are read back at once. Listeners write to local lists, so that the order and
 * number of events can be compared as well.
 */
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/ui/UiTestHelpers.h"

namespace {
class UiWidgetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(UiWidgetTest, ToggleGroupKeepsExactlyOneOn) {
    ToggleGroup* group = GameObject::Create("group", canvas->gameObject())->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The toggles are 160 wide and start at -300, -80 and 140, so a press on one cannot reach
        // its neighbour.
        Image* img = MakeImage(group->gameObject(), "t" + std::to_string(i), {-300.0f + 220 * i, 0, 160, 80});
        Image* check = MakeImage(img->gameObject(), "check", {-20, -20, 40, 40});
        // The check mark lies over the toggle; left as a target it could take the press meant for
        // the image below.
        check->raycastTarget = false;
        Toggle* t = img->gameObject()->AddComponent<Toggle>();
        t->graphic = check;
        t->SetGroup(group);
        // The index is captured by value because the loop variable changes, and the log by
        // reference because every toggle writes to the same one. An entry such as "1+" means that
        // toggle 1 was switched on.
        t->onValueChanged.AddListener(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frames(1);  // the group starts and turns its first toggle on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic->enabled());
    EXPECT_FALSE(toggles[1]->graphic->enabled());

    // Switching the first toggle on may already have been logged, and only the tap is of interest.
    log.clear();
    // x is 360 - 300 + 220 + 80 = 360 and y is 680, the centre of the toggle.
    Tap({360 - 300 + 220 + 80, 640 + 40});  // the middle toggle
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The old one reports off before the new one reports on, and each reports once.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));

    Tap({360 - 300 + 220 + 80, 640 + 40});  // again: it stays on, nothing is raised
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(log.size(), 2u);
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn()) << "switching off the only one on is refused";

    // The same call that was refused above now goes through and leaves the group with none on.
    group->allowSwitchOff = true;
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiWidgetTest, SliderFollowsPressAndDragAndClampsToItsRange) {
    Image* bg = MakeImage(canvas->gameObject(), "slider", {-200, -20, 400, 40});
    Slider* slider = bg->gameObject()->AddComponent<Slider>();
    GameObject* fillArea = GameObject::Create("fillArea", bg->gameObject());
    fillArea->transform()->StretchToParent();
    // Its own size is zero once stretched, so its anchors alone decide how much of the area it
    // covers. The slider moves anchorMax.x, which is checked below.
    Image* fill = MakeImage(fillArea, "fill", {0, 0, 0, 0});
    fill->transform()->StretchToParent();
    slider->fillRect = fill->transform();
    slider->SetRange(0, 10);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The bar covers x 160 to 560. A press at 260 is 100 / 400 = 0.25 along, which is 2.5 on a
    // range of 0 to 10, and the value jumps there without a drag.
    Input::PointerDown(0, {360 - 100, 640});  // a quarter along
    Frames(1);
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    EXPECT_NEAR(fill->transform()->anchorMax.x, 0.25f, 1e-5f);
    // 460 is 300 / 400 = 0.75 along, so 7.5. The y is 10 above the top of the bar, and the drag
    // must hold on regardless.
    Input::PointerMove(0, {360 + 100, 640 + 30});  // dragging may leave the bar vertically
    Frames(1);
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    Input::PointerMove(0, {360 + 900, 640});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10) << "clamped at the end";
    Input::PointerUp(0, {360 + 900, 640});
    Frames(1);
    // One for the press and one for each of the two moves; the release raises nothing.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values.back(), 10);

    slider->wholeNumbers = true;
    // Rounded to 3, which raises the fourth event.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->SetValueWithoutNotify(6);
    // Still four: the silent setter must not add a fifth.
    EXPECT_EQ(values.size(), 4u);
}

// Ctrl+A selects the whole name, as in any text box: typing then replaces it, a deletion clears it,
// and an arrow key keeps the text and drops the selection.
TEST_F(UiWidgetTest, InputFieldSelectsAllWithCtrlAAndTypingReplacesIt) {
    Image* box = MakeImage(canvas->gameObject(), "field", {-200, -40, 400, 80});
    Text* text = GameObject::Create("text", box->gameObject())->AddComponent<Text>();
    text->transform()->StretchToParent(10, 0, 10, 0);
    // The text lies over the box, and the tap has to reach the field on the box.
    text->raycastTarget = false;
    InputField* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->SetText("My Tile");
    // Ctrl goes down before the key and up after it, so the key is seen with Ctrl held. The second
    // frame finishes the release before the next key is pressed.
    auto press = [&](KeyCode key, bool ctrl) {
        if (ctrl) Input::KeyDown(KeyCode::LeftControl);
        Input::KeyDown(key);
        Frames(1);
        Input::KeyUp(key);
        if (ctrl) Input::KeyUp(KeyCode::LeftControl);
        Frames(1);
    };
    // The keys and typed text that follow are meant for the focused field, so the test stops here
    // if the tap did not give it the focus.
    Tap({360, 640});
    ASSERT_TRUE(field->isFocused());
    press(KeyFromChar('a'), true);
    Input::TypeText("Cat");
    Frames(1);
    EXPECT_EQ(field->text(), "Cat") << "typing replaces the selected text";
    // Were the selection still there, this would leave "s" instead of "Cats".
    Input::TypeText("s");
    Frames(1);
    EXPECT_EQ(field->text(), "Cats") << "the selection went with the first typed text";

    press(KeyFromChar('a'), true);
    press(KeyCode::Backspace, false);
    EXPECT_EQ(field->text(), "") << "a deletion clears the selection";

    field->SetText("Dog");
    press(KeyFromChar('a'), true);
    press(KeyCode::RightArrow, false);
    // The "s" lands at the end, so the arrow must leave the caret behind the last letter and not
    // only drop the selection.
    Input::TypeText("s");
    Frames(1);
    EXPECT_EQ(field->text(), "Dogs") << "an arrow drops the selection and keeps the text";
    press(KeyFromChar('a'), false);
    EXPECT_EQ(field->text(), "Dogs") << "A without Ctrl selects nothing (its letter comes as typed text)";
}

TEST_F(UiWidgetTest, InputFieldTakesTypedDigitsUntilReturn) {
    Image* box = MakeImage(canvas->gameObject(), "field", {-200, -40, 400, 80});
    Text* text = GameObject::Create("text", box->gameObject())->AddComponent<Text>();
    text->transform()->StretchToParent(10, 0, 10, 0);
    text->raycastTarget = false;
    InputField* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> hook, changed, ended;
    // The hook belongs to the class, not to this field, and it writes to a local list. It is
    // therefore taken off again at the end of the test.
    InputField::SetTextInputHook([&](bool start) { hook.push_back(start ? "start" : "stop"); });
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    Tap({360, 640});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(hook, (std::vector<std::string>{"start"}));
    // The letter is dropped and the digits around it are kept, and the whole piece raises one
    // change, "12", not one for each digit.
    Input::TypeText("1a2");
    Frames(1);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(text->text, "12");
    // With "12" in place and a limit of 4 there is room for two more, so "34" goes in and "56" is
    // lost.
    Input::TypeText("3456");
    Frames(1);
    EXPECT_EQ(field->text(), "1234") << "the limit cuts the rest";
    Input::KeyDown(KeyCode::Backspace);
    Frames(1);
    Input::KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "123");
    Input::KeyDown(KeyCode::Return);
    Frames(1);
    Input::KeyUp(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // One entry for each step that altered the text. Return ends the edit but changes nothing, so
    // it adds no entry here.
    EXPECT_EQ(changed, (std::vector<std::string>{"12", "1234", "123"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"123"}));
    EXPECT_EQ(hook, (std::vector<std::string>{"start", "stop"}));

    // The field still holds "123" from the first edit, and the new digit goes behind it: "1239",
    // just within the limit.
    Tap({360, 640});
    Input::TypeText("9");
    Frames(1);
    Tap({50, 50});  // pressing elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.back(), "1239");
    // Without this the hook would outlive the list it refers to, and the next field to gain focus
    // could write through a dead reference.
    InputField::SetTextInputHook(nullptr);
}

TEST_F(UiWidgetTest, InputFieldKeepsWholeCharactersOfAnyScript) {
    Image* box = MakeImage(canvas->gameObject(), "field", {-200, -40, 400, 80});
    InputField* field = box->gameObject()->AddComponent<InputField>();
    // The limit counts characters, not bytes: three Hangul syllables take 9 bytes in UTF-8 and
    // must still fit. Counted in bytes, only the first one would.
    field->characterLimit = 3;
    field->SetText("가나다라");
    EXPECT_EQ(field->text(), "가나다");
    Tap({360, 640});
    Input::KeyDown(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "가나") << "backspace removes one whole character";
    // The bytes ff and fe never occur in UTF-8. The literal is split because a hex escape takes in
    // every hex digit after it, so a "b" straight after fe would become part of the escape.
    field->SetText(
        std::string("a\xff\xfe"
                    "b"));
    EXPECT_EQ(field->text(), "ab") << "malformed bytes are dropped";
}

TEST_F(UiWidgetTest, ButtonShowsTheMouseOverItAndItsPress) {
    Image* plate = MakeImage(canvas->gameObject(), "plate", {-100, -50, 200, 100});
    // A child with no Button of its own, lying over the middle of the plate. Hovering it must
    // still tint the plate.
    MakeImage(plate->gameObject(), "label", {-50, -20, 100, 40});
    Button* button = plate->gameObject()->AddComponent<Button>();
    // The tint is applied as frames run, so one is stepped before the normal colour is expected.
    Frames(1);
    EXPECT_EQ(plate->tint, button->normalColor);
    struct Step {
        Vector2 mouse;
        Color look;
    };
    // Over the plate or the label on it, then away.
    for (const Step& s : {Step{{330, 640}, button->highlightedColor},
                          Step{{360, 640}, button->highlightedColor}, Step{{40, 40}, button->normalColor}}) {
        Input::Hover(s.mouse);
        Frames(1);
        EXPECT_EQ(plate->tint, s.look) << s.mouse.x << "," << s.mouse.y;
    }
    // The last hover left the mouse at (40, 40), away from the button. The press brings it back,
    // which is why the release below is expected to show the highlight and not the normal colour.
    Input::PointerDown(0, {360, 640});
    Frames(1);
    EXPECT_EQ(plate->tint, button->pressedColor) << "pressed wins over hovered";
    Input::PointerUp(0, {360, 640});
    Frames(1);
    EXPECT_EQ(plate->tint, button->highlightedColor) << "released, the mouse is still over it";
    // Disabled wins over hovered: the mouse has not moved, yet the tint must change on the next
    // frame.
    button->interactable = false;
    Frames(1);
    EXPECT_EQ(plate->tint, button->disabledColor);
}
