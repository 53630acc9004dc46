/*
 * Keeps handlers in an immutable list that Add and Remove replace with an edited copy, while Raise
 * walks a snapshot.
 */
#include "ui/UIManagerOrientationEvent.h"

int UIManagerOrientationEvent::Add(Handler handler) {
    const int id = ++lastId_;
    std::shared_ptr<const List> cur = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*cur);
        // The handler is copied, not moved, because a failed exchange reloads cur and runs this
        // again.
        next->push_back({id, handler});
        if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next)))) return id;
    }
}

void UIManagerOrientationEvent::Remove(int id) {
    std::shared_ptr<const List> cur = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*cur);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        // An unknown id changes nothing, so no swap is needed.
        if (next->size() == cur->size()) return;
        if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void UIManagerOrientationEvent::Raise(int orientation) const {
    // A handler removed during the raise is still called from this snapshot; one added waits for
    // the next raise.
    const std::shared_ptr<const List> snapshot = list_.load();
    for (const Entry& e : *snapshot)
        if (e.fn) e.fn(orientation);
}

void UIManagerOrientationEvent::Clear() {
    list_.store(std::make_shared<const List>());
}
