/*
 * Provides the building blocks the sound recipes share: rendering from a function of time, shaped
 * noise and thumps, speed and rate changes, echoes, loop folding and levelling. Noise and Thump
 * are written on top of Render, and Burst on top of Noise. Recipes usually generate and mix first,
 * then saturate, then add room or fold a loop. Levelling comes last, since it measures the
 * finished signal.
 */
#include "EffectKit.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Biquad.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Rng.h"
#include "Waveshaper.h"

namespace {
constexpr double kLoudnessWindow = 0.1;
}

// Calls sample exactly once per frame, in order from t = 0. Oscillators and filters captured by
// the callback rely on this, because they advance one step per call.
AudioBuffer EffectKit::Render(int sampleRate, double seconds, const SampleFunction& sample) {
    AudioBuffer out = AudioBuffer::MonoSeconds(sampleRate, seconds);
    for (std::size_t f = 0; f < out.Frames(); ++f) out.At(f) = sample(double(f) / sampleRate);
    return out;
}

AudioBuffer EffectKit::Noise(int sampleRate, double seconds, unsigned seed, double lowHz, double highHz,
                             const SampleFunction& envelope) {
    Rng rng(seed);
    // Two filters in series at each edge double the slope to about 24 dB per octave. Each needs
    // its own object, since a Biquad remembers its previous samples.
    Biquad high1, high2, low1, low2;
    high1.SetHighPass(sampleRate, lowHz);
    high2.SetHighPass(sampleRate, lowHz);
    low1.SetLowPass(sampleRate, highHz);
    low2.SetLowPass(sampleRate, highHz);
    return Render(sampleRate, seconds, [&](double t) {
        float n = float(rng.Bipolar());
        n = low2.Process(low1.Process(high2.Process(high1.Process(n))));
        // The envelope is applied after filtering, so the filters cannot smear a sharp attack.
        return n * float(envelope(t));
    });
}

AudioBuffer EffectKit::Burst(int sampleRate, double seconds, unsigned seed, double lowHz, double highHz,
                             double attackSeconds, double decaySeconds) {
    return Noise(sampleRate, seconds, seed, lowHz, highHz,
                 [=](double t) { return Envelope::AttackDecay(t, attackSeconds, decaySeconds); });
}

AudioBuffer EffectKit::Thump(int sampleRate, double seconds, double fromHz, double toHz, double glideSeconds,
                             double attackSeconds, double decaySeconds) {
    Oscillator sine(Oscillator::Shape::Sine, sampleRate);
    return Render(sampleRate, seconds, [&](double t) {
        // Glides exponentially, so glideSeconds must be above zero. From 150 to 42 Hz with 0.088
        // s, the pitch has reached about 82 Hz after 0.088 s.
        double frequency = toHz + (fromHz - toHz) * std::exp(-t / glideSeconds);
        return sine.Next(frequency) * float(Envelope::AttackDecay(t, attackSeconds, decaySeconds));
    });
}

// The ratio follows progress through the input, not output time: from 1 to 2, the step is 1.5 at
// the middle of the input. Both ratios must be above zero, or the position could stop advancing.
// Reads the first channel only.
AudioBuffer EffectKit::Varispeed(const AudioBuffer& input, double startRatio, double endRatio) {
    AudioBuffer out(input.SampleRate(), 1, 0);
    std::vector<float>& samples = out.Samples();
    double position = 0.0;
    double total = double(input.Frames());
    // Keeps i + 1 inside the input; fewer than two frames give an empty result.
    while (position + 1.0 < total) {
        std::size_t i = std::size_t(position);
        double fraction = position - double(i);
        samples.push_back(float(input.At(i) * (1.0 - fraction) + input.At(i + 1) * fraction));
        double progress = position / total;
        position += startRatio + (endRatio - startRatio) * progress;
    }
    return out;
}

AudioBuffer EffectKit::Resample(const AudioBuffer& input, int sampleRate) {
    if (input.SampleRate() == sampleRate) return input;
    double ratio = double(input.SampleRate()) / sampleRate;
    std::size_t frames = std::size_t(double(input.Frames()) / ratio);
    AudioBuffer out(sampleRate, input.Channels(), frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double position = f * ratio;
        // The clamps matter when raising the rate: doubling 100 frames puts the last output at
        // position 99.5, whose right neighbour would be frame 100. Empty input never gets here, so
        // Frames() - 1 cannot wrap.
        std::size_t i = std::min(std::size_t(position), input.Frames() - 1);
        std::size_t j = std::min(i + 1, input.Frames() - 1);
        double fraction = position - double(i);
        for (int c = 0; c < input.Channels(); ++c)
            out.At(f, c) = float(input.At(i, c) * (1.0 - fraction) + input.At(j, c) * fraction);
    }
    return out;
}

void EffectKit::AddRoom(AudioBuffer& buffer, double size, float mix) {
    static const double delays[] = {0.011, 0.019, 0.027, 0.037, 0.049, 0.063};
    static const float gains[] = {0.7f, 0.55f, 0.45f, 0.35f, 0.25f, 0.18f};
    AudioBuffer dry = buffer;
    Biquad darken;
    darken.SetLowPass(buffer.SampleRate(), 3500.0);
    // The echoes are taken from a darkened copy of the dry sound, so they do not feed one another.
    AudioBuffer wet = dry;
    for (float& s : wet.Samples()) s = darken.Process(s);
    for (int i = 0; i < 6; ++i) buffer.MixIn(wet, delays[i] * size, gains[i] * mix);
}

