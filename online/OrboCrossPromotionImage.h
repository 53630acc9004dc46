#pragma once
#include "online/IOrboCrossPromotionObserver.h"
#include "online/OrboXPMSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UIEvent.h"

class GameObject;
class RawImage;

// Shows one cross-promotion image once the manager has it. ActiveOrDeactiveObject (optional) is
// shown only while a promotion is on and its image is there; a banner's height follows the picture.
class OrboCrossPromotionImage : public Component, public IOrboCrossPromotionObserver {
public:
    OrboXPMSource Source = OrboXPMSource::Banner;
    Ref<GameObject> ActiveOrDeactiveObject;
    Ref<RawImage> TargetImage;
    // Raised after the image is shown, with the height the banner took (0 for other sources).
    UIEvent<float> onImageShown;

    void Awake() override;
    void Start() override;
    void SetImage() override;
    void OnPressDownloadButton();
};
