/*
 * Writes an eight-bar tune and a slower accompanying line as notes timed in beats. A motif holds
 * only rhythm steps and relative scale degrees; Phrase turns two motifs into notes by placing them
 * at different bars and heights, bending strong notes towards the current chord. Phrase has to set
 * centreDegree first, because the range limiting and chord snapping depend on it. Both lines draw
 * from the same random generator, so the order of calls on a writer affects what each one
 * produces.
 */
#include "MelodyWriter.h"

#include <algorithm>
#include <cstdlib>

// Energy above 0.65 gives four steps per beat, otherwise two; this grid sets how fine the rhythm
// can be.
MelodyWriter::MelodyWriter(const SongPlan& plan, unsigned seed)
    : plan(plan), rng(seed), gridPerBeat(plan.energy > 0.65 ? 4 : 2) {}

MelodyWriter::Motif MelodyWriter::MakeMotif() {
    Motif motif;
    int total = StepsPerBar() * 2;
    int perBeat = gridPerBeat;
    for (int step = 0; step < total; ++step) {
        bool onBeat = step % perBeat == 0;
        bool strong = step % (perBeat * 2) == 0;
        double chance = strong ? 0.8 : onBeat ? 0.55 : 0.18 + 0.3 * plan.energy;
        // The motif breathes: the last beat of its second bar stays mostly empty.
        if (step >= total - perBeat) chance *= 0.3;
        // Step 0 is taken without a draw, so a motif is never empty and starts on its first beat.
        if (step == 0 || rng.Chance(chance)) motif.steps.push_back(step);
    }
    int offset = 0;
    for (std::size_t i = 0; i < motif.steps.size(); ++i) {
        motif.offsets.push_back(offset);
        // Single steps make up 75% of the moves, two-step moves 20% and leaps 5%, so the tune
        // mostly walks along the scale.
        int move = rng.Below(100);
        if (move < 40)
            offset += 1;
        else if (move < 75)
            offset -= 1;
        else if (move < 85)
            offset += 2;
        else if (move < 95)
            offset -= 2;
        else
            offset += rng.Chance(0.5) ? 4 : -3;
        // The contour bounces inside a sixth either side of its first note.
        if (offset > 4) offset = 8 - offset;
        // Mirrors at the bound: -5 becomes -3, just as 6 becomes 2 above. No move exceeds 4, so
        // one reflection is enough to return inside.
        if (offset < -4) offset = -8 - offset;
    }
    return motif;
}

int MelodyWriter::ClampDegree(int degree) const {
    // Reflect off the edges of the range rather than sticking to them, so a tune that
    // climbs too far turns back instead of hammering its top note.
    int low = centreDegree - 5, high = centreDegree + 7;
    if (degree > high) degree = high - (degree - high);
    if (degree < low) degree = low + (low - degree);
    // Reflection alone can overshoot for a degree far outside: with a centre of 0, -18 reflects to
    // 8 and is held at 7.
    return std::clamp(degree, low, high);
}

// Looks outwards for the chord's root, third or fifth (0, 2 or 4 steps above it in a seven-note
// scale), trying the lower neighbour first. On chord 0, degree 3 becomes 2 and degree 6 becomes 7.
int MelodyWriter::SnapToChord(int degree, int chordDegree) const {
    for (int distance = 0; distance < 4; ++distance) {
        for (int sign : {-1, 1}) {
            int candidate = degree + sign * distance;
            // The second modulo keeps the result in 0 to 6 for degrees below the chord: -1 becomes
            // 6.
            int relative = ((candidate - chordDegree) % 7 + 7) % 7;
            if (relative == 0 || relative == 2 || relative == 4) return ClampDegree(candidate);
        }
    }
    return degree;
}

void MelodyWriter::PlaceMotif(const Motif& motif, int firstBar, int startDegree,
                              const std::vector<int>& chords, int channel, std::vector<NoteEvent>& out,
                              int barsToUse) {
    int stepsPerBar = StepsPerBar();
    int limit = stepsPerBar * barsToUse;
    double stepBeats = 1.0 / gridPerBeat;
    for (std::size_t i = 0; i < motif.steps.size(); ++i) {
        int step = motif.steps[i];
        if (step >= limit) break;
        // A note lasts until the next onset, or until the limit when it is the last or the motif
        // is cut short by `barsToUse`.
        int next = i + 1 < motif.steps.size() ? std::min(motif.steps[i + 1], limit) : limit;
        int bar = firstBar + step / stepsPerBar;
        // Chords repeat when there are fewer of them than bars, so the list must not be empty.
        int chord = chords[bar % chords.size()];
        int degree = ClampDegree(startDegree + motif.offsets[i]);
        bool strong = step % (gridPerBeat * 2) == 0;
        if (strong) degree = SnapToChord(degree, chord);
        // Capped at two beats, so a long gap in the rhythm is heard as a rest.
        int length = std::min(next - step, gridPerBeat * 2);
        NoteEvent note;
        note.beat = (firstBar * stepsPerBar + step) * stepBeats;
        note.lengthBeats = length * stepBeats * 0.92;
        note.channel = channel;
        note.key = MusicTheory::KeyOf(plan.root, plan.mode, degree);
        note.velocity =
            std::clamp(int(78 + 30 * plan.energy + (strong ? 10 : 0) + rng.Range(-6, 6)), 40, 127);
        out.push_back(note);
    }
}

