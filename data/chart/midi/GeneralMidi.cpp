/*
 * Gives two facts about an instrument program number: its display name, and a score for how
 * readily that instrument carries the tune rather than the accompaniment. Both lookups count
 * programs from 0 to 127 and answer numbers outside that range with a neutral value instead of
 * failing. The score comes from a list of single programs first, and from the program's family of
 * eight when the list has no entry. The functions read only constants and their argument, so they
 * can be called in any order.
 */
#include "data/chart/midi/GeneralMidi.h"

namespace {

// The position in the table is the program number, counted from 0: entry 0 is the grand piano,
// entry 40 the violin. Order therefore matters, and an entry added or dropped in the middle
// renames all the programs after it. With the size fixed at 128, a missing entry would still
// compile but leave a null pointer at the end, which must not be turned into a std::string.
const char* const kNames[128] = {"Acoustic Grand Piano",
                                 "Bright Acoustic Piano",
                                 "Electric Grand Piano",
                                 "Honky-tonk Piano",
                                 "Electric Piano 1",
                                 "Electric Piano 2",
                                 "Harpsichord",
                                 "Clavinet",
                                 "Celesta",
                                 "Glockenspiel",
                                 "Music Box",
                                 "Vibraphone",
                                 "Marimba",
                                 "Xylophone",
                                 "Tubular Bells",
                                 "Dulcimer",
                                 "Drawbar Organ",
                                 "Percussive Organ",
                                 "Rock Organ",
                                 "Church Organ",
                                 "Reed Organ",
                                 "Accordion",
                                 "Harmonica",
                                 "Tango Accordion",
                                 "Acoustic Guitar (nylon)",
                                 "Acoustic Guitar (steel)",
                                 "Electric Guitar (jazz)",
                                 "Electric Guitar (clean)",
                                 "Electric Guitar (muted)",
                                 "Overdriven Guitar",
                                 "Distortion Guitar",
                                 "Guitar Harmonics",
                                 "Acoustic Bass",
                                 "Electric Bass (finger)",
                                 "Electric Bass (pick)",
                                 "Fretless Bass",
                                 "Slap Bass 1",
                                 "Slap Bass 2",
                                 "Synth Bass 1",
                                 "Synth Bass 2",
                                 "Violin",
                                 "Viola",
                                 "Cello",
                                 "Contrabass",
                                 "Tremolo Strings",
                                 "Pizzicato Strings",
                                 "Orchestral Harp",
                                 "Timpani",
                                 "String Ensemble 1",
                                 "String Ensemble 2",
                                 "Synth Strings 1",
                                 "Synth Strings 2",
                                 "Choir Aahs",
                                 "Voice Oohs",
                                 "Synth Voice",
                                 "Orchestra Hit",
                                 "Trumpet",
                                 "Trombone",
                                 "Tuba",
                                 "Muted Trumpet",
                                 "French Horn",
                                 "Brass Section",
                                 "Synth Brass 1",
                                 "Synth Brass 2",
                                 "Soprano Sax",
                                 "Alto Sax",
                                 "Tenor Sax",
                                 "Baritone Sax",
                                 "Oboe",
                                 "English Horn",
                                 "Bassoon",
                                 "Clarinet",
                                 "Piccolo",
                                 "Flute",
                                 "Recorder",
                                 "Pan Flute",
                                 "Blown Bottle",
                                 "Shakuhachi",
                                 "Whistle",
                                 "Ocarina",
                                 "Lead 1 (square)",
                                 "Lead 2 (sawtooth)",
                                 "Lead 3 (calliope)",
                                 "Lead 4 (chiff)",
                                 "Lead 5 (charang)",
                                 "Lead 6 (voice)",
                                 "Lead 7 (fifths)",
                                 "Lead 8 (bass + lead)",
                                 "Pad 1 (new age)",
                                 "Pad 2 (warm)",
                                 "Pad 3 (polysynth)",
                                 "Pad 4 (choir)",
                                 "Pad 5 (bowed)",
                                 "Pad 6 (metallic)",
                                 "Pad 7 (halo)",
                                 "Pad 8 (sweep)",
                                 "FX 1 (rain)",
                                 "FX 2 (soundtrack)",
                                 "FX 3 (crystal)",
                                 "FX 4 (atmosphere)",
                                 "FX 5 (brightness)",
                                 "FX 6 (goblins)",
                                 "FX 7 (echoes)",
                                 "FX 8 (sci-fi)",
                                 "Sitar",
                                 "Banjo",
                                 "Shamisen",
                                 "Koto",
                                 "Kalimba",
                                 "Bagpipe",
                                 "Fiddle",
                                 "Shanai",
                                 "Tinkle Bell",
                                 "Agogo",
                                 "Steel Drums",
                                 "Woodblock",
                                 "Taiko Drum",
                                 "Melodic Tom",
                                 "Synth Drum",
                                 "Reverse Cymbal",
                                 "Guitar Fret Noise",
                                 "Breath Noise",
                                 "Seashore",
                                 "Bird Tweet",
                                 "Telephone Ring",
                                 "Helicopter",
                                 "Applause",
                                 "Gunshot"};

}  // namespace

