/*
 * Converts between WAV bytes and interleaved 16-bit samples. Decode walks the chunks for the
 * format and the sample data, checks the layout, then brings each supported sample type to 16
 * bits. Encode builds a fixed 44-byte header followed by 16-bit PCM. Write and Read put file
 * access around those two, so bytes from disk pass the same checks as bytes in memory.
 */
#include "platform/audio/WavFile.h"

#include "platform/storage/AtomicFile.h"

#include "platform/storage/FileReader.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
// Each byte is widened before its shift, so a top byte of 128 or more does not land in the sign
// bit of an int.
uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// NaN fails to equal itself and becomes silence, since casting it to an integer is undefined. The
// rest is clamped, then truncated toward zero: 0.5 gives 16383 and -1 gives -32767.
int16_t FromFloat(float f) {
    if (!(f == f)) return 0;
    if (f > 1.f) f = 1.f;
    if (f < -1.f) f = -1.f;
    return static_cast<int16_t>(f * 32767.f);
}
}  // namespace

std::optional<PcmData> WavFile::Decode(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // The loop needs a whole 8-byte chunk header, so stray bytes at the end are ignored.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const size_t size = Le32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return std::nullopt;
            format = Le16(chunk + 8);
            channels = Le16(chunk + 10);
            rate = static_cast<int>(Le32(chunk + 12));
            bits = Le16(chunk + 22);
            // With 0xFFFE in the format field, the code that selects the sample type is read 24
            // bytes into the chunk body, which is why the longer chunk is required.
            if (format == 0xFFFE && size >= 40 && available >= 40) format = Le16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size <= available ? size : available;  // a truncated file keeps what it has
            // The walk stops here, so a format chunk placed after the data is not seen; channels
            // is then still 0 and the file is refused below.
            break;
        }
        if (size > available) return std::nullopt;
        // Chunks are padded to an even length that their size field leaves out: a body of 5 bytes
        // moves the position on by 6.
        pos = body + size + (size & 1);
    }
    // A rate too large for int turns negative in the cast above and fails the lower bound here.
    if (!data || channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return std::nullopt;

    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = rate;
    const int bytesPerSample = bits / 8;
    if (bytesPerSample < 1 || bits % 8 != 0) return std::nullopt;
    // Division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames and leave 2
    // bytes unused.
    const size_t frames = dataSize / (size_t(bytesPerSample) * channels);
    // An empty data chunk (often a cache file cut short) holds no clip; callers render it anew.
    if (frames == 0) return std::nullopt;
    const size_t count = frames * channels;
    pcm.samples.resize(count);
    // File samples are little-endian, so the bulk copy is right only on a host with the same byte
    // order; others take the loop.
    if (format == 1 && bits == 16 && std::endian::native == std::endian::little) {
        std::memcpy(pcm.samples.data(), data, count * 2);
        return pcm;
    }
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* s = data + i * bytesPerSample;
        if (format == 1 && bits == 16) {
            pcm.samples[i] = static_cast<int16_t>(Le16(s));
        } else if (format == 1 && bits == 8) {
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes
            // 32512.
            pcm.samples[i] = static_cast<int16_t>((int(s[0]) - 128) << 8);
        } else if (format == 1 && bits == 24) {
            // Keeps the upper two of three bytes; the lowest is dropped without rounding.
            pcm.samples[i] = static_cast<int16_t>(s[1] | (s[2] << 8));
        } else if (format == 1 && bits == 32) {
            pcm.samples[i] = static_cast<int16_t>(Le16(s + 2));
        } else if (format == 3 && bits == 32) {
            float f;
            const uint32_t raw = Le32(s);
            std::memcpy(&f, &raw, 4);
            pcm.samples[i] = FromFloat(f);
        } else {
            // Count is at least 1 here, so an unsupported format is refused at the first sample.
            return std::nullopt;
        }
    }
    return pcm;
}

std::vector<unsigned char> WavFile::Encode(const std::vector<int16_t>& samples, int channels, int frequency) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out(44 + static_cast<size_t>(dataBytes));
    unsigned char* h = out.data();
    std::memcpy(h, "RIFF", 4);
    // This size leaves out the first 8 bytes of the file: 200 samples take 400 data bytes, so 436
    // is stored.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<uint16_t>(channels));
    Put32(h + 24, static_cast<uint32_t>(frequency));
    Put32(h + 28, static_cast<uint32_t>(frequency * channels * 2));
    Put16(h + 32, static_cast<uint16_t>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    unsigned char* p = h + 44;
    if constexpr (std::endian::native == std::endian::little) {
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (dataBytes > 0) std::memcpy(p, samples.data(), dataBytes);
    } else {
        for (size_t i = 0; i < samples.size(); ++i) Put16(p + 2 * i, static_cast<uint16_t>(samples[i]));
    }
    return out;
}

bool WavFile::Write(const std::string& path, const std::vector<int16_t>& samples, int channels,
                    int frequency) {
    const std::vector<unsigned char> bytes = Encode(samples, channels, frequency);
    // A cache file: written whole or not at all, without waiting for the disk.
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return !AtomicFile::Write(path, view, {.durable = false});
}

std::optional<PcmData> WavFile::Read(const std::string& path) {
    const FileReader::Result read = FileReader::Read(path);
    // Callers get the same empty result for a file that gave no contents and for one that does not
    // decode.
    if (!read.contents) return std::nullopt;
    return Decode(std::vector<unsigned char>(read.contents->begin(), read.contents->end()));
}
