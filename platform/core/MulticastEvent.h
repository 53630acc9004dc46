#pragma once
#include <functional>
#include <utility>
#include <vector>

// An event any number of listeners subscribe to: how a lower layer tells the layers above it that
// something happened (an advert opened, jewels were gained) without knowing who listens, so no
// listener replaces another and the order in which they subscribed does not matter. Listeners added
// or removed while the event is raised take effect from the next raise.
template <class... Args>
class MulticastEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> copy = listeners_;
        for (const Entry& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};
