/*
 * Computes one sample from the current phase, then moves the phase on by frequency over sample
 * rate and wraps it at one cycle. Because only the step depends on the frequency, a sweep bends
 * the pitch without a jump in the wave.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace {
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

Oscillator::Oscillator(Shape shape, double sampleRate, double startPhase)
    : shape(shape), sampleRate(sampleRate), phase(startPhase - std::floor(startPhase)) {}

float Oscillator::Next(double frequency, double pulseWidth) {
    double dt = std::fabs(frequency) / sampleRate;
    // Below half a cycle per sample, the two ranges PolyBlep corrects, just after and just before
    // a wrap, cannot overlap. The cap touches the correction only; the phase still moves by the
    // full step.
    if (dt > 0.49) dt = 0.49;
    double value = 0.0;
    switch (shape) {
        case Shape::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase);
            break;
        case Shape::Saw:
            value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Shape::Square: {
            // Moves the falling edge to phase zero so the same correction fits it: with a pulse
            // width of 0.25, phase 0.25 gives 1.0, which wraps to 0.
            double shifted = phase + (1.0 - pulseWidth);
            shifted -= std::floor(shifted);
            value = (phase < pulseWidth ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
            break;
        }
        case Shape::Triangle:
            value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
            break;
    }
    phase += frequency / sampleRate;
    phase -= std::floor(phase);
    return float(value);
}
