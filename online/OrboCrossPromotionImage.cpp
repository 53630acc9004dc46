#include "online/OrboCrossPromotionImage.h"

#include "online/OrboCrossPromotion.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

void OrboCrossPromotionImage::Start() {
    OrboCrossPromotion* promotion = OrboCrossPromotion::Instance();
    if (GameObject* shown = ActiveOrDeactiveObject.get()) shown->SetActive(promotion->IsEnable);
    promotion->AddObserver(this);
}

void OrboCrossPromotionImage::SetImage() {
    auto texture = OrboCrossPromotion::Instance()->GetTexture(Source);
    RawImage* image = TargetImage.get();
    // Without a picture (its download failed) there is nothing to promote: keep the place hidden
    // rather than show an empty frame.
    if (!texture || texture->width() <= 0 || !image) return;
    if (GameObject* shown = ActiveOrDeactiveObject.get()) shown->SetActive(true);
    image->texture = texture;
    float height = 0;
    if (Source == OrboXPMSource::Banner) {
        RectTransform* rt = image->transform();
        height =
            static_cast<float>(texture->height()) / static_cast<float>(texture->width()) * rt->rect().width;
        rt->SetOffsetMin({0, -height});
    }
    onImageShown.Invoke(height);
}

void OrboCrossPromotionImage::OnPressDownloadButton() {
    OrboCrossPromotion::Instance()->OnPressBanner(Source);
}
