#pragma once
#include <functional>

#include "AudioBuffer.h"

/// The shared workshop of the effect recipes: render a function of time, shaped noise,
/// speed changes, a little room, loops, and the levelling every effect goes through.
class EffectKit {
public:
    using SampleFunction = std::function<float(double t)>;
    /// A mono buffer whose sample at time t (seconds) is `sample(t)`.
    static AudioBuffer Render(int sampleRate, double seconds, const SampleFunction& sample);
    /// Noise band-limited between `lowHz` and `highHz`, shaped by `envelope(t)`.
    static AudioBuffer Noise(int sampleRate, double seconds, unsigned seed, double lowHz, double highHz,
                             const SampleFunction& envelope);
    /// A noise burst between `lowHz` and `highHz` with a linear attack and an exponential decay.
    static AudioBuffer Burst(int sampleRate, double seconds, unsigned seed, double lowHz, double highHz,
                             double attackSeconds, double decaySeconds);
    /// A sine thump whose pitch falls from `fromHz` towards `toHz` (time constant `glideSeconds`),
    /// the body of kicks, heartbeats and impacts.
    static AudioBuffer Thump(int sampleRate, double seconds, double fromHz, double toHz, double glideSeconds,
                             double attackSeconds, double decaySeconds);
    /// Plays the buffer back at a speed (and pitch) that glides from `startRatio` to `endRatio`.
    static AudioBuffer Varispeed(const AudioBuffer& input, double startRatio, double endRatio);
    /// Linear-interpolation resampling to another rate, same pitch and length.
    static AudioBuffer Resample(const AudioBuffer& input, int sampleRate);
    /// A few early reflections, so dry synthesis sounds like it happened in a room.
    static void AddRoom(AudioBuffer& buffer, double size, float mix);
    /// Tanh saturation of every sample.
    static void Saturate(AudioBuffer& buffer, float drive);
    /// Crossfades the `overlapFrames` after `loopFrames` over the start, then cuts to
    /// `loopFrames`: the last sample is followed by the first as if the sound went on.
    static AudioBuffer FoldIntoLoop(const AudioBuffer& input, std::size_t loopFrames,
                                    std::size_t overlapFrames);
    /// A loop of `loopSeconds` from a rendering that starts `leadInSeconds` early (so filters
    /// have settled) and runs `overlapSeconds` past the end (folded over the start).
    static AudioBuffer LoopFrom(const AudioBuffer& raw, double leadInSeconds, double loopSeconds,
                                double overlapSeconds);
    /// Brings the loudest 100 ms to `targetDb` (RMS, dBFS) and holds peaks at `ceiling` with a
    /// look-ahead limiter; then short fades so the file neither starts nor stops with a click.
    static void LevelOneShot(AudioBuffer& buffer, double targetDb, float ceiling);
    /// The same loudness target for a loop, by gain alone, so its seam stays intact.
    static void LevelLoop(AudioBuffer& buffer, double targetDb, float ceiling);
    /// Loudness as `LevelOneShot` measures it, in dBFS.
    static double LoudnessDb(const AudioBuffer& buffer);

private:
    static void Limit(AudioBuffer& buffer, float ceiling);
};
