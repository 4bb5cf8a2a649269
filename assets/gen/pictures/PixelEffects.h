#pragma once
#include "Canvas.h"

/// A rectangle of a picture (left, top, right, bottom), right and bottom exclusive.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// The finishing passes of the pixel-art toolkit. Each works inside a rectangle so that the
/// frames of a sheet never bleed into each other.
namespace PixelEffects {
/// Rings every opaque shape with a one-pixel outline (4-neighbourhood) in `ink`.
void Outline(Canvas& canvas, PixelRect area, Rgba ink);
/// Light from the top-left: opaque pixels whose upper-left neighbours are empty get `light`
/// mixed in, those whose lower-right neighbours are empty get `shadow` mixed in.
void ShadeEdges(Canvas& canvas, PixelRect area, Rgba light, Rgba shadow, double strength = 0.45);
/// Fills an ellipse in three tones by the direction to the top-left light: a lit cap, the base
/// and a shadowed side, with a dithered seam between them.
void ShadedEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, Rgba base, Rgba light,
                   Rgba shadow);
/// A bevelled box: light top and left rows, shadowed bottom and right rows.
void ShadedBox(Canvas& canvas, int left, int top, int right, int bottom, Rgba base, Rgba light, Rgba shadow);
/// True when the 4x4 ordered-dither threshold at (x, y) lies below `fraction` (0..1).
bool DitherOn(int x, int y, double fraction);
/// Two-colour ordered dither: `b` where the fraction says so, `a` elsewhere.
Rgba Dither(Rgba a, Rgba b, double fraction, int x, int y);
/// Box blur of every channel, `radius` pixels, repeated `passes` times (a soft glow).
Canvas Blurred(const Canvas& canvas, int radius, int passes = 2);
/// Adds a blurred, tinted copy of the shapes under them: a glow halo.
void Glow(Canvas& canvas, Rgba tint, int radius, double strength);
/// Multiplies the alpha of every pixel of the area by `factor`.
void FadeAlpha(Canvas& canvas, PixelRect area, double factor);
/// Scatters darker and lighter specks over opaque pixels, seeded (grime, rust, grain).
void Grain(Canvas& canvas, PixelRect area, uint32_t seed, double amount, Rgba dark, Rgba light);
}  // namespace PixelEffects
