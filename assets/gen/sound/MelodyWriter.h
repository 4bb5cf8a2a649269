#pragma once
#include <vector>

#include "Rng.h"
#include "SongPlan.h"
#include "SongScore.h"

/// Writes eight-bar tunes in the question-and-answer shape of game themes: a two-bar motif,
/// its echo, a contrasting motif, and a cadence that settles on a chord tone.
class MelodyWriter {
public:
    MelodyWriter(const SongPlan& plan, unsigned seed);
    /// A phrase over `chords` (one scale degree per bar), notes in beats from the phrase start,
    /// on `channel`, centred on `centreKey`.
    std::vector<NoteEvent> Phrase(const std::vector<int>& chords, int centreKey, int channel);
    /// Long notes on each chord's third or fifth: a counter-line under the tune.
    std::vector<NoteEvent> CounterLine(const std::vector<int>& chords, int centreKey, int channel);

private:
    struct Motif {
        std::vector<int> steps;    // onsets on the grid, within two bars
        std::vector<int> offsets;  // contour in scale degrees from the first note
    };
    Motif MakeMotif();
    int StepsPerBar() const { return gridPerBeat * 4; }
    /// Places a motif at `firstBar`, starting from `startDegree`, snapped to the chords.
    void PlaceMotif(const Motif& motif, int firstBar, int startDegree, const std::vector<int>& chords,
                    int channel, std::vector<NoteEvent>& out, int barsToUse = 2);
    int SnapToChord(int degree, int chordDegree) const;
    int ClampDegree(int degree) const;

    const SongPlan& plan;
    Rng rng;
    int gridPerBeat;
    int centreDegree = 0;
};
