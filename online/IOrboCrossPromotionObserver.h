#pragma once

// A component waiting for its cross-promotion image; served once when the images are settled.
class IOrboCrossPromotionObserver {
public:
    virtual ~IOrboCrossPromotionObserver() = default;
    virtual void SetImage() = 0;
};
