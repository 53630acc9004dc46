#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Interleaved signed 16-bit PCM with its layout.
struct PcmData {
    std::vector<int16_t> samples;
    int channels = 2;
    int frequency = 44100;
};

// Reading and writing RIFF/WAVE files.
class WavFile {
public:
    // Decodes 8-bit, 16-bit, 24-bit or 32-bit PCM and 32-bit float data; none for anything else, a broken
    // file or one without a single sample frame.
    static std::optional<PcmData> Decode(const std::vector<unsigned char>& bytes);
    static std::vector<unsigned char> Encode(const std::vector<int16_t>& samples, int channels,
                                             int frequency);
    // Writes through a temporary file renamed into place, so a reader never sees half a file.
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, int channels,
                      int frequency);
    static std::optional<PcmData> Read(const std::string& path);
};
