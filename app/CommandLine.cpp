/*
 * Turns argv into an Options value in one pass from left to right, or stops at the first bad
 * argument with a message in `error`. Options that take a value fetch it through two small helpers
 * that also move the loop index, and numbers go through strict parsers that refuse trailing text.
 * Checks that concern one option are made where it is read; the one that combines two options
 * waits until the loop is over. The usage text is kept by hand beside the parser, so a new option
 * or a changed default or limit has to be entered in both.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "platform/backend/Backend.h"

namespace {
// Succeeds only if the whole text is one decimal integer: "12x" stops at the x, so p is not the
// end and the result is false. Empty text, a leading space or plus sign, and a value too big for
// long fail as well, while a minus sign is accepted. `out` may already be written when the result
// is false ("12x" leaves 12 there), so callers must look at the result first.
bool ParseLong(const char* text, long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc{} && p == end;
}

// Plain decimal notation ("12", "2.5"); from_chars alone would also take "inf", "nan" and "1e9".
bool ParseSeconds(const char* text, double& out) {
    const char* end = text + std::strlen(text);
    const char* digits = text;
    bool any = false;
    bool point = false;
    for (; digits < end; ++digits) {
        if (*digits >= '0' && *digits <= '9')
            any = true;
        else if (*digits == '.' && !point)
            point = true;
        else
            return false;
    }
    // A lone "." or empty text gets through the scan without a digit and is turned away here. ".5"
    // and "2." have one and go on to the conversion. A sign never gets this far, so the result
    // cannot be negative.
    if (!any) return false;
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc{} && p == end;
}
}  // namespace

// Returns a string literal, so the pointer stays valid for the whole run and must not be freed.
const char* UsageText() {
    return "Usage: keyfall [options] [FILE.mid|FILE.json]\n"
           "  FILE                    offer a MIDI file or chart to the song import once the lobby is up\n"
           "  --headless              run without a window on the fixed 50 fps clock, as fast as possible\n"
           "  --frames N              quit after N frames\n"
           "  --draw-every-frame      headless: draw every frame, not only those that are read\n"
           "  --size WxH              screen size in pixels (default 720x1280)\n"
           "  --screenshot FILE       save the last frame (with --frames, frame N) as a PNG\n"
           "  --data-dir DIR          keep progress and other files in DIR\n"
           "  --song N --mode slow|fast  start the game scene on song N\n"
           "  --autoplay              let the bot play (prints a result line when a run ends)\n"
           "  --autoplay-miss K       the bot presses an empty lane instead of its K-th tile\n"
           "  --passes N              headless fast runs: the bot misses on purpose after N passes (default "
           "2)\n"
           "  --content DIR           use another content folder (same layout as content/)\n"
           "  --ads normal|fail|off   simulated adverts that load, adverts whose loads fail, or none\n"
           "  --input-script FILE     play scripted input: wait S, tap X Y, press X Y, move X Y,\n"
           "                          release X Y, wheel N X Y, key NAME, type TEXT, drop FILE,\n"
           "                          screenshot FILE.png, quit (points in 720x1280 canvas units from the\n"
           "                          bottom-left); the run is seeded so it replays the same way; headless\n"
           "                          runs end with the script\n"
           "  --render-preview N --out FILE.wav [--seconds S]  write song N's preview as a WAV\n"
           "  --reset-progress [--yes]  erase the saved progress\n"
           "  --add-song FILE.mid|FILE.json|DIR  add songs of your own (listed after the built-in songs); "
           "the\n"
           "                          tune is found in the file and the summary says which track it is\n"
           "  --tracks 2,3            with --add-song: play these tracks as the melody (0:2 is channel 2 of\n"
           "                          track 0)\n"
           "  --fps 50|60|120|vsync   window frame rate (default 50, from the configuration); F3 shows it\n"
           "  --version, --help\n";
}

// Starts at 1 because argv[0] is the program's name. A repeated option overwrites its earlier
// value, while file names add up. --help and --version only set a flag and parsing goes on, so a
// bad argument after them still makes the whole call fail. On failure the partly filled Options is
// dropped, which is why a branch may store a value before checking it.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and advances i, so the loop does not read the value
        // again as an option of its own. The value is taken as it stands even when it starts with
        // a dash: "--song -5" reaches the number check and is refused there.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        // Accepts 0 up to and including `max`. Text that does not fit in a long already fails in
        // ParseLong, so it is reported as not a number; "too large" is for values that parse but
        // exceed the option's own limit.
        auto number = [&](long& out, long max) {
            const char* v = value("a number");
            if (!v) return false;
            if (!ParseLong(v, out) || out < 0) {
                error = a + ": '" + v + "' is not a number";
                return false;
            }
            if (out > max) {
                error = a + ": " + v + " is too large (at most " + std::to_string(max) + ")";
                return false;
            }
            return true;
        };
        // The limit for options stored as int, so the casts below cannot change the value.
        constexpr long kMaxInt = std::numeric_limits<int>::max();
        long n = 0;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--yes" || a == "-y")
            o.yes = true;
        else if (a == "--reset-progress")
            o.resetProgress = true;
        else if (a == "--draw-every-frame")
            o.drawEveryFrame = true;
        else if (a == "--frames") {
            // Held as a long, so no narrower limit is needed. The frame loop counts a frame before
            // it compares, so 0 ends the run after the first frame, just as 1 does.
            if (!number(o.frames, std::numeric_limits<long>::max())) return std::nullopt;
        } else if (a == "--song") {
            if (!number(n, kMaxInt)) return std::nullopt;
            o.songId = static_cast<int>(n);
        } else if (a == "--autoplay-miss" || a == "--passes") {
            if (!number(n, 1000000)) return std::nullopt;
            // The number helper lets 0 through, but both counts start at 1; in the defaults, 0 for
            // the missed tile stands for the option not being given.
            if (n < 1) {
                error = a + " must be from 1 to 1000000";
                return std::nullopt;
            }
            (a == "--passes" ? o.passes : o.autoplayMiss) = static_cast<int>(n);
            // A planned miss needs the bot to be playing, so this option turns it on by itself.
            // --passes only sets the count and leaves autoplay as it is.
            if (a == "--autoplay-miss") o.autoplay = true;
        } else if (a == "--content") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.contentDir = v;
        } else if (a == "--render-preview") {
            if (!number(n, kMaxInt)) return std::nullopt;
            o.renderPreview = static_cast<int>(n);
        } else if (a == "--seconds") {
            const char* v = value("a number of seconds");
            if (!v) return std::nullopt;
            // "0" and "0.0" parse well, so zero needs its own test. The upper end is included: 600
            // passes and 600.5 does not. The error prints the limit as an int to show "600"
            // without decimals.
            if (!ParseSeconds(v, o.seconds) || o.seconds <= 0 || o.seconds > kMaxPreviewSeconds) {
                error = "--seconds must be more than 0 and at most " +
                        std::to_string(int(kMaxPreviewSeconds)) + ", not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--mode") {
            const char* v = value("slow or fast");
            if (!v) return std::nullopt;
            o.mode = v;
            if (o.mode != "slow" && o.mode != "fast") {
                error = "--mode must be slow or fast, not '" + o.mode + "'";
                return std::nullopt;
            }
        } else if (a == "--ads") {
            const char* v = value("normal, fail or off");
            if (!v) return std::nullopt;
            o.ads = v;
            if (o.ads != "normal" && o.ads != "fail" && o.ads != "off") {
                error = "--ads must be normal, fail or off, not '" + o.ads + "'";
                return std::nullopt;
            }
        } else if (a == "--input-script") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.inputScript = v;
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v) return std::nullopt;
            const std::string s = v;
            const size_t x = s.find('x');
            long w = 0, h = 0;
            // Splits at the first x: "720x1280" has it at index 3, giving "720" and "1280". In
            // "64x64x64" the second part is "64x64", which ParseLong refuses. The npos test must
            // stay first, because without an x there are no two parts to cut. Each side may be
            // from 64 to 8192, which also keeps the int casts below exact.
            if (x == std::string::npos || !ParseLong(s.substr(0, x).c_str(), w) ||
                !ParseLong(s.substr(x + 1).c_str(), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size must look like 720x1280, not '" + s + "'";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--add-song") {
            const char* v = value("a .mid or .json file, or a folder of them");
            if (!v) return std::nullopt;
            o.addSong = v;
        } else if (a == "--tracks") {
            const char* v = value("a list of track numbers such as 2,3");
            if (!v) return std::nullopt;
            o.tracks = v;
        } else if (a == "--fps") {
            const char* v = value("50, 60, 120 or vsync");
            if (!v) return std::nullopt;
            const std::string f = v;
            if (f == "vsync")
                o.fps = kFpsVsync;
            else if (f == "50" || f == "60" || f == "120")
                o.fps = std::stoi(f);
            else {
                error = "--fps must be 50, 60, 120 or vsync, not '" + f + "'";
                return std::nullopt;
            }
        } else if (a == "--out") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.out = v;
        } else if (!a.empty() && a.front() != '-') {
            // Any number of files may be named, and they keep their order. An empty argument or a
            // lone "-" does not count as a file and ends as an unknown option.
            o.openFiles.push_back(a);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop because --headless and --size can come in either order. In a window
    // the size is bound only by the 64 to 8192 range above.
    if (o.headless && !Backend::SoftwareCanDraw({o.width, o.height})) {
        error = "--size " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                " is more than the headless renderer can draw (at most 1800 wide or 3200 high)";
        return std::nullopt;
    }
    return o;
}
