#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameObject;
class Image;
class RectTransform;
class Text;

// The prize wheel's picture: a lit rim around a ring of slot plates, each with its highlight, reward
// icon and amount, and a pointer in the middle that turns to the lit slot. Position 0 is at the top and
// the positions follow clockwise; the ring is laid out for as many positions as the wheel has slots.
class LobbySpinWheel : public Component {
public:
    static constexpr float kDiameter = 580;
    static constexpr float kRingRadius = 188;
    static constexpr float kPlateSize = 116;
    // The bulbs studding the rim of the wheel's picture, evenly spaced clockwise from the top.
    static constexpr int kBulbCount = 24;

    // One position of the ring.
    struct Position {
        Ref<GameObject> root;
        Ref<Image> highlight;
        Ref<Image> icon;
        Ref<Text> amount;
    };

    // The wheel, centred in `parent`.
    static LobbySpinWheel* Build(GameObject* parent);

    // Lays the ring out for `count` positions (none for a wheel without slots); the rest are hidden.
    void SetPositionCount(int count);
    int PositionCount() const { return count_; }
    const Position& PositionAt(int position) const { return positions_[position]; }

    void SetLit(int position, bool lit);
    bool IsLit(int position) const;
    // Turns the pointer to `position`.
    void PointAt(int position);
    float PointerAngle() const;

    // Switches the rim's even-numbered and odd-numbered bulbs on or off (0 is at the top); a new wheel
    // has them all on. A turn swaps the two halves as it steps, so the rim chases along and slows down
    // with the wheel.
    void LightBulbs(bool even, bool odd);
    bool IsBulbLit(int bulb) const;

private:
    Position MakePosition(int index);

    std::vector<Position> positions_;
    std::vector<Ref<Image>> bulbs_;
    int count_ = 0;
    float plateScale_ = 1;
    Ref<RectTransform> ring_;
    Ref<RectTransform> pointer_;
};
