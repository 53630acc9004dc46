/*
 * Draws the banner and the full-screen advert as UI objects under one root that is kept across
 * scenes, and moves both on from the frame loop. Ensure makes that root, and Build fills it with
 * parts that have no size yet. SetBanner, ClearBanner, Show and Close change the state and then
 * call Layout, which places and shows everything from that state alone. Update moves the event
 * thread's clock, then handles the back key, then the countdown, and lays out again. A pause taken
 * in Show is given back in Close, or in OnDestroy if the overlay goes first.
 */
#include "platform/services/SimulatedAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/AdEventThread.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Above every layer the game uses, as a network's own window is.
constexpr int kOverlayOrder = 32000;
// In seconds, counted from the end of the countdown: a 5 second advert with autoClose set goes at
// about 6.
constexpr float kAutoCloseLinger = 1.0f;

// Made on first use, so it does not depend on the order in which static objects start. Ensure is
// the only writer.
Ref<SimulatedAdOverlay>& Current() {
    static Ref<SimulatedAdOverlay> overlay;
    return overlay;
}

// With equal anchors, size is the plain width and height. With anchors that span the parent it is
// added to the parent's size, so {0, 0} fills the parent and a negative width leaves a margin.
RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
                     Vector2 size) {
    RectTransform* rt = go->transform();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* MakeImage(GameObject* parent, const char* name, Color color) {
    Image* img = GameObject::Create(name, parent)->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* MakeText(GameObject* parent, const char* name, Color color) {
    Text* t = GameObject::Create(name, parent)->AddComponent<Text>();
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    // A press on the words must land on the button or picture under them.
    t->raycastTarget = false;
    return t;
}

// A slow hue cycle stands in for the video's moving picture.
Color VideoColor(float t) {
    // h runs from 0 to 6 once in about 6.7 seconds. At t = 2 it is 1.8, so x is 0.2 and sector 1
    // gives {0.2, 1, 0}.
    const float h = std::fmod(t * 0.15f, 1.0f) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    const Color sectors[6] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    const Color c = sectors[std::min(5, static_cast<int>(h))];
    return Color::Lerp(c, Color(0.1f, 0.1f, 0.2f), 0.45f);
}
}  // namespace

SimulatedAdOverlay* SimulatedAdOverlay::Ensure(const std::shared_ptr<AdEventThread>& thread) {
    if (SimulatedAdOverlay* o = Current().get()) {
        // An overlay that is already there keeps its banner and advert and only changes the clock
        // it moves.
        o->thread_ = thread;
        return o;
    }
    GameObject* root = GameObject::Create("AdNetworkOverlay");
    root->hidden = true;
    GameObject::DontDestroyOnLoad(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kOverlayOrder;
    CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
    // One layout unit is one pixel, which lets Layout use the Screen sizes as they are.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1;
    SimulatedAdOverlay* overlay = root->AddComponent<SimulatedAdOverlay>();
    // Set after AddComponent returns, so code that runs inside that call cannot count on thread_.
    overlay->thread_ = thread;
    Current() = overlay;
    return overlay;
}

void SimulatedAdOverlay::Awake() {
    Build();
}

void SimulatedAdOverlay::Build() {
    GameObject* root = gameObject();
    Image* banner = MakeImage(root, "Banner", Color(0.96f, 0.96f, 0.93f));
    // The listener reads bannerClick_ at the moment of the press, so SetBanner can swap the
    // callback without registering again.
    banner->gameObject()->AddComponent<Button>()->onClick.AddListener([this] {
        if (bannerClick_) bannerClick_();
    });
    // Must stay the banner's first child: Layout fetches it with GetChild(0).
    Image* badge = MakeImage(banner->gameObject(), "AdBadge", Color(0.98f, 0.78f, 0.1f));
    badge->raycastTarget = false;
    Text* badgeText = MakeText(badge->gameObject(), "Label", Color(0.1f, 0.1f, 0.1f));
    badgeText->text = "Ad";
    Text* bannerText = MakeText(banner->gameObject(), "Message", Color(0.15f, 0.2f, 0.35f));
    // A stand-in for a network's banner: it links nowhere, and says so rather than inviting a tap.
    bannerText->text = "Sample banner advert (no link)";
    banner_ = banner->gameObject();
    bannerText_ = bannerText;

    Image* backdrop = MakeImage(root, "FullScreen", Color(0.03f, 0.03f, 0.06f));
    GameObject* screen = backdrop->gameObject();
    Place(screen, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    video_ = MakeImage(screen, "Video", Color(0.2f, 0.2f, 0.3f));
    video_->raycastTarget = false;
    Image* track = MakeImage(screen, "ProgressTrack", Color(0.25f, 0.25f, 0.3f));
    track->raycastTarget = false;
    // A child of the track, so that Layout can give its width as a fraction of the track.
    Image* fill = MakeImage(track->gameObject(), "Fill", Color(0.98f, 0.78f, 0.1f));
    fill->raycastTarget = false;
    progress_ = fill->transform();
    Image* screenBadge = MakeImage(screen, "AdBadge", Color(0.98f, 0.78f, 0.1f));
    screenBadge->raycastTarget = false;
    MakeText(screenBadge->gameObject(), "Label", Color(0.1f, 0.1f, 0.1f))->text = "Ad";
    title_ = MakeText(screen, "Title", Color::white());
    countdown_ = MakeText(screen, "Countdown", Color(0.95f, 0.95f, 0.95f));
    Image* closeBg = MakeImage(screen, "Close", Color(0.2f, 0.2f, 0.22f, 0.9f));
    Text* closeText = MakeText(closeBg->gameObject(), "X", Color::white());
    closeText->text = "X";
    close_ = closeBg->gameObject()->AddComponent<Button>();
    close_->onClick.AddListener([this] { PressClose(); });
    screen_ = screen;
    screen->SetActive(false);
    banner_->SetActive(false);
}

// Creates nothing, so a banner that is destroyed late does not bring up an overlay just to clear
// itself.
SimulatedAdOverlay* SimulatedAdOverlay::Existing() {
    return Current().get();
}

// There is one banner slot, and the latest caller takes it over. Both callbacks are kept and may
// point into the owner, so the owner has to call ClearBanner before it dies.
void SimulatedAdOverlay::SetBanner(const void* owner, bool visible, std::function<float()> heightPixels,
                                   std::function<void()> onClick) {
    bannerOwner_ = owner;
    bannerVisible_ = visible;
    bannerHeight_ = std::move(heightPixels);
    bannerClick_ = std::move(onClick);
    Layout();
}

void SimulatedAdOverlay::ClearBanner(const void* owner) {
    // A banner destroyed after a newer one took the slot must not clear the newer one.
    if (owner != bannerOwner_) return;
    bannerOwner_ = nullptr;
    bannerVisible_ = false;
    bannerHeight_ = {};
    bannerClick_ = {};
    Layout();
}

// Close leaves finished_ and elapsed_ as they were, so they are reset here; otherwise a second
// advert would start already finished. Update has to go on running during the pause, or the
// countdown would never end.
void SimulatedAdOverlay::Show(FullScreen ad) {
    ad_ = std::move(ad);
    showing_ = true;
    finished_ = false;
    elapsed_ = 0;
    if (ad_.pausesGame) Runtime::Get().PauseWorld(gameObject());
    Layout();
}

// The rule is tested here and not only through the button's visibility, because this can be called
// directly. A 5 second interstitial refuses at 3 seconds; a rewarded video closes then.
bool SimulatedAdOverlay::PressClose() {
    if (!showing_) return false;
    // An interstitial offers its close button once its countdown is over; a rewarded video always
    // does, and closing it early forfeits the reward.
    if (ad_.kind == Kind::Interstitial && !finished_) return false;
    Close();
    return true;
}

// The order matters: pausesGame is read and onClosed moved out before ad_ is reset, and the
// callback runs last, so an advert it shows is not wiped by the rest of this method.
void SimulatedAdOverlay::Close() {
    showing_ = false;
    if (ad_.pausesGame) Runtime::Get().ResumeWorld();
    auto closed = std::move(ad_.onClosed);
    ad_ = {};
    Layout();
    if (closed) closed();
}

// Close clears showing_ at once, so the frame number noted by Update answers for the rest of that
// frame.
bool SimulatedAdOverlay::ownsBackKey() const {
    return showing_ || backKeyFrame_ == Time::frameCount();
}

// Close will not run any more, and without this the world would stay paused.
void SimulatedAdOverlay::OnDestroy() {
    if (showing_ && ad_.pausesGame) Runtime::Get().ResumeWorld();
}

void SimulatedAdOverlay::Update() {
    // The real frame time: the game's clock stands still while a full-screen advert pauses it.
    const float dt = Time::unscaledDeltaTime();
    if (thread_) thread_->Advance(dt);
    if (showing_ && Input::GetKeyDown(KeyCode::Escape)) {
        backKeyFrame_ = Time::frameCount();
        // As on a phone, the back key leaves an advert once leaving costs nothing: an interstitial whose
        // countdown is over, a rewarded video that has paid. Earlier it is ignored, so a stray press
        // never throws a reward away.
        if (finished_) {
            Close();
            // Close has done the layout, and its callback may have shown another advert, which
            // must not be charged with this frame's time.
            return;
        }
    }
    if (showing_) {
        elapsed_ += dt;
        // The small allowance absorbs rounding in the summed frame times: 4.99995 counts as 5.
        // finished_ is set before the callback, so onFinished runs once for each advert.
        if (!finished_ && elapsed_ >= ad_.seconds - 1e-4f) {
            finished_ = true;
            if (ad_.onFinished) ad_.onFinished();
        }
        if (finished_ && ad_.autoClose && elapsed_ >= ad_.seconds + kAutoCloseLinger - 1e-4f) Close();
    }
    Layout();
}

// Safe to repeat, as it reads state and adds nothing up. On a 1080 by 1920 window u is 1.5, so 40
// * u is 60 pixels.
void SimulatedAdOverlay::Layout() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // One unit of the portrait reference, in pixels, taken from the short side as the banner's height is.
    const float u = std::min(w, h) / 720.0f;

    GameObject* banner = banner_.get();
    if (banner) {
        // The banner sits under the game's portrait column, as wide as it.
        const float column = static_cast<float>(Screen::columnWidth());
        const float cu = column / 720.0f;
        // The height is asked for anew each time, so a banner shown before it has loaded appears
        // by itself once the height rises above 0.
        const float height = bannerHeight_ ? bannerHeight_() : 0;
        banner->SetActive(bannerVisible_ && height > 0 && !showing_);
        Place(banner, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {column, height});
        GameObject* badge = banner->GetChild(0);
        Place(badge, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12 * cu, 0}, {56 * cu, 34 * cu});
        badge->GetComponentInChildren<Text>(true)->fontSize = static_cast<int>(22 * cu);
        // Shifted right to clear the badge: the text area starts 90 * cu from the left, past the
        // badge's end at 68 * cu, and stops 10 * cu before the right edge.
        Place(bannerText_->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {40 * cu, 0}, {-100 * cu, 0});
        bannerText_->fontSize = static_cast<int>(26 * cu);
    }
    GameObject* screen = screen_.get();
    if (!screen) return;
    screen->SetActive(showing_);
    if (!showing_) return;

    const bool rewarded = ad_.kind == Kind::Rewarded;
    // The smaller bound wins: 1080 by 1920 gives min(1152, 1350) = 1152.
    const float videoH = std::min(h * 0.6f, w * 1.25f);
    Place(video_->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40 * u}, {w, videoH});
    video_->color = VideoColor(elapsed_);
    // A length of 0 counts as complete and avoids the division.
    const float fraction = ad_.seconds > 0 ? std::clamp(elapsed_ / ad_.seconds, 0.0f, 1.0f) : 1.0f;
    Place(progress_->parent()->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 40 * u - videoH / 2},
          {w, 10 * u});
    // The right anchor is the progress: 2 of 5 seconds fills 40% of the track.
    Place(progress_->gameObject(), {0, 0}, {fraction, 1}, {0, 0.5f}, {0, 0}, {0, 0});

    GameObject* screenBadge = screen->Find("AdBadge");
    if (screenBadge) {
        Place(screenBadge, {0, 1}, {0, 1}, {0, 1}, {24 * u, -40 * u}, {64 * u, 40 * u});
        screenBadge->GetComponentInChildren<Text>(true)->fontSize = static_cast<int>(26 * u);
    }
    title_->text = rewarded ? "Rewarded video" : "Advertisement";
    title_->fontSize = static_cast<int>(56 * u);
    Place(title_->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40 * u}, {w, 120 * u});

    // Rounds up, so 2.3 seconds left reads 3. The allowance keeps 3.00001 from reading 4.
    const int remain = static_cast<int>(std::ceil(std::max(0.0f, ad_.seconds - elapsed_) - 1e-4f));
    if (rewarded) {
        countdown_->text = finished_ ? "Reward earned!" : "Reward in " + std::to_string(remain) + " s";
    } else {
        countdown_->text =
            finished_ ? "You can close this advert" : "Close in " + std::to_string(remain) + " s";
    }
    countdown_->fontSize = static_cast<int>((finished_ && rewarded ? 48 : 36) * u);
    countdown_->color = finished_ && rewarded ? Color(0.98f, 0.78f, 0.1f) : Color(0.95f, 0.95f, 0.95f);
    Place(countdown_->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 40 * u - videoH / 2 - 40 * u},
          {w, 80 * u});

    GameObject* close = close_->gameObject();
    // The same rule as in PressClose; the two must change together.
    close->SetActive(rewarded || finished_);
    Place(close, {1, 1}, {1, 1}, {1, 1}, {-24 * u, -24 * u}, {80 * u, 80 * u});
    close->GetComponentInChildren<Text>(true)->fontSize = static_cast<int>(40 * u);
}
