/*
 * Holds the parts of a frame and of startup that backends share. BeginFrame pumps events before
 * drawing starts, and EndFrame closes the drawing before presenting it. The size helpers turn text
 * into a checked size, and Create hands out a backend only if it reports ok.
 */
#include "platform/backend/Backend.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

#include "platform/backend/DesktopBackend.h"
#include "platform/backend/HeadlessBackend.h"

bool Backend::BeginFrame(Color clear) {
    if (PumpEvents()) quit_ = true;
    // quit_ is not cleared here, so later calls return false too, without starting the renderer's
    // frame.
    if (quit_) return false;
    renderer().BeginFrame(clear);
    return true;
}

void Backend::EndFrame() {
    renderer().EndFrame();
    // Runs between the two so that it sees the finished drawing before it is shown.
    BeforePresent();
    Present();
}

void Backend::WaitForInput(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool Backend::SoftwareCanDraw(ScreenSize size) {
    // The smaller ratio decides: 1920x1080 gives about 0.84 and passes, 2160x3840 gives 3.0 and
    // does not.
    return std::min(size.width / 720.0f, size.height / 1280.0f) <= MaxSoftwareScale;
}

std::optional<ScreenSize> Backend::ParseSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
    auto number = [](const char* first, const char* last) -> std::optional<int> {
        int value = 0;
        const auto [end, ec] = std::from_chars(first, last, value);
        // Requiring the whole range to be consumed rejects "720x1280x2", whose second part stops
        // at the next x.
        if (ec != std::errc() || end != last || value < 1 || value > 16384) return std::nullopt;
        return value;
    };
    const char* s = text.data();
    const auto w = number(s, s + x);
    const auto h = number(s + x + 1, s + text.size());
    if (!w || !h) return std::nullopt;
    return ScreenSize{*w, *h};
}

std::optional<ScreenSize> Backend::SizeFromArgs(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        // The first usable option decides, even when its value is malformed.
        if (args[i] == "--size" && i + 1 < args.size()) return ParseSize(args[i + 1]);
        if (args[i].rfind("--size=", 0) == 0) return ParseSize(args[i].substr(7));
    }
    return std::nullopt;
}

std::unique_ptr<Backend> Backend::Create(bool headless, const BackendOptions& options) {
    if (headless) {
        auto backend = std::make_unique<HeadlessBackend>(options);
        if (!backend->ok()) return nullptr;
        return backend;
    }
    auto backend = std::make_unique<DesktopBackend>(options);
    if (!backend->ok()) return nullptr;
    return backend;
}
