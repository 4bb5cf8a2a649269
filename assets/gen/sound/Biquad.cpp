/*
 * A second-order filter run one sample at a time. A Set method turns frequency and q into
 * coefficients, and Process applies them to the input and the last two inputs and outputs. Setters
 * leave that history alone, so a filter can be retuned in mid-sound.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Keeps sweeps that overshoot the Nyquist frequency stable instead of blowing up.
double ClampFrequency(double sampleRate, double frequency) {
    return std::clamp(frequency, 10.0, sampleRate * 0.45);
}
}  // namespace

void Biquad::SetCoefficients(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
    // Dividing by a0 here spares Process a division per sample.
    b0 = nb0 / a0;
    b1 = nb1 / a0;
    b2 = nb2 / a0;
    a1 = na1 / a0;
    a2 = na2 / a0;
}

void Biquad::SetLowPass(double sampleRate, double frequency, double q) {
    double w = 2.0 * std::numbers::pi * ClampFrequency(sampleRate, frequency) / sampleRate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    // At zero frequency both coefficient sums are 2 - 2c, so the gain there is 1.
    SetCoefficients((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double sampleRate, double frequency, double q) {
    double w = 2.0 * std::numbers::pi * ClampFrequency(sampleRate, frequency) / sampleRate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    SetCoefficients((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double sampleRate, double frequency, double q) {
    double w = 2.0 * std::numbers::pi * ClampFrequency(sampleRate, frequency) / sampleRate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    SetCoefficients(alpha, 0.0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetPeaking(double sampleRate, double frequency, double q, double gainDb) {
    double w = 2.0 * std::numbers::pi * ClampFrequency(sampleRate, frequency) / sampleRate;
    // Dividing by 40 makes a the square root of the gain, since the peak reaches a * a; 0 dB gives
    // a = 1 and leaves the signal unchanged.
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a = std::pow(10.0, gainDb / 40.0);
    SetCoefficients(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

float Biquad::Process(float input) {
    double y = b0 * input + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must move first, or x1 would be lost.
    x2 = x1;
    x1 = input;
    y2 = y1;
    y1 = y;
    return float(y);
}
