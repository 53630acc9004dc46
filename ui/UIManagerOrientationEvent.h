#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Handlers of an orientation change. Adding and removing swap the whole handler list with an atomic
// compare-and-swap, so they are safe against each other and against a raise in progress.
class UIManagerOrientationEvent {
public:
    using Handler = std::function<void(int orientation)>;

    UIManagerOrientationEvent() : list_(std::make_shared<const List>()) {}

    // Returns an id for Remove.
    int Add(Handler handler);
    void Remove(int id);
    bool HasListeners() const { return !list_.load()->empty(); }
    size_t listenerCount() const { return list_.load()->size(); }
    void Raise(int orientation) const;
    void Clear();

private:
    struct Entry {
        int id;
        Handler fn;
    };
    using List = std::vector<Entry>;
    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<int> lastId_{0};
};
