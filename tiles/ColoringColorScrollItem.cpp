/*
 * Draws one palette swatch and reports taps on it to the strip. The scroll binds an item to a
 * colour through SetData, and Refresh then derives the fill and the selection mark from that
 * colour and the strip's current selection. The item keeps no selected flag of its own, so a
 * change of selection shows once the items are refreshed.
 */
#include "tiles/ColoringColorScrollItem.h"

#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tiles/ColoringColorScroll.h"

void ColoringColorScrollItem::SetData(ColoringColorData* newData, int newIndex,
                                      DynamicScroll<ColoringColorData*>* parent) {
    DynamicScrollItem<ColoringColorData*>::SetData(newData, newIndex, parent);
    coloringColordata = newData;
    Refresh();
}

// The mark compares addresses, not colour values, so two presets of equal colour would still be
// marked separately. Without a ColoringColorScroll as parent the cast gives null and the mark
// stays hidden.
void ColoringColorScrollItem::Refresh() {
    if (Image* swatch = colorImage.get(); swatch && coloringColordata)
        swatch->color = coloringColordata->color;
    const auto* palette = dynamic_cast<const ColoringColorScroll*>(parentScroll);
    if (Image* mark = selectImage.get())
        mark->gameObject()->SetActive(palette && coloringColordata &&
                                      palette->GetSelectedColor() == coloringColordata);
}

void ColoringColorScrollItem::OnClick() {
    if (auto* palette = dynamic_cast<ColoringColorScroll*>(parentScroll)) palette->Choose(coloringColordata);
}

const ObjectTemplate* ColoringColorScrollItem::Template() {
    // The static local registers the template on the first call; later calls return the same
    // pointer.
    static const ObjectTemplate* made =
        ObjectGenerator::RegisterTemplate("ColoringColorScrollItem", [](GameObject* parent) {
            GameObject* go = GameObject::Create("ColoringColorScrollItem", parent);
            go->transform()->sizeDelta = {76, 76};
            // Later siblings draw over earlier ones, so the order is mark, rim, swatch. On the
            // 76-unit item they measure 80, 68 and 60 units, which leaves a 6-unit ring of the
            // mark visible around the dark rim.
            Image* mark = LobbyStyle::AddImage(go, "Select", "UI/pill", Color::white());
            mark->transform()->StretchToParent(-2, -2, -2, -2);
            Image* rim = LobbyStyle::AddImage(go, "Rim", "UI/pill", {0.05f, 0.03f, 0.13f, 1});
            rim->transform()->StretchToParent(4, 4, 4, 4);
            Image* swatch = LobbyStyle::AddImage(go, "Color", "UI/pill");
            swatch->raycastTarget = true;
            swatch->transform()->StretchToParent(8, 8, 8, 8);
            ColoringColorScrollItem* item = go->AddComponent<ColoringColorScrollItem>();
            item->colorImage = swatch;
            item->selectImage = mark;
            Button* button = go->AddComponent<Button>();
            button->onClick.AddListener([item] { item->OnClick(); });
            return go;
        });
    return made;
}
