#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AdEventThread;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// What the simulated ad network draws inside the game window, above everything the game draws: the
// bottom banner and the full-screen advert with its countdown, close button and reward moment. It also
// moves the network's clock on every frame. Laid out in screen pixels, like a real network's views.
class SimulatedAdOverlay : public Component {
public:
    enum class Kind { Interstitial, Rewarded };
    struct FullScreen {
        Kind kind = Kind::Interstitial;
        float seconds = 5;
        // Headless runs have nobody to press the close button: the advert closes by itself one second
        // after its countdown.
        bool autoClose = false;
        // The game is paused while the advert is in front (the network's pause option), as a phone
        // pauses the app under it: what the advert's events lead to is seen once it has gone.
        bool pausesGame = false;
        std::function<void()> onFinished;  // the countdown reached its end
        std::function<void()> onClosed;
    };

    // The overlay of the running world, made (and kept across scenes) when there is none.
    static SimulatedAdOverlay* Ensure(const std::shared_ptr<AdEventThread>& thread);

    // The overlay of the running world, or none.
    static SimulatedAdOverlay* Existing();
    // The banner of `owner`: drawn while visible and its height (read every frame) is above 0.
    void SetBanner(const void* owner, bool visible, std::function<float()> heightPixels,
                   std::function<void()> onClick);
    // Forgets the banner if it is still `owner`'s.
    void ClearBanner(const void* owner);
    void Show(FullScreen ad);
    bool isShowing() const { return showing_; }
    // The network's thread whose clock this overlay moves on.
    const AdEventThread* network() const { return thread_.get(); }
    // Whether the back key belongs to the advert in this frame: while one shows, and in the frame the
    // back key closed one, so nothing beneath also takes that press.
    bool ownsBackKey() const;
    // The close button, as the player presses it (false when it is not offered yet).
    bool PressClose();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Layout();
    void Close();

    std::shared_ptr<AdEventThread> thread_;
    FullScreen ad_;
    bool showing_ = false;
    bool finished_ = false;
    float elapsed_ = 0;
    int backKeyFrame_ = -1;
    bool bannerVisible_ = false;
    const void* bannerOwner_ = nullptr;
    std::function<float()> bannerHeight_;
    std::function<void()> bannerClick_;

    Ref<GameObject> banner_;
    Ref<Text> bannerText_;
    Ref<GameObject> screen_;
    Ref<Image> video_;
    Ref<RectTransform> progress_;
    Ref<Text> title_;
    Ref<Text> countdown_;
    Ref<Button> close_;
};
