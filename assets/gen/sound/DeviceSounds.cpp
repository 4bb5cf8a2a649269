/*
 * Synthesises the grab device's effects by layering pitch sweeps, thumps and noise bursts. Sweep
 * and Thump bind the EffectKit building blocks to this file's rate, and the recipes mix their
 * results at offsets in seconds. The hold sound alone is folded into a loop; the others are
 * one-shots.
 */
#include "DeviceSounds.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "EffectKit.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Rng.h"

namespace {
constexpr int kRate = DeviceSounds::kRate;

// Both frequencies must be above zero, because the glide is built on their ratio.
AudioBuffer Sweep(Oscillator::Shape shape, double seconds, double from, double to, double attack,
                  double release) {
    Oscillator osc(shape, kRate);
    return EffectKit::Render(kRate, seconds, [&](double t) {
        // Equal times cover equal musical intervals: 1400 to 110 Hz passes about 392 Hz halfway,
        // not 755 Hz as a straight line would.
        double f = from * std::pow(to / from, t / seconds);
        return osc.Next(f) * float(Envelope::Trapezoid(t, attack, release, seconds));
    });
}

// The pitch glide takes 0.4 of the decay time, so the drop is mostly over while the thump is still
// audible: a decay of 0.22 s glides with a time constant of 0.088 s.
AudioBuffer Thump(double seconds, double from, double to, double decay) {
    return EffectKit::Thump(kRate, seconds, from, to, decay * 0.4, 0.001, decay);
}
}  // namespace

AudioBuffer DeviceSounds::HoldLoop() {
    // Whole-number frequencies repeat exactly each second; 240 and 241 Hz beat once a second.
    const double loopSeconds = 1.0, overlap = 0.05, leadIn = 0.1;
    Oscillator base(Oscillator::Shape::Saw, kRate), low(Oscillator::Shape::Sine, kRate);
    Oscillator beatA(Oscillator::Shape::Sine, kRate), beatB(Oscillator::Shape::Sine, kRate);
    Biquad tone, crackleBand;
    tone.SetLowPass(kRate, 900.0);
    crackleBand.SetBandPass(kRate, 3500.0, 1.0);
    Rng rng(1400);
    // The lead-in covers the settling of both filters and is discarded by LoopFrom. The 4 Hz
    // tremolo is also a whole number, so it too meets itself after one second.
    AudioBuffer raw = EffectKit::Render(kRate, leadIn + loopSeconds + overlap, [&](double t) {
        double tremolo = 0.85 + 0.15 * std::sin(2 * std::numbers::pi * 4 * t);
        double hum = tone.Process(base.Next(60) * 0.5f) + low.Next(120) * 0.4 + beatA.Next(240) * 0.25 +
                     beatB.Next(241) * 0.25;
        double crackle = crackleBand.Process(float(rng.Bipolar())) * 0.12;
        return float((hum + crackle) * tremolo);
    });
    return EffectKit::LoopFrom(raw, leadIn, loopSeconds, overlap);
}

AudioBuffer DeviceSounds::Launch() {
    AudioBuffer out = Sweep(Oscillator::Shape::Saw, 0.35, 1400, 110, 0.002, 0.2);
    // Halves the sweep before anything else is mixed in, leaving the thump dominant when the sum
    // is saturated.
    out.ApplyGain(0.5f);
    out.MixIn(Thump(0.4, 150, 42, 0.22), 0.0, 1.1f);
    out.MixIn(EffectKit::Burst(kRate, 0.3, 1410, 800, 9000, 0.001, 0.12), 0.0, 0.8f);
    EffectKit::Saturate(out, 2.0f);
    EffectKit::AddRoom(out, 1.0, 0.25f);
    return out;
}

AudioBuffer DeviceSounds::Pull() {
    Oscillator whine(Oscillator::Shape::Saw, kRate), sine(Oscillator::Shape::Sine, kRate);
    Biquad soften;
    soften.SetLowPass(kRate, 2500.0);
    const double seconds = 0.75;
    AudioBuffer out = EffectKit::Render(kRate, seconds, [&](double t) {
        // Grows from 1 to 3, taking the whine from 180 to 540 Hz while the sine stays an octave
        // above it.
        double rise = std::pow(3.0, t / seconds);
        double wobble = 0.75 + 0.25 * std::sin(2 * std::numbers::pi * 14 * t);
        double v = soften.Process(whine.Next(180 * rise) * 0.5f) + sine.Next(360 * rise) * 0.4;
        return float(v * wobble * Envelope::Trapezoid(t, 0.05, 0.25, seconds));
    });
    out.MixIn(EffectKit::Noise(kRate, seconds, 1420, 1500, 6000,
                               [&](double t) { return 0.3 * Envelope::Bump(t, 0, seconds); }),
              0.0, 1.0f);
    return out;
}

AudioBuffer DeviceSounds::Pickup() {
    AudioBuffer out = Thump(0.3, 160, 85, 0.12);
    out.MixIn(EffectKit::Burst(kRate, 0.05, 1430, 2000, 9000, 0.0005, 0.02), 0.0, 0.7f);
    // This short rising chirp is the counterpart of the falling sweep in Drop.
    out.MixIn(Sweep(Oscillator::Shape::Sine, 0.09, 600, 950, 0.003, 0.04), 0.01, 0.45f);
    EffectKit::AddRoom(out, 0.7, 0.2f);
    return out;
}

AudioBuffer DeviceSounds::Drop() {
    AudioBuffer out = Sweep(Oscillator::Shape::Triangle, 0.28, 750, 220, 0.004, 0.12);
    out.ApplyGain(0.6f);
    out.MixIn(Thump(0.25, 120, 70, 0.1), 0.02, 0.7f);
    EffectKit::AddRoom(out, 0.7, 0.2f);
    return out;
}
