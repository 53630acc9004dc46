/*
 * Simulates one advert's cycle: a load finishes after a delay on the network's thread, and a show
 * hands the advert to the overlay, whose events come back through that same thread. The advert and
 * its pending jobs share a small state object that outlives the advert. Destroying the advert
 * clears `alive`, and each job checks that flag when it runs. The network is held by reference and
 * must outlive the advert.
 */
#include "platform/services/SimulatedAd.h"

#include "platform/services/AdEventThread.h"
#include "platform/services/SimulatedAdNetwork.h"

SimulatedAd::SimulatedAd(SimulatedAdNetwork& network) : network_(network) {}

SimulatedAd::~SimulatedAd() {
    state_->alive = false;
}

SimulatedAdOverlay* SimulatedAd::Overlay() const {
    return SimulatedAdOverlay::Ensure(network_.thread_);
}

void SimulatedAd::Report(double delay, const AdEventHandler& handler) const {
    if (!handler) return;
    // The job holds its own copies, so it outlives this advert safely and skips itself when the
    // advert has been replaced.
    network_.thread().Post(delay, [state = state_, handler] {
        if (state->alive) handler();
    });
}

void SimulatedAd::Load(const AdRequest& request, const AdEventHandler& onLoaded,
                       const AdEventHandler& onFailed) {
    network_.NoteRequest(request);
    Overlay();
    state_->loaded = false;
    // The outcome is fixed when the load is requested, so changing the mode during the delay does
    // not affect this load.
    const bool fails = network_.settings().mode == SimulatedAdNetwork::Mode::Fail;
    network_.thread().Post(network_.settings().loadSeconds, [state = state_, fails, onLoaded, onFailed] {
        if (!state->alive) return;
        if (fails) {
            if (onFailed) onFailed();
            return;
        }
        // Set before the handler runs, so a handler that asks IsLoaded gets true.
        state->loaded = true;
        if (onLoaded) onLoaded();
    });
}

bool SimulatedAd::ShowFullScreen(SimulatedAdOverlay::Kind kind, float seconds, AdEventHandler onOpening,
                                 AdEventHandler onFinished, AdEventHandler onClosed) {
    SimulatedAdOverlay* overlay = Overlay();
    // When another advert is on screen, this one stays loaded and can be shown later.
    if (!state_->loaded || overlay->isShowing()) return false;
    // A shown advert is used up; the game loads the next one.
    state_->loaded = false;
    Report(0, onOpening);
    SimulatedAdOverlay::FullScreen ad;
    ad.kind = kind;
    ad.seconds = seconds;
    ad.autoClose = network_.settings().autoClose;
    ad.pausesGame = network_.pauseWhileShowing_;
    // The lambda's own copy of the state is checked before `this` is used, because the overlay may
    // call it after the advert has been destroyed. Report then moves the handler to the network's
    // thread.
    ad.onFinished = [this, onFinished, state = state_] {
        if (state->alive) Report(0, onFinished);
    };
    ad.onClosed = [this, onClosed, state = state_] {
        if (state->alive) Report(0, onClosed);
    };
    overlay->Show(std::move(ad));
    return true;
}
