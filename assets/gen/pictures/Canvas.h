#pragma once
#include <cstdint>
#include <vector>

/// One straight-alpha RGBA colour, 0-255 per channel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Rgba() = default;
    constexpr Rgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Rgba&) const = default;
    /// The same colour with another alpha.
    constexpr Rgba WithAlpha(int alpha) const {
        return {r, g, b, static_cast<uint8_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha))};
    }
};

/// A point in picture pixels (x right, y down); pixel (i, j) covers [i, i+1) x [j, j+1).
struct PointF {
    double x = 0, y = 0;
};

/// Linear mix of two colours: t 0 gives a, t 1 gives b.
Rgba Mix(Rgba a, Rgba b, double t);

/// A picture being painted: straight-alpha pixels with the shape primitives of the toolkit.
/// Everything outside the picture is clipped silently.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    /// The pixel, transparent black outside the picture.
    Rgba Get(int x, int y) const;
    bool IsOpaque(int x, int y, int threshold = 128) const { return Get(x, y).a >= threshold; }
    /// Replaces the pixel.
    void Set(int x, int y, Rgba colour);
    /// Lays the colour over the pixel ("over" compositing).
    void Blend(int x, int y, Rgba colour);
    /// Recolours an opaque pixel, keeping its alpha (for shading inside a shape).
    void Recolour(int x, int y, Rgba colour);

    void Clear(Rgba colour);
    /// Fills left <= x < right, top <= y < bottom.
    void FillRect(int left, int top, int right, int bottom, Rgba colour);
    /// One-pixel frame just inside the rectangle.
    void FrameRect(int left, int top, int right, int bottom, Rgba colour);
    /// Fills every pixel whose centre lies inside the ellipse.
    void FillEllipse(double cx, double cy, double rx, double ry, Rgba colour);
    /// Fills the pixels whose centres lie inside the polygons (even-odd over all of them).
    void FillPolygons(const std::vector<std::vector<PointF>>& polygons, Rgba colour);
    void FillPolygon(const std::vector<PointF>& polygon, Rgba colour) { FillPolygons({polygon}, colour); }
    /// A line of the given width with round ends.
    void Line(double x0, double y0, double x1, double y1, Rgba colour, double widthPx = 1.0);
    /// A one-pixel Bresenham line, for crisp pixel-art strokes.
    void PixelLine(int x0, int y0, int x1, int y1, Rgba colour);

    /// Lays `source` over this picture with its top-left corner at (x, y), at an opacity.
    void Draw(const Canvas& source, int x, int y, double opacity = 1.0);
    /// Same as Draw, mirrored left-right.
    void DrawMirrored(const Canvas& source, int x, int y);
    /// Lays `source` over this picture turned by `radians` (clockwise on screen) about its
    /// point `pivot`, which lands on (x, y); nearest-neighbour, so pixels stay hard.
    void DrawRotated(const Canvas& source, PointF pivot, double x, double y, double radians);
    /// Copies pixels as they are (no blending) with the top-left corner at (x, y).
    void Paste(const Canvas& source, int x, int y);
    /// The region starting at (left, top) as a new picture.
    Canvas Crop(int left, int top, int cropWidth, int cropHeight) const;
    /// Nearest-neighbour enlargement by a whole factor.
    Canvas Scaled(int factor) const;
    /// Area-averaged reduction to the given size (for thumbnails).
    Canvas Reduced(int newWidth, int newHeight) const;

    const std::vector<Rgba>& Pixels() const { return pixels; }

private:
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};
