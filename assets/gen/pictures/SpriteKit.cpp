/*
 * Draws small sprite parts straight onto a Canvas: a looping boot stride, a muzzle flash and
 * sparks. Later shapes cover earlier ones, so the order of calls decides what stays visible.
 */
#include "SpriteKit.h"

#include <cmath>

#include "Palette.h"
#include "SeededRandom.h"

namespace SpriteKit {

void Finish(Canvas& sheet, PixelRect frame) {
    PixelEffects::ShadeEdges(sheet, frame, Palette::White, Palette::Ink, 0.25);
    PixelEffects::Outline(sheet, frame, Palette::Ink);
}

Canvas StrideStrip(Rgba boot, Rgba bootLight, Rgba trouser) {
    Canvas strip(72, 23);
    constexpr double kPi = 3.14159265358979;
    for (int i = 0; i < 9; ++i) {
        int left = 8 * i;
        // Dividing by 9 makes a tenth frame equal the first, so the strip loops. Frame 0 puts the
        // foot at 11.3 - 6 = 5.3; the sine is negative from frame 5, so frames 5 to 8 are the
        // swing.
        double phase = 2 * kPi * i / 9.0;
        // The foot travels from 6 px ahead to 6 px behind the feet centre and swings back lifted.
        double offset = -6.0 * std::cos(phase);
        bool swinging = std::sin(phase) < 0;
        double footY = 11.3 + offset;
        double footX = left + 3.0;
        strip.Line(left + 3.5, 11.3, footX, footY, trouser, 2.2);
        double length = swinging ? 2.6 : 3.2;
        PixelEffects::ShadedEllipse(strip, footX, footY, 1.7, length, boot, bootLight, Palette::Ink);
        // The toe cap shows which way the foot points: towards the top row.
        strip.Set(int(footX), int(std::floor(footY - length + 1)), bootLight);
        // Finishing each 8-pixel frame by itself passes only that frame's rectangle to the edge
        // effects.
        Finish(strip, {left, 0, left + 8, 23});
    }
    return strip;
}

void MuzzleFlash(Canvas& canvas, double x, double y, double size) {
    canvas.FillEllipse(x, y, size, size, Palette::Orange.WithAlpha(200));
    canvas.Line(x - size * 1.6, y, x + size * 1.6, y, Palette::Amber, 1);
    canvas.Line(x, y - size * 1.6, x, y + size * 1.6, Palette::Amber, 1);
    canvas.FillEllipse(x, y, size * 0.55, size * 0.55, Palette::White);
}

void Sparks(Canvas& canvas, double x, double y, uint32_t seed, Rgba colour) {
    SeededRandom random(seed);
    for (int i = 0; i < 6; ++i) {
        // Angle is drawn before reach, and swapping them would change the sparks a given seed
        // produces.
        double angle = random.Range(0, 6.283), reach = random.Range(1.0, 3.2);
        canvas.PixelLine(int(x), int(y), int(x + std::cos(angle) * reach), int(y + std::sin(angle) * reach),
                         colour);
    }
    canvas.Set(int(x), int(y), Palette::White);
}

}  // namespace SpriteKit
