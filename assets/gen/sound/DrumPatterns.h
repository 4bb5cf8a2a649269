#pragma once
#include <vector>

#include "Rng.h"
#include "SongPlan.h"
#include "SongScore.h"

/// Drum bars on a sixteenth-note grid in General MIDI percussion keys, with fills that lead
/// into the next section and crashes that mark its start.
class DrumPatterns {
public:
    static constexpr int kDrumChannel = 9;
    DrumPatterns(DrumStyle style, double energy, unsigned seed);
    /// One bar at `bar` (bars from the song start). `fill` ends it with a roll; `crash` opens it
    /// with a cymbal; `sparse` keeps only the hats and a light snare (breakdowns, openings).
    void AddBar(int bar, bool fill, bool crash, bool sparse, std::vector<NoteEvent>& out);

private:
    void Hit(int bar, int step, int key, int velocity, std::vector<NoteEvent>& out);
    void AddGroove(int bar, int lastStep, std::vector<NoteEvent>& out);
    void AddHats(int bar, int lastStep, std::vector<NoteEvent>& out);
    void AddFill(int bar, std::vector<NoteEvent>& out);

    DrumStyle style;
    double energy;
    Rng rng;
};
