/*
 * Synthesises the creature effects from fixed settings and seeds. The zombie recipes fill in a
 * FormantVoice utterance and pass it to Growl, which speaks it, distorts it and adds echoes. The
 * antlion recipes layer oscillators and filtered noise through EffectKit instead, with Clicks
 * supplying the chitter for death and bite. Everything is rendered at kRate, so offsets in seconds
 * line up when buffers are mixed. Levels are relative only; the final loudness is set later, when
 * EffectCatalog builds the effect.
 */
#include "CreatureSounds.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "EffectKit.h"
#include "Envelope.h"
#include "FormantVoice.h"
#include "Oscillator.h"
#include "Rng.h"

namespace {
constexpr int kRate = CreatureSounds::kRate;
using Voice = FormantVoice;

// Saturation comes before the room, so the echoes repeat an already distorted voice instead of
// being distorted together with it. Callers use designated initialisers, which must follow the
// field order of the struct; a field left out, such as tremoloHz in the attack, keeps its default.
AudioBuffer Growl(Voice::Utterance u, float drive) {
    AudioBuffer out = Voice::Speak(u, kRate);
    EffectKit::Saturate(out, drive);
    EffectKit::AddRoom(out, 0.8, 0.2f);
    return out;
}

// The jitter multiplies the whole offset, not the gap, so later clicks stray further. With a
// spacing of 0.045, click 1 lands between 0.036 and 0.054 s and click 8 between 0.288 and 0.432 s,
// and neighbours may swap places. Click 0 stays at zero.
AudioBuffer Clicks(unsigned seed, int count, double spacing, double centreHz) {
    // Starts without frames and gets its length from the clicks mixed in, so a count of zero
    // returns an empty buffer.
    AudioBuffer out(kRate, 1, 0);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // For a centre of 2500 Hz the draw gives 2000 to 3125 Hz, and the noise band moves with
        // it.
        double centre = centreHz * rng.Range(0.8, 1.25);
        AudioBuffer click =
            EffectKit::Burst(kRate, 0.02, seed + unsigned(i), centre * 0.6, centre * 1.6, 0.0003, 0.012);
        out.MixIn(click, i * spacing * rng.Range(0.8, 1.2), float(rng.Range(0.6, 1.0)));
    }
    return out;
}
}  // namespace

// Higher numbers snarl longer and higher: 1 gives 0.75 s with a middle pitch of 115 Hz, 3 gives
// 0.95 s with 135 Hz.
AudioBuffer CreatureSounds::ZombieAttack(int number) {
    // The table is indexed by number - 1, so counting must start at 1: for zero, C++ evaluates -1
    // % 3 as -1, not 2.
    static const std::vector<Voice::Vowel> snarls[] = {{Voice::kUh, Voice::kA, Voice::kO},
                                                       {Voice::kA, Voice::kA, Voice::kU},
                                                       {Voice::kE, Voice::kA, Voice::kUh}};
    return Growl({.seconds = 0.65 + 0.1 * number,
                  .pitchStart = 70.0 + 8 * number,
                  .pitchMiddle = 105.0 + 10 * number,
                  .pitchEnd = 60,
                  .vowels = snarls[(number - 1) % 3],
                  .breath = 0.35,
                  .roughness = 0.9,
                  .attack = 0.04,
                  .release = 0.25,
                  .formantShift = 0.85,
                  .seed = 800u + unsigned(number)},
                 3.0f);
}

