/*
 * Maps a scale degree to a MIDI key by splitting it into an octave and a place in a seven-entry
 * table of semitones. Chords stack thirds through the same mapping, and the two queries run it
 * over candidate degrees and compare the keys, so a change to a mode's table reaches all of them.
 */
#include "MusicTheory.h"

#include <array>
#include <cstdlib>

namespace {
const std::array<int, 7>& StepsOf(MusicTheory::Mode mode) {
    static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
    static const std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
    static const std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
    static const std::array<int, 7> phrygian{0, 1, 3, 5, 7, 8, 10};
    static const std::array<int, 7> harmonic{0, 2, 3, 5, 7, 8, 11};
    static const std::array<int, 7> mixolydian{0, 2, 4, 5, 7, 9, 10};
    switch (mode) {
        case MusicTheory::Mode::Major:
            return major;
        case MusicTheory::Mode::Minor:
            return minor;
        case MusicTheory::Mode::Dorian:
            return dorian;
        case MusicTheory::Mode::Phrygian:
            return phrygian;
        case MusicTheory::Mode::HarmonicMinor:
            return harmonic;
        case MusicTheory::Mode::Mixolydian:
            return mixolydian;
    }
    return minor;
}

// Rounds down where plain division would round towards zero; b must be positive. FloorDiv(-1, 7)
// is -((1 + 6) / 7) = -1, so KeyOf turns degree -1 into index 6 one octave down and never indexes
// below the table.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
}  // namespace

int MusicTheory::KeyOf(int root, Mode mode, int degree) {
    int octave = FloorDiv(degree, 7);
    int index = degree - octave * 7;
    return root + 12 * octave + StepsOf(mode)[index];
}

std::vector<int> MusicTheory::ChordDegrees(int degree, bool seventh) {
    std::vector<int> degrees{degree, degree + 2, degree + 4};
    if (seventh) degrees.push_back(degree + 6);
    return degrees;
}

std::vector<int> MusicTheory::ChordKeys(int root, Mode mode, int degree, bool seventh) {
    std::vector<int> keys;
    for (int d : ChordDegrees(degree, seventh)) keys.push_back(KeyOf(root, mode, d));
    return keys;
}

int MusicTheory::NearestDegree(int root, Mode mode, int key) {
    int best = 0, bestDistance = 1000;
    int around = FloorDiv(key - root, 12) * 7;
    for (int d = around - 7; d <= around + 14; ++d) {
        int distance = std::abs(KeyOf(root, mode, d) - key);
        // The strict comparison keeps the first, lower degree on a tie: in major with root 60, key
        // 61 is one away from both 60 and 62, and degree 0 wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = d;
        }
    }
    return best;
}

bool MusicTheory::IsChordTone(int root, Mode mode, int chordDegree, int key) {
    for (int d : ChordDegrees(chordDegree, false)) {
        // The remainder of a negative difference is negative, so 12 is added and the modulo taken
        // again: -5 becomes 7.
        int pitchClass = ((KeyOf(root, mode, d) - key) % 12 + 12) % 12;
        if (pitchClass == 0) return true;
    }
    return false;
}
