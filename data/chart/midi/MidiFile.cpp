/*
 * Parses the bytes of a standard MIDI file into flat lists of notes, tempos, signatures and
 * program changes, each stamped with an absolute tick. MidiFile::Read checks the header, walks the
 * chunks and gives every track chunk its own ByteReader; ReadTrack then decodes the events and
 * appends to the shared MidiFile. The lists are sorted by tick only after the last track, because
 * ReadTrack refers to notes by their index. Malformed input ends in a MidiError that names the
 * place, so no partly read file is returned.
 */
#include "data/chart/midi/MidiFile.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string_view>
#include <utility>

#include "data/chart/midi/MidiError.h"

namespace {

// Reads big-endian numbers and variable-length quantities from one span of the file, naming the
// absolute byte offset in every error.
class ByteReader {
public:
    // Keeps a reference to the bytes, so the vector must outlive the reader. Both begin and end
    // are offsets into the whole file, and begin must not lie past end.
    ByteReader(const std::vector<unsigned char>& bytes, size_t begin, size_t end, std::string where)
        : bytes(bytes), pos(begin), end(end), where(std::move(where)) {}

    bool AtEnd() const { return pos >= end; }
    size_t Offset() const { return pos; }

    [[noreturn]] void Fail(const std::string& what) const {
        throw MidiError(where + ", byte " + std::to_string(pos) + ": " + what);
    }
    uint8_t Byte() {
        if (pos >= end) Fail("the data ends in the middle of an event (truncated file?)");
        return bytes[pos++];
    }
    uint8_t Peek() {
        if (pos >= end) Fail("the data ends in the middle of an event (truncated file?)");
        return bytes[pos];
    }
    uint32_t Number(int width) {
        uint32_t value = 0;
        for (int i = 0; i < width; ++i) value = value << 8 | Byte();
        return value;
    }
    // At most four bytes, as the file format allows.
    uint32_t VariableLength() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            // Each byte adds its low seven bits, and a clear top bit marks the last one: 0x81 0x48
            // gives 1 * 128 + 72 = 200.
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80)) return value;
        }
        Fail("a variable-length number runs over four bytes");
    }
    std::string_view Take(uint32_t count) {
        // Comparing with the bytes left, not adding count to pos, cannot overflow, and pos never
        // passes end.
        if (count > end - pos)
            Fail("an event claims " + std::to_string(count) + " bytes but only " + std::to_string(end - pos) +
                 " remain in the track");
        // The view points into the file's bytes without copying; text that must last is copied by
        // the caller.
        const std::string_view view(reinterpret_cast<const char*>(bytes.data()) + pos, count);
        pos += count;
        return view;
    }

private:
    const std::vector<unsigned char>& bytes;
    size_t pos;
    size_t end;
    std::string where;
};

void ReadTrack(MidiFile& file, int track, ByteReader& in) {
    // Sounding notes per channel and key; a note-off ends the earliest one (overlaps of one pitch keep
    // both notes).
    std::map<std::pair<int, int>, std::deque<size_t>> sounding;
    int64_t tick = 0;
    uint8_t runningStatus = 0;
    std::string name;
    std::string instrument;
    while (!in.AtEnd()) {
        tick += in.VariableLength();
        // Only peeked at: with the top bit clear, this is already the first data byte of an event
        // that reuses the previous status, and it must stay unread.
        uint8_t status = in.Peek();
        if (status & 0x80) {
            in.Byte();
        } else {
            if (runningStatus == 0) in.Fail("running status with no earlier status byte");
            status = runningStatus;
        }
        if (status == 0xFF) {
            const uint8_t type = in.Byte();
            const std::string_view data = in.Take(in.VariableLength());
            const auto u = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
            // The end-of-track event stops the reading even if bytes remain in the chunk; the
            // notes still open are closed below.
            if (type == 0x2F) break;
            if (type == 0x03 && name.empty()) name = std::string(data);
            if (type == 0x04 && instrument.empty()) instrument = std::string(data);
            if (type == 0x51) {
                if (data.size() != 3) in.Fail("a tempo event must hold 3 bytes");
                // Three bytes, highest first: 07 A1 20 gives 500000 microseconds per quarter note,
                // which is tempo 120.
                const int32_t micros = u(0) << 16 | u(1) << 8 | u(2);
                if (micros == 0) in.Fail("a tempo of 0 microseconds per quarter note");
                file.tempos.push_back({tick, micros});
            }
            // The second byte is the power of two of the lower number, so 6 and 3 mean 6/8. The
            // limit of 8 keeps it at 128 or less; events outside it are ignored, and an upper
            // number of 0 becomes 1.
            if (type == 0x58 && data.size() >= 2 && u(1) < 8)
                file.timeSignatures.push_back({tick, std::max(1, int(u(0))), 1 << u(1)});
            // The first byte is signed, sharps above zero and flats below: 0xFD is -3, three
            // flats.
            if (type == 0x59 && data.size() >= 2)
                file.keySignatures.push_back({tick, static_cast<signed char>(u(0)), u(1) != 0});
            continue;  // meta events do not change the running status
        }
        if (status == 0xF0 || status == 0xF7) {
            in.Take(in.VariableLength());
            // Unlike a meta event, a system exclusive one cancels the running status, so the next
            // event must bring its own status byte.
            runningStatus = 0;
            continue;
        }
        if (status >= 0xF1)
            in.Fail("system message 0x" + std::string(1, "0123456789ABCDEF"[status >> 4]) +
                    "0123456789ABCDEF"[status & 15] + " does not belong in a file");
        runningStatus = status;
        const int kind = status >> 4;
        const int channel = status & 0x0F;
        const int dataBytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
        uint8_t data[2] = {0, 0};
        for (int i = 0; i < dataBytes; ++i) {
            data[i] = in.Byte();
            if (data[i] & 0x80) in.Fail("a data byte above 127 inside a channel message");
        }
        if (kind == 0xC) file.programs.push_back({track, channel, data[0], tick});
        const bool noteOn = kind == 0x9 && data[1] > 0;
        // A note-on with velocity 0 counts as a release, which lets a file send releases under one
        // running status.
        const bool noteOff = kind == 0x8 || (kind == 0x9 && data[1] == 0);
        if (noteOn) {
            // An index is stored, not a pointer, because file.notes may reallocate as it grows.
            sounding[{channel, data[0]}].push_back(file.notes.size());
            file.notes.push_back({track, channel, data[0], data[1], tick, tick});
        } else if (noteOff) {
            auto found = sounding.find({channel, data[0]});
            if (found != sounding.end() && !found->second.empty()) {
                // With one key struck at ticks 0 and 480 and released at 720 and 960, the first
                // note ends at 720 and the second at 960. A release with nothing sounding is
                // ignored.
                file.notes[found->second.front()].endTick = tick;
                found->second.pop_front();
            }
        }
    }
    // A note left sounding ends with its track.
    for (auto& [key, open] : sounding) {
        for (size_t index : open) file.notes[index].endTick = tick;
    }
    file.lastTick = std::max(file.lastTick, tick);
    // Pushed even when empty, so that a track's number is also its index in both name lists.
    file.trackNames.push_back(name);
    file.instrumentNames.push_back(instrument);
}

}  // namespace

