#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace {
bool ParseLong(const char* text, long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc{} && p == end;
}
}  // namespace

const char* UsageText() {
    return "Usage: keyfall [options]\n"
           "  --headless              run without a window on the fixed 50 fps clock, as fast as possible\n"
           "  --frames N              quit after N frames\n"
           "  --draw-every-frame      headless: draw every frame, not only those that are read\n"
           "  --size WxH              screen size in pixels (default 720x1280)\n"
           "  --screenshot FILE       save the last frame (with --frames, frame N) as a PNG\n"
           "  --data-dir DIR          keep progress and other files in DIR\n"
           "  --song N --mode slow|fast  start the game scene on song N\n"
           "  --autoplay              let the bot play (prints a result line when a run ends)\n"
           "  --render-preview N --out FILE.wav [--seconds S]  write song N's preview as a WAV\n"
           "  --reset-progress [--yes]  erase the saved progress\n"
           "  --fps 50|60|120|vsync   window frame rate (default 50, from the configuration); F3 shows it\n"
           "  --version, --help\n";
}

std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](long& out) {
            const char* v = value("a number");
            if (!v) return false;
            if (!ParseLong(v, out) || out < 0) {
                error = a + ": '" + v + "' is not a number";
                return false;
            }
            return true;
        };
        long n = 0;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--yes" || a == "-y") o.yes = true;
        else if (a == "--reset-progress") o.resetProgress = true;
        else if (a == "--draw-every-frame") o.drawEveryFrame = true;
        else if (a == "--frames") {
            if (!number(o.frames)) return std::nullopt;
        } else if (a == "--song") {
            if (!number(n)) return std::nullopt;
            o.songId = static_cast<int>(n);
        } else if (a == "--render-preview") {
            if (!number(n)) return std::nullopt;
            o.renderPreview = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!number(n)) return std::nullopt;
            o.seconds = static_cast<double>(n);
        } else if (a == "--mode") {
            const char* v = value("slow or fast");
            if (!v) return std::nullopt;
            o.mode = v;
            if (o.mode != "slow" && o.mode != "fast") {
                error = "--mode must be slow or fast, not '" + o.mode + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v) return std::nullopt;
            const std::string s = v;
            const size_t x = s.find('x');
            long w = 0, h = 0;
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
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
