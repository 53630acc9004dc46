#include "online/OrboCrossPromotionImage.h"

#include "online/OrboCrossPromotion.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

void OrboCrossPromotionImage::Awake() {
    // Registered at creation, not at Start: a holder may deactivate this object before its first
    // frame (the song list hides the banner's place until a picture is known), and an inactive
    // object never starts, so an answer arriving later would never be shown.
    OrboCrossPromotion::Instance()->AddObserver(this);
}

void OrboCrossPromotionImage::Start() {
    if (GameObject* shown = ActiveOrDeactiveObject.get())
        shown->SetActive(OrboCrossPromotion::Instance()->IsEnable);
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
