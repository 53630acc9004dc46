#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

// A scripted input: one step per line, for demos, tests and bug reports.
//   wait SECONDS          let time pass
//   tap X Y               press and release at a point (released on the next frame)
//   press X Y / release X Y
//   move X Y              moves the pressed pointer (one frame)
//   wheel NOTCHES X Y     turns the mouse wheel over a point (negative: towards the player)
//   key NAME              press and release a key (D, F, J, K, Space, Enter, Escape, ...)
//   type TEXT             type the rest of the line into the focused text field
//   drop FILE             drop a file onto the window (the rest of the line, so it may hold spaces)
//   screenshot FILE.png   save the frame as it stands
//   quit                  end the program
// Points are canvas units of the 720 x 1280 portrait reference, from the bottom-left corner with y
// up as the game's canvases count them, so a script works at any screen size. Blank lines and lines
// starting with '#' are skipped.
class InputScript {
public:
    struct Step {
        enum class Kind { Wait, Tap, Press, Move, Release, Wheel, Key, Type, Drop, Screenshot, Quit };
        Kind kind = Kind::Wait;
        int line = 0;
        double seconds = 0;  // a wait's seconds, a wheel's notches
        Vector2 point;
        KeyCode key = KeyCode::None;
        std::string file;
        std::string text;
    };

    // The steps of `text`; none with `error` set to "line N: what is wrong" for the first bad line.
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    // Scripts are typed by hand; a larger file is refused.
    static constexpr size_t MaxScriptBytes = size_t{4} << 20;
    // The same from a plain file; a file that cannot be read (or is no plain file) is an error too.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    // KeyCode::None for a name the script does not know.
    static KeyCode KeyFromName(const std::string& name);
    // A canvas point of the reference in screen pixels of the current screen.
    static Vector2 CanvasToScreen(Vector2 canvas);

    std::vector<Step> steps;
};
