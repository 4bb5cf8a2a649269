/*
 * Pixel operations that the picture painters apply to a canvas, mostly within a rectangle of it.
 * Outline and ShadeEdges judge edges on a copy taken beforehand, so their own changes never feed
 * back into the result. The dithering rests on one ordered 4 by 4 pattern tied to pixel
 * coordinates, which ShadedEllipse uses to blend its tones. Glow is built on Blurred, which
 * returns a new canvas, whereas the other effects change the canvas they are given.
 */
#include "PixelEffects.h"

#include <algorithm>
#include <cmath>

#include "ValueNoise.h"

namespace {
// Holds each rank from 0 to 15 once, spread out so that neighbouring pixels switch on at very
// different fractions.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

bool Inside(const PixelRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool OpaqueIn(const Canvas& c, const PixelRect& r, int x, int y) {
    return Inside(r, x, y) && c.IsOpaque(x, y);
}
}  // namespace

namespace PixelEffects {

void Outline(Canvas& canvas, PixelRect area, Rgba ink) {
    // Testing the live canvas instead would let fresh ink count as shape and spread along the
    // scan.
    Canvas source = canvas;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (source.IsOpaque(x, y, 1)) continue;
            // Neighbours beyond the area count as empty, so the next cell of a sheet cannot cause
            // an outline in this one. For the same reason a shape touching the area's border gets
            // no ink outside it.
            bool touches = OpaqueIn(source, area, x - 1, y) || OpaqueIn(source, area, x + 1, y) ||
                           OpaqueIn(source, area, x, y - 1) || OpaqueIn(source, area, x, y + 1);
            if (touches) canvas.Set(x, y, ink);
        }
}

void ShadeEdges(Canvas& canvas, PixelRect area, Rgba light, Rgba shadow, double strength) {
    Canvas source = canvas;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (!source.IsOpaque(x, y)) continue;
            Rgba c = source.Get(x, y);
            bool lit = !OpaqueIn(source, area, x - 1, y) || !OpaqueIn(source, area, x, y - 1);
            bool dark = !OpaqueIn(source, area, x + 1, y) || !OpaqueIn(source, area, x, y + 1);
            // A pixel open on both a lit and a dark side, as in a line one pixel wide, keeps its
            // colour.
            if (lit && !dark) canvas.Recolour(x, y, Mix(c, light, strength));
            if (dark && !lit) canvas.Recolour(x, y, Mix(c, shadow, strength));
        }
}

void ShadedEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, Rgba base, Rgba light,
                   Rgba shadow) {
    // Both radii are divisors below.
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Distances are taken from the pixel's centre and scaled so that the rim lies at 1.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d2 = dx * dx + dy * dy;
            if (d2 > 1.0) continue;
            // The facing of the dome towards a light up and to the left.
            double facing = (-dx - dy) * 0.7071 + (1 - d2) * 0.35;
            // Facing is 0.35 at the middle, which still gives the base colour. Between 0.35 and
            // 0.55 the light is dithered in, so 0.45 mixes half and half; the shadow does the same
            // from -0.15 to -0.35.
            Rgba c = base;
            if (facing > 0.55)
                c = light;
            else if (facing > 0.35)
                c = Dither(base, light, (facing - 0.35) / 0.2, x, y);
            else if (facing < -0.35)
                c = shadow;
            else if (facing < -0.15)
                c = Dither(base, shadow, (-0.15 - facing) / 0.2, x, y);
            canvas.Blend(x, y, c);
        }
}

void ShadedBox(Canvas& canvas, int left, int top, int right, int bottom, Rgba base, Rgba light, Rgba shadow) {
    canvas.FillRect(left, top, right, bottom, base);
    canvas.FillRect(left, top, right, top + 1, light);
    canvas.FillRect(left, top, left + 1, bottom, light);
    // The shadow edges start one pixel in, leaving the bottom left and top right corners light.
    canvas.FillRect(left + 1, bottom - 1, right, bottom, shadow);
    canvas.FillRect(right - 1, top + 1, right, bottom, shadow);
}

bool DitherOn(int x, int y, double fraction) {
    // The half step keeps thresholds strictly between 0 and 1: fraction 0 lights no pixel, 1
    // lights all, and 0.5 lights the 8 of 16 with ranks 0 to 7. Masking with 3 also works for
    // negative coordinates.
    return (kBayer[y & 3][x & 3] + 0.5) / 16.0 < fraction;
}

Rgba Dither(Rgba a, Rgba b, double fraction, int x, int y) {
    return DitherOn(x, y, fraction) ? b : a;
}

Canvas Blurred(const Canvas& canvas, int radius, int passes) {
    Canvas current = canvas;
    int w = canvas.Width(), h = canvas.Height();
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass averages down the columns and then along the rows, which equals a square box
        // but reads far fewer pixels.
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            Canvas next(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    double r = 0, g = 0, b = 0, a = 0;
                    for (int k = -radius; k <= radius; ++k) {
                        Rgba c = horizontal ? current.Get(x + k, y) : current.Get(x, y + k);
                        // Colours are weighted by alpha, so transparent pixels do not darken the
                        // edges.
                        r += c.r * c.a;
                        g += c.g * c.a;
                        b += c.b * c.a;
                        a += c.a;
                    }
                    if (a <= 0) continue;
                    int n = 2 * radius + 1;
                    // Colour is divided by the summed alpha, but alpha by the window size. With
                    // radius 1, one pixel of alpha 255 beside two empty ones gives alpha 85 and
                    // keeps its colour.
                    next.Set(x, y, Rgba(uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / n)));
                }
            current = next;
        }
    }
    return current;
}

void Glow(Canvas& canvas, Rgba tint, int radius, double strength) {
    // The mask keeps the alpha but takes the tint, so the halo has one colour whatever the picture
    // holds.
    Canvas mask(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Get(x, y).a > 0) mask.Set(x, y, tint.WithAlpha(canvas.Get(x, y).a));
    Canvas halo = Blurred(mask, radius);
    Canvas result(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgba c = halo.Get(x, y);
            result.Set(x, y, c.WithAlpha(int(std::min(255.0, c.a * strength))));
        }
    // The original goes on top of the halo, so the glow shows only around it and through its
    // translucent parts.
    result.Draw(canvas, 0, 0);
    canvas = result;
}

void FadeAlpha(Canvas& canvas, PixelRect area, double factor) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            Rgba c = canvas.Get(x, y);
            canvas.Set(x, y, c.WithAlpha(int(std::lround(c.a * factor))));
        }
}

void Grain(Canvas& canvas, PixelRect area, uint32_t seed, double amount, Rgba dark, Rgba light) {
    ValueNoise noise(seed);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (!canvas.IsOpaque(x, y)) continue;
            // With amount 0.2, values below 0.1 darken the pixel and values above 0.9 lighten it;
            // the rest stay as they are.
            double v = noise.Hash(x, y);
            Rgba c = canvas.Get(x, y);
            if (v < amount * 0.5)
                canvas.Recolour(x, y, Mix(c, dark, 0.35));
            else if (v > 1 - amount * 0.5)
                canvas.Recolour(x, y, Mix(c, light, 0.25));
        }
}

}  // namespace PixelEffects
