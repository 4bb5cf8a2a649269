#pragma once

/// Amplitude shapes over time, all in seconds and returning a gain in [0, 1].
class Envelope {
public:
    /// 1 at t = 0, falling by 60 dB over `decaySeconds`.
    static double Decay(double t, double decaySeconds);
    /// A linear rise over `attackSeconds`, then `Decay`.
    static double AttackDecay(double t, double attackSeconds, double decaySeconds);
    /// Rise, hold at 1, then a linear release to 0 at `lengthSeconds`.
    static double Trapezoid(double t, double attackSeconds, double releaseSeconds, double lengthSeconds);
    /// A smooth bump (raised cosine) that is 0 at `start` and `end` and 1 in its middle.
    static double Bump(double t, double start, double end);
};
