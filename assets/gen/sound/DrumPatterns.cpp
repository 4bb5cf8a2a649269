/*
 * Turns a drum style and an energy level into note events, one bar per AddBar call. AddBar layers
 * crash, hats, groove and fill, and all of them append through Hit. The events are therefore not
 * sorted by beat. The random generator carries over between calls, so the order in which bars are
 * added affects velocities and fills.
 */
#include "DrumPatterns.h"

#include <algorithm>

namespace {
constexpr int kKick = 36, kSideStick = 37, kSnare = 38, kClap = 39, kClosedHat = 42, kOpenHat = 46;
constexpr int kCrash = 49, kLowTom = 45, kMidTom = 47, kHighTom = 50, kShaker = 70;

// Steps count sixteenths from 0 to 15, so 4 is the second beat and 12 the fourth.
struct Groove {
    std::vector<int> kicks;
    std::vector<int> snares;
};

Groove GrooveOf(DrumStyle style) {
    switch (style) {
        case DrumStyle::Soft:
            return {{0, 10}, {12}};
        case DrumStyle::Steady:
            return {{0, 8, 10}, {4, 12}};
        case DrumStyle::Driving:
            return {{0, 4, 8, 12}, {4, 12}};
        case DrumStyle::HalfTime:
            return {{0, 3, 10}, {8}};
        case DrumStyle::Breakbeat:
            return {{0, 6, 10}, {4, 12}};
        case DrumStyle::Finale:
            return {{0, 4, 8, 12, 14}, {4, 12}};
    }
    return {{0, 8}, {4, 12}};
}
}  // namespace

DrumPatterns::DrumPatterns(DrumStyle style, double energy, unsigned seed)
    : style(style), energy(energy), rng(seed) {}

void DrumPatterns::Hit(int bar, int step, int key, int velocity, std::vector<NoteEvent>& out) {
    NoteEvent note;
    // Four steps make a beat: bar 2, step 6 gives 8 + 1.5 = beat 9.5.
    note.beat = bar * 4.0 + step * 0.25;
    // Slightly shorter than the 0.25 grid step, so a note ends before the next one can start.
    note.lengthBeats = 0.2;
    note.channel = kDrumChannel;
    note.key = key;
    note.velocity = std::clamp(velocity + int(rng.Range(-5, 5)), 20, 127);
    out.push_back(note);
}

void DrumPatterns::AddHats(int bar, int lastStep, std::vector<NoteEvent>& out) {
    // Breakbeat gets sixteenth hats at any energy; other styles need more than 0.6.
    bool sixteenths = energy > 0.6 || style == DrumStyle::Breakbeat;
    int every = sixteenths ? 1 : 2;
    for (int step = 0; step < lastStep; step += every) {
        bool accent = step % 4 == 2;
        if (style == DrumStyle::Driving && step % 4 == 2) {
            Hit(bar, step, kOpenHat, 70, out);
            continue;
        }
        int key = style == DrumStyle::Soft ? kShaker : kClosedHat;
        Hit(bar, step, key, (accent ? 72 : 52) + int(20 * energy), out);
    }
    // Opens the hat late in every second bar, but not when a fill takes over the second half.
    if (style == DrumStyle::Steady && bar % 2 == 1 && lastStep == 16) Hit(bar, 14, kOpenHat, 66, out);
}

void DrumPatterns::AddGroove(int bar, int lastStep, std::vector<NoteEvent>& out) {
    Groove groove = GrooveOf(style);
    int kickVelocity = 100 + int(20 * energy);
    for (int step : groove.kicks)
        if (step < lastStep) Hit(bar, step, kKick, kickVelocity, out);
    int snareKey = style == DrumStyle::Soft ? kSideStick : kSnare;
    for (int step : groove.snares) {
        if (step >= lastStep) continue;
        Hit(bar, step, snareKey, 96 + int(20 * energy), out);
        if (style == DrumStyle::Driving || style == DrumStyle::Finale) Hit(bar, step, kClap, 80, out);
    }
    // Ghost notes and pushes keep the busier grooves from sounding like a loop pedal.
    if (style == DrumStyle::Breakbeat && lastStep > 15) {
        Hit(bar, 7, kSnare, 48, out);
        Hit(bar, 15, kSnare, 44, out);
    }
    if (energy > 0.5 && bar % 4 == 3 && lastStep > 14 && style != DrumStyle::Soft)
        Hit(bar, 14, kKick, 90, out);
}

// Fills steps 8 to 15, which is why AddBar stops the hats and groove at step 8. Velocity climbs by
// 7 a step, from 60 to 109 before Hit adds its variation.
void DrumPatterns::AddFill(int bar, std::vector<NoteEvent>& out) {
    static const int toms[] = {kHighTom, kHighTom, kMidTom, kMidTom, kLowTom, kLowTom, kLowTom, kSnare};
    // The draw stands first so it is made for Finale too, although its result does not matter
    // there.
    bool tomFill = rng.Chance(0.5) || style == DrumStyle::Finale;
    int every = style == DrumStyle::Soft ? 2 : 1;
    for (int step = 8; step < 16; step += every) {
        int velocity = 60 + (step - 8) * 7;
        Hit(bar, step, tomFill ? toms[step - 8] : kSnare, velocity, out);
    }
    Hit(bar, 8, kKick, 100, out);
}

void DrumPatterns::AddBar(int bar, bool fill, bool crash, bool sparse, std::vector<NoteEvent>& out) {
    // A fill bar keeps just the first half of the groove, so HalfTime loses its snare on step 8 to
    // the roll.
    int lastStep = fill ? 8 : 16;
    if (crash) Hit(bar, 0, kCrash, sparse ? 70 : 100, out);
    AddHats(bar, lastStep, out);
    if (sparse) {
        if (style != DrumStyle::Soft) Hit(bar, 12, kSideStick, 60, out);
    } else {
        AddGroove(bar, lastStep, out);
    }
    if (fill) AddFill(bar, out);
}
