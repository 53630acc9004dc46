#pragma once
#include <set>
#include <utility>

#include "platform/gfx/Texture2D.h"
#include "platform/ui/RawImage.h"
#include "tests/ui/UiTestHelpers.h"
#include "tiles/ColorPicker.h"
#include "tiles/CustomizeTile.h"

// A 160 × 240 editor canvas in the middle of a 720 × 1280 screen (ten screen pixels per tile pixel)
// with a colour picker beside it, driven by scripted pointers.
class TileEditorFixture : public UiFixture {
protected:
    using Cell = std::pair<int, int>;

    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        GameObject* tileObject = GameObject::Create("Tile", canvas->gameObject());
        tileObject->transform()->Place({0.5f, 0.5f}, {160, 240});
        tileObject->AddComponent<RawImage>();
        GameObject* pickerObject = GameObject::Create("Picker", canvas->gameObject());
        pickerObject->transform()->Place({0.5f, 0.5f}, {100, 100}, {-250, 0});
        picker = pickerObject->AddComponent<ColorPicker>();
        editor = tileObject->AddComponent<CustomizeTile>();
        editor->colorPicker = picker;
        editor->eventDrawStart.AddListener([this] { ++starts; });
        editor->eventDrawEnd.AddListener([this] { ++ends; });
        Frames(1);
    }

    // The screen position of the centre of tile pixel (x, y).
    static Vector2 At(int x, int y) { return {285.0f + 10 * x, 525.0f + 10 * y}; }
    static Vector2 At(Cell c) { return At(c.first, c.second); }

    // A press at `from`, one frame's move to `to`, and a release there.
    static void Swipe(Vector2 from, Vector2 to) {
        Input::PointerDown(0, from);
        Frames(1);
        Input::PointerMove(0, to);
        Frames(1);
        Input::PointerUp(0, to);
        Frames(1);
    }
    void Paint(Cell from, Cell to, Color color) {
        picker->selectedColor = color;
        Swipe(At(from), At(to));
    }
    Color32 Pixel(int x, int y) const { return editor->GetTexture()->GetPixel32(x, y); }
    // Every pixel that is not white.
    std::set<Cell> Painted() const {
        std::set<Cell> cells;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 24; ++y)
                if (Pixel(x, y) != Color32(255, 255, 255, 255)) cells.insert({x, y});
        return cells;
    }
    std::vector<Color32> Pixels() const { return editor->GetTexture()->GetPixels32(); }

    CustomizeTile* editor = nullptr;
    ColorPicker* picker = nullptr;
    int starts = 0;
    int ends = 0;
};