std::string GeneralMidi::InstrumentName(int program) {
    // The range is tested before the table is indexed, so -1 or 128 gives an empty string and
    // never reads outside the array.
    return program >= 0 && program < 128 ? kNames[program] : "";
}

// The result is a relative weight, not a probability: it runs from -1.0 for parts such as basses
// and timpani to 0.7 for pipes. Zero leans neither way.
double GeneralMidi::TuneLikelihood(int program) {
    // Out-of-range numbers must leave here, because the family division below would still give
    // them a score: 128 / 8 is 16, which would land in the last default and return -1.0 instead of
    // the neutral 0.0.
    if (program < 0 || program > 127) return 0.0;
    // Programs that differ from their family. These cases have to come before the family switch,
    // since a return there would hide them. Violin, 40, belongs to family 5 and would otherwise
    // score -0.4 instead of 0.6.
    switch (program) {
        case 22:
            return 0.6;  // harmonica
        case 24:
            return -0.3;  // nylon guitar: often picked, sometimes the tune
        case 40:
        case 41:
            return 0.6;  // violin, viola
        // A zero here is not redundant: without this case the cello would fall to its family's
        // -0.4.
        case 42:
            return 0.0;  // cello
        case 43:
        case 47:
            return -1.0;  // contrabass, timpani
        case 46:
            return -0.2;  // harp
        case 52:
        case 53:
        case 54:
            return 0.6;  // choir, voice
        case 55:
            return -0.6;  // orchestra hit
        case 56:
        case 59:
            return 0.6;  // trumpets
        case 57:
            return 0.1;  // trombone
        case 58:
            return -0.8;  // tuba
        case 60:
            return 0.2;  // French horn
        case 70:
            return -0.2;  // bassoon
        // Pulled down to neutral from the 0.6 that the other synth leads get.
        case 87:
            return 0.0;  // bass + lead
        case 105:
            return -0.3;  // banjo
        case 109:
        // Raised above the 0.2 of family 13, which still covers sitar, shamisen, koto and kalimba.
        case 110:
        case 111:
            return 0.5;  // bagpipe, fiddle, shanai
        default:
            break;
    }
    // Integer division groups the programs in blocks of eight, so 73 (flute) gives 9 and scores
    // 0.7. Only programs without a case above get this far.
    switch (program / 8) {
        case 0:
            return 0.0;  // pianos
        case 1:
            return 0.2;  // bells and mallets
        case 2:
            return 0.0;  // organs
        case 3:
            return -0.6;  // guitars: strums and picked accompaniment
        case 4:
            return -1.0;  // basses
        // Reached only by 44 and 45, as the other six programs of this block have their own cases.
        case 5:
            return -0.4;  // tremolo and pizzicato strings
        // Covers 48 to 51; the voices and the orchestra hit in the same block are settled above.
        case 6:
            return -0.4;  // string ensembles
        case 7:
            return -0.2;  // brass sections and synth brass
        case 8:
            return 0.5;  // reeds
        case 9:
            return 0.7;  // pipes
        case 10:
            return 0.6;  // synth leads
        case 11:
            return -0.8;  // pads
        case 12:
            return -0.7;  // effects
        case 13:
            return 0.2;  // ethnic
        // Families 14 and 15, programs 112 to 127. The range check at the top keeps larger
        // quotients from arriving here.
        default:
            return -1.0;  // percussion and sound effects
    }
}
