/*
 * Checks that the colour wheel works both ways: a colour given to ChaseColorPick moves the cursor
 * and the slider, and a touch on the wheel turns its position and the slider value back into a
 * colour. The fixture wires slider changes to ChangeBrightness, a link the touch tests rely on.
 * The ColorUtilsTest cases need no scene and pin down the angle and distance arithmetic behind the
 * expected cursor positions. Hue runs clockwise from red at the top, and distance 1 is the rim.
 */
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "tests/ui/UiTestHelpers.h"
#include "tiles/ColorPicker.h"
#include "tiles/ColorUtils.h"
#include "ui/GradientUI.h"

namespace {
// A 200 × 200 wheel in the middle of the screen, a slider wired to the brightness and a swatch.
class ColorPickerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        GameObject* wheel = GameObject::Create("Wheel", canvas->gameObject());
        wheel->transform()->Place({0.5f, 0.5f}, {200, 200});
        wheel->AddComponent<RawImage>()->texture = ColorPicker::MakeWheelTexture(128);
        GameObject* cursor = GameObject::Create("Cursor", wheel);
        GameObject* bar = GameObject::Create("Bar", canvas->gameObject());
        // Centred 200 from the wheel's middle and 40 high, the bar stays 80 units clear of the
        // wheel's edge (200 - 20 - 100), so taps on the wheel don't land on the slider.
        bar->transform()->Place({0.5f, 0.5f}, {300, 40}, {0, -200});
        bar->AddComponent<Image>();
        ramp = bar->AddComponent<GradientUI>();
        slider = bar->AddComponent<Slider>();
        // Full brightness is set before the listener exists, so nothing calls the picker while its
        // references are still null.
        slider->SetValueWithoutNotify(1);
        Image* swatch = MakeImage(canvas->gameObject(), "Swatch", {200, 200, 50, 50});
        picker = wheel->AddComponent<ColorPicker>();
        picker->curser = cursor->transform();
        picker->brightnessSlider = slider;
        picker->brightnessSliderBackground = ramp;
        picker->previewIamge = swatch;
        slider->onValueChanged.AddListener([this](float v) { picker->ChangeBrightness(v); });
        Frames(1);
    }
    // The screen point at wheel fractions (u, v).
    static Vector2 OnWheel(float u, float v) { return {260 + 200 * u, 540 + 200 * v}; }

    ColorPicker* picker = nullptr;
    Slider* slider = nullptr;
    GradientUI* ramp = nullptr;
};

// Alpha is compared like the other channels, which matters for pixelBrightColor, whose alpha can
// exceed 1.
void ExpectColor(Color actual, Color expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}
}  // namespace

