#pragma once
#include <cstdint>

/// A small deterministic generator (xorshift64*), so the same seed gives the same sounds on
/// every machine and every run.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t NextU32();
    /// Uniform in [0, 1).
    double Uniform();
    /// Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    /// Uniform in [low, high).
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    /// An integer in [0, bound).
    int Below(int bound);
    bool Chance(double probability) { return Uniform() < probability; }

private:
    uint64_t state;
};
