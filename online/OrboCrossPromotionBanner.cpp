/*
 * Builds the banner as two nested objects: a root that carries the image component, and a child
 * with the picture and button that starts hidden. The image component registers with the manager,
 * shows the child when its texture arrives and reports the height, which the root then takes on.
 */
#include "online/OrboCrossPromotionBanner.h"

#include "online/OrboCrossPromotionImage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

OrboCrossPromotionImage* OrboCrossPromotionBanner::Create(GameObject* parent) {
    GameObject* root = GameObject::Create("CrossPromotionBanner", parent);
    RectTransform* rootRect = root->transform();
    rootRect->anchorMin = {0, 1};
    rootRect->anchorMax = {1, 1};
    rootRect->pivot = {0.5f, 1};
    rootRect->anchoredPosition = {0, 0};
    rootRect->sizeDelta = {0, 0};

    GameObject* banner = GameObject::Create("Banner", root);
    RectTransform* bannerRect = banner->transform();
    bannerRect->anchorMin = {0, 1};
    bannerRect->anchorMax = {1, 1};
    bannerRect->pivot = {0.5f, 1};
    bannerRect->SetOffsetMax({0, 0});
    bannerRect->SetOffsetMin({0, 0});
    RawImage* picture = banner->AddComponent<RawImage>();
    Button* button = banner->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(picture);
    // Only the child is hidden; the image component sits on the root, so hiding the picture does
    // not deactivate it.
    banner->SetActive(false);

    OrboCrossPromotionImage* image = root->AddComponent<OrboCrossPromotionImage>();
    image->Source = OrboXPMSource::Banner;
    image->ActiveOrDeactiveObject = Ref<GameObject>(banner);
    image->TargetImage = Ref<RawImage>(picture);
    button->onClick.AddListener([image] { image->OnPressDownloadButton(); });
    // The anchors span the parent's width, so a width delta of 0 keeps the full width: a height of
    // 100 gives a strip 100 high.
    image->onImageShown.AddListener([rootRect](float height) { rootRect->sizeDelta = {0, height}; });
    return image;
}
