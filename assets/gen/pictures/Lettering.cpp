/*
 * Turns words drawn as pictures into finished lettering and places them on a larger canvas. The
 * functions share no state: Outlined, WithShadow, Trimmed and PixelText return a new picture,
 * while Gradient recolours its argument and the two Draw functions write into the target. Gradient
 * does not tell ink from outline, so to colour the letters alone it has to run before Outlined or
 * WithShadow.
 */
#include "Lettering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "GlyphFont.h"

namespace Lettering {

Canvas Outlined(const Canvas& text, Rgba ink, int thickness) {
    Canvas out(text.Width() + 2 * thickness, text.Height() + 2 * thickness);
    out.Draw(text, thickness, thickness);
    // Each pass outlines the result of the one before, so the ring thickens outwards into the
    // margin added above.
    for (int i = 0; i < thickness; ++i) PixelEffects::Outline(out, {0, 0, out.Width(), out.Height()}, ink);
    return out;
}

void Gradient(Canvas& text, Rgba top, Rgba bottom, int steps) {
    int first = text.Height(), last = -1;
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x)
            if (text.IsOpaque(x, y)) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    if (last < first) return;
    for (int y = first; y <= last; ++y) {
        double t = last > first ? double(y - first) / (last - first) : 0.0;
        // With 4 steps, t = 0.5 gives floor(2) / 3 = 0.67, and t = 1 gives 4 / 3, hence the cap
        // below. One step or fewer blends smoothly.
        double banded = steps > 1 ? std::floor(t * steps) / (steps - 1) : t;
        Rgba c = Mix(top, bottom, std::min(banded, 1.0));
        for (int x = 0; x < text.Width(); ++x)
            if (text.IsOpaque(x, y)) text.Recolour(x, y, c);
    }
}

Canvas WithShadow(const Canvas& text, int dx, int dy, Rgba colour) {
    Canvas out(text.Width() + std::abs(dx), text.Height() + std::abs(dy));
    // A negative offset moves the text instead: dx = -3 draws it at 3 and its shadow at 0, so
    // neither leaves the canvas.
    int ox = dx < 0 ? -dx : 0, oy = dy < 0 ? -dy : 0;
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x)
            if (text.Get(x, y).a > 0) out.Set(ox + x + dx, oy + y + dy, colour.WithAlpha(text.Get(x, y).a));
    out.Draw(text, ox, oy);
    return out;
}

void DrawCentred(Canvas& target, const Canvas& text, PixelRect area) {
    int x = area.left + (area.right - area.left - text.Width()) / 2;
    int y = area.top + (area.bottom - area.top - text.Height()) / 2;
    target.Draw(text, x, y);
}

void DrawLeft(Canvas& target, const Canvas& text, PixelRect area, int indent) {
    int y = area.top + (area.bottom - area.top - text.Height()) / 2;
    target.Draw(text, area.left + indent, y);
}

Canvas Trimmed(const Canvas& text) {
    int left = text.Width(), top = text.Height(), right = -1, bottom = -1;
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x)
            if (text.Get(x, y).a > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Without a visible pixel, right is still -1 and there is no box to crop.
    if (right < left) return Canvas();
    return text.Crop(left, top, right - left + 1, bottom - top + 1);
}

Canvas PixelText(const std::string& text, int scale, Rgba colour) {
    Canvas out(std::max(1, GlyphFont::TextWidth(text) * scale), GlyphFont::kRows * scale);
    GlyphFont::Paint(out, text, 0, 0, scale, colour);
    return out;
}

}  // namespace Lettering
