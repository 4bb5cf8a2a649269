/*
 * Stateless gain curves over time in seconds; each gives 0 before its shape begins.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double Envelope::Decay(double t, double decaySeconds) {
    if (t < 0.0) return 0.0;
    // 6.907755 is ln(1000), so t = decaySeconds gives a gain of 0.001, which is -60 dB.
    return std::exp(-6.907755 * t / decaySeconds);
}

double Envelope::AttackDecay(double t, double attackSeconds, double decaySeconds) {
    if (t < 0.0) return 0.0;
    if (t < attackSeconds) return t / attackSeconds;
    return Decay(t - attackSeconds, decaySeconds);
}

double Envelope::Trapezoid(double t, double attackSeconds, double releaseSeconds, double lengthSeconds) {
    if (t < 0.0 || t > lengthSeconds) return 0.0;
    double rise = attackSeconds > 0.0 ? t / attackSeconds : 1.0;
    double fall = releaseSeconds > 0.0 ? (lengthSeconds - t) / releaseSeconds : 1.0;
    // Taking the smaller ramp lets attack and release overlap: with 1 s each in a 1 s length, the
    // peak is 0.5 at t = 0.5.
    return std::clamp(std::min(rise, fall), 0.0, 1.0);
}

double Envelope::Bump(double t, double start, double end) {
    if (t <= start || t >= end) return 0.0;
    double x = (t - start) / (end - start);
    return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * x);
}
