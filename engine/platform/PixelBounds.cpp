/*
 * Scans an area row by row and grows a rectangle around the pixels that are not fully transparent.
 */
#include "engine/platform/PixelBounds.h"

#include <algorithm>
#include <cstddef>

Rect PixelBounds::OfVisible(const std::vector<uint32_t>& argbPixels, int width, Rect area) {
    // Starts inside out, so the first visible pixel sets all four sides; a lone pixel at (3, 5)
    // gives 3, 5, 4, 6.
    Rect visible{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* row = argbPixels.data() + static_cast<size_t>(y) * width;
        for (int x = area.left; x < area.right; ++x) {
            if ((row[x] >> 24) == 0) continue;
            visible.left = std::min(visible.left, x);
            visible.right = std::max(visible.right, x + 1);
            visible.top = std::min(visible.top, y);
            visible.bottom = std::max(visible.bottom, y + 1);
        }
    }
    if (visible.right <= visible.left) return {area.left, area.top, area.left, area.top};
    return visible;
}