TEST(ColorUtilsTest, HueAngleAndSaturation) {
    struct Case {
        Color c;
        float angle, distance;
    };
    // The angles follow channel shares, not HSV hue: (1, 0.5, 0) has 0.5 / 1.5 of its weight in
    // green, a third of the 120° from red to green, so 40 where HSV gives 30. Distance is 1 - min
    // / max, so (1, 0.5, 0.5) gives 0.5. Grey and black have no hue and must give 0 for both.
    const Case cases[] = {
        {{1, 1, 0, 1}, 60, 1},     {{0, 1, 1, 1}, 180, 1},        {{1, 0, 1, 1}, 300, 1},
        {{1, 0.5f, 0, 1}, 40, 1},  {{0.5f, 0, 1, 1}, 280, 1},     {{0, 1, 0, 1}, 120, 1},
        {{0, 0, 0.3f, 1}, 240, 1}, {{0.5f, 0.5f, 0.5f, 1}, 0, 0}, {{1, 0.5f, 0.5f, 1}, 0, 0.5f},
        {{0, 0, 0, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c.r << "," << c.c.g << "," << c.c.b);
        EXPECT_NEAR(ColorUtils::GetColorAngle(c.c), c.angle, 1e-3f);
        EXPECT_NEAR(ColorUtils::GetColorDistance(c.c), c.distance, 1e-5f);
    }
    const Color p = ColorUtils::GetPrimaryColor({0.4f, 0.3f, 0.2f, 1});
    EXPECT_FLOAT_EQ(std::max({p.r, p.g, p.b}), 1);
    EXPECT_FLOAT_EQ(std::min({p.r, p.g, p.b}), 0);
    // Brightness has a floor of 0, even when all channels are negative.
    EXPECT_EQ(ColorUtils::GetBrightness({-1, -2, -3, 1}), 0);
}

TEST_F(ColorPickerTest, ChasingAPickedColourPlacesCursorAndSlider) {
    // The largest channel, 0.5, becomes the slider value, and dividing by it gives the
    // full-brightness colour. Alpha is divided too, hence the 2.
    picker->ChaseColorPick({0.5f, 0.25f, 0, 1});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    ExpectColor(picker->pixelBrightColor, {1, 0.5f, 0, 2});
    const float t = 40 * Mathf::Deg2Rad;
    EXPECT_NEAR(picker->curser->anchorMin.x, 0.5f + 0.5f * std::sin(t), 1e-4f);
    EXPECT_NEAR(picker->curser->anchorMin.y, 0.5f + 0.5f * std::cos(t), 1e-4f);
    ExpectColor(picker->GetSelectedColor(), {0.5f, 0.25f, 0.01f, 1});
    // The gradient end gets the full-brightness colour in bytes: 0.5 * 255 = 127.5 rounds to 128,
    // and the alpha of 2 is capped at 255.
    EXPECT_EQ(ramp->bottomColor, Color32(255, 128, 0, 255));

    picker->ChaseColorPick({0, 1, 0, 1});  // green: on the rim, lower right
    EXPECT_NEAR(picker->curser->anchorMin.x, 0.5f + 0.5f * std::sin(120 * Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(picker->curser->anchorMin.y, 0.25f, 1e-4f);
    picker->ChaseColorPick({0.3f, 0.3f, 0.3f, 1});  // grey: the centre
    EXPECT_EQ(picker->curser->anchorMin, (Vector2{0.5f, 0.5f}));
    ExpectColor(picker->GetSelectedColor(), {0.3f, 0.3f, 0.3f, 1});
    // Black has brightness 0, so there is nothing to divide by; the result must still be a valid
    // colour, raised to the 0.01 floor in each channel.
    picker->ChaseColorPick({0, 0, 0, 1});  // black: the centre, still black
    EXPECT_EQ(picker->curser->anchorMin, (Vector2{0.5f, 0.5f}));
    ExpectColor(picker->GetSelectedColor(), {0.01f, 0.01f, 0.01f, 1});
}

TEST_F(ColorPickerTest, TouchingTheWheelTakesItsColourAtTheSliderBrightness) {
    slider->SetValue(0.5f);
    Tap(OnWheel(0.5f, 0.99f));  // red at the top rim
    ExpectColor(picker->selectedColor, {0.5f, 0, 0, 1}, 0.03f);
    ExpectColor(picker->GetSelectedColor(), {0.5f, 0.01f, 0.01f, 1}, 0.03f);
    EXPECT_EQ(picker->curser->anchorMin.x, 0.5f);
    ExpectColor(picker->previewIamge->color, picker->selectedColor);

    // The corner lies 0.48 * √2 = 0.68 from the centre, beyond the disc's radius of 0.5, so the
    // touch must leave the selection as it was.
    const Color before = picker->selectedColor;
    Tap(OnWheel(0.02f, 0.02f));  // a transparent corner
    EXPECT_EQ(picker->selectedColor, before);

    // SetValue notifies the listener, so the selection and the wheel's tint darken without a new
    // touch, while alpha stays 1.
    slider->SetValue(0);
    ExpectColor(picker->selectedColor, {0, 0, 0, 1});
    ExpectColor(picker->GetSelectedColor(), {0.01f, 0.01f, 0.01f, 1});
    ExpectColor(picker->pickerImage->color, {0, 0, 0, 1});
}

TEST(ColorUtilsTest, TheWheelColourRuleInvertsTheAngleAndDistanceRule) {
    // Distance 0 is left out of the round trip because every angle gives white there and the hue
    // can't be recovered; the last check below covers it.
    for (float distance : {1.0f, 0.6f, 0.25f}) {
        for (int angle = 0; angle < 360; ++angle) {
            SCOPED_TRACE(testing::Message() << angle << "° at " << distance);
            const Color c = ColorUtils::GetColorAt(static_cast<float>(angle), distance);
            EXPECT_FLOAT_EQ(std::max({c.r, c.g, c.b}), 1);
            EXPECT_NEAR(ColorUtils::GetColorAngle(c), static_cast<float>(angle), 1e-3f);
            EXPECT_NEAR(ColorUtils::GetColorDistance(c), distance, 1e-5f);
        }
    }
    ExpectColor(ColorUtils::GetColorAt(40, 1), {1, 0.5f, 0, 1});
    ExpectColor(ColorUtils::GetColorAt(280, 1), {0.5f, 0, 1, 1});
    ExpectColor(ColorUtils::GetColorAt(77, 0), {1, 1, 1, 1});
}

TEST_F(ColorPickerTest, APickedColourTouchedAtItsCursorGivesTheSameColourAllRoundTheRim) {
    // Colours with a zero channel (the rim) and a dimmer ring inside it, at half brightness.
    for (float distance : {1.0f, 0.7f}) {
        for (int angle = 0; angle < 360; angle += 3) {
            SCOPED_TRACE(testing::Message() << angle << "° at " << distance);
            const Color bright = ColorUtils::GetColorAt(static_cast<float>(angle), distance);
            const Color picked{bright.r * 0.5f, bright.g * 0.5f, bright.b * 0.5f, 1};
            picker->ChaseColorPick(picked);
            // Copied before the tap, because the tap moves the cursor itself.
            const Vector2 cursor = picker->curser->anchorMin;
            // White differs from the picked colour by at least 0.5 in some channel, so a tap that
            // changed nothing would fail instead of passing on the value left by ChaseColorPick.
            picker->selectedColor = Color::white();
            Tap(OnWheel(cursor.x, cursor.y));
            // One texel of the 128-texel wheel away from the cursor at most.
            ExpectColor(picker->selectedColor, picked, 0.04f);
            // A texel is 1 / 128 = 0.0078 of the wheel's width, so 0.01 allows a shift of one
            // texel but not two.
            EXPECT_NEAR(picker->curser->anchorMin.x, cursor.x, 0.01f);
            EXPECT_NEAR(picker->curser->anchorMin.y, cursor.y, 0.01f);
        }
    }
}
