// The online services' answers, as a hostile server could send them: the cross-promotion's
// description and the age gate's answer never crash or hang however they look, and an answer nested
// deeper than files may be is refused by both.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "online/OrboCPData.h"
#include "online/OrboCrossPromotion.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "platform/storage/JsonDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The requests cut answers off at their cap, so nothing longer reaches the parsers.
    if (size > OrboCrossPromotion::MaxDataAnswerBytes) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool tooDeep = !JsonDepth::Within(text);
    const auto promotion = OrboCPData::Parse(text);
    FUZZ_CHECK(!(promotion && tooDeep));
    if (size <= PopupOrboGoogleFamiliesPolicy::MaxAnswerBytes) {
        const bool asks = PopupOrboGoogleFamiliesPolicy::ServiceAsks(text);
        FUZZ_CHECK(!(asks && tooDeep));
        FUZZ_CHECK(!asks || text.find("popup_on_android") != std::string::npos);
    }
    return 0;
}
