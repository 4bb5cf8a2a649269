#pragma once

/// A second-order IIR filter with the usual audio-cookbook responses. Coefficients may be
/// changed every sample for sweeps; the state is kept across changes.
class Biquad {
public:
    void SetLowPass(double sampleRate, double frequency, double q = 0.707);
    void SetHighPass(double sampleRate, double frequency, double q = 0.707);
    /// Band-pass with 0 dB gain at the centre frequency.
    void SetBandPass(double sampleRate, double frequency, double q);
    /// Bell boost or cut of `gainDb` around `frequency`.
    void SetPeaking(double sampleRate, double frequency, double q, double gainDb);
    float Process(float input);
    void Reset() { x1 = x2 = y1 = y2 = 0.0; }

private:
    void SetCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};
