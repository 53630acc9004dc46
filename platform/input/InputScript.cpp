/*
 * Reads a line-based input script into a list of steps and maps its points to the screen. Load
 * fetches the text and hands it to Parse, which splits each line into words, checks the arguments
 * for its verb and appends one Step. The first bad line ends parsing with an error, so a caller
 * gets either the whole script or none of it. Points stay in canvas units in the steps;
 * CanvasToScreen converts them separately, using the screen size at the time of the call.
 */
#include "platform/input/InputScript.h"

#include "platform/storage/FileReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Screen.h"

namespace {
// Parse checks points against these and CanvasToScreen divides by them; the error texts spell the
// same size out, so change them together.
constexpr float kReferenceWidth = 720, kReferenceHeight = 1280;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which plain
// char can give for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The whole text must be a finite number: "1.5s" fails because parsing stops at the s, and "inf"
// and "nan" fail the last test. The result does not depend on the locale. On failure the output
// may already have been written.
bool Number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out);
}
}  // namespace

// Lower-casing first makes names case-insensitive and gives letters the codes KeyCode uses, so "D"
// and "d" both yield 'd'. Other single characters, such as punctuation, fall through to the table
// and end as None.
KeyCode InputScript::KeyFromName(const std::string& name) {
    const std::string n = Lower(name);
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) return KeyFromChar(n[0]);
    static const std::pair<const char*, KeyCode> named[] = {
        {"space", KeyCode::Space},
        {"enter", KeyCode::Return},
        {"return", KeyCode::Return},
        {"escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"back", KeyCode::Escape},
        {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"shift", KeyCode::LeftShift},
        {"home", KeyCode::Home},
        {"end", KeyCode::End},
        {"f11", KeyCode::F11},
        {"f12", KeyCode::F12},
    };
    for (const auto& [text, key] : named)
        if (n == text) return key;
    return KeyCode::None;
}

Vector2 InputScript::CanvasToScreen(Vector2 canvas) {
    // The reference's width is the game's portrait column, centred on a wide screen.
    const float column = static_cast<float>(Screen::columnWidth());
    // On a screen 1000 wide with a column of 600, the left edge is 200, so canvas x 360 lands at
    // 200 + 360 / 720 * 600 = 500. Height has no such margin: y scales over the full screen
    // height.
    const float left = (static_cast<float>(Screen::width()) - column) * 0.5f;
    return {left + canvas.x / kReferenceWidth * column,
            canvas.y / kReferenceHeight * static_cast<float>(Screen::height())};
}

// Blank lines and comments count towards the line number, so errors match what an editor shows.
// Text without any steps gives an empty script, not an error, and the error string is left alone
// on success.
std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Lines are split at '\n' only, so a file with Windows line endings leaves a '\r' that
        // would otherwise end up in typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> w = Words(line);
        // The empty test must come first, since w[0] does not exist on a blank line. An indented
        // '#' also starts a comment.
        if (w.empty() || w[0][0] == '#') continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        // A fresh step for each line keeps values of an earlier one from leaking in.
        Step step;
        step.line = lineNumber;
        const std::string verb = Lower(w[0]);
        const size_t args = w.size() - 1;
        if (verb == "wait") {
            if (args != 1 || !Number(w[1], step.seconds) || step.seconds < 0)
                return fail("wait needs a number of seconds (wait 1.5)");
            step.kind = Step::Kind::Wait;
        } else if (verb == "tap" || verb == "press" || verb == "release" || verb == "move") {
            double x = 0, y = 0;
            if (args != 2 || !Number(w[1], x) || !Number(w[2], y))
                return fail(verb + " needs a point in canvas units (" + verb + " 360 640)");
            // The edges themselves are allowed, so 0 0 and 720 1280 both pass. NaN would slip
            // through these comparisons, but Number has already refused it.
            if (x < 0 || x > kReferenceWidth || y < 0 || y > kReferenceHeight)
                return fail(verb + ": the point is outside the 720 x 1280 canvas");
            step.kind = verb == "tap"       ? Step::Kind::Tap
                        : verb == "press"   ? Step::Kind::Press
                        : verb == "release" ? Step::Kind::Release
                                            : Step::Kind::Move;
            step.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "wheel") {
            double notches = 0, x = 0, y = 0;
            if (args != 3 || !Number(w[1], notches) || !Number(w[2], x) || !Number(w[3], y))
                return fail("wheel needs notches and a point in canvas units (wheel 2 360 640)");
            if (x < 0 || x > kReferenceWidth || y < 0 || y > kReferenceHeight)
                return fail("wheel: the point is outside the 720 x 1280 canvas");
            step.kind = Step::Kind::Wheel;
            // Notches share the field that holds a wait's seconds; the player reads it back as the
            // scroll amount.
            step.seconds = notches;
            step.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "key") {
            if (args != 1) return fail("key needs one key name (key Space)");
            step.key = KeyFromName(w[1]);
            if (step.key == KeyCode::None) return fail("unknown key '" + w[1] + "'");
            step.kind = Step::Kind::Key;
        } else if (verb == "type" || verb == "drop") {
            if (args == 0)
                return fail(verb == "type" ? "type needs the text to type (type 12)"
                                           : "drop needs the file to drop (drop song.mid)");
            // Everything after the verb and its space, so the text may hold spaces of its own.
            const size_t start = line.find_first_not_of(" \t", line.find_first_not_of(" \t") + w[0].size());
            // For "  type  a b" the verb starts at 2 and ends before 6, and the text starts at 8,
            // giving "a b". Blanks before the text are skipped; trailing ones are kept for type
            // and trimmed for drop.
            step.text = line.substr(start);
            if (verb == "drop") {
                while (!step.text.empty() && (step.text.back() == ' ' || step.text.back() == '\t'))
                    step.text.pop_back();
                step.file = step.text;
            }
            step.kind = verb == "type" ? Step::Kind::Type : Step::Kind::Drop;
        } else if (verb == "screenshot") {
            if (args != 1) return fail("screenshot needs one file name without spaces");
            // At least one character must precede the extension, and the length test has to come
            // first so that size() - 4 cannot wrap around. The extension may be in either case;
            // the name is stored as written.
            if (Lower(w[1]).size() < 5 || Lower(w[1]).substr(w[1].size() - 4) != ".png")
                return fail("screenshot files are PNG: the name must end in .png");
            step.kind = Step::Kind::Screenshot;
            step.file = w[1];
        } else if (verb == "quit") {
            if (args != 0) return fail("quit takes nothing after it");
            step.kind = Step::Kind::Quit;
        } else {
            return fail("unknown step '" + w[0] +
                        "' (wait, tap, press, move, release, wheel, key, type, drop, screenshot, quit)");
        }
        // Steps after a quit are still checked and stored, so a mistake there fails the script
        // too.
        script.steps.push_back(step);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // A plain file of bounded size: a device (/dev/zero) or a FIFO would never end.
    const FileReader::Result read = FileReader::Read(path, MaxScriptBytes);
    if (!read.contents) {
        error = "cannot read " + path + ": " + read.error;
        return std::nullopt;
    }
    auto script = Parse(*read.contents, error);
    if (!script) error = path + ": " + error;
    return script;
}
