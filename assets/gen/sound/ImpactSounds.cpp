/*
 * Builds each impact by mixing layers into one buffer: a sharp noise or thump at time zero, a
 * ringing or noisy body, then small grains spread over the time after it. Layers are placed by a
 * start time in seconds and a gain, and each noise layer has a fixed seed of its own so that no
 * two share the same noise. Effects on the whole buffer touch only what has been mixed in so far,
 * so their place in the sequence shapes the sound.
 */
#include "ImpactSounds.h"

#include <cmath>
#include <numbers>

#include "EffectKit.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Rng.h"

namespace {
constexpr int kRate = ImpactSounds::kRate;

AudioBuffer Click(unsigned seed, double decay) {
    return EffectKit::Burst(kRate, decay * 1.2, seed, 2500.0, 14000.0, 0.0003, decay);
}

// Inharmonic partials decaying at their own rates: the ring of struck metal.
AudioBuffer MetalRing(const std::vector<double>& partials, double decay, double wobbleHz, double seconds) {
    // One oscillator per partial, since each carries its own phase from one sample to the next.
    // The render function therefore relies on being called once per sample, in time order.
    std::vector<Oscillator> oscillators;
    for (std::size_t i = 0; i < partials.size(); ++i)
        oscillators.emplace_back(Oscillator::Shape::Sine, kRate, 0.13 * double(i));
    return EffectKit::Render(kRate, seconds, [&](double t) {
        double sum = 0.0;
        for (std::size_t i = 0; i < partials.size(); ++i) {
            // Higher partials start quieter and die sooner: with decay 0.9, the fifth (i = 4)
            // decays over 0.3 s at 1 / 2.6 of the first one's level.
            double partialDecay = decay / (1.0 + 0.5 * double(i));
            sum += oscillators[i].Next(partials[i]) * Envelope::AttackDecay(t, 0.0005, partialDecay) /
                   (1.0 + i * 0.4);
        }
        // The wobble moves the level between 0.3 and 1.0; a rate of 0 leaves the ring steady.
        double wobble = wobbleHz > 0 ? 0.65 + 0.35 * std::cos(2 * std::numbers::pi * wobbleHz * t) : 1.0;
        return float(sum * wobble * 0.5);
    });
}

// Scattered small hits: chips, gravel, debris.
void AddGrains(AudioBuffer& out, unsigned seed, int count, double from, double to, double lowHz,
               double highHz, float gain) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The exponent crowds grains towards the start. A draw of 0.5 becomes about 0.33, so
        // between 0.25 and 2.2 s it lands near 0.89 s instead of 1.23 s.
        double at = from + (to - from) * std::pow(rng.Uniform(), 1.6);
        double length = rng.Range(0.004, 0.025);
        double centre = rng.Range(lowHz, highHz);
        // Grain seeds stay apart from those of the neighbouring seed while count is at most 100:
        // seed 703 with 60 grains uses 70300 to 70359.
        AudioBuffer grain = EffectKit::Burst(kRate, length, seed * 100 + unsigned(i), centre * 0.7,
                                             centre * 1.4, 0.0005, length);
        // Later grains are quieter, falling from full gain at `from` to 0.3 at `to`. The two times
        // must differ, or this divides by zero.
        float fade = float(1.0 - 0.7 * (at - from) / (to - from));
        out.MixIn(grain, at, gain * fade * float(rng.Range(0.4, 1.0)));
    }
}
}  // namespace

AudioBuffer ImpactSounds::BulletImpact(int number) {
    AudioBuffer out = Click(500u + unsigned(number), 0.012);
    switch (number) {
        case 1:
            out.MixIn(EffectKit::Burst(kRate, 0.15, 511, 1500, 6000, 0.001, 0.07), 0.0, 0.8f);
            AddGrains(out, 512, 14, 0.01, 0.22, 2000, 6000, 0.45f);
            break;
        case 2: {
            Oscillator whine(Oscillator::Shape::Sine, kRate);
            out.MixIn(EffectKit::Render(kRate, 0.42,
                                        [&](double t) {
                                            // The pitch slides from 3100 Hz to 1600 Hz over the
                                            // 0.42 s, wavering by 60 Hz either way 23 times a
                                            // second.
                                            double f = 3100 - 1500 * (t / 0.42) +
                                                       60 * std::sin(2 * std::numbers::pi * 23 * t);
                                            return whine.Next(f) * float(Envelope::AttackDecay(t, 0.01, 0.4));
                                        }),
                      0.01, 0.5f);
            AddGrains(out, 522, 5, 0.0, 0.08, 2500, 6000, 0.35f);
            break;
        }
        case 3: {
            out.MixIn(EffectKit::Thump(kRate, 0.16, 230, 90, 0.02, 0.001, 0.09), 0.0, 1.0f);
            out.MixIn(EffectKit::Burst(kRate, 0.15, 531, 300, 1500, 0.001, 0.08), 0.0, 0.7f);
            AddGrains(out, 532, 8, 0.02, 0.2, 600, 2500, 0.3f);
            break;
        }
        // Every number other than 1, 2 and 3 ends up here, not just 4.
        default:
            out.MixIn(MetalRing({1850, 3120, 4760, 6230}, 0.3, 0.0, 0.35), 0.0, 0.7f);
            AddGrains(out, 542, 4, 0.0, 0.05, 3000, 7000, 0.3f);
            break;
    }
    EffectKit::AddRoom(out, 0.6, 0.2f);
    return out;
}

AudioBuffer ImpactSounds::SawStick() {
    AudioBuffer out = EffectKit::Thump(kRate, 1.0, 130, 70, 0.03, 0.001, 0.14);
    out.MixIn(Click(601, 0.02), 0.0, 1.0f);
    out.MixIn(EffectKit::Burst(kRate, 0.2, 602, 400, 3000, 0.001, 0.1), 0.0, 0.6f);
    // The blade keeps shivering in the wall: a wobbling metal ring.
    out.MixIn(MetalRing({620, 1480, 2370, 3410, 4820}, 0.9, 13.0, 1.0), 0.005, 0.8f);
    AddGrains(out, 603, 10, 0.01, 0.3, 1200, 4000, 0.3f);
    // The ring starts 5 ms in and lasts a full second, so it would end at 1.005 s; this fixes the
    // length at 44100 frames.
    out.Resize(std::size_t(1.0 * kRate));
    return out;
}

AudioBuffer ImpactSounds::Explosion() {
    const double seconds = 2.6;
    AudioBuffer out = EffectKit::Thump(kRate, seconds, 80, 28, 0.25, 0.004, 1.1);
    out.MixIn(EffectKit::Burst(kRate, seconds, 701, 30, 380, 0.008, 2.0), 0.0, 1.5f);
    out.MixIn(EffectKit::Burst(kRate, 0.4, 702, 300, 9000, 0.0005, 0.12), 0.0, 0.9f);
    // Saturation comes before the debris is added, so the boom is thickened while the grains on
    // top stay undistorted.
    EffectKit::Saturate(out, 2.2f);
    // Debris rains down after the blast.
    AddGrains(out, 703, 60, 0.25, 2.2, 1200, 5500, 0.25f);
    AddGrains(out, 704, 20, 0.3, 1.6, 300, 900, 0.3f);
    EffectKit::AddRoom(out, 2.0, 0.3f);
    // Sets the final length to 2.6 s, whatever the debris and room effect did to it.
    out.Resize(std::size_t(seconds * kRate));
    return out;
}
