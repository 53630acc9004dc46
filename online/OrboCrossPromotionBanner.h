#pragma once

class GameObject;
class OrboCrossPromotionImage;

// The cross-promotion banner as one self-contained widget: a full-width strip that hangs from the
// top of its parent, hidden until the promoted game's banner is there, then as high as the picture
// at the parent's width. A tap opens the promoted game's store page.
class OrboCrossPromotionBanner {
public:
    // Builds the banner under `parent` and returns its image component (its object is the root).
    // The root's height becomes the picture's once shown; listen to onImageShown to lay out around it.
    static OrboCrossPromotionImage* Create(GameObject* parent);
};
