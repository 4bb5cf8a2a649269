#pragma once
#include <cstdint>

/// A small deterministic generator (xorshift64*), so every run paints the same pixels.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed);
    /// The next raw 32-bit draw.
    uint32_t Next();
    /// A draw in [0, bound) for bound > 0.
    int Below(int bound);
    /// A draw in [0, 1).
    double Unit();
    /// A draw in [low, high).
    double Range(double low, double high) { return low + (high - low) * Unit(); }

private:
    uint64_t state;
};
