#pragma once
#include <cstddef>
#include <vector>

/// Floating-point PCM in [-1, 1], interleaved when stereo. Every effect and song is built
/// in one of these before it is written as a file.
class AudioBuffer {
public:
    AudioBuffer() = default;
    /// A silent buffer of `frames` frames.
    AudioBuffer(int sampleRate, int channels, std::size_t frames);
    /// A silent mono buffer long enough for `seconds`.
    static AudioBuffer MonoSeconds(int sampleRate, double seconds);

    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
    float& At(std::size_t frame, int channel = 0) { return samples[frame * channels + channel]; }
    float At(std::size_t frame, int channel = 0) const { return samples[frame * channels + channel]; }
    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }

    /// Largest absolute sample value.
    float Peak() const;
    /// Root mean square over every sample.
    double Rms() const;
    /// RMS of the loudest window of `windowSeconds` (hopped by a quarter window): a short-term
    /// loudness that does not punish a sound for a long quiet tail.
    double LoudestWindowRms(double windowSeconds) const;
    void ApplyGain(float gain);
    /// Linear fades in the first and last given seconds, so no file starts or stops with a click.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    /// Adds `other` (same rate) starting at `startSeconds`, scaled by `gain`; a mono source
    /// goes to every channel. Grows this buffer when `other` runs past its end.
    void MixIn(const AudioBuffer& other, double startSeconds, float gain = 1.0f);
    /// Cuts or pads with silence to `frames`.
    void Resize(std::size_t frames);
    /// Removes the mean, so a buffer that will loop carries no DC step.
    void RemoveDc();

private:
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
};
