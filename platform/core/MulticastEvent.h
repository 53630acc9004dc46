#pragma once
#include <functional>
#include <utility>
#include <vector>

// Something that happened, told to every listener in the order they subscribed: a button's click, a
// jewel gained, a save that failed. A lower layer raises it and any number of higher ones listen, so
// nobody owns the slot and the order in which the listeners were set up does not matter. Listeners
// added or removed while the event is raised take effect from the next raise.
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
