/*
 * Paints into one row-major array of straight-alpha pixels. The shape routines work out which
 * pixels they cover and hand them to Blend, which clips and composites, while Set and the copying
 * routines built on it replace pixels outright. Routines that take a source picture read it
 * through Get, whose transparent result outside the bounds makes Blend do nothing, so overhanging
 * reads need no checks of their own. Later painting lies over earlier painting, so callers work
 * from back to front.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace {
// Rounds before clamping, so 127.5 gives 128 and -3 gives 0; a bare cast would cut off the
// fraction and could not hold values outside 0 to 255.
uint8_t ClampByte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Rgba Mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t),
            ClampByte(a.b + (b.b - a.b) * t), ClampByte(a.a + (b.a - a.a) * t)};
}

// The parameters hide the members, hence this->width: the array must be sized from the clamped
// values. This relies on width and height being declared before pixels in the class.
Canvas::Canvas(int width, int height)
    : width(std::max(width, 0)), height(std::max(height, 0)), pixels(size_t(this->width) * this->height) {}

Rgba Canvas::Get(int x, int y) const {
    return Contains(x, y) ? pixels[size_t(y) * width + x] : Rgba{};
}

void Canvas::Set(int x, int y, Rgba colour) {
    if (Contains(x, y)) pixels[size_t(y) * width + x] = colour;
}

void Canvas::Blend(int x, int y, Rgba colour) {
    if (!Contains(x, y) || colour.a == 0) return;
    Rgba& d = pixels[size_t(y) * width + x];
    // A fully transparent pixel has no colour worth mixing, so the new colour is taken over with
    // its own alpha.
    if (colour.a == 255 || d.a == 0) {
        d = colour;
        return;
    }
    double sa = colour.a / 255.0, da = d.a / 255.0;
    // Dividing by the resulting alpha turns the weighted sum back into straight alpha. Red 200 at
    // alpha 128 over an opaque 100 gives about 200 * 0.502 + 100 * 0.498, so 150.
    double outA = sa + da * (1 - sa);
    auto channel = [&](uint8_t s, uint8_t dst) { return ClampByte((s * sa + dst * da * (1 - sa)) / outA); };
    d = {channel(colour.r, d.r), channel(colour.g, d.g), channel(colour.b, d.b), ClampByte(outA * 255)};
}

void Canvas::Recolour(int x, int y, Rgba colour) {
    if (!Contains(x, y)) return;
    Rgba& d = pixels[size_t(y) * width + x];
    // Leaving empty pixels alone keeps shading from spilling past the edge of a shape. The alpha
    // of the given colour is ignored.
    if (d.a == 0) return;
    d = {colour.r, colour.g, colour.b, d.a};
}

void Canvas::Clear(Rgba colour) {
    std::fill(pixels.begin(), pixels.end(), colour);
}

void Canvas::FillRect(int left, int top, int right, int bottom, Rgba colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width); ++x) Blend(x, y, colour);
}

void Canvas::FrameRect(int left, int top, int right, int bottom, Rgba colour) {
    for (int x = left; x < right; ++x) {
        Blend(x, top, colour);
        // Without this test a frame one pixel high would blend its only row twice, which shows
        // with a translucent colour. The side columns below skip the corner rows for the same
        // reason.
        if (bottom - 1 > top) Blend(x, bottom - 1, colour);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        Blend(left, y, colour);
        if (right - 1 > left) Blend(right - 1, y, colour);
    }
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgba colour) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Blend(x, y, colour);
        }
}

void Canvas::FillPolygons(const std::vector<std::vector<PointF>>& polygons, Rgba colour) {
    double minY = 1e18, maxY = -1e18;
    for (const auto& polygon : polygons)
        for (const PointF& p : polygon) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    // With no points at all the limits keep their starting values, which are far too large to
    // convert to int below.
    if (minY > maxY) return;
    std::vector<double> crossings;
    for (int y = std::max(0, int(std::floor(minY))); y <= std::min(height - 1, int(std::ceil(maxY))); ++y) {
        double sy = y + 0.5;
        crossings.clear();
        for (const auto& polygon : polygons) {
            size_t n = polygon.size();
            for (size_t i = 0; i < n; ++i) {
                PointF a = polygon[i], b = polygon[(i + 1) % n];
                // An edge counts only when its ends fall on different sides of the row centre,
                // with an end exactly on it counted as above. A corner on the row is therefore not
                // counted twice by a passing outline, and level edges never reach the division.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Keeps pixels whose centres lie between the two crossings: 2.3 and 5.7 give pixels 2
            // to 5. Crossings are taken in pairs, so the gap between one pair and the next stays a
            // hole.
            int xs = int(std::ceil(crossings[i] - 0.5)), xe = int(std::floor(crossings[i + 1] - 0.5));
            for (int x = std::max(xs, 0); x <= std::min(xe, width - 1); ++x) Blend(x, y, colour);
        }
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, Rgba colour, double widthPx) {
    double r = std::max(widthPx, 1.0) / 2.0;
    int left = int(std::floor(std::min(x0, x1) - r)), right = int(std::ceil(std::max(x0, x1) + r));
    int top = int(std::floor(std::min(y0, y1) - r)), bottom = int(std::ceil(std::max(y0, y1) + r));
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // Finds the nearest point on the segment. Clamping t to its ends is what rounds them,
            // and a segment of no length becomes a dot.
            double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
            double ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey <= r * r + 0.1) Blend(x, y, colour);
        }
}

void Canvas::PixelLine(int x0, int y0, int x1, int y1, Rgba colour) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        Blend(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use this one copy of the error, so a single pass may step in x and y
        // together. From (0, 0) to (2, 1) the pixels are (0, 0), (1, 1) and (2, 1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Draw(const Canvas& source, int x, int y, double opacity) {
    for (int j = 0; j < source.height; ++j)
        for (int i = 0; i < source.width; ++i) {
            Rgba c = source.Get(i, j);
            Blend(x + i, y + j, c.WithAlpha(int(std::lround(c.a * opacity))));
        }
}

void Canvas::DrawMirrored(const Canvas& source, int x, int y) {
    for (int j = 0; j < source.height; ++j)
        for (int i = 0; i < source.width; ++i) Blend(x + source.width - 1 - i, y + j, source.Get(i, j));
}

void Canvas::DrawRotated(const Canvas& source, PointF pivot, double x, double y, double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    // Distance from the pivot to the farthest corner, so the square scanned below holds the turned
    // picture at any angle.
    double reach =
        std::hypot(std::max(pivot.x, source.width - pivot.x), std::max(pivot.y, source.height - pivot.y));
    for (int dy = int(std::floor(y - reach)); dy <= int(std::ceil(y + reach)); ++dy)
        for (int dx = int(std::floor(x - reach)); dx <= int(std::ceil(x + reach)); ++dx) {
            double rx = dx + 0.5 - x, ry = dy + 0.5 - y;
            // Turns each target pixel back into the source. Going the other way would leave gaps
            // between the turned pixels.
            double sx = rx * c + ry * s + pivot.x, sy = -rx * s + ry * c + pivot.y;
            // Conversion to int cuts towards zero, so -0.4 would wrongly read column 0.
            if (sx < 0 || sy < 0) continue;
            Blend(dx, dy, source.Get(int(sx), int(sy)));
        }
}

void Canvas::Paste(const Canvas& source, int x, int y) {
    for (int j = 0; j < source.height; ++j)
        for (int i = 0; i < source.width; ++i) Set(x + i, y + j, source.Get(i, j));
}

Canvas Canvas::Crop(int left, int top, int cropWidth, int cropHeight) const {
    Canvas out(cropWidth, cropHeight);
    for (int j = 0; j < cropHeight; ++j)
        for (int i = 0; i < cropWidth; ++i) out.Set(i, j, Get(left + i, top + j));
    return out;
}

Canvas Canvas::Scaled(int factor) const {
    Canvas out(width * factor, height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.Set(x, y, Get(x / factor, y / factor));
    return out;
}

Canvas Canvas::Reduced(int newWidth, int newHeight) const {
    Canvas out(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x) {
            // Source columns averaged into this pixel, at least one even when enlarging. From
            // width 10 to 4, column 1 takes source columns 2 to 4.
            int sx0 = x * width / newWidth, sx1 = std::max(sx0 + 1, (x + 1) * width / newWidth);
            int sy0 = y * height / newHeight, sy1 = std::max(sy0 + 1, (y + 1) * height / newHeight);
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    Rgba c = Get(sx, sy);
                    // Colours are weighted by alpha so that empty pixels do not darken the edges,
                    // while alpha itself is averaged over all n pixels.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            if (a > 0)
                out.Set(x, y, {ClampByte(r / a), ClampByte(g / a), ClampByte(b / a), ClampByte(a / n)});
        }
    return out;
}
