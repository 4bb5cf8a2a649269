#pragma once
#include <string>
#include <vector>

#include "MusicTheory.h"

enum class DrumStyle { Soft, Steady, Driving, HalfTime, Breakbeat, Finale };
enum class BassStyle { Sustained, Pulse, Octaves, Syncopated, Gallop };
enum class ArpStyle { None, Up, UpDown, Broken };

/// What a song is to be: its key, tempo, harmony, instruments and the feel of each layer.
/// The composer turns a plan into notes; the same plan and seed always give the same song.
struct SongPlan {
    std::string path;  // relative to the runtime folder
    unsigned seed = 1;
    int root = 45;  // MIDI key of the tonic, in the bass octave
    MusicTheory::Mode mode = MusicTheory::Mode::Minor;
    double tempoBpm = 110.0;
    /// Sections of eight bars in order of play (their count and the tempo set the length), each
    /// a letter: A and B carry the tune, C is the breakdown (no kick, the tune on the second
    /// instrument), I a sparse opening.
    std::string form = "ABAC";
    /// One chord progression per distinct section letter, in scale degrees, one per bar
    /// (repeated to fill the section's eight bars).
    std::vector<int> progressionA{0, 5, 2, 6};
    std::vector<int> progressionB{3, 4, 0, 0};
    std::vector<int> progressionC{5, 3, 0, 4};
    bool sevenths = false;
    int leadProgram = 80;    // General MIDI programs, counted from 0
    int secondProgram = 11;  // the tune in breakdowns, and the counter-line
    int padProgram = 89;
    int bassProgram = 38;
    int arpProgram = 81;
    int drumKit = 25;  // bank 128: 0 standard, 16 power, 24 electronic, 25 TR-808
    DrumStyle drums = DrumStyle::Steady;
    BassStyle bass = BassStyle::Pulse;
    ArpStyle arp = ArpStyle::Up;
    /// 0 calm … 1 full tilt: note density and velocity.
    double energy = 0.5;
    /// Octave offset of the tune around middle C.
    int leadOctave = 0;
};
