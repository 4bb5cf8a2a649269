#pragma once

/// A phase-accumulating oscillator whose frequency may change every sample (sweeps, vibrato).
/// Saw and square use PolyBLEP corrections so high notes do not alias into hiss.
class Oscillator {
public:
    enum class Shape { Sine, Saw, Square, Triangle };
    Oscillator(Shape shape, double sampleRate, double startPhase = 0.0);
    /// The next sample at `frequency` Hz; `pulseWidth` only shapes the square.
    float Next(double frequency, double pulseWidth = 0.5);
    double Phase() const { return phase; }

private:
    Shape shape;
    double sampleRate;
    double phase;
    double triangleState = 0.0;
};
