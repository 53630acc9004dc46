/*
 * Builds the wheel's picture and switches its parts; it holds no turning logic of its own. Build
 * makes the fixed parts and an empty ring, then SetPositionCount fills the ring with plates,
 * scales them and resets lights and needle. After that SetLit, PointAt and LightBulbs change the
 * picture independently, so a caller that moves the lit slot has to call both SetLit and PointAt.
 * Plates and needle take their angles from SpinTurn::PositionAngle, which keeps them in agreement.
 */
#include "ui/LobbySpinWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "progression/SpinTurn.h"
#include "ui/SpriteLink.h"

namespace {
// The plates take turns in the lobby's four candy colours, lightened so the icons stand out.
constexpr Color kPlateTints[] = {
    {1.0f, 0.80f, 0.89f, 1}, {0.78f, 0.95f, 1.0f, 1}, {1.0f, 0.93f, 0.72f, 1}, {0.87f, 0.82f, 1.0f, 1}};
constexpr float kLitScale = 1.1f;
// The needle's pivot (the centre of its round base) as a fraction of its sprite's height.
constexpr float kPointerPivotY = 48.0f / 240.0f;
// Where the bulbs sit in the wheel's 600-pixel picture, and the size of a bulb's glow there.
constexpr float kPictureSize = 600;
// Scaled from the picture to the wheel's size: 273 × 580 / 600 is about 263.9, and the glow below
// becomes 40 × 580 / 600, about 38.7.
constexpr float kBulbRadius = 273 * LobbySpinWheel::kDiameter / kPictureSize;
constexpr float kBulbGlowSize = 40 * LobbySpinWheel::kDiameter / kPictureSize;
// The rim's bulbs alternate warm white and pink.
constexpr Color kWarmBulb{1.0f, 0.98f, 0.9f, 1};
constexpr Color kPinkBulb{1.0f, 0.44f, 0.65f, 1};

Image* AddImage(GameObject* parent, const char* name, const char* sprite) {
    GameObject* go = GameObject::Create(name, parent);
    Image* img = go->AddComponent<Image>();
    img->sprite = SpriteLink::LoadUI(sprite);
    img->raycastTarget = false;
    return img;
}
}  // namespace

LobbySpinWheel* LobbySpinWheel::Build(GameObject* parent) {
    Image* disc = AddImage(parent, "SpinWheel", "UI/spin_wheel");
    disc->transform()->Place({0.5f, 0.5f}, {kDiameter, kDiameter});
    LobbySpinWheel* wheel = disc->gameObject()->AddComponent<LobbySpinWheel>();
    GameObject* rim = GameObject::Create("RimBulbs", disc->gameObject());
    rim->transform()->Place({0.5f, 0.5f}, {0, 0});
    for (int i = 0; i < kBulbCount; ++i) {
        Image* glow = AddImage(rim, ("Bulb" + std::to_string(i)).c_str(), "UI/spin_bulb");
        glow->color = i % 2 == 0 ? kWarmBulb : kPinkBulb;
        // Sine for x and cosine for y start at the top and run clockwise: bulb 6 of 24 is at a
        // quarter turn, so it sits at (263.9, 0), on the right.
        const float radians = i * 2 * std::numbers::pi_v<float> / kBulbCount;
        glow->transform()->Place({0.5f, 0.5f}, {kBulbGlowSize, kBulbGlowSize},
                                 {std::sin(radians) * kBulbRadius, std::cos(radians) * kBulbRadius});
        wheel->bulbs_.emplace_back(glow);
    }
    // Zero-sized and centred, so a plate's anchored position is its offset from the wheel's
    // centre. MakePosition parents the plates to it, so ring_ must be set before SetPositionCount
    // is called with a positive count.
    GameObject* ring = GameObject::Create("Ring", disc->gameObject());
    ring->transform()->Place({0.5f, 0.5f}, {0, 0});
    wheel->ring_ = ring->transform();

    Image* pointer = AddImage(disc->gameObject(), "Pointer", "UI/spin_pointer");
    pointer->transform()->Place({0.5f, 0.5f}, {66, 165}, {0, 0}, {0.5f, kPointerPivotY});
    wheel->pointer_ = pointer->transform();
    Image* hub = AddImage(disc->gameObject(), "Hub", "UI/spin_hub");
    hub->transform()->Place({0.5f, 0.5f}, {112, 112});
    return wheel;
}

