#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// A rectangle of a picture: left, top, right, bottom (right and bottom exclusive).
struct PictureRect {
    int left, top, right, bottom;
};

/// A PNG read back through SDL_image, as RGBA pixels, for checking generated pictures.
class PictureFile {
public:
    /// Loads the file; `Loaded` tells whether that worked.
    explicit PictureFile(const std::string& path);
    bool Loaded() const { return width > 0; }
    int Width() const { return width; }
    int Height() const { return height; }
    /// The RGBA value packed as 0xAABBGGRR; 0 outside the picture.
    uint32_t Pixel(int x, int y) const;
    uint8_t Alpha(int x, int y) const { return uint8_t(Pixel(x, y) >> 24); }
    /// How many pixels of the rectangle are not fully transparent.
    int VisibleCount(PictureRect r) const;
    /// The horizontal extent of the visible pixels of a rectangle (0 when empty).
    int VisibleWidth(PictureRect r) const;
    /// True when two rectangles of the same size hold exactly the same pixels.
    bool SamePixels(PictureRect a, PictureRect b) const;

private:
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

/// Path of a generated file under the runtime folder the build fills.
std::string GeneratedPath(const std::string& relative);
