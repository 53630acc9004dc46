#include "data/chart/SongParseError.h"

std::string SongParseError::OneLine(std::string message) {
    constexpr size_t kMaxLength = 300;
    for (char& c : message) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    if (message.size() > kMaxLength) {
        // Cut at a character boundary so the line stays valid UTF-8.
        size_t cut = kMaxLength;
        while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
        message = message.substr(0, cut) + "...";
    }
    return message;
}
