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

AudioBuffer Growl(Voice::Utterance u, float drive) {
    AudioBuffer out = Voice::Speak(u, kRate);
    EffectKit::Saturate(out, drive);
    EffectKit::AddRoom(out, 0.8, 0.2f);
    return out;
}

AudioBuffer Clicks(unsigned seed, int count, double spacing, double centreHz) {
    AudioBuffer out(kRate, 1, 0);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        double centre = centreHz * rng.Range(0.8, 1.25);
        AudioBuffer click =
            EffectKit::Noise(kRate, 0.02, seed + unsigned(i), centre * 0.6, centre * 1.6,
                             [](double t) { return Envelope::AttackDecay(t, 0.0003, 0.012); });
        out.MixIn(click, i * spacing * rng.Range(0.8, 1.2), float(rng.Range(0.6, 1.0)));
    }
    return out;
}
}  // namespace

AudioBuffer CreatureSounds::ZombieAttack(int number) {
    Voice::Utterance u;
    u.seed = 800u + unsigned(number);
    u.seconds = 0.65 + 0.1 * number;
    u.pitchStart = 70 + 8 * number;
    u.pitchMiddle = 105 + 10 * number;
    u.pitchEnd = 60;
    u.vowels = number == 1   ? std::vector<Voice::Vowel>{Voice::kUh, Voice::kA, Voice::kO}
               : number == 2 ? std::vector<Voice::Vowel>{Voice::kA, Voice::kA, Voice::kU}
                             : std::vector<Voice::Vowel>{Voice::kE, Voice::kA, Voice::kUh};
    u.breath = 0.35;
    u.roughness = 0.9;
    u.attack = 0.04;
    u.release = 0.25;
    u.formantShift = 0.85;
    return Growl(u, 3.0f);
}

AudioBuffer CreatureSounds::ZombieChatter(int number) {
    Voice::Utterance u;
    u.seed = 820u + unsigned(number);
    u.seconds = 1.3 + 0.25 * number;
    u.pitchStart = 62 + 4 * number;
    u.pitchMiddle = 78 + 6 * (number % 2);
    u.pitchEnd = 55;
    static const std::vector<Voice::Vowel> moans[] = {{Voice::kU, Voice::kO, Voice::kUh},
                                                      {Voice::kO, Voice::kA, Voice::kO, Voice::kU},
                                                      {Voice::kUh, Voice::kU, Voice::kA},
                                                      {Voice::kA, Voice::kO, Voice::kU, Voice::kUh}};
    u.vowels = moans[(number - 1) % 4];
    u.breath = 0.3;
    u.roughness = 0.6;
    u.tremoloHz = number % 2 ? 0.0 : 5.5;
    u.attack = 0.25;
    u.release = 0.5;
    u.formantShift = 0.8;
    return Growl(u, 2.0f);
}

AudioBuffer CreatureSounds::ZombieDeath() {
    Voice::Utterance u;
    u.seed = 840;
    u.seconds = 1.6;
    u.pitchStart = 110;
    u.pitchMiddle = 80;
    u.pitchEnd = 38;
    u.vowels = {Voice::kA, Voice::kO, Voice::kU, Voice::kU};
    u.breath = 0.35;
    u.roughness = 1.0;
    u.tremoloHz = 9.0;  // the last gurgle
    u.attack = 0.02;
    u.release = 0.7;
    u.formantShift = 0.8;
    return Growl(u, 2.5f);
}

AudioBuffer CreatureSounds::ZombieAlert() {
    Voice::Utterance u;
    u.seed = 850;
    u.seconds = 1.2;
    u.pitchStart = 85;
    u.pitchMiddle = 135;
    u.pitchEnd = 75;
    u.vowels = {Voice::kUh, Voice::kA, Voice::kA, Voice::kO};
    u.breath = 0.3;
    u.roughness = 1.0;
    u.attack = 0.08;
    u.release = 0.35;
    u.formantShift = 0.9;
    return Growl(u, 4.0f);
}

AudioBuffer CreatureSounds::FastZombieChatter() {
    Voice::Utterance u;
    u.seed = 860;
    u.seconds = 1.1;
    u.pitchStart = 260;
    u.pitchMiddle = 340;
    u.pitchEnd = 220;
    u.vowels = {Voice::kE, Voice::kI, Voice::kE, Voice::kA};
    u.breath = 0.6;
    u.roughness = 0.8;
    u.tremoloHz = 17.0;  // a rapid, rasping chitter
    u.attack = 0.03;
    u.release = 0.3;
    u.formantShift = 1.15;
    return Growl(u, 3.0f);
}

