#pragma once
#include <stdexcept>
#include <string>

// A chart text that cannot be turned into a song. The message names the offending key or entry,
// e.g. `tracks[1].notes[5]: missing key "time"`.
class SongParseError : public std::runtime_error {
public:
    explicit SongParseError(const std::string& message) : std::runtime_error(OneLine(message)) {}

private:
    // Messages go to one line of a log or terminal whatever the chart holds.
    static std::string OneLine(std::string message);
};