std::vector<NoteEvent> MelodyWriter::Phrase(const std::vector<int>& chords, int centreKey, int channel) {
    // Must come before any snapping or placing, which measure their range from this degree.
    centreDegree = MusicTheory::NearestDegree(plan.root, plan.mode, centreKey);
    std::vector<NoteEvent> out;
    Motif question = MakeMotif();
    Motif answer = MakeMotif();
    int start = SnapToChord(centreDegree + rng.Below(3), chords[0]);
    PlaceMotif(question, 0, start, chords, channel, out);
    // The echo repeats the question one degree higher or two lower, with its strong notes fitted
    // to the chords of bars 2 and 3.
    int echoShift = rng.Chance(0.5) ? 1 : -2;
    PlaceMotif(question, 2, start + echoShift, chords, channel, out);
    PlaceMotif(answer, 4, start + (rng.Chance(0.5) ? 2 : -1), chords, channel, out);
    // The cadence: the motif's first bar, then one long note on the last chord's root or fifth.
    PlaceMotif(question, 6, start, chords, channel, out, 1);
    int lastChord = chords[7 % chords.size()];
    int landing = SnapToChord(centreDegree + (rng.Chance(0.6) ? 0 : 4), lastChord);
    // Keeps only whole octaves of the distance from the chord. With the chord on 3 and a landing
    // on 7, 4 / 7 is 0 and the degree becomes 3.
    landing = lastChord + 7 * ((landing - lastChord) / 7);
    NoteEvent last;
    // Starts at beat 28 and ends at 31.5, leaving half a beat of silence before the phrase can
    // repeat.
    last.beat = 7 * 4.0;
    last.lengthBeats = 3.5;
    last.channel = channel;
    last.key = MusicTheory::KeyOf(plan.root, plan.mode, ClampDegree(landing));
    last.velocity = std::clamp(int(80 + 30 * plan.energy), 40, 127);
    out.push_back(last);
    return out;
}

// Each bar takes the third or fifth of its chord that lies nearest the previous bar's key, so the
// line moves in small steps. Only `centreKey` anchors it, so it does not need Phrase to have run.
std::vector<NoteEvent> MelodyWriter::CounterLine(const std::vector<int>& chords, int centreKey, int channel) {
    std::vector<NoteEvent> out;
    int previous = centreKey;
    for (int bar = 0; bar < 8; ++bar) {
        int chord = chords[bar % chords.size()];
        int best = previous, bestDistance = 1000;
        for (int d : {chord + 2, chord + 4, chord + 2 - 7, chord + 4 - 7, chord + 9, chord + 11}) {
            // The octave shifts below bring the key within 7 semitones of the centre. That window
            // is wider than an octave, so a shift up cannot overshoot it: around 60, a key of 75
            // becomes 63.
            int key = MusicTheory::KeyOf(plan.root, plan.mode, d);
            while (key < centreKey - 7) key += 12;
            while (key > centreKey + 7) key -= 12;
            int distance = std::abs(key - previous);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = key;
            }
        }
        for (int half = 0; half < 2; ++half) {
            NoteEvent note;
            note.beat = bar * 4.0 + half * 2.0;
            note.lengthBeats = 1.9;
            note.channel = channel;
            note.key = best;
            // Now and then the second half moves to a neighbouring scale note. `best` is left
            // unchanged, so the next bar still measures from the chord tone.
            if (half == 1 && rng.Chance(0.3)) {
                int step =
                    MusicTheory::NearestDegree(plan.root, plan.mode, best) + (rng.Chance(0.5) ? 1 : -1);
                note.key = MusicTheory::KeyOf(plan.root, plan.mode, step);
            }
            note.velocity = 70 + rng.Below(10);
            out.push_back(note);
        }
        previous = best;
    }
    return out;
}
