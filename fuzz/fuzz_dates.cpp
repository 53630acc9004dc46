// Stored dates: any text reads as a valid date or as the minimum date; a date read back from its own
// text is the same date; day gaps agree with whole days added.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "progression/DateTime.h"
#include "progression/PlayerDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DateTime t = DateTime::Parse(text);
    if (t == DateTime::MinValue()) return 0;
    FUZZ_CHECK(t.IsValid());
    FUZZ_CHECK(DateTime::Parse(t.ToText()) == t);
    FUZZ_CHECK(DateTime::FromTotalSeconds(t.TotalSeconds()) == t);
    const int days = size > 0 ? data[0] * 7 : 0;
    const DateTime later = t.AddDays(days);
    if (later.year <= 9999) FUZZ_CHECK(PlayerDataManager::GetDayGap(t, later) == days);
    FUZZ_CHECK(PlayerDataManager::GetDayGap(later, t) <= 0);
    return 0;
}
