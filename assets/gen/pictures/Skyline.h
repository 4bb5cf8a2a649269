#pragma once
#include <cstdint>

#include "Canvas.h"

/// The city's skyline, shared by the title scene and the intro pictures so both show the
/// same place: rows of lit buildings, neon signs and the citadel tower.
namespace Skyline {
struct Layer {
    Rgba body, rim, window;
    int minTop, maxTop, minWidth, maxWidth;
    double windowChance;
};

/// Buildings side by side from `left` to `right`, each standing on the picture's bottom edge.
void PaintLayer(Canvas& canvas, const Layer& layer, int left, int right, uint32_t seed);
/// A lit sign `width` pixels long with its glow.
void PaintNeon(Canvas& canvas, int x, int y, int width, Rgba colour);
/// The citadel tower alone on a transparent picture of the canvas's size: its spire at
/// (x, spireY), its foot at baseY, `widthScale` times the standard width.
Canvas PaintTower(int canvasWidth, int canvasHeight, double x, double spireY, double baseY,
                  double widthScale);
}  // namespace Skyline
