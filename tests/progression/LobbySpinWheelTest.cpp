/*
 * Builds the prize wheel straight on a canvas, with no popup around it, and checks its geometry on
 * screen and its lit and pointer state. A test sets the position count before calling Fill, since
 * Fill walks the positions that exist at that moment. Plate rectangles are measured after a frame
 * has been drawn with the filled contents.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/LobbySpinWheel.h"
#include "ui/SpriteLink.h"

namespace {
class LobbySpinWheelTest : public UiRenderFixture {
protected:
    void SetUp() override {
        UiRenderFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* bg = canvas->gameObject()->AddComponent<Image>();
        bg->sprite = SpriteLink::LoadUI("UI/lobby_bg");
        wheel = LobbySpinWheel::Build(canvas->gameObject());
    }
    // Fills every position as the popup does: an icon at its native size and an amount.
    void Fill() {
        const char* icons[] = {"UI/reward_jewel", "UI/reward_exp", "UI/reward_puzzle"};
        for (int i = 0; i < wheel->PositionCount(); ++i) {
            Image* icon = wheel->PositionAt(i).icon.get();
            icon->sprite = SpriteLink::LoadUI(icons[i % 3]);
            icon->SetNativeSize();
            wheel->PositionAt(i).amount->text = std::string("x").append(std::to_string(10 * (i + 1)));
        }
    }
    LobbySpinWheel* wheel = nullptr;
};
}  // namespace

TEST_F(LobbySpinWheelTest, PlatesSitEvenlyOnTheDiscClockwiseFromTheTopWithoutTouching) {
    for (int count : {2, 6, 8, 12}) {
        wheel->SetPositionCount(count);
        Fill();
        DrawFrames(1);
        const Rect disc = ScreenRect(wheel->transform());
        const Vector2 centre = disc.center();
        std::vector<Rect> plates;
        for (int i = 0; i < count; ++i) plates.push_back(ScreenRect(wheel->PositionAt(i).root->transform()));
        // Position 0 straight above the centre, the next one to its right.
        EXPECT_NEAR(plates[0].center().x, centre.x, 0.5f) << count;
        EXPECT_GT(plates[0].center().y, centre.y) << count;
        // With two positions the second plate lies straight below the centre, so it has no
        // right-hand side to check.
        if (count > 2) {
            EXPECT_GT(plates[1].center().x, centre.x) << count;
        }
        for (int i = 0; i < count; ++i) {
            const Vector2 c = plates[i].center();
            EXPECT_NEAR(std::hypot(c.x - centre.x, c.y - centre.y), LobbySpinWheel::kRingRadius, 1) << i;
            const Rect& next = plates[(i + 1) % count];
            // Distance between neighbouring centres less one plate width. The modulo pairs the
            // last plate with the first, so the seam of the ring is measured too. Twelve plates
            // are the tightest case: neighbours are 30 degrees apart, about 0.52 of the ring
            // radius.
            const float gap = std::hypot(next.center().x - c.x, next.center().y - c.y) - plates[i].width;
            EXPECT_GT(gap, 0) << count << " positions, plate " << i;
        }
        EXPECT_EQ(wheel->PointerAngle(), 0) << "a new ring points at its first slot";
    }
}

TEST_F(LobbySpinWheelTest, OneSlotIsLitAndThePointerTurnsToIt) {
    wheel->SetPositionCount(8);
    Fill();
    wheel->SetLit(5, true);
    wheel->PointAt(5);
    EXPECT_TRUE(wheel->IsLit(5));
    EXPECT_FALSE(wheel->IsLit(4));
    // Eight positions are 45 degrees apart and clockwise is negative, so slot 5 gives 5 * -45 =
    // -225.
    EXPECT_FLOAT_EQ(wheel->PointerAngle(), -225);
    EXPECT_FALSE(wheel->IsLit(8)) << "no position 8 on a ring of eight";
    // An index past the end must be harmless when set as well as when read.
    wheel->SetLit(8, true);
    DrawFrames(1);
    SaveScreenshotIfAsked(backend->renderer(), "spin_wheel_lit");
    wheel->SetPositionCount(8);
    EXPECT_FALSE(wheel->IsLit(5)) << "laying the ring out again switches every slot off";
}
