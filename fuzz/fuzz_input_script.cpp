// The --input-script language: any text parses into steps or stops with one error line naming the
// line it stopped at, and every step it yields is one the player can perform.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > InputScript::MaxScriptBytes) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = InputScript::Parse(text, error);
    if (!script) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        return 0;
    }
    for (const InputScript::Step& step : script->steps) {
        FUZZ_CHECK(step.line >= 1);
        FUZZ_CHECK(step.point.x >= 0 && step.point.x <= 720);
        FUZZ_CHECK(step.point.y >= 0 && step.point.y <= 1280);
        if (step.kind == InputScript::Step::Kind::Wait) FUZZ_CHECK(step.seconds >= 0);
    }
    return 0;
}
