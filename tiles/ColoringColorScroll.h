#pragma once
#include <vector>

#include "lobby/DynamicScroll.h"
#include "platform/core/Object.h"
#include "tiles/ColoringColorData.h"

class ColorPicker;
struct ObjectTemplate;

// The palette strip under the colour wheel: thirteen preset swatches with a selection mark. A tapped
// swatch becomes the selected one and its colour goes to the picker, so the editor paints with it.
class ColoringColorScroll : public DynamicScroll<ColoringColorData*> {
public:
    ColoringColorData* selectedColorData = nullptr;
    const ObjectTemplate* scrollItem = nullptr;
    Ref<ColorPicker> colorPicker;

    ColoringColorData* GetSelectedColor() const { return selectedColorData; }
    void SetSelectedColor(ColoringColorData* colorData) { selectedColorData = colorData; }
    // A tap on a swatch: selects it, shows the mark there and hands its colour to the picker.
    void Choose(ColoringColorData* colorData);
    const std::vector<ColoringColorData*>& swatches() const { return list_; }

    void Awake() override;

    // Builds the strip into `slot` (which it fills).
    static ColoringColorScroll* Build(RectTransform* slot, ColorPicker* picker);

private:
    std::vector<ColoringColorData> colors_;
    std::vector<ColoringColorData*> list_;
};
