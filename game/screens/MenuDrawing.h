#pragma once
#include <cstdint>

class Bitmap;

/// Drawing steps the front-end screens share: packed colours, plain fills, the banded
/// background with its scanlines (options, level browser), the glare, the warm opening
/// flash and stretched overlays.
class MenuDrawing {
public:
    /// A packed engine colour from 0-255 components (alpha on top, then blue, green, red).
    static uint32_t PackRgba(int red, int green, int blue, int alpha);
    /// False for a null bitmap, after the engine's null-bitmap report (which ends the program).
    static bool IsDrawable(const Bitmap* bitmap);
    /// World and view matrices back to identity.
    static void ResetTransforms();
    /// Fills (left, top, right, bottom) in one colour.
    static void Fill(double left, double top, double right, double bottom, uint32_t packedColor);
    /// The warm flash a screen opens with; `remaining` runs from 1 (opaque) down to 0.
    static void PaintOpeningFlash(int width, int height, double remaining);
    /// Sixty full-width bands whose red pulses with `time` (seconds) over a dark blue.
    static void PaintBandedBackground(int width, int height, double time);
    /// Faint light lines every 5 px and dark ones every 10 px; every fifth pair left out.
    static void PaintScanlines(int width, int height);
    /// The glare picture enlarged five times over the top-left of the screen.
    static void PaintGlare(Bitmap* glare, double opacity);
    /// Draws the whole picture stretched over (0, 0, width, height).
    static void PaintStretched(const Bitmap* picture, double width, double height);
};
