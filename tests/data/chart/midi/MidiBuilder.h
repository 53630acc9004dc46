/*
 * Test input is assembled in layers: chained calls on a track append delta times and event bytes,
 * Chunk frames a copy of them with a tag and length, and File puts the header before the finished
 * chunks. FromNotes starts one step earlier, turning notes at absolute ticks into the ordered,
 * relative events a track holds. Events are stored in call order and each delta counts from the
 * event before, so the order of calls sets the timing.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Builds small standard MIDI files byte by byte, so each test shows the exact bytes it feeds the reader.
class MidiBuilder {
public:
    using Bytes = std::vector<unsigned char>;

    // One track: events appended as raw bytes after their delta time.
    class Track {
    public:
        // The bytes must form a complete message, status byte included; nothing is added or
        // checked.
        Track& Event(uint32_t delta, std::initializer_list<unsigned char> bytes) {
            Delta(delta);
            data.insert(data.end(), bytes);
            return *this;
        }
        // Channels count from 0 to 15, filling the low four bits of the status byte: channel 9
        // gives 0x99.
        Track& On(uint32_t delta, int key, int velocity = 80, int channel = 0) {
            return Event(delta, {static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(key),
                                 static_cast<unsigned char>(velocity)});
        }
        Track& Off(uint32_t delta, int key, int channel = 0) {
            return Event(delta,
                         {static_cast<unsigned char>(0x80 | channel), static_cast<unsigned char>(key), 0});
        }
        // Only the low 24 bits are written, high byte first: 500000 becomes 07 A1 20.
        Track& Tempo(uint32_t delta, uint32_t microsPerQuarter) {
            return Event(delta, {0xFF, 0x51, 0x03, static_cast<unsigned char>(microsPerQuarter >> 16),
                                 static_cast<unsigned char>(microsPerQuarter >> 8),
                                 static_cast<unsigned char>(microsPerQuarter)});
        }
        Track& Program(uint32_t delta, int program, int channel = 0) {
            return Event(delta,
                         {static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(program)});
        }
        Track& Name(const std::string& name) {
            Delta(0);
            data.push_back(0xFF);
            data.push_back(0x03);
            // The length takes a single byte, so a name must stay within 127 bytes; a set top bit
            // would mean the length continues.
            data.push_back(static_cast<unsigned char>(name.size()));
            data.insert(data.end(), name.begin(), name.end());
            return *this;
        }
        Bytes Chunk(bool endOfTrack = true) const {
            Bytes body = data;
            // Added before the size is taken, because the chunk length counts the end marker too.
            if (endOfTrack) body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
            Bytes chunk{'M', 'T', 'r', 'k'};
            Append32(chunk, static_cast<uint32_t>(body.size()));
            chunk.insert(chunk.end(), body.begin(), body.end());
            return chunk;
        }

    private:
        void Delta(uint32_t delta) {
            // Five groups of seven bits hold any 32-bit delta.
            unsigned char groups[5];
            int n = 0;
            // Groups come out lowest first and are written back highest first, with the top bit
            // set on all but the last: 480 becomes 83 60. Testing at the end lets a delta of 0
            // still yield one byte.
            do {
                groups[n++] = delta & 0x7F;
                delta >>= 7;
            } while (delta);
            while (n > 1) data.push_back(groups[--n] | 0x80);
            data.push_back(groups[0]);
        }
        Bytes data;
    };

    // A note by its absolute tick and length.
    struct Timed {
        uint32_t tick = 0;
        uint32_t length = 0;
        int key = 60;
        int velocity = 80;
        int channel = 0;
    };
    // A track holding these notes (in any order), named and with a program change first when given.
    static Track FromNotes(const std::vector<Timed>& notes, const std::string& name = "", int program = -1,
                           int programChannel = 0) {
        struct At {
            uint32_t tick;
            bool on;
            const Timed* note;
        };
        std::vector<At> events;
        for (const Timed& n : notes) {
            events.push_back({n.tick, true, &n});
            events.push_back({n.tick + n.length, false, &n});
        }
        // At equal ticks releases go before presses, so a repeated key is not cut off by the
        // earlier note's release. A note therefore needs a length of at least 1, or its release
        // would precede its own press.
        std::stable_sort(events.begin(), events.end(), [](const At& a, const At& b) {
            return a.tick != b.tick ? a.tick < b.tick : !a.on && b.on;
        });
        Track track;
        if (!name.empty()) track.Name(name);
        // Program 0 is valid, so a negative number stands for none.
        if (program >= 0) track.Program(0, program, programChannel);
        uint32_t last = 0;
        for (const At& e : events) {
            if (e.on)
                track.On(e.tick - last, e.note->key, e.note->velocity, e.note->channel);
            else
                track.Off(e.tick - last, e.note->key, e.note->channel);
            last = e.tick;
        }
        return track;
    }

    static void Append32(Bytes& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>(value >> shift));
    }

    // Each entry in tracks must already be a framed chunk. Header fields are high byte first: a
    // division of 480 is written 01 E0.
    static Bytes File(int format, uint16_t division, const std::vector<Bytes>& tracks) {
        Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<unsigned char>(format)};
        file.push_back(static_cast<unsigned char>(tracks.size() >> 8));
        file.push_back(static_cast<unsigned char>(tracks.size()));
        file.push_back(static_cast<unsigned char>(division >> 8));
        file.push_back(static_cast<unsigned char>(division));
        for (const Bytes& t : tracks) file.insert(file.end(), t.begin(), t.end());
        return file;
    }
};
