// MIDI files (the player's own songs): either one MidiError whose message is a single line, or notes
// inside the file's ticks; and a file the import accepts becomes a chart the game's reader takes, of a
// bounded size. The seeds include files whose bars are one tick long over billions of ticks.
#include <cstdint>
#include <string>
#include <vector>

#include "data/chart/SongParseError.h"
#include "data/chart/SongParser.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/MidiFile.h"
#include "fuzz/FuzzCheck.h"

namespace {
void CheckMessage(const MidiError& error) {
    const std::string message = error.what();
    FUZZ_CHECK(!message.empty());
    FUZZ_CHECK(message.find('\n') == std::string::npos);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    MidiFile file;
    try {
        file = MidiFile::Read(bytes);
    } catch (const MidiError& error) {
        CheckMessage(error);
        return 0;
    }
    FUZZ_CHECK(file.format == 0 || file.format == 1);
    FUZZ_CHECK(file.ticksPerQuarter > 0);
    for (const MidiFile::Note& note : file.notes) {
        FUZZ_CHECK(note.channel >= 0 && note.channel <= 15);
        FUZZ_CHECK(note.key >= 0 && note.key <= 127);
        FUZZ_CHECK(note.startTick >= 0 && note.startTick <= note.endTick && note.endTick <= file.lastTick);
        FUZZ_CHECK(note.track >= 0 && note.track < file.trackCount);
    }
    for (const MidiFile::Tempo& tempo : file.tempos) FUZZ_CHECK(tempo.microsPerQuarter > 0);
    MidiChartConverter::Result result;
    try {
        result = MidiChartConverter::Convert(file, {});
    } catch (const MidiError& error) {
        CheckMessage(error);
        return 0;
    }
    // What an import makes is bounded whatever the file claims: its chart fits the import's file limit.
    FUZZ_CHECK(result.chartJson.size() <= 4u * 1024 * 1024);
    try {
        SongParser::ParseSong(result.chartJson);
    } catch (const SongParseError& error) {
        FUZZ_CHECK(!"an imported chart the game cannot read");
    }
    return 0;
}
