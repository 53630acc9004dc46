/*
 * Picks the tiles where a song speeds up, as indices into the tile list. Time signatures become
 * segments that turn a tick into a bar number, and one forward walk over the tiles, which must be
 * in time order, marks those that first reach a new phrase, tempo or key. Too few picks are topped
 * up with evenly spread tiles.
 */
#include "data/chart/midi/MidiSpeedUps.h"

#include <algorithm>
#include <cstdint>

namespace {

// Every song gets at least this many speed-ups, so a clear earns the full tier its speed-ups allow.
constexpr size_t kFewestSpeedUps = 3;
constexpr double kSpeedUpSpacing = 2.0;

// Bar numbers of ticks through the file's time signatures, without listing the bars: a file may claim
// bars of one tick over billions of ticks.
class Bars {
public:
    explicit Bars(const MidiFile& file) {
        segments.push_back({0, Length(file, 4, 4), 0});
        for (const auto& signature : file.timeSignatures) {
            const Segment& last = segments.back();
            // Rounds up, so a signature arriving mid-bar starts a new bar: with bars of 1920
            // ticks, tick 2000 gives 3919 / 1920 = bar 2.
            const int64_t bar = last.firstBar + (signature.tick - last.tick + last.length - 1) / last.length;
            const Segment next{signature.tick, Length(file, signature.numerator, signature.denominator), bar};
            // A later signature on the same tick replaces the earlier one, as one at tick 0 does
            // the default 4/4.
            if (last.tick == signature.tick)
                segments.back() = {next.tick, next.length, last.firstBar};
            else
                segments.push_back(next);
        }
    }
    int64_t Of(int64_t tick) const {
        const auto after = std::upper_bound(segments.begin(), segments.end(), tick,
                                            [](int64_t t, const Segment& s) { return t < s.tick; });
        // The first segment starts at tick 0, so a tick of 0 or more has one before it.
        const Segment& s = *(after - 1);
        return s.firstBar + (tick - s.tick) / s.length;
    }

private:
    struct Segment {
        int64_t tick;
        int64_t length;
        int64_t firstBar;
    };
    static int64_t Length(const MidiFile& file, int numerator, int denominator) {
        return std::max<int64_t>(1, int64_t{file.ticksPerQuarter} * 4 * numerator / denominator);
    }
    std::vector<Segment> segments;
};

}  // namespace

std::vector<size_t> MidiSpeedUps::Place(const MidiFile& file, const std::vector<TilePlace>& tiles) {
    std::vector<size_t> chosen;
    if (tiles.size() < 2) return chosen;
    const Bars bars(file);
    const int64_t phrase = bars.Of(tiles.back().tick) > 48 ? 16 : 8;
    std::vector<int64_t> changes;
    for (const auto& t : file.tempos) changes.push_back(t.tick);
    for (const auto& k : file.keySignatures) changes.push_back(k.tick);
    std::sort(changes.begin(), changes.end());
    size_t change = 0;
    while (change < changes.size() && changes[change] <= tiles.front().tick) ++change;
    double last = tiles.front().time;
    for (size_t k = 1; k < tiles.size(); ++k) {
        bool boundary = bars.Of(tiles[k].tick) / phrase > bars.Of(tiles[k - 1].tick) / phrase;
        // Changes are used up even when the spacing test then rejects the tile, so a boundary that
        // comes too soon is dropped, not postponed.
        for (; change < changes.size() && changes[change] <= tiles[k].tick; ++change) boundary = true;
        if (boundary && tiles[k].time - last >= kSpeedUpSpacing) {
            chosen.push_back(k);
            last = tiles[k].time;
        }
    }
    if (chosen.size() >= kFewestSpeedUps) return chosen;
    for (size_t s = 1; s <= kFewestSpeedUps; ++s) {
        // Ten tiles give 3, 5 and 8; two give 1, 1 and 2, clamped to 1, and the duplicates go
        // below.
        chosen.push_back(std::clamp<size_t>((tiles.size() * s + kFewestSpeedUps) / (kFewestSpeedUps + 1), 1,
                                            tiles.size() - 1));
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}