// Odd numbers have a middle pitch of 84 Hz and no tremolo, even ones 78 Hz and a 5.5 Hz tremolo,
// so neighbouring variants differ in more than length. Length runs from 1.55 s for 1 to 2.3 s for
// 4.
AudioBuffer CreatureSounds::ZombieChatter(int number) {
    static const std::vector<Voice::Vowel> moans[] = {{Voice::kU, Voice::kO, Voice::kUh},
                                                      {Voice::kO, Voice::kA, Voice::kO, Voice::kU},
                                                      {Voice::kUh, Voice::kU, Voice::kA},
                                                      {Voice::kA, Voice::kO, Voice::kU, Voice::kUh}};
    return Growl({.seconds = 1.3 + 0.25 * number,
                  .pitchStart = 62.0 + 4 * number,
                  .pitchMiddle = 78.0 + 6 * (number % 2),
                  .pitchEnd = 55,
                  .vowels = moans[(number - 1) % 4],
                  .breath = 0.3,
                  .roughness = 0.6,
                  .tremoloHz = number % 2 ? 0.0 : 5.5,
                  .attack = 0.25,
                  .release = 0.5,
                  .formantShift = 0.8,
                  .seed = 820u + unsigned(number)},
                 2.0f);
}

AudioBuffer CreatureSounds::ZombieDeath() {
    // The pitch sinks away and the last breath gurgles.
    return Growl({.seconds = 1.6,
                  .pitchStart = 110,
                  .pitchMiddle = 80,
                  .pitchEnd = 38,
                  .vowels = {Voice::kA, Voice::kO, Voice::kU, Voice::kU},
                  .breath = 0.35,
                  .roughness = 1.0,
                  .tremoloHz = 9.0,
                  .attack = 0.02,
                  .release = 0.7,
                  .formantShift = 0.8,
                  .seed = 840},
                 2.5f);
}

// Twice the drive of the idle chatter makes this call harsher, not just higher.
AudioBuffer CreatureSounds::ZombieAlert() {
    return Growl({.seconds = 1.2,
                  .pitchStart = 85,
                  .pitchMiddle = 135,
                  .pitchEnd = 75,
                  .vowels = {Voice::kUh, Voice::kA, Voice::kA, Voice::kO},
                  .breath = 0.3,
                  .roughness = 1.0,
                  .attack = 0.08,
                  .release = 0.35,
                  .formantShift = 0.9,
                  .seed = 850},
                 4.0f);
}

AudioBuffer CreatureSounds::FastZombieChatter() {
    // Higher and smaller-throated than the slow kind, with a rapid rasping chitter.
    return Growl({.seconds = 1.1,
                  .pitchStart = 260,
                  .pitchMiddle = 340,
                  .pitchEnd = 220,
                  .vowels = {Voice::kE, Voice::kI, Voice::kE, Voice::kA},
                  .breath = 0.6,
                  .roughness = 0.8,
                  .tremoloHz = 17.0,
                  .attack = 0.03,
                  .release = 0.3,
                  .formantShift = 1.15,
                  .seed = 860},
                 3.0f);
}

// As in the fast chatter, formantShift is above 1, where the slow zombies use 0.8 to 0.9; raising
// the pitch alone would leave the throat sounding just as large.
AudioBuffer CreatureSounds::FastZombieAlert() {
    return Growl({.seconds = 1.0,
                  .pitchStart = 420,
                  .pitchMiddle = 780,
                  .pitchEnd = 380,
                  .vowels = {Voice::kA, Voice::kE, Voice::kI, Voice::kE},
                  .breath = 0.5,
                  .roughness = 0.7,
                  .attack = 0.02,
                  .release = 0.3,
                  .formantShift = 1.25,
                  .seed = 870},
                 4.0f);
}

AudioBuffer CreatureSounds::AntlionDigUp() {
    AudioBuffer out =
        EffectKit::Noise(kRate, 1.1, 900, 30, 260, [](double t) { return Envelope::Bump(t, 0.0, 0.9); });
    // Scales the rumble alone, since the grit and pebbles are mixed in afterwards with their own
    // gains.
    out.ApplyGain(1.6f);
    out.MixIn(EffectKit::Burst(kRate, 0.9, 901, 800, 4500, 0.05, 0.6), 0.1, 0.5f);
    Rng rng(902);
    for (int i = 0; i < 45; ++i) {
        // The exponent above 1 crowds the pebbles towards the start: a draw of 0.5 lands at about
        // 0.395 s, where an even spread would give 0.475 s.
        double at = 0.05 + 0.85 * std::pow(rng.Uniform(), 1.3);
        AudioBuffer pebble = EffectKit::Burst(kRate, 0.03, 903 + unsigned(i), 1200, 5000, 0.0005, 0.015);
        out.MixIn(pebble, at, float(rng.Range(0.2, 0.6)));
    }
    EffectKit::AddRoom(out, 1.2, 0.2f);
    return out;
}

