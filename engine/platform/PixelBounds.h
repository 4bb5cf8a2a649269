#pragma once
#include <cstdint>
#include <vector>

#include "engine/AbstractGame.h"

/// Where a picture's pixels show: what lets the drawing skip the empty parts of a picture.
class PixelBounds {
public:
    /// The smallest rectangle within `area` of `argbPixels` (0xAARRGGBB, `width` a row)
    /// holding every pixel whose alpha is above 0; of no size, at the area's top-left corner,
    /// when there is none. `area` must lie inside the picture.
    static Rect OfVisible(const std::vector<uint32_t>& argbPixels, int width, Rect area);
};