MidiFile MidiFile::Read(const std::vector<unsigned char>& bytes) {
    MidiFile file;
    ByteReader header(bytes, 0, bytes.size(), "header");
    if (bytes.size() < 14 || std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "MThd")
        throw MidiError("header, byte 0: not a standard MIDI file (no MThd header)");
    header.Take(4);
    const uint32_t headerLength = header.Number(4);
    // A header longer than 6 bytes is accepted and its extra bytes are skipped. The subtraction
    // cannot wrap, as at least 14 bytes are present.
    if (headerLength < 6 || headerLength > bytes.size() - 8)
        header.Fail("the header claims " + std::to_string(headerLength) + " bytes");
    file.format = static_cast<int>(header.Number(2));
    const int declaredTracks = static_cast<int>(header.Number(2));
    const uint16_t division = static_cast<uint16_t>(header.Number(2));
    if (file.format > 1)
        throw MidiError("header, byte 8: format " + std::to_string(file.format) +
                        " is not supported (only formats 0 and 1)");
    if (division & 0x8000)
        throw MidiError(
            "header, byte 12: SMPTE time division is not supported (only ticks per quarter note)");
    if (division == 0) throw MidiError("header, byte 12: a time division of 0 ticks per quarter note");
    file.ticksPerQuarter = division;

    size_t pos = 8 + headerLength;
    // Reading stops at the announced number of tracks, so whatever follows them is ignored; other
    // chunk types do not count towards it.
    while (pos < bytes.size() && file.trackCount < declaredTracks) {
        if (bytes.size() - pos < 8)
            throw MidiError("byte " + std::to_string(pos) +
                            ": the file ends inside a chunk header (truncated file)");
        const std::string_view type(reinterpret_cast<const char*>(bytes.data()) + pos, 4);
        const uint32_t length = static_cast<uint32_t>(bytes[pos + 4]) << 24 | bytes[pos + 5] << 16 |
                                bytes[pos + 6] << 8 | bytes[pos + 7];
        if (length > bytes.size() - pos - 8)
            throw MidiError("byte " + std::to_string(pos) + ": chunk claims " + std::to_string(length) +
                            " bytes but only " + std::to_string(bytes.size() - pos - 8) +
                            " remain (truncated file or wrong chunk length)");
        if (type == "MTrk") {
            // The reader ends with the chunk, so a damaged event fails there and does not run into
            // the next track.
            ByteReader track(bytes, pos + 8, pos + 8 + length, "track " + std::to_string(file.trackCount));
            ReadTrack(file, file.trackCount, track);
            ++file.trackCount;
        }
        // Chunks of other types are allowed by the format and skipped.
        pos += 8 + length;
    }
    if (file.trackCount < declaredTracks)
        throw MidiError("byte " + std::to_string(bytes.size()) + ": the header announces " +
                        std::to_string(declaredTracks) + " tracks but the file holds " +
                        std::to_string(file.trackCount) + " (truncated file)");
    // The sorts are stable, so events on one tick keep the order they were read in: by track, then
    // by place within the track.
    const auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
    std::stable_sort(file.tempos.begin(), file.tempos.end(), byTick);
    std::stable_sort(file.timeSignatures.begin(), file.timeSignatures.end(), byTick);
    std::stable_sort(file.keySignatures.begin(), file.keySignatures.end(), byTick);
    std::stable_sort(file.programs.begin(), file.programs.end(), byTick);
    std::stable_sort(file.notes.begin(), file.notes.end(), [](const Note& a, const Note& b) {
        return a.startTick != b.startTick ? a.startTick < b.startTick : a.track < b.track;
    });
    return file;
}
