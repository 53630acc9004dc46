#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

// Lenient readers for the save record: a key that is missing, or holds a value of the wrong kind,
// leaves the field at its current (default) value.
namespace RecordJson {
using Json = nlohmann::ordered_json;

void Read(const Json& object, const char* key, int32_t& into);
void Read(const Json& object, const char* key, bool& into);
void Read(const Json& object, const char* key, float& into);
void Read(const Json& object, const char* key, std::string& into);
void Read(const Json& object, const char* key, Color& into);

template <class E>
void ReadEnum(const Json& object, const char* key, E& into) {
    int32_t raw = static_cast<int32_t>(into);
    Read(object, key, raw);
    into = static_cast<E>(raw);
}

// A float written with the fewest digits that read back as the same float (0.21, not 0.2099999934).
Json Float(float value);
Json FromColor(const Color& color);
// The member object under key, or none.
const Json* Object(const Json& object, const char* key);
const Json* Array(const Json& object, const char* key);
}  // namespace RecordJson
