/*
 * Holds interleaved samples and the whole-buffer operations on them: measuring level, fading,
 * mixing and removing offset. Methods change the buffer in place, and sizes are worked out in
 * frames, then multiplied by the channel count to index samples.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

AudioBuffer::AudioBuffer(int sampleRate, int channels, std::size_t frames)
    : sampleRate(sampleRate), channels(channels), samples(frames * channels, 0.0f) {}

AudioBuffer AudioBuffer::MonoSeconds(int sampleRate, double seconds) {
    return AudioBuffer(sampleRate, 1, static_cast<std::size_t>(std::lround(seconds * sampleRate)));
}

float AudioBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double AudioBuffer::Rms() const {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples) sum += double(s) * s;
    return std::sqrt(sum / samples.size());
}

double AudioBuffer::LoudestWindowRms(double windowSeconds) const {
    // Counted in samples, not frames: half a second of 44100 Hz stereo is 22050 frames, so 44100
    // samples.
    std::size_t window = std::max<std::size_t>(1, std::size_t(windowSeconds * sampleRate)) * channels;
    if (samples.size() <= window) return Rms();
    // Rounding down to whole frames keeps each window starting on channel 0: a quarter of 44100 is
    // 11025, which becomes 11024 in stereo.
    std::size_t hop = std::max<std::size_t>(channels, (window / 4 / channels) * channels);
    double best = 0.0;
    for (std::size_t start = 0; start + window <= samples.size(); start += hop) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) sum += double(samples[i]) * samples[i];
        // Mean squares are compared, so a single root at the end is enough.
        best = std::max(best, sum / window);
    }
    return std::sqrt(best);
}

void AudioBuffer::ApplyGain(float gain) {
    for (float& s : samples) s *= gain;
}

void AudioBuffer::FadeIn(double seconds) {
    std::size_t length = std::min(Frames(), std::size_t(seconds * sampleRate));
    for (std::size_t f = 0; f < length; ++f) {
        // The first frame is silenced and full gain comes just after the fade: a length of 4 gives
        // 0, 0.25, 0.5, 0.75.
        float g = float(f) / float(length);
        for (int c = 0; c < channels; ++c) At(f, c) *= g;
    }
}

void AudioBuffer::FadeOut(double seconds) {
    std::size_t frames = Frames();
    std::size_t length = std::min(frames, std::size_t(seconds * sampleRate));
    for (std::size_t i = 0; i < length; ++i) {
        float g = float(i) / float(length);
        // Counts back from the end, so the very last frame gets gain 0.
        for (int c = 0; c < channels; ++c) At(frames - 1 - i, c) *= g;
    }
}

void AudioBuffer::MixIn(const AudioBuffer& other, double startSeconds, float gain) {
    if (startSeconds < 0.0) startSeconds = 0.0;
    std::size_t start = std::size_t(std::lround(startSeconds * sampleRate));
    std::size_t needed = start + other.Frames();
    // Must grow before the loop, because At does no bounds check.
    if (needed > Frames()) Resize(needed);
    for (std::size_t f = 0; f < other.Frames(); ++f) {
        for (int c = 0; c < channels; ++c) {
            // A source with fewer channels repeats its last one; surplus source channels are left
            // out.
            int source = other.channels == 1 ? 0 : std::min(c, other.channels - 1);
            At(start + f, c) += other.At(f, source) * gain;
        }
    }
}

void AudioBuffer::Resize(std::size_t frames) {
    samples.resize(frames * channels, 0.0f);
}

void AudioBuffer::RemoveDc() {
    // Each channel loses its own mean, as stereo sides can have different offsets.
    for (int c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (std::size_t f = 0; f < Frames(); ++f) sum += At(f, c);
        float mean = Frames() ? float(sum / Frames()) : 0.0f;
        for (std::size_t f = 0; f < Frames(); ++f) At(f, c) -= mean;
    }
}
