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

private:
    Position MakePosition(int index);

    std::vector<Position> positions_;
    int count_ = 0;
    float plateScale_ = 1;
    Ref<RectTransform> ring_;
    Ref<RectTransform> pointer_;
};