LobbySpinWheel::Position LobbySpinWheel::MakePosition(int index) {
    GameObject* root = GameObject::Create("Slot" + std::to_string(index), ring_->gameObject());
    root->transform()->Place({0.5f, 0.5f}, {kPlateSize, kPlateSize});
    Position p;
    p.root = root;
    Image* plate = AddImage(root, "Plate", "UI/spin_slot");
    plate->transform()->StretchToParent();
    // The four tints repeat, so position 5 takes the second one (5 % 4 = 1).
    plate->color = kPlateTints[index % std::size(kPlateTints)];
    Image* glow = AddImage(root, "Highlight", "UI/spin_slot_lit");
    // About 168 for the 116 plate, so the highlight reaches out past the plate's edges.
    glow->transform()->Place({0.5f, 0.5f}, {kPlateSize * 180 / 124, kPlateSize * 180 / 124});
    glow->gameObject()->SetActive(false);
    p.highlight = glow;

    // The reward's icon keeps its native size (the reward display sets it) and is scaled to the plate.
    GameObject* iconHolder = GameObject::Create("IconHolder", root);
    iconHolder->transform()->Place({0.5f, 0.5f}, {0, 0}, {0, 12});
    iconHolder->transform()->localScale = {0.52f, 0.52f, 1};
    Image* icon = AddImage(iconHolder, "Icon", "");
    icon->preserveAspect = true;
    icon->transform()->Place({0.5f, 0.5f}, {128, 128});
    p.icon = icon;

    GameObject* label = GameObject::Create("Amount", root);
    Text* amount = label->AddComponent<Text>();
    amount->fontSize = 28;
    amount->bold = true;
    amount->color = Color(0.24f, 0.12f, 0.45f, 1);
    amount->alignment = TextAnchor::MiddleCenter;
    amount->horizontalOverflow = Text::WrapMode::Overflow;
    amount->resizeTextForBestFit = true;
    amount->resizeTextMinSize = 16;
    amount->resizeTextMaxSize = 28;
    amount->raycastTarget = false;
    Shadow* shadow = label->AddComponent<Shadow>();
    shadow->effectColor = Color(1, 1, 1, 0.7f);
    shadow->effectDistance = {0, -2};
    label->transform()->Place({0.5f, 0}, {kPlateSize - 20, 34}, {0, 12}, {0.5f, 0});
    p.amount = amount;
    return p;
}

// Plates are made on demand and never destroyed: going from 10 positions to 8 hides the last two,
// and going back shows them again. A negative count is treated as zero.
void LobbySpinWheel::SetPositionCount(int count) {
    count_ = count > 0 ? count : 0;
    // Crowded rings shrink their plates so neighbours keep a gap.
    const float chord =
        count_ > 1 ? 2 * kRingRadius * std::sin(std::numbers::pi_v<float> / count_) : kPlateSize;
    // The chord is the distance between neighbouring plate centres, and a plate may fill 86% of
    // it. With 8 positions it is about 143.9, which leaves full size; with 12 it is about 97.3,
    // giving a scale of 0.72. A single position skips the sine, which would be practically zero
    // and shrink the plate to nothing.
    plateScale_ = std::min(1.0f, 0.86f * chord / kPlateSize);
    while (static_cast<int>(positions_.size()) < count_)
        positions_.push_back(MakePosition(positions_.size()));
    for (int i = 0; i < static_cast<int>(positions_.size()); ++i) {
        GameObject* root = positions_[i].root.get();
        root->SetActive(i < count_);
        if (i >= count_) continue;
        const float radians = SpinTurn::PositionAngle(i, count_) * std::numbers::pi_v<float> / 180.0f;
        // This is the upward direction turned counter-clockwise by the angle: 90 degrees would
        // give (-188, 0), on the left.
        root->transform()->anchoredPosition = {-std::sin(radians) * kRingRadius,
                                               std::cos(radians) * kRingRadius};
        // Clears a highlight left from before and applies the new plateScale_, so both count_ and
        // plateScale_ must be set by now.
        SetLit(i, false);
    }
    PointAt(0);
}

void LobbySpinWheel::SetLit(int position, bool lit) {
    // Checked against count_ rather than positions_.size(), so hidden spare plates cannot be lit.
    if (position < 0 || position >= count_) return;
    const Position& p = positions_[position];
    p.highlight->gameObject()->SetActive(lit);
    // The lit enlargement multiplies the crowding scale: a plate at 0.72 grows to about 0.79, and
    // unlighting it restores 0.72.
    const float scale = plateScale_ * (lit ? kLitScale : 1.0f);
    p.root->transform()->localScale = {scale, scale, 1};
}

bool LobbySpinWheel::IsLit(int position) const {
    return position >= 0 && position < count_ && positions_[position].highlight->gameObject()->activeSelf();
}

void LobbySpinWheel::PointAt(int position) {
    if (RectTransform* needle = pointer_.get())
        needle->localRotationZ = SpinTurn::PositionAngle(position, count_);
}

float LobbySpinWheel::PointerAngle() const {
    const RectTransform* needle = pointer_.get();
    return needle ? needle->localRotationZ : 0;
}

// Even bulbs are the warm white ones and odd bulbs the pink ones, as Build coloured them, so
// (true, false) leaves just the 12 white ones lit.
void LobbySpinWheel::LightBulbs(bool even, bool odd) {
    for (int i = 0; i < static_cast<int>(bulbs_.size()); ++i)
        if (Image* glow = bulbs_[i].get()) glow->gameObject()->SetActive(i % 2 == 0 ? even : odd);
}

bool LobbySpinWheel::IsBulbLit(int bulb) const {
    if (bulb < 0 || bulb >= static_cast<int>(bulbs_.size())) return false;
    const Image* glow = bulbs_[bulb].get();
    // activeSelf reads the bulb's own switch, so the answer holds even while the whole wheel is
    // hidden.
    return glow && glow->gameObject()->activeSelf();
}
