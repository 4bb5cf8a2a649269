/*
 * Maps one sample through a stateless curve; `drive` and `levels` must be nonzero.
 */
#include "Waveshaper.h"

#include <cmath>

float Waveshaper::SoftClip(float input, float drive) {
    return std::tanh(input * drive) / std::tanh(drive);
}

float Waveshaper::Quantise(float input, int levels) {
    float half = levels * 0.5f;
    return std::round(input * half) / half;
}
