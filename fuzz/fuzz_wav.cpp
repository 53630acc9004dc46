// WAV files (the piano cache): a decoded clip has whole frames of 1 to 8 channels, and written back as
// 16-bit PCM it decodes to the same samples.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const auto pcm = WavFile::Decode(bytes);
    if (!pcm) return 0;
    FUZZ_CHECK(pcm->channels >= 1 && pcm->channels <= 8);
    FUZZ_CHECK(!pcm->samples.empty());
    FUZZ_CHECK(pcm->samples.size() % static_cast<size_t>(pcm->channels) == 0);
    FUZZ_CHECK(pcm->samples.size() <= size);
    const auto again = WavFile::Decode(WavFile::Encode(pcm->samples, pcm->channels, pcm->frequency));
    FUZZ_CHECK(again && again->samples == pcm->samples && again->channels == pcm->channels &&
               again->frequency == pcm->frequency);
    return 0;
}
