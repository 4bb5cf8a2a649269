#pragma once

/// Non-linear colouring: saturation for grit, bit and rate reduction for cheap radios.
class Waveshaper {
public:
    /// tanh saturation with `drive` (1 = gentle), scaled back so a full-scale input stays near 1.
    static float SoftClip(float input, float drive);
    /// Rounds to `levels` steps between -1 and 1.
    static float Quantise(float input, int levels);
};
