/*
 * Decodes an image through SDL_image into a tightly packed RGBA array and answers questions about
 * rectangles of it. The constructor fills the array once, and the rectangle queries all read it
 * through the bounds-checked Pixel, so a rectangle may overhang the picture and the overhang
 * counts as transparent. A failed load leaves both dimensions at 0.
 */
#include "PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

PictureFile::PictureFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(size_t(width) * height);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[size_t(y) * width], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(width) * 4);
    SDL_FreeSurface(rgba);
}

uint32_t PictureFile::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[size_t(y) * width + x];
}

int PictureFile::VisibleCount(PictureRect r) const {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) count += Alpha(x, y) > 0 ? 1 : 0;
    return count;
}

int PictureFile::VisibleWidth(PictureRect r) const {
    // Starts as an inverted range, so a rectangle without visible pixels ends with last < first
    // and gives 0. Visible columns 1 and 3 give 3, gap included.
    int first = r.right, last = r.left - 1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (Alpha(x, y) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last >= first ? last - first + 1 : 0;
}

// The size comes from a alone; b supplies just its top-left corner.
bool PictureFile::SamePixels(PictureRect a, PictureRect b) const {
    for (int y = 0; y < a.bottom - a.top; ++y)
        for (int x = 0; x < a.right - a.left; ++x)
            if (Pixel(a.left + x, a.top + y) != Pixel(b.left + x, b.top + y)) return false;
    return true;
}

std::string GeneratedPath(const std::string& relative) {
    return std::string(KORVEL_GAME_DIR) + "/" + relative;
}