void EffectKit::Saturate(AudioBuffer& buffer, float drive) {
    for (float& s : buffer.Samples()) s = Waveshaper::SoftClip(s, drive);
}

// Needs loopFrames + overlapFrames of input. The start of the loop is blended with what followed
// its end: with 22050 loop frames, output frame 0 is almost purely input frame 22050, the natural
// successor of the last frame, 22049.
AudioBuffer EffectKit::FoldIntoLoop(const AudioBuffer& input, std::size_t loopFrames,
                                    std::size_t overlapFrames) {
    AudioBuffer out = input;
    out.Resize(loopFrames);
    for (std::size_t f = 0; f < overlapFrames && loopFrames + f < input.Frames(); ++f) {
        // Equal-power crossfade: the noise in these loops is uncorrelated across the seam.
        double x = (double(f) + 0.5) / double(overlapFrames);
        float in = float(std::sin(x * 1.5707963));
        float outGain = float(std::cos(x * 1.5707963));
        for (int c = 0; c < input.Channels(); ++c)
            out.At(f, c) = input.At(f, c) * in + input.At(loopFrames + f, c) * outGain;
    }
    return out;
}

AudioBuffer EffectKit::LoopFrom(const AudioBuffer& raw, double leadInSeconds, double loopSeconds,
                                double overlapSeconds) {
    const int rate = raw.SampleRate();
    // Rounds instead of truncating, so a product just below a whole number does not lose a frame
    // and shift the loop length.
    std::size_t skip = std::size_t(std::lround(leadInSeconds * rate));
    AudioBuffer settled(rate, raw.Channels(), raw.Frames() > skip ? raw.Frames() - skip : 0);
    for (std::size_t f = 0; f < settled.Frames(); ++f)
        for (int c = 0; c < raw.Channels(); ++c) settled.At(f, c) = raw.At(f + skip, c);
    return FoldIntoLoop(settled, std::size_t(std::lround(loopSeconds * rate)),
                        std::size_t(std::lround(overlapSeconds * rate)));
}

// Measures the loudest 0.1 s, so a long quiet tail does not make a sound count as soft. Silence
// returns -200 because the logarithm of zero is not finite; the levelling functions treat anything
// under -150 as silent.
double EffectKit::LoudnessDb(const AudioBuffer& buffer) {
    double rms = buffer.LoudestWindowRms(kLoudnessWindow);
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

void EffectKit::Limit(AudioBuffer& buffer, float ceiling) {
    // Gain that would hold each sample at the ceiling; the minimum over a short look-ahead
    // window, released slowly, so transients are turned down before they arrive.
    const int rate = buffer.SampleRate();
    const std::size_t lookahead = std::size_t(0.002 * rate);
    const double release = std::exp(-1.0 / (0.03 * rate));
    std::vector<float>& s = buffer.Samples();
    std::size_t n = s.size();
    std::vector<float> wanted(n);
    for (std::size_t i = 0; i < n; ++i)
        wanted[i] = std::min(1.0f, ceiling / std::max(std::fabs(s[i]), 1e-9f));
    std::vector<float> windowMin(n);
    // Holds indices whose wanted gains increase from front to back, so the front is the window's
    // minimum. Each index enters once, which keeps the pass linear in the buffer length.
    std::deque<std::size_t> window;
    // Runs past the end by the look-ahead so the last samples get their minimum too.
    for (std::size_t i = 0; i < n + lookahead; ++i) {
        if (i < n) {
            while (!window.empty() && wanted[window.back()] >= wanted[i]) window.pop_back();
            window.push_back(i);
        }
        if (i >= lookahead) {
            std::size_t at = i - lookahead;
            while (window.front() < at) window.pop_front();
            windowMin[at] = wanted[window.front()];
        }
    }
    double gain = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Drops at once but recovers with a 30 ms time constant. The gain never exceeds windowMin,
        // so the final clamp only has rounding errors to catch.
        gain = windowMin[i] < gain ? windowMin[i] : windowMin[i] + (gain - windowMin[i]) * release;
        s[i] = float(s[i] * gain);
    }
    for (float& v : s) v = std::clamp(v, -ceiling, ceiling);
}

void EffectKit::LevelOneShot(AudioBuffer& buffer, double targetDb, float ceiling) {
    // Limiting lowers the loudness just set, so gain and limiter alternate to close in on the
    // target. Each pass ends with the limiter, so the ceiling wins if both cannot be met. Silence
    // returns early, unfaded.
    for (int pass = 0; pass < 8; ++pass) {
        double loudness = LoudnessDb(buffer);
        if (loudness < -150.0) return;
        buffer.ApplyGain(float(std::pow(10.0, (targetDb - loudness) / 20.0)));
        Limit(buffer, ceiling);
    }
    buffer.FadeIn(0.002);
    buffer.FadeOut(0.015);
}

void EffectKit::LevelLoop(AudioBuffer& buffer, double targetDb, float ceiling) {
    double loudness = LoudnessDb(buffer);
    float peak = buffer.Peak();
    if (loudness < -150.0 || peak <= 0.0f) return;
    double gain = std::pow(10.0, (targetDb - loudness) / 20.0);
    // The ceiling takes priority over the target: a peak of 0.5 under a ceiling of 0.88 allows a
    // gain of at most 1.76, and the loop may stay quieter than asked.
    gain = std::min(gain, double(ceiling) / peak);
    buffer.ApplyGain(float(gain));
}
