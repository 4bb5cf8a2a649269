#pragma once
#include <cstdint>

/// Seeded value noise on an integer lattice, smoothly interpolated; optionally periodic in x
/// so that layers like the clouds repeat seamlessly.
class ValueNoise {
public:
    /// periodX 0 means no wrap; otherwise the noise repeats every periodX pixels (at scale 1).
    explicit ValueNoise(uint32_t seed, int periodX = 0);
    /// A value in [0, 1] at the point, with lattice cells `cellPx` pixels wide.
    double At(double x, double y, double cellPx) const;
    /// Sum of `octaves` layers, each half the cell size and half the weight; in [0, 1].
    double Fractal(double x, double y, double cellPx, int octaves) const;
    /// The lattice value at an integer point, in [0, 1]: white noise.
    double Hash(int x, int y) const;

private:
    uint32_t seed;
    int periodX;
};
