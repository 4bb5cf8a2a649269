/*
 * Builds each effect by mixing synthesised layers, such as thumps, sine tones, filtered noise and
 * formant speech, at start times given in seconds. The noise and voice layers get fixed seeds.
 * Steps that should colour the whole sound run after the last layer is mixed in, while those meant
 * for one layer run before the others join it.
 */
#include "PlayerSounds.h"

#include <cmath>

#include "EffectKit.h"
#include "Envelope.h"
#include "FormantVoice.h"
#include "Oscillator.h"

namespace {
constexpr int kRate = PlayerSounds::kRate;

AudioBuffer Beat(double from, double to, double decay) {
    return EffectKit::Thump(kRate, decay * 1.5, from, to, 0.03, 0.008, decay);
}

AudioBuffer Chime(double frequency, double seconds) {
    // Both oscillators live outside the lambda and are captured by reference, so their phases
    // carry on from sample to sample. The upper one sits at 2.76 times the note, not a whole
    // multiple, which gives a bell-like ring. The weights add up to 1, so the sum stays within
    // full scale before the envelope.
    Oscillator fundamental(Oscillator::Shape::Sine, kRate), partial(Oscillator::Shape::Sine, kRate);
    return EffectKit::Render(kRate, seconds, [&](double t) {
        return (fundamental.Next(frequency) * 0.8f + partial.Next(frequency * 2.76) * 0.2f) *
               float(Envelope::AttackDecay(t, 0.003, seconds));
    });
}
}  // namespace

AudioBuffer PlayerSounds::SprintBreath() {
    AudioBuffer out(kRate, 1, 0);
    // Two quick breaths: in through the nose (narrow, high), out through the mouth (wide, lower).
    out.MixIn(EffectKit::Noise(kRate, 0.32, 1500, 1800, 5000,
                               [](double t) { return Envelope::Bump(t, 0, 0.32) * 0.6; }),
              0.0);
    FormantVoice::Utterance exhale{.seconds = 0.42,
                                   .vowels = {FormantVoice::kUh, FormantVoice::kO},
                                   .breath = 0.97,
                                   .attack = 0.04,
                                   .release = 0.3,
                                   .seed = 1501};
    // The layers follow one another with gaps of 0.04 s: the first breath ends at 0.32, this one
    // runs from 0.36 to 0.78, and the last starts at 0.82.
    out.MixIn(FormantVoice::Speak(exhale, kRate), 0.36, 1.2f);
    out.MixIn(EffectKit::Noise(kRate, 0.28, 1502, 1800, 5000,
                               [](double t) { return Envelope::Bump(t, 0, 0.28) * 0.5; }),
              0.82);
    return out;
}

AudioBuffer PlayerSounds::Hurt() {
    FormantVoice::Utterance grunt{.seconds = 0.32,
                                  .pitchStart = 165,
                                  .pitchMiddle = 150,
                                  .pitchEnd = 105,
                                  .vowels = {FormantVoice::kUh, FormantVoice::kU},
                                  .breath = 0.25,
                                  .roughness = 0.3,
                                  .attack = 0.01,
                                  .release = 0.15,
                                  .seed = 1510};
    AudioBuffer out = FormantVoice::Speak(grunt, kRate);
    // Saturates the voice alone; the thump and the noise burst are mixed in afterwards and keep
    // their own shape.
    EffectKit::Saturate(out, 1.5f);
    out.MixIn(Beat(140, 60, 0.08), 0.0, 0.8f);
    out.MixIn(EffectKit::Burst(kRate, 0.06, 1511, 400, 3000, 0.001, 0.03), 0.0, 0.5f);
    return out;
}

AudioBuffer PlayerSounds::NearDeathHeartbeat() {
    const double seconds = 12.0, interval = 0.78;
    AudioBuffer out = AudioBuffer::MonoSeconds(kRate, seconds);
    // Each beat is a pair, the second higher, shorter and quieter, 0.26 s after the first. An
    // interval of 0.78 s is about 77 beats a minute. Stopping a second before the end leaves room
    // for the last pair, which starts at 10.97 and 11.23.
    for (double at = 0.05; at < seconds - 1.0; at += interval) {
        out.MixIn(Beat(70, 42, 0.14), at, 1.0f);
        out.MixIn(Beat(85, 50, 0.11), at + 0.26, 0.65f);
    }
    // A thin ringing in the ears over the beats.
    Oscillator ring(Oscillator::Shape::Sine, kRate);
    out.MixIn(EffectKit::Render(kRate, seconds,
                                [&](double t) {
                                    return ring.Next(3700.0) *
                                           float(Envelope::Trapezoid(t, 2.0, 4.0, seconds)) * 0.03f;
                                }),
              0.0);
    // Applied after mixing so that the beats and the ringing fade out together; the ringing
    // therefore passes through two envelopes.
    for (std::size_t f = 0; f < out.Frames(); ++f) {
        double t = double(f) / kRate;
        out.At(f) *= float(Envelope::Trapezoid(t, 0.01, 3.0, seconds));
    }
    return out;
}

AudioBuffer PlayerSounds::Heal() {
    // A rising C major arpeggio, C6, E6, G6 and C7. The notes start 0.075 s apart but last 0.6 s
    // each, so they overlap into a chord.
    static const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    AudioBuffer out(kRate, 1, 0);
    for (int i = 0; i < 4; ++i) out.MixIn(Chime(notes[i], 0.6), i * 0.075, 0.5f);
    out.MixIn(EffectKit::Noise(kRate, 0.6, 1520, 3000, 9000,
                               [](double t) { return Envelope::Bump(t, 0, 0.6) * 0.08; }),
              0.0);
    // The room comes last so that the chimes and the noise shimmer share it.
    EffectKit::AddRoom(out, 1.5, 0.3f);
    return out;
}
