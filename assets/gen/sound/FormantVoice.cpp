/*
 * Synthesises speech-like sound one sample at a time. A pitched pulse and filtered noise are
 * blended into one source, which feeds three band-pass filters side by side; their weighted sum is
 * then scaled by an envelope. Phases and filter memory carry over from sample to sample, so the
 * samples of an utterance have to be computed in order. Babble strings together short utterances
 * with random pitch, vowels and gaps.
 */
#include "FormantVoice.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Envelope.h"
#include "Rng.h"

namespace {
double Glide(double t, double length, double start, double middle, double end) {
    double x = t / length;
    if (x < 0.5) return start + (middle - start) * (x * 2.0);
    return middle + (end - middle) * ((x - 0.5) * 2.0);
}

FormantVoice::Vowel VowelAt(const std::vector<FormantVoice::Vowel>& vowels, double x) {
    if (vowels.size() == 1) return vowels[0];
    double position = x * double(vowels.size() - 1);
    // The cap keeps i + 1 valid when x reaches 1. With three vowels, x = 0.75 gives position 1.5,
    // so i = 1 and f = 0.5, halfway between the last two. The list must hold at least one vowel.
    std::size_t i = std::min<std::size_t>(std::size_t(position), vowels.size() - 2);
    double f = position - double(i);
    const auto& a = vowels[i];
    const auto& b = vowels[i + 1];
    return {a.f1 + (b.f1 - a.f1) * f, a.f2 + (b.f2 - a.f2) * f, a.f3 + (b.f3 - a.f3) * f};
}
}  // namespace

AudioBuffer FormantVoice::Speak(const Utterance& u, int sampleRate) {
    Rng rng(u.seed);
    AudioBuffer out = AudioBuffer::MonoSeconds(sampleRate, u.seconds);
    Biquad formants[3];
    Biquad breathTone;
    breathTone.SetHighPass(sampleRate, 400.0);
    double phase = 0.0, subPhase = 0.0, jitter = 0.0;
    const double gains[3] = {1.0, 0.55, 0.3};
    for (std::size_t f = 0; f < out.Frames(); ++f) {
        double t = double(f) / sampleRate;
        double x = t / u.seconds;
        // Jitter and filter settings change once per 64 samples, about 1.5 ms at 44100 Hz. Frame 0
        // qualifies, so the formant filters are set before their first use.
        if (f % 64 == 0) {
            jitter = jitter * 0.7 + rng.Bipolar() * 0.3;
            Vowel v = VowelAt(u.vowels, x);
            double freqs[3] = {v.f1, v.f2, v.f3};
            for (int k = 0; k < 3; ++k)
                formants[k].SetBandPass(sampleRate, freqs[k] * u.formantShift, freqs[k] / 90.0);
        }
        double pitch = Glide(t, u.seconds, u.pitchStart, u.pitchMiddle, u.pitchEnd);
        pitch *= 1.0 + jitter * (0.02 + 0.1 * u.roughness);
        phase += pitch / sampleRate;
        phase -= std::floor(phase);
        // Runs at half the pitch, so its sine is positive during one pulse and negative during the
        // next. Alternate pulses come out louder and quieter, which is heard as roughness.
        subPhase += pitch * 0.5 / sampleRate;
        subPhase -= std::floor(subPhase);
        // A glottal pulse: a sharp closing edge rich in harmonics, softened a little.
        double buzz = 1.0 - 2.0 * phase;
        // Cubing keeps the sign and the ends at 1 and -1 but flattens the middle: 0.5 becomes
        // 0.125.
        buzz = buzz * buzz * buzz;
        double sub = std::sin(2.0 * std::numbers::pi * subPhase);
        buzz *= 1.0 + u.roughness * 0.8 * sub;
        double breath = breathTone.Process(float(rng.Bipolar()));
        double source = buzz * (1.0 - u.breath) + breath * u.breath * 1.5;
        double voiced = 0.0;
        for (int k = 0; k < 3; ++k) voiced += formants[k].Process(float(source)) * gains[k];
        double amplitude = Envelope::Trapezoid(t, u.attack, u.release, u.seconds);
        // The gain swings between 0.1 and 1.0, so the flutter never silences the voice. The random
        // phase offset is drawn per sample and only when tremolo is on, so switching it on also
        // changes the breath noise that follows.
        if (u.tremoloHz > 0.0)
            amplitude *=
                0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * u.tremoloHz * t + rng.Bipolar() * 0.4);
        out.At(f) = float(voiced * amplitude * 3.0);
    }
    return out;
}

AudioBuffer FormantVoice::Babble(int syllables, double pitch, unsigned seed, int sampleRate) {
    static const Vowel vowels[] = {kA, kO, kU, kE, kI, kUh};
    Rng rng(seed);
    AudioBuffer out(sampleRate, 1, 0);
    double at = 0.0;
    for (int s = 0; s < syllables; ++s) {
        Utterance syllable;
        syllable.seconds = rng.Range(0.09, 0.2);
        syllable.pitchStart = pitch * rng.Range(0.95, 1.1);
        syllable.pitchMiddle = pitch * rng.Range(1.0, 1.15);
        syllable.pitchEnd = pitch * rng.Range(0.85, 1.0);
        syllable.vowels = {vowels[rng.Below(6)], vowels[rng.Below(6)]};
        syllable.attack = 0.015;
        syllable.release = 0.04;
        syllable.breath = 0.15;
        // Each syllable gets its own seed: for seed 2 they run 62, 63, 64 and so on.
        syllable.seed = seed * 31 + unsigned(s);
        out.MixIn(Speak(syllable, sampleRate), at);
        at += syllable.seconds + rng.Range(0.0, 0.06) + (rng.Chance(0.2) ? 0.12 : 0.0);
    }
    return out;
}
