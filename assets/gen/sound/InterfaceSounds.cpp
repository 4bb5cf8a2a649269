/*
 * Generates tape-machine noises and a horn by running oscillators and filters inside functions
 * handed to EffectKit::Render. Those oscillators and filters keep state between samples, so the
 * functions depend on being called once per sample in time order. They are local to each call, so
 * every sound starts from a fresh state. The hiss is rendered longer than needed and folded into a
 * loop, while the other sounds are played once and may end abruptly or fade by their own
 * envelopes.
 */
#include "InterfaceSounds.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "EffectKit.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Rng.h"

namespace {
constexpr int kRate = InterfaceSounds::kRate;

AudioBuffer Clack(unsigned seed, double ringHz, double decay) {
    AudioBuffer out = EffectKit::Burst(kRate, decay * 2, seed, 1500, 9000, 0.0003, decay);
    Oscillator ring(Oscillator::Shape::Sine, kRate);
    // The ring fades more slowly than the noise, yet by the end of the buffer, at twice `decay`,
    // it is down 80 dB, so cutting it there leaves no audible step.
    out.MixIn(EffectKit::Render(
                  kRate, decay * 2,
                  [&](double t) { return ring.Next(ringHz) * float(Envelope::Decay(t, decay * 1.5)); }),
              0.0, 0.35f);
    return out;
}
}  // namespace

AudioBuffer InterfaceSounds::TapeHissLoop() {
    const double loopSeconds = 2.0, overlap = 0.2, leadIn = 0.1;
    Rng rng(1600);
    Biquad high, low, hum;
    high.SetHighPass(kRate, 900.0);
    low.SetLowPass(kRate, 7000.0);
    Oscillator mains(Oscillator::Shape::Sine, kRate);
    AudioBuffer raw = EffectKit::Render(kRate, leadIn + loopSeconds + overlap, [&](double t) {
        // The hiss breathes slightly with the tape's speed (a whole number of times per loop).
        double flutter = 0.9 + 0.1 * std::sin(2 * std::numbers::pi * 3 * t);
        double hiss = low.Process(high.Process(float(rng.Bipolar()))) * flutter;
        // The 50 Hz hum makes exactly 100 cycles in the 2 s loop, so the folded overlap meets it
        // in phase. A different hum frequency or loop length should keep that count whole.
        return float(hiss + mains.Next(50.0) * 0.05);
    });
    return EffectKit::LoopFrom(raw, leadIn, loopSeconds, overlap);
}

AudioBuffer InterfaceSounds::Click() {
    AudioBuffer out = Clack(1610, 2300, 0.008);
    // The first clack lasts 16 ms, so it is over before this softer, lower one starts at 38 ms.
    out.MixIn(Clack(1611, 1500, 0.01), 0.038, 0.6f);
    out.Resize(std::size_t(0.09 * kRate));
    return out;
}

AudioBuffer InterfaceSounds::Rewind() {
    const double seconds = 1.7;
    Oscillator whirr(Oscillator::Shape::Triangle, kRate), motor(Oscillator::Shape::Saw, kRate);
    Biquad motorTone;
    motorTone.SetLowPass(kRate, 1200.0);
    AudioBuffer out = EffectKit::Render(kRate, seconds, [&](double t) {
        // The reels spin up, then slow as the tape runs out.
        double speed = std::min(1.0, t / 0.4) * (t > 1.3 ? std::max(0.3, 1.0 - (t - 1.3) * 1.8) : 1.0);
        double wow = 1.0 + 0.02 * std::sin(2 * std::numbers::pi * 7 * t);
        double v =
            whirr.Next(1700 * speed * wow) * 0.35 + motorTone.Process(motor.Next(95 * speed + 20) * 0.5f);
        return float(v * Envelope::Trapezoid(t, 0.05, 0.15, seconds));
    });
    out.MixIn(EffectKit::Noise(kRate, seconds, 1620, 2000, 8000,
                               [&](double t) { return 0.25 * Envelope::Trapezoid(t, 0.2, 0.3, seconds); }),
              0.0);
    out.MixIn(Clack(1621, 900, 0.02), 0.0, 0.8f);
    // Lands at 1.58 s, just after the whirr has begun its 0.15 s release.
    out.MixIn(Clack(1622, 700, 0.03), seconds - 0.12, 0.9f);
    out.Resize(std::size_t((seconds + 0.05) * kRate));
    return out;
}

AudioBuffer InterfaceSounds::Horn() {
    // A ship-like horn on an A major chord: slow breath in, a long blast, a falling release.
    static const double notes[] = {110.0, 138.6, 164.8, 220.0};
    const double seconds = 4.0;
    std::vector<Oscillator> voices;
    for (int i = 0; i < 8; ++i) voices.emplace_back(Oscillator::Shape::Saw, kRate, 0.11 * i);
    Biquad body, bite;
    body.SetLowPass(kRate, 1300.0, 0.9);
    bite.SetPeaking(kRate, 500.0, 1.0, 5.0);
    AudioBuffer out = EffectKit::Render(kRate, seconds, [&](double t) {
        double vibrato = 1.0 + 0.003 * std::sin(2 * std::numbers::pi * 5 * t);
        // The sag begins at 3 s, together with the envelope's 1 s release, and reaches 4% at the
        // end: 110 Hz sinks to 105.6 Hz.
        double droop = t > 3.0 ? 1.0 - 0.04 * (t - 3.0) : 1.0;
        double sum = 0.0;
        for (int i = 0; i < 8; ++i) {
            // Voices come in pairs: i / 2 picks the note and i % 2 the side of the detuning. The
            // pair on 110 Hz sits 0.66 Hz apart and beats slowly, which thickens the tone.
            double detune = i % 2 ? 1.003 : 0.997;
            sum += voices[i].Next(notes[i / 2] * detune * vibrato * droop) * (i / 2 == 3 ? 0.5 : 1.0);
        }
        return bite.Process(body.Process(float(sum * 0.2))) *
               float(Envelope::Trapezoid(t, 0.25, 1.0, seconds));
    });
    EffectKit::Saturate(out, 1.5f);
    // Added after saturation, so the reflections are not distorted along with the chord.
    EffectKit::AddRoom(out, 3.0, 0.4f);
    return out;
}