AudioBuffer CreatureSounds::FastZombieAlert() {
    Voice::Utterance u;
    u.seed = 870;
    u.seconds = 1.0;
    u.pitchStart = 420;
    u.pitchMiddle = 780;
    u.pitchEnd = 380;
    u.vowels = {Voice::kA, Voice::kE, Voice::kI, Voice::kE};
    u.breath = 0.5;
    u.roughness = 0.7;
    u.attack = 0.02;
    u.release = 0.3;
    u.formantShift = 1.25;
    return Growl(u, 4.0f);
}

AudioBuffer CreatureSounds::AntlionDigUp() {
    AudioBuffer out =
        EffectKit::Noise(kRate, 1.1, 900, 30, 260, [](double t) { return Envelope::Bump(t, 0.0, 0.9); });
    out.ApplyGain(1.6f);
    out.MixIn(EffectKit::Noise(kRate, 0.9, 901, 800, 4500,
                               [](double t) { return Envelope::AttackDecay(t, 0.05, 0.6); }),
              0.1, 0.5f);
    Rng rng(902);
    for (int i = 0; i < 45; ++i) {
        double at = 0.05 + 0.85 * std::pow(rng.Uniform(), 1.3);
        AudioBuffer pebble = EffectKit::Noise(kRate, 0.03, 903 + unsigned(i), 1200, 5000, [](double t) {
            return Envelope::AttackDecay(t, 0.0005, 0.015);
        });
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
    AudioBuffer raw = EffectKit::Render(kRate, leadIn + loopSeconds + overlap, [&](double t) {
        double flap = 0.55 + 0.45 * std::sin(2 * std::numbers::pi * 24 * t);
        double buzz = wingA.Next(96) * 0.6 + wingB.Next(97) * 0.5;
        double hiss = air.Process(float(rng.Bipolar())) * 0.5;
        return float((body.Process(float(buzz)) * 1.4 + hiss) * flap);
    });
    // Saturation tames the peaks of the buzz; it acts sample by sample, so the seam survives.
    EffectKit::Saturate(raw, 3.0f);
    AudioBuffer trimmed(kRate, 1, raw.Frames() - std::size_t(leadIn * kRate));
    for (std::size_t f = 0; f < trimmed.Frames(); ++f)
        trimmed.At(f) = raw.At(f + std::size_t(leadIn * kRate));
    return EffectKit::FoldIntoLoop(trimmed, std::size_t(loopSeconds * kRate), std::size_t(overlap * kRate));
}

AudioBuffer CreatureSounds::AntlionDeath() {
    Oscillator screech(Oscillator::Shape::Square, kRate);
    Biquad shape;
    shape.SetBandPass(kRate, 1800.0, 1.2);
    Rng rng(920);
    AudioBuffer out = EffectKit::Render(kRate, 0.95, [&](double t) {
        double f = 950 * std::exp(-t * 1.4) + 180;
        double chitter = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 38 * t);
        double v = screech.Next(f * (1 + 0.03 * rng.Bipolar()), 0.3) * chitter;
        return shape.Process(float(v)) * float(Envelope::Trapezoid(t, 0.01, 0.5, 0.95)) * 2.0f;
    });
    out.MixIn(Clicks(921, 9, 0.045, 2500), 0.0, 0.6f);
    out.MixIn(EffectKit::Noise(kRate, 0.3, 922, 200, 1800,
                               [](double t) { return Envelope::AttackDecay(t, 0.002, 0.2); }),
              0.0, 0.6f);
    EffectKit::Saturate(out, 2.0f);
    return out;
}

AudioBuffer CreatureSounds::AntlionBite() {
    AudioBuffer out = Clicks(930, 4, 0.035, 3000);
    out.MixIn(EffectKit::Noise(kRate, 0.12, 931, 400, 3000,
                               [](double t) { return Envelope::AttackDecay(t, 0.001, 0.06); }),
              0.13, 1.0f);
    Oscillator hiss(Oscillator::Shape::Square, kRate);
    out.MixIn(EffectKit::Render(kRate, 0.25,
                                [&](double t) {
                                    return hiss.Next(520 - 600 * t, 0.25) *
                                           float(Envelope::AttackDecay(t, 0.01, 0.15)) * 0.25f;
                                }),
              0.1, 1.0f);
    EffectKit::Saturate(out, 1.5f);
    out.Resize(std::size_t(0.4 * kRate));
    return out;
}
