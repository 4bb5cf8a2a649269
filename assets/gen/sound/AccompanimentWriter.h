#pragma once
#include <vector>

#include "Rng.h"
#include "SongPlan.h"
#include "SongScore.h"

/// The harmony layers under a tune: the bass line, sustained pad chords with smooth voice
/// leading, and the arpeggio that gives the music its chiptune shimmer.
class AccompanimentWriter {
public:
    AccompanimentWriter(const SongPlan& plan, unsigned seed);
    /// One bar of bass on `chord` (a scale degree); `nextChord` lets the last beat lead on.
    void AddBassBar(int bar, int chord, int nextChord, int channel, std::vector<NoteEvent>& out);
    void AddPadBar(int bar, int chord, int channel, std::vector<NoteEvent>& out);
    void AddArpBar(int bar, int chord, int channel, std::vector<NoteEvent>& out);

private:
    int BassKeyOf(int chord) const;
    void Note(double beat, double length, int channel, int key, int velocity, std::vector<NoteEvent>& out);

    const SongPlan& plan;
    Rng rng;
    std::vector<int> padVoicing;
};
