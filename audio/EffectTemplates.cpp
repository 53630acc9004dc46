/*
 * Supplies the pooled jewel object and its picture. A lookup by name registers the builder if the
 * pool does not know it yet; the builder then asks for the sprite each time it makes an object.
 * That sprite is a loaded one if found, otherwise a gem painted pixel by pixel and shared from
 * then on.
 */
#include "audio/EffectTemplates.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// A 16 × 16 cut gem: a diamond outline with a light upper-left face, a darker lower-right face and a
// glint, so the flight reads as a jewel even without shipped art.
std::shared_ptr<Sprite> DrawGem() {
    constexpr int kSize = 16;
    auto texture = Texture2D::Create(kSize, kSize);
    texture->filterMode = FilterMode::Point;
    texture->Fill(Color32(0, 0, 0, 0));
    const Color32 outline(18, 70, 120);
    const Color32 light(120, 230, 255);
    const Color32 mid(40, 170, 235);
    const Color32 dark(20, 110, 190);
    const Color32 glint(255, 255, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distances from the centre between pixels 7 and 8, doubled to stay in integers.
            const int dx = 2 * x - (kSize - 1);
            const int dy = 2 * y - (kSize - 1);
            const int d = std::abs(dx) + std::abs(dy);
            // Both distances are odd, so d is even and neither is 0: each pixel lies in exactly
            // one quadrant. Pixel (0, 0) gives 15 + 15 = 30 and stays transparent.
            if (d > kSize) continue;
            Color32 c = mid;
            // Only d = 14 and 16 pass, as at (0, 7), where 15 + 1 = 16. The two quadrants not
            // tested below keep mid.
            if (d > kSize - 3)
                c = outline;
            else if (dx < 0 && dy > 0)
                c = light;
            else if (dx > 0 && dy < 0)
                c = dark;
            texture->SetPixel32(x, y, c);
        }
    }
    // Painted after the loop, which would overwrite it; all three pixels lie on the light face.
    texture->SetPixel32(5, 10, glint);
    texture->SetPixel32(6, 11, glint);
    texture->SetPixel32(6, 10, glint);
    texture->Apply();
    auto sprite = Sprite::Create(texture);
    sprite->name = "JewelGem";
    return sprite;
}

GameObject* BuildJewel(GameObject* parent) {
    GameObject* jewel = GameObject::Create(EffectTemplates::kJewelEffect, parent);
    jewel->transform()->sizeDelta = {EffectTemplates::kJewelSize, EffectTemplates::kJewelSize};
    Image* image = jewel->AddComponent<Image>();
    image->sprite = EffectTemplates::JewelSprite();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return jewel;
}
}  // namespace

std::shared_ptr<Sprite> EffectTemplates::JewelSprite() {
    if (auto shipped = Sprite::Load("UI/jewel")) return shipped;
    // Drawn on the first failed load only; later misses return the same sprite.
    static const std::shared_ptr<Sprite> drawn = DrawGem();
    return drawn;
}

const ObjectTemplate* EffectTemplates::JewelEffect() {
    if (const ObjectTemplate* known = ObjectGenerator::FindTemplate(kJewelEffect)) return known;
    return ObjectGenerator::RegisterTemplate(kJewelEffect, BuildJewel);
}
