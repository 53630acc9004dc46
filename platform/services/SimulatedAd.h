#pragma once
#include <atomic>
#include <memory>

#include "platform/services/AdService.h"
#include "platform/services/SimulatedAdOverlay.h"

class SimulatedAdNetwork;

// The load and show cycle shared by the simulated network's adverts. A load reports on the network's
// thread after the load time; the loaded state is atomic because that thread sets it.
class SimulatedAd {
public:
    explicit SimulatedAd(SimulatedAdNetwork& network);
    ~SimulatedAd();

    void Load(const AdRequest& request, const AdEventHandler& onLoaded, const AdEventHandler& onFailed);
    bool IsLoaded() const { return state_->loaded.load(); }
    // Shows a loaded advert full-screen; false (and nothing shown) when none is loaded.
    bool ShowFullScreen(SimulatedAdOverlay::Kind kind, float seconds, AdEventHandler onOpening,
                        AdEventHandler onFinished, AdEventHandler onClosed);
    // Runs `handler` on the network's thread unless this advert is gone by then.
    void Report(double delay, const AdEventHandler& handler) const;
    SimulatedAdOverlay* Overlay() const;

private:
    struct State {
        std::atomic<bool> loaded{false};
        std::atomic<bool> alive{true};
    };
    SimulatedAdNetwork& network_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
