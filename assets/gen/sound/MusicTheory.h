#pragma once
#include <vector>

/// Scales and chords as MIDI key numbers. Degrees count from 0 (the tonic) and may run past
/// 6 or below 0 into neighbouring octaves.
class MusicTheory {
public:
    enum class Mode { Major, Minor, Dorian, Phrygian, HarmonicMinor, Mixolydian };
    /// The key of scale `degree` above `root` in `mode`.
    static int KeyOf(int root, Mode mode, int degree);
    /// The degrees of the chord built in thirds on `degree`: a triad, or a seventh chord.
    static std::vector<int> ChordDegrees(int degree, bool seventh);
    /// Keys of that chord (root position, from the chord root nearest above `root`).
    static std::vector<int> ChordKeys(int root, Mode mode, int degree, bool seventh);
    /// The scale degree whose key is nearest to `key` (ties go down).
    static int NearestDegree(int root, Mode mode, int key);
    /// Whether `key` belongs to the chord on `degree` (in any octave).
    static bool IsChordTone(int root, Mode mode, int chordDegree, int key);
};
