/*
 * Turns pushed input events into one frame's picture of touches, keys, mouse buttons, typed text
 * and scrolling. The feeding methods only append to a queue in one shared State; what the touch,
 * key and mouse readers return changes when BeginFrame or ApplyPushed runs that queue through
 * Apply. Events apply strictly in order, and the first one that has to wait holds back everything
 * behind it. BeginFrame has to come before a frame's reads, because it ends the previous frame's
 * presses and releases. Dropped files bypass the queue and stay until taken. Nothing here locks,
 * so feeding and reading must not overlap across threads.
 */
#include "platform/input/Input.h"

#include <utility>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Time.h"

namespace {
enum class EventKind { Down, Move, Up, Cancel, KeyDown, KeyUp, Text, Scroll, Hover, ButtonDown, ButtonUp };

// The feeding methods fill this by position, so the order of the fields matters. The id is a
// finger for pointer events and a button number for button events; fields a kind does not need
// keep their defaults.
struct Event {
    EventKind kind;
    int id = 0;
    Vector2 pos;
    KeyCode key = KeyCode::None;
    std::string text;
    float amount = 0;
    double time = 0;
};

struct State {
    // A plain vector keeps its storage from frame to frame (a deque would allocate blocks as it cycles).
    std::vector<Event> pending;
    std::vector<Touch> touches;
    // Held keys stay until released, while the down and up sets last one frame. A key in either of
    // those two has used up its one change for the frame.
    std::unordered_set<int> keysHeld, keysDown, keysUp;
    std::unordered_map<int, double> keyDownTimes;
    std::string text;
    float scroll = 0;
    int primaryId = -1;
    Vector2 lastPrimaryPos;
    Vector2 hoverPos;
    // Right and middle mouse buttons (1, 2): held, pressed and released this frame.
    std::unordered_set<int> buttonsHeld, buttonsDown, buttonsUp;
    std::vector<std::string> droppedFiles;
};

State& S() {
    static State s;
    return s;
}

// The pointer leads into the touches vector, so it is invalid once a touch is added or erased.
Touch* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Moved does not count as a change here, so a touch that moved this frame can still be released in
// it.
bool ChangedThisFrame(const Touch& t) {
    return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

// Applies one event; returns false when it must wait for the next frame so that no press or
// release is lost (a touch or key changes phase at most once per frame).
bool Apply(const Event& e) {
    State& s = S();
    switch (e.kind) {
        case EventKind::Down: {
            Touch* t = FindTouch(e.id);
            if (t) {
                if (ChangedThisFrame(*t)) return false;
                t->phase = TouchPhase::Canceled;  // a second down without an up: treat the old one as lost
                // The down itself stays at the head of the queue. The next BeginFrame erases the
                // cancelled touch, and the same event then begins a fresh one.
                return false;
            }
            s.touches.push_back(Touch{e.id, TouchPhase::Began, e.pos, {}, e.time});
            return true;
        }
        case EventKind::Move: {
            Touch* t = FindTouch(e.id);
            // A move without a touch is used up; returning false would block the queue until a
            // touch with this id appeared.
            if (!t) return true;
            // A touch that began this frame keeps the place it was pressed until the next frame, so
            // whatever reads the press (a button, a lane, a brush) sees where it landed.
            if (t->phase != TouchPhase::Moved && t->phase != TouchPhase::Stationary) return false;
            // Several moves in one frame add up: from x 10 to 13 and then to 18 gives a delta of 3
            // + 5 = 8.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            t->time = e.time;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        }
        case EventKind::Up:
        case EventKind::Cancel: {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            // A press and release pushed together spread over two frames: Began in the first,
            // Ended in the second.
            if (ChangedThisFrame(*t)) return false;
            // A cancel event carries no position, so the touch stays where it last was.
            if (e.kind == EventKind::Up) {
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
            }
            t->time = e.time;
            t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case EventKind::KeyDown: {
            const int k = static_cast<int>(e.key);
            // Down, up, down of one key pushed at once takes three frames, one change in each.
            if (s.keysDown.count(k) || s.keysUp.count(k)) return false;
            // A repeated down of a held key inserts nothing, so it counts as no new press and
            // leaves no press time.
            if (s.keysHeld.insert(k).second) {
                s.keysDown.insert(k);
                s.keyDownTimes[k] = e.time;
            }
            return true;
        }
        case EventKind::KeyUp: {
            const int k = static_cast<int>(e.key);
            if (s.keysDown.count(k) || s.keysUp.count(k)) return false;
            if (s.keysHeld.erase(k)) s.keysUp.insert(k);
            return true;
        }
        case EventKind::Text:
            s.text += e.text;
            return true;
        case EventKind::Scroll:
            s.scroll += e.amount;
            return true;
        case EventKind::Hover:
            s.hoverPos = e.pos;
            return true;
        case EventKind::ButtonDown:
        case EventKind::ButtonUp: {
            if (s.buttonsDown.count(e.id) || s.buttonsUp.count(e.id)) return false;
            s.hoverPos = e.pos;
            if (e.kind == EventKind::ButtonDown) {
                if (s.buttonsHeld.insert(e.id).second) s.buttonsDown.insert(e.id);
            } else if (s.buttonsHeld.erase(e.id)) {
                s.buttonsUp.insert(e.id);
            }
            return true;
        }
    }
    return true;
}

// Also finds a primary touch that ended this frame, since it stays in the list until the next
// BeginFrame.
const Touch* Primary() {
    for (const auto& t : S().touches)
        if (t.fingerId == S().primaryId) return &t;
    return nullptr;
}
}  // namespace

void Input::BeginFrame() {
    State& s = S();
    // Ended touches were readable for one whole frame. They must go before the queue is applied,
    // or a new press with the same id would keep waiting.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.keysDown.clear();
    s.keyDownTimes.clear();
    s.keysUp.clear();
    s.text.clear();
    s.scroll = 0;
    s.buttonsDown.clear();
    s.buttonsUp.clear();
    ApplyPushed();
}

// May run again within a frame: it adds to the frame's state without clearing it, and events that
// cannot apply yet stay queued in order.
void Input::ApplyPushed() {
    State& s = S();
    size_t applied = 0;
    while (applied < s.pending.size() && Apply(s.pending[applied])) ++applied;
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(applied));

    // The primary pointer is the oldest finger still down; a new one takes over when it lifts.
    if (!FindTouch(s.primaryId)) {
        s.primaryId = -1;
        for (const auto& t : s.touches) {
            // Only a touch that began this frame can become primary, so button 0 reports its press
            // before it reads as held. A finger already down is passed over.
            if (t.phase == TouchPhase::Began) {
                s.primaryId = t.fingerId;
                break;
            }
        }
    }
    // With no primary touch the last position stays readable. While there is one, it overrides any
    // hover position applied in the same pass.
    if (const Touch* p = Primary()) s.lastPrimaryPos = s.hoverPos = p->position;
}

void Input::Reset() {
    S() = State{};
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// Returns a copy; an index outside the list, negative ones included, throws std::out_of_range.
Touch Input::GetTouch(int index) {
    return S().touches.at(static_cast<size_t>(index));
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return S().buttonsDown.count(button) > 0;
    const Touch* p = Primary();
    return p && p->phase == TouchPhase::Began;
}
// Button 0 reads as held for as long as its touch is listed, which includes the frame it ends; the
// other buttons leave the held set on release.
bool Input::GetMouseButton(int button) {
    if (button != 0) return S().buttonsHeld.count(button) > 0;
    return Primary() != nullptr;
}
bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return S().buttonsUp.count(button) > 0;
    const Touch* p = Primary();
    return p && (p->phase == TouchPhase::Ended || p->phase == TouchPhase::Canceled);
}
Vector2 Input::mousePosition() {
    return S().lastPrimaryPos;
}
Vector2 Input::hoverPosition() {
    return S().hoverPos;
}

bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown.count(static_cast<int>(key)) > 0;
}
double Input::GetKeyDownTime(KeyCode key) {
    const auto it = S().keyDownTimes.find(static_cast<int>(key));
    return it == S().keyDownTimes.end() ? 0 : it->second;
}
bool Input::GetKey(KeyCode key) {
    return S().keysHeld.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keysUp.count(static_cast<int>(key)) > 0;
}
const std::string& Input::inputString() {
    return S().text;
}
float Input::mouseScrollDelta() {
    return S().scroll;
}

void Input::PointerDown(int id, Vector2 p) {
    PointerDown(id, p, Time::timeAsDouble());
}
// The time stays with the event, so a press held back for a frame still reports when it arrived.
void Input::PointerDown(int id, Vector2 p, double time) {
    S().pending.push_back({EventKind::Down, id, p, KeyCode::None, {}, 0, time});
}
void Input::PointerMove(int id, Vector2 p) {
    PointerMove(id, p, Time::timeAsDouble());
}
void Input::PointerMove(int id, Vector2 p, double time) {
    S().pending.push_back({EventKind::Move, id, p, KeyCode::None, {}, 0, time});
}
void Input::PointerUp(int id, Vector2 p) {
    PointerUp(id, p, Time::timeAsDouble());
}
void Input::PointerUp(int id, Vector2 p, double time) {
    S().pending.push_back({EventKind::Up, id, p, KeyCode::None, {}, 0, time});
}
void Input::PointerCancel(int id) {
    S().pending.push_back({EventKind::Cancel, id, {}, KeyCode::None, {}, 0, Time::timeAsDouble()});
}
void Input::KeyDown(KeyCode k) {
    KeyDown(k, Time::timeAsDouble());
}
void Input::KeyDown(KeyCode k, double time) {
    S().pending.push_back({EventKind::KeyDown, 0, {}, k, {}, 0, time});
}
void Input::KeyUp(KeyCode k) {
    S().pending.push_back({EventKind::KeyUp, 0, {}, k, {}, 0, Time::timeAsDouble()});
}
void Input::TypeText(const std::string& t) {
    S().pending.push_back({EventKind::Text, 0, {}, KeyCode::None, t});
}
void Input::Scroll(float d) {
    S().pending.push_back({EventKind::Scroll, 0, {}, KeyCode::None, {}, d});
}
void Input::Hover(Vector2 p) {
    S().pending.push_back({EventKind::Hover, 0, p});
}
// Button 0 is dropped here because it comes from the primary touch; numbers other than 1 and 2 are
// ignored too.
void Input::MouseButtonDown(int b, Vector2 p) {
    if (b == 1 || b == 2) S().pending.push_back({EventKind::ButtonDown, b, p});
}
void Input::MouseButtonUp(int b, Vector2 p) {
    if (b == 1 || b == 2) S().pending.push_back({EventKind::ButtonUp, b, p});
}
void Input::DropFile(const std::string& path) {
    S().droppedFiles.push_back(path);
}
std::vector<std::string> Input::TakeDroppedFiles() {
    return std::exchange(S().droppedFiles, {});
}
// Accepted paths move to the result and the rest stay queued. The callback must not drop or take
// files itself, as the list is being edited while it runs.
std::vector<std::string> Input::TakeDroppedFiles(const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::string> taken;
    std::erase_if(S().droppedFiles, [&](const std::string& path) {
        if (!wanted(path)) return false;
        taken.push_back(path);
        return true;
    });
    return taken;
}
