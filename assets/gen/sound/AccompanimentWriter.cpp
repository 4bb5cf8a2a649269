/*
 * Writes bass, pad and arpeggio bars as NoteEvents appended to the caller's list, four beats to a
 * bar. Every note passes through Note, which draws from the shared random stream, so the order of
 * calls affects velocities. Pad bars should be added in song order, because each is voiced from
 * the one before.
 */
#include "AccompanimentWriter.h"

#include <algorithm>
#include <cstdlib>

// The plan is held by reference and must outlive the writer.
AccompanimentWriter::AccompanimentWriter(const SongPlan& plan, unsigned seed) : plan(plan), rng(seed) {}

void AccompanimentWriter::Note(double beat, double length, int channel, int key, int velocity,
                               std::vector<NoteEvent>& out) {
    NoteEvent note;
    note.beat = beat;
    note.lengthBeats = length;
    note.channel = channel;
    note.key = key;
    note.velocity = std::clamp(velocity + int(rng.Range(-4, 4)), 20, 127);
    out.push_back(note);
}

// The double modulo folds any chord number into 0 to 6, so -1 becomes 6. Keys more than a fifth
// above the root drop an octave to keep the line low: root + 11 becomes root - 1.
int AccompanimentWriter::BassKeyOf(int chord) const {
    int key = MusicTheory::KeyOf(plan.root, plan.mode, ((chord % 7) + 7) % 7);
    if (key > plan.root + 7) key -= 12;
    return key;
}

void AccompanimentWriter::AddBassBar(int bar, int chord, int nextChord, int channel,
                                     std::vector<NoteEvent>& out) {
    int key = BassKeyOf(chord);
    int fifth = key + 7;
    double start = bar * 4.0;
    int velocity = 90 + int(25 * plan.energy);
    switch (plan.bass) {
        case BassStyle::Sustained:
            Note(start, 2.9, channel, key, velocity, out);
            Note(start + 3.0, 0.9, channel, BassKeyOf(chord) + (rng.Chance(0.5) ? 12 : 7), velocity - 10,
                 out);
            break;
        case BassStyle::Pulse:
            for (int i = 0; i < 8; ++i)
                Note(start + i * 0.5, 0.42, channel, key, velocity - (i % 2) * 12, out);
            break;
        case BassStyle::Octaves:
            for (int i = 0; i < 8; ++i)
                Note(start + i * 0.5, 0.4, channel, key + (i % 2) * 12, velocity, out);
            break;
        case BassStyle::Syncopated: {
            static const double onsets[] = {0.0, 0.75, 1.5, 2.5, 3.0, 3.5};
            // The fourth onset, on beat offset 2.5, takes the fifth; the others stay on the
            // chord's bass key.
            for (int i = 0; i < 6; ++i) {
                int k = i == 3 ? fifth : key;
                Note(start + onsets[i], 0.4, channel, k, velocity - (i % 2) * 8, out);
            }
            break;
        }
        case BassStyle::Gallop:
            for (int beat = 0; beat < 4; ++beat) {
                Note(start + beat, 0.45, channel, key, velocity, out);
                Note(start + beat + 0.5, 0.2, channel, key, velocity - 15, out);
                // The last sixteenth of the bar already plays the next chord's bass key, leading
                // into the change.
                Note(start + beat + 0.75, 0.2, channel, beat == 3 ? BassKeyOf(nextChord) : key, velocity - 10,
                     out);
            }
            break;
    }
}

void AccompanimentWriter::AddPadBar(int bar, int chord, int channel, std::vector<NoteEvent>& out) {
    std::vector<int> keys =
        MusicTheory::ChordKeys(plan.root + 12, plan.mode, ((chord % 7) + 7) % 7, plan.sevenths);
    // Voice leading: move each chord tone to the octave nearest the previous voicing's centre.
    int centre = plan.root + 22;
    if (!padVoicing.empty()) {
        int sum = 0;
        for (int k : padVoicing) sum += k;
        centre = sum / int(padVoicing.size());
    }
    // Limiting the centre stops the voicing from drifting up or down over a long run of chords.
    centre = std::clamp(centre, plan.root + 17, plan.root + 27);
    // The window spans 13 semitones, so octave steps always land inside it: with centre 70, key 60
    // rises to 72 and key 80 falls to 68.
    for (int& k : keys) {
        while (k < centre - 6) k += 12;
        while (k > centre + 6) k -= 12;
    }
    std::sort(keys.begin(), keys.end());
    padVoicing = keys;
    for (int k : keys) Note(bar * 4.0, 3.95, channel, k, 64 + int(12 * plan.energy), out);
}

void AccompanimentWriter::AddArpBar(int bar, int chord, int channel, std::vector<NoteEvent>& out) {
    if (plan.arp == ArpStyle::None) return;
    std::vector<int> keys =
        MusicTheory::ChordKeys(plan.root + 24, plan.mode, ((chord % 7) + 7) % 7, plan.sevenths);
    // For a three-note chord this supplies index 3, the octave the patterns reach for.
    keys.push_back(keys.front() + 12);
    std::vector<int> order;
    switch (plan.arp) {
        case ArpStyle::Up:
            order = {0, 1, 2, 3};
            break;
        case ArpStyle::UpDown:
            order = {0, 1, 2, 3, 2, 1};
            break;
        case ArpStyle::Broken:
            order = {0, 2, 1, 3, 2, 1};
            break;
        case ArpStyle::None:
            return;
    }
    // Energy from 0.45 up gives 16 notes a bar, below that 8.
    bool sixteenths = plan.energy >= 0.45;
    double step = sixteenths ? 0.25 : 0.5;
    int count = int(4.0 / step);
    for (int i = 0; i < count; ++i) {
        // The pattern restarts with each bar. A six-step order does not divide 16, so the bar ends
        // on step 15 % 6 = 3. The min keeps the index within a shorter chord.
        int key = keys[std::min<std::size_t>(order[i % order.size()], keys.size() - 1)];
        Note(bar * 4.0 + i * step, step * 0.8, channel, key, (i % 4 == 0 ? 74 : 60) + int(14 * plan.energy),
             out);
    }
}
