/*
 * Reads typed fields out of JSON objects and builds JSON from floats and colours. The readers find
 * their key through Member and write the target only when the value fits, so callers must set
 * defaults first.
 */
#include "progression/RecordJson.h"

#include "platform/storage/JsonInt.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace RecordJson {
namespace {
const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

void Read(const Json& object, const char* key, int32_t& into) {
    const Json* v = Member(object, key);
    if (!v || !v->is_number()) return;
    const double d = v->get<double>();
    // Whole numbers go through JsonInt32, and the field keeps its value when that gives none.
    if (v->is_number_integer()) {
        if (const auto i = JsonInt32(*v)) into = *i;
        return;
    }
    // Converting a double outside the int32 range is undefined, hence the check. Fractions are cut
    // toward zero: 3.9 is read as 3.
    if (std::isfinite(d) && d >= std::numeric_limits<int32_t>::min() &&
        d <= std::numeric_limits<int32_t>::max())
        into = static_cast<int32_t>(d);
}

void Read(const Json& object, const char* key, bool& into) {
    const Json* v = Member(object, key);
    if (v && v->is_boolean()) into = v->get<bool>();
}

void Read(const Json& object, const char* key, float& into) {
    const Json* v = Member(object, key);
    if (v && v->is_number() && std::isfinite(v->get<double>())) into = static_cast<float>(v->get<double>());
}

void Read(const Json& object, const char* key, std::string& into) {
    const Json* v = Member(object, key);
    if (v && v->is_string()) into = v->get<std::string>();
}

// Channels are read one by one, so an object holding only "r" leaves the other three as they were.
void Read(const Json& object, const char* key, Color& into) {
    const Json* v = Member(object, key);
    if (!v || !v->is_object()) return;
    Read(*v, "r", into.r);
    Read(*v, "g", into.g);
    Read(*v, "b", into.b);
    Read(*v, "a", into.a);
}

Json Float(float value) {
    // JSON has no form for NaN or infinity, so they become 0.
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    // to_chars writes no terminator, so one byte is held back for the one strtod needs.
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

Json FromColor(const Color& color) {
    Json json = Json::object();
    json["r"] = Float(color.r);
    json["g"] = Float(color.g);
    json["b"] = Float(color.b);
    json["a"] = Float(color.a);
    return json;
}

const Json* Object(const Json& object, const char* key) {
    const Json* v = Member(object, key);
    return v && v->is_object() ? v : nullptr;
}

const Json* Array(const Json& object, const char* key) {
    const Json* v = Member(object, key);
    return v && v->is_array() ? v : nullptr;
}
}  // namespace RecordJson
