/*
 * Runs a voice through a chain of filters and distortion, places it after a short lead-in and
 * frames it with noise bursts. Hiss is added over the finished buffer, so it lies under the bursts
 * and the pauses as well as the words.
 */
#include "RadioFilter.h"

#include <cmath>

#include "Biquad.h"
#include "EffectKit.h"
#include "Envelope.h"
#include "Rng.h"
#include "Waveshaper.h"

namespace {
constexpr double kLeadIn = 0.08;

// The short "kshh" of a radio key: a burst of band-limited noise with a click on its edge.
AudioBuffer Squelch(int rate, unsigned seed, double seconds) {
    AudioBuffer burst = EffectKit::Noise(rate, seconds, seed, 1200.0, 5000.0, [seconds](double t) {
        return Envelope::Trapezoid(t, 0.002, seconds * 0.6, seconds);
    });
    return burst;
}
}  // namespace

AudioBuffer RadioFilter::Apply(const AudioBuffer& voice, const Settings& settings) {
    const int rate = voice.SampleRate();
    Biquad high1, high2, low1, low2, presence;
    high1.SetHighPass(rate, settings.lowHz);
    high2.SetHighPass(rate, settings.lowHz);
    low1.SetLowPass(rate, settings.highHz);
    low2.SetLowPass(rate, settings.highHz);
    presence.SetPeaking(rate, 1700.0, 1.2, 6.0);
    float peak = voice.Peak();
    // Brings the peak to 0.8, so quiet and loud recordings are driven into the clipper equally: a
    // peak of 0.4 is doubled. A silent voice keeps a factor of 1, which avoids dividing by zero.
    float normalise = peak > 0.0f ? 0.8f / peak : 1.0f;

    AudioBuffer out(rate, 1, 0);
    // The burst lasts 0.07 s and so ends before the voice enters at 0.08. With squelchIn off it is
    // mixed at zero gain, and the voice keeps the same start time.
    out.MixIn(Squelch(rate, settings.seed, 0.07), 0.0, settings.squelchIn ? 0.5f : 0.0f);
    AudioBuffer band = voice;
    for (float& s : band.Samples()) {
        // Two equal filters in series make the cut steeper. They remember past samples, so the
        // buffer must be processed in order.
        float x = high2.Process(high1.Process(s * normalise));
        x = presence.Process(x);
        x = Waveshaper::SoftClip(x, settings.drive);
        // The low-pass has to follow the clipper, since clipping creates new harmonics above
        // highHz.
        s = low2.Process(low1.Process(x));
        s = Waveshaper::Quantise(s, 96);
    }
    out.MixIn(band, kLeadIn);
    double bodyEnd = kLeadIn + voice.Seconds();
    if (settings.squelchOut) out.MixIn(Squelch(rate, settings.seed + 1, 0.12), bodyEnd + 0.02, 0.45f);
    // Read after the closing burst is mixed in, so that the hiss fades at the true end.
    double total = out.Seconds();
    Rng rng(settings.seed * 977);
    Biquad hissTone;
    hissTone.SetBandPass(rate, 3000.0, 0.7);
    for (std::size_t f = 0; f < out.Frames(); ++f) {
        double t = double(f) / rate;
        float bed = hissTone.Process(float(rng.Bipolar())) * settings.hiss;
        out.At(f) += bed * float(Envelope::Trapezoid(t, 0.01, 0.03, total));
    }
    return out;
}
