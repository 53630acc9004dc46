/*
 * Declares a swatch item that the strip rebinds through SetData, redraws through Refresh and hears
 * from through OnClick.
 */
#pragma once
#include "lobby/DynamicScrollItem.h"
#include "platform/core/Object.h"
#include "tiles/ColoringColorData.h"

class GameObject;
class Image;
struct ObjectTemplate;

// One swatch of the palette strip.
class ColoringColorScrollItem : public DynamicScrollItem<ColoringColorData*> {
public:
    // Points into the strip's own colour storage; the item does not own it.
    ColoringColorData* coloringColordata = nullptr;
    Ref<Image> colorImage;
    Ref<Image> selectImage;

    void SetData(ColoringColorData* newData, int newIndex,
                 DynamicScroll<ColoringColorData*>* parent) override;
    void Refresh() override;
    void OnClick();

    static const ObjectTemplate* Template();
};