AudioBuffer CreatureSounds::AntlionFlyLoop() {
    // Every periodic part repeats a whole number of times per second (96 and 97 Hz beat once
    // a second, the wings flap 24 times), so the second joins itself; only the noise is folded.
    const double loopSeconds = 1.0, overlap = 0.1, leadIn = 0.2;
    Oscillator wingA(Oscillator::Shape::Saw, kRate), wingB(Oscillator::Shape::Saw, kRate);
    Biquad body, air;
    body.SetBandPass(kRate, 700.0, 0.8);
    air.SetBandPass(kRate, 2200.0, 1.5);
    Rng rng(910);
    // The filters start from zero state, so the first 0.2 s is rendered only to let them settle
    // and is then cut off by LoopFrom. The extra 0.1 s at the end is the material for the
    // crossfade.
    AudioBuffer raw = EffectKit::Render(kRate, leadIn + loopSeconds + overlap, [&](double t) {
        // Swings between 0.1 and 1.0, so the buzz never falls quite silent between wing beats.
        double flap = 0.55 + 0.45 * std::sin(2 * std::numbers::pi * 24 * t);
        double buzz = wingA.Next(96) * 0.6 + wingB.Next(97) * 0.5;
        double hiss = air.Process(float(rng.Bipolar())) * 0.5;
        return float((body.Process(float(buzz)) * 1.4 + hiss) * flap);
    });
    // Saturation tames the peaks of the buzz; it acts sample by sample, so the seam survives.
    EffectKit::Saturate(raw, 3.0f);
    return EffectKit::LoopFrom(raw, leadIn, loopSeconds, overlap);
}

AudioBuffer CreatureSounds::AntlionDeath() {
    Oscillator screech(Oscillator::Shape::Square, kRate);
    Biquad shape;
    shape.SetBandPass(kRate, 1800.0, 1.2);
    Rng rng(920);
    AudioBuffer out = EffectKit::Render(kRate, 0.95, [&](double t) {
        // The screech falls from 1130 Hz towards 180 Hz but is still near 430 Hz when the sound
        // ends.
        double f = 950 * std::exp(-t * 1.4) + 180;
        double chitter = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 38 * t);
        double v = screech.Next(f * (1 + 0.03 * rng.Bipolar()), 0.3) * chitter;
        return shape.Process(float(v)) * float(Envelope::Trapezoid(t, 0.01, 0.5, 0.95)) * 2.0f;
    });
    out.MixIn(Clicks(921, 9, 0.045, 2500), 0.0, 0.6f);
    out.MixIn(EffectKit::Burst(kRate, 0.3, 922, 200, 1800, 0.002, 0.2), 0.0, 0.6f);
    EffectKit::Saturate(out, 2.0f);
    return out;
}

AudioBuffer CreatureSounds::AntlionBite() {
    AudioBuffer out = Clicks(930, 4, 0.035, 3000);
    // The last click starts at 0.126 s at the latest (3 * 0.035 * 1.2), so this snap follows them
    // all.
    out.MixIn(EffectKit::Burst(kRate, 0.12, 931, 400, 3000, 0.001, 0.06), 0.13, 1.0f);
    Oscillator hiss(Oscillator::Shape::Square, kRate);
    out.MixIn(EffectKit::Render(kRate, 0.25,
                                [&](double t) {
                                    return hiss.Next(520 - 600 * t, 0.25) *
                                           float(Envelope::AttackDecay(t, 0.01, 0.15)) * 0.25f;
                                }),
              0.1, 1.0f);
    EffectKit::Saturate(out, 1.5f);
    // Fixes the length at 8820 frames, whatever the click jitter did.
    out.Resize(std::size_t(0.4 * kRate));
    return out;
}
