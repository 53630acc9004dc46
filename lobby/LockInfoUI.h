#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameObject;
class Image;
class SongData;
class Text;
class TileData;
struct UnlockPrice;

// The lock panel of a song button or a tile item: below the unlock level it names the level; from
// there on it shows how it is paid for now and what is still to pay ("120" jewels, "1 / 3" adverts).
class LockInfoUI : public Component {
public:
    Ref<Text> textLevel;  // absent in the tile layout
    Ref<Text> textAmount;
    Ref<Image> imageLock;

    void SetData(const SongData& songData);
    void SetData(const TileData& tileData);

    // The panel of a song button under parent: a level text, an amount text and the lock icon.
    static LockInfoUI* Create(GameObject* parent);

private:
    void ShowLockSprite(int unlockType);
    void ShowAmount(const UnlockPrice& cost);
};
