#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition;  // movement since the previous frame
    // When the event that last changed the touch arrived, on the frame clock (Time::timeAsDouble); a
    // press between two frames lies between their clock values.
    double time = 0;
};

// Keys the game reads. Letters and digits use their lower-case ASCII codes ('d', '1').
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    UpArrow = 256,
    DownArrow,
    RightArrow,
    LeftArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Home,
    End,
    F11,
    F12,
};
constexpr KeyCode KeyFromChar(char c) {
    return static_cast<KeyCode>(c);
}

// The input of the current frame: read by the game, filled by a backend or a test script.
// Nothing here is polled from the system; backends push events between frames.
class Input {
public:
    // Reading (the game).
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Button 0 is the primary pointer: the left mouse button, or the first finger on a touch screen.
    // Buttons 1 (right) and 2 (middle) are mouse buttons only; they never make a touch.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Where the mouse is, pressed or not (the last primary position on a touch screen).
    static Vector2 hoverPosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // When this frame's press of the key arrived, on the frame clock; 0 when it was not pressed.
    static double GetKeyDownTime(KeyCode key);
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();
    static float mouseScrollDelta();

    // Feeding (backends and tests). Events pushed between frames apply to the next frame. An event
    // arrives at `time` on the frame clock; without one it arrives now (the clock of the current frame).
    static void PointerDown(int fingerId, Vector2 screenPos);
    static void PointerDown(int fingerId, Vector2 screenPos, double time);
    static void PointerMove(int fingerId, Vector2 screenPos);
    static void PointerMove(int fingerId, Vector2 screenPos, double time);
    static void PointerUp(int fingerId, Vector2 screenPos);
    static void PointerUp(int fingerId, Vector2 screenPos, double time);
    static void PointerCancel(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyDown(KeyCode key, double time);
    static void KeyUp(KeyCode key);
    static void TypeText(const std::string& utf8);
    static void Scroll(float delta);
    static void Hover(Vector2 screenPos);
    static void MouseButtonDown(int button, Vector2 screenPos);
    static void MouseButtonUp(int button, Vector2 screenPos);
    // A file dropped onto the window; kept until taken, whatever the frame.
    static void DropFile(const std::string& path);
    static std::vector<std::string> TakeDroppedFiles();
    // Takes only the dropped files `wanted` accepts; the others stay for the next taker.
    static std::vector<std::string> TakeDroppedFiles(const std::function<bool(const std::string&)>& wanted);
    // Called by the runtime at the start of every frame: turns pushed events into this frame's state.
    static void BeginFrame();
    // Called by the runtime after its input systems: what they pushed counts in this frame already.
    static void ApplyPushed();
    // Drops every touch, key and event (between tests).
    static void Reset();
};
