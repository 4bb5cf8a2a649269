/*
 * Synthesises weapon effects from noise bursts, oscillators and envelopes, with no recorded
 * samples. The guns fill a parameter set that MakeShot turns into four mixed layers, and two of
 * them add slide or pump clacks on top. The stunstick's buzz and the beep are computed sample by
 * sample in lambdas that keep their oscillators' state between calls. Fixed seeds keep the noise
 * repeatable.
 */
#include "WeaponSounds.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "EffectKit.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Rng.h"

namespace {
// The metallic "chk" of a slide or pump: a very short bright burst with a ring.
AudioBuffer MechanicalClack(unsigned seed, double ringHz) {
    AudioBuffer clack = EffectKit::Burst(WeaponSounds::kRate, 0.05, seed, 1800.0, 7000.0, 0.0005, 0.02);
    Oscillator ring(Oscillator::Shape::Sine, WeaponSounds::kRate);
    clack.MixIn(
        EffectKit::Render(WeaponSounds::kRate, 0.06,
                          [&](double t) { return ring.Next(ringHz) * float(Envelope::Decay(t, 0.04)); }),
        0.0, 0.25f);
    return clack;
}
}  // namespace

// The layers all start at time 0 and are saturated as a sum, so a louder layer also pushes the
// others harder into the curve. The noise layers use seed, seed + 1 and seed + 2, so shots need
// seeds at least 3 apart to share none.
AudioBuffer WeaponSounds::MakeShot(const Shot& s, double seconds) {
    AudioBuffer out = EffectKit::Noise(kRate, seconds, s.seed, 1500.0, 12000.0, [&](double t) {
        return s.crack * Envelope::AttackDecay(t, 0.0004, s.crackDecay);
    });
    out.MixIn(EffectKit::Burst(kRate, seconds, s.seed + 1, s.bodyLow, s.bodyHigh, 0.001, s.bodyDecay), 0.0,
              s.body);
    out.MixIn(
        EffectKit::Thump(kRate, seconds, s.thumpStart, s.thumpEnd, s.thumpDecay * 0.5, 0.001, s.thumpDecay),
        0.0, s.thump);
    out.MixIn(EffectKit::Burst(kRate, seconds, s.seed + 2, 150.0, 900.0, 0.01, s.tailDecay), 0.0, s.tail);
    EffectKit::Saturate(out, 1.8f);
    EffectKit::AddRoom(out, 1.0, 0.25f);
    // Brings the sound back to the requested length whatever the room effect did to it: 0.5 s is
    // 22050 frames.
    out.Resize(std::size_t(seconds * kRate));
    return out;
}

AudioBuffer WeaponSounds::Pistol() {
    Shot shot{0.05, 500, 2200, 0.11, 180, 70, 0.09, 0.32, 1.0f, 0.6f, 0.8f, 0.22f, 101};
    AudioBuffer out = MakeShot(shot, 0.5);
    // Mixed in after MakeShot, so the clack gets neither the saturation nor the room.
    out.MixIn(MechanicalClack(105, 3400.0), 0.0, 0.3f);
    return out;
}

AudioBuffer WeaponSounds::Shotgun() {
    Shot shot{0.09, 200, 1200, 0.3, 110, 38, 0.28, 0.75, 1.0f, 0.9f, 1.2f, 0.45f, 201};
    AudioBuffer out = MakeShot(shot, 1.05);
    // The pump racks once the blast has died down.
    out.MixIn(MechanicalClack(205, 2600.0), 0.62, 0.55f);
    out.MixIn(MechanicalClack(206, 2200.0), 0.76, 0.6f);
    return out;
}

AudioBuffer WeaponSounds::SubMachineGun(int variant) {
    static const double bodyCentre[] = {1300, 1600, 1100};
    static const double thumpStart[] = {220, 250, 200};
    double centre = bodyCentre[variant % 3];
    // Variant 0 has a body band of 780 to 2080 Hz around its centre of 1300. Variant 3 reuses
    // those pitches but takes seed 331 instead of 301. A negative variant would index before the
    // tables.
    Shot shot{0.025, centre * 0.6, centre * 1.6, 0.05,  thumpStart[variant % 3],      90, 0.04, 0.16,
              1.0f,  0.7f,         0.6f,         0.15f, 301u + unsigned(variant) * 10};
    return MakeShot(shot, 0.24);
}

AudioBuffer WeaponSounds::Stunstick() {
    const double seconds = 0.5;
    Rng rng(401);
    Oscillator buzz(Oscillator::Shape::Saw, kRate), hum(Oscillator::Shape::Square, kRate);
    double gate = 1.0;
    int gateLeft = 0;
    AudioBuffer out = EffectKit::Render(kRate, seconds, [&](double t) {
        // Arcing: the discharge flickers on and off every few milliseconds.
        if (gateLeft-- <= 0) {
            // The counter starts at 0, so the first sample picks a level. Each level then holds
            // for roughly 88 to 529 samples, 2 to 12 ms, and about seven in ten are loud.
            gate = rng.Chance(0.7) ? rng.Range(0.6, 1.0) : rng.Range(0.0, 0.2);
            gateLeft = int(rng.Range(0.002, 0.012) * kRate);
        }
        // The pitch swings by 8 % 31 times a second: the saw moves between about 109 and 127 Hz,
        // with the square kept an octave above.
        double wobble = 1.0 + 0.08 * std::sin(2 * std::numbers::pi * 31 * t);
        double tone = buzz.Next(118 * wobble) * 0.6 + hum.Next(236 * wobble, 0.3) * 0.4;
        double crackle = rng.Bipolar() * (rng.Chance(0.02) ? 1.0 : 0.25);
        double envelope = Envelope::Trapezoid(t, 0.004, 0.18, seconds);
        return float((tone * 0.7 + crackle * 0.5) * gate * envelope);
    });
    // The swing of the stick through the air.
    AudioBuffer whoosh = EffectKit::Noise(kRate, 0.3, 402, 500.0, 2500.0,
                                          [](double t) { return Envelope::Bump(t, 0.0, 0.3); });
    out.MixIn(whoosh, 0.0, 0.6f);
    EffectKit::Saturate(out, 2.5f);
    return out;
}

AudioBuffer WeaponSounds::GrenadeBeep() {
    Oscillator tone(Oscillator::Shape::Square, kRate);
    Biquad soften;
    soften.SetLowPass(kRate, 5000.0);
    return EffectKit::Render(kRate, 0.07, [&](double t) {
        return soften.Process(tone.Next(1760.0, 0.5) * 0.6f) *
               float(Envelope::Trapezoid(t, 0.003, 0.012, 0.07));
    });
}
