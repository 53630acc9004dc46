/*
 * Fills a horizontal strip with preset swatches and passes the chosen one to the colour picker.
 * Build assembles the objects and hands the scroll the address of list_; Awake fills that list
 * with pointers into colors_. A tapped item comes back through Choose, which moves the selection
 * and redraws the items.
 */
#include "tiles/ColoringColorScroll.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tiles/ColorPicker.h"
#include "tiles/ColoringColorScrollItem.h"

void ColoringColorScroll::Awake() {
    DynamicScroll<ColoringColorData*>::Awake();
    colors_ = {ColoringColorData(Color(1, 1, 1, 1)),
               ColoringColorData(Color(0, 0, 0, 1)),
               {200, 52, 76},
               {255, 173, 59},
               {255, 229, 33},
               {137, 190, 37},
               {48, 150, 58},
               {81, 225, 208},
               {61, 203, 255},
               {64, 135, 227},
               {127, 61, 207},
               {199, 72, 210},
               {234, 89, 181}};
    list_.clear();
    // The pointers refer to elements of colors_, so colors_ has to be complete before this loop,
    // and any later growth or reassignment means refilling list_.
    for (ColoringColorData& c : colors_) list_.push_back(&c);
    // The first swatch, white, starts out marked without going through Choose, so the picker keeps
    // its own colour until a tap.
    selectedColorData = list_.front();
}

// The selection is stored before the refresh because the items compare themselves with it while
// redrawing. A null pointer clears the mark and leaves the picker alone.
void ColoringColorScroll::Choose(ColoringColorData* colorData) {
    SetSelectedColor(colorData);
    RefreshAllItem();
    if (ColorPicker* picker = colorPicker.get(); picker && colorData)
        picker->ChaseColorPick(colorData->color);
}

ColoringColorScroll* ColoringColorScroll::Build(RectTransform* slot, ColorPicker* picker) {
    GameObject* go = slot->gameObject();
    // A clear graphic so drags between the swatches still move the strip.
    go->AddComponent<Image>()->color = Color::clear();
    GameObject* content = GameObject::Create("Content", go);
    ColoringColorScroll* scroll = go->AddComponent<ColoringColorScroll>();
    scroll->content = content->transform();
    scroll->viewport = slot;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->scrollType = ScrollType::Horizontal;
    scroll->contentStartPos = ScrollStartPos::Start;
    scroll->itemCountInLine = 1;
    scroll->spacing_X = 10;
    scroll->colorPicker = picker;
    scroll->scrollItem = ColoringColorScrollItem::Template();
    scroll->SetScroll(&scroll->list_, scroll->scrollItem);
    return scroll;
}
