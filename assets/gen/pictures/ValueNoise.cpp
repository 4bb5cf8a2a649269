/*
 * Computes repeatable noise from coordinates and a seed, with no stored table: Hash gives lattice
 * values, At blends the four around a point, and Fractal sums At at shrinking cell sizes.
 */
#include "ValueNoise.h"

#include <algorithm>
#include <cmath>

ValueNoise::ValueNoise(uint32_t seed, int periodX) : seed(seed), periodX(periodX) {}

double ValueNoise::Hash(int x, int y) const {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double ValueNoise::At(double x, double y, double cellPx) const {
    double gx = x / cellPx, gy = y / cellPx;
    // Floor, unlike a plain cast, keeps the fraction in [0, 1) for negative points: -0.25 gives
    // cell -1 and fraction 0.75.
    int ix = int(std::floor(gx)), iy = int(std::floor(gy));
    double fx = gx - ix, fy = gy - iy;
    // This curve is flat at 0 and 1, which hides creases at cell borders.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // A periodic layer wraps its lattice so that cell periodX / cellPx equals cell 0.
    int wrap = periodX > 0 ? std::max(1, int(std::lround(periodX / cellPx))) : 0;
    auto cell = [&](int cx, int cy) {
        // The second modulo handles negatives: with wrap 8, cell -1 becomes 7.
        if (wrap > 0) cx = ((cx % wrap) + wrap) % wrap;
        return Hash(cx, cy);
    };
    double top = cell(ix, iy) + (cell(ix + 1, iy) - cell(ix, iy)) * fx;
    double bottom = cell(ix, iy + 1) + (cell(ix + 1, iy + 1) - cell(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
}

double ValueNoise::Fractal(double x, double y, double cellPx, int octaves) const {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x + i * 17.0, y + i * 31.0, cellPx) * weight;
        total += weight;
        weight *= 0.5;
        cellPx = std::max(cellPx * 0.5, 1.0);
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; octaves must be at least 1.
    return sum / total;
}
