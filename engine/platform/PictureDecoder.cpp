#include "engine/platform/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Deflate codes at most about 1032 bytes of input per byte of output.
constexpr long long kMostDeflateRatio = 1032;

uint32_t ReadBigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// The size of the PNG up to the end of its "IEND" chunk, when every chunk before lies whole
/// inside `bytes`; 0 otherwise. SDL_image ignores short reads: past the end of the data
/// libpng would read the same stale chunk over and over (a cut-off file hung the game).
size_t PngLengthThroughEnd(const std::string& bytes) {
    size_t at = sizeof kPngSignature;
    while (at + 12 <= bytes.size()) {
        uint32_t length = ReadBigEndian(bytes, at);
        if (length > 0x7FFFFFFFu || bytes.size() - at - 12 < length) return 0;
        size_t end = at + 12 + length;  // length, type, data, checksum
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return end;
        at = end;
    }
    return 0;
}

/// Samples per pixel of a PNG colour type; 0 for a type PNG does not have.
int SamplesPerPixel(int colourType) {
    switch (colourType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // RGB
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // RGBA
        default:
            return 0;
    }
}
}  // namespace

bool PictureDecoder::HasPlausiblePngHeader(const std::string& bytes, int& width, int& height) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height, bit depth, colour type.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return false;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    uint32_t w = ReadBigEndian(bytes, 16), h = ReadBigEndian(bytes, 20);
    int bitDepth = static_cast<unsigned char>(bytes[24]);
    int samples = SamplesPerPixel(static_cast<unsigned char>(bytes[25]));
    if (w == 0 || h == 0 || w > kMaxSidePixels || h > kMaxSidePixels || samples == 0) return false;
    if (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8 && bitDepth != 16) return false;
    long long pixels = static_cast<long long>(w) * h;
    if (pixels > kMaxPixels) return false;
    // The packed samples alone (interlaced or not, rows add filter bytes) must fit the file
    // once compressed.
    long long sampleBytes = (static_cast<long long>(w) * samples * bitDepth + 7) / 8 * h;
    if (sampleBytes > static_cast<long long>(bytes.size()) * kMostDeflateRatio) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

SDL_Surface* PictureDecoder::Decode(const std::string& bytes) {
    int width = 0, height = 0;
    if (!HasPlausiblePngHeader(bytes, width, height)) return nullptr;
    size_t length = PngLengthThroughEnd(bytes);
    if (length == 0 || length > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(length));
    if (source == nullptr) return nullptr;
    SDL_Surface* decoded = IMG_LoadPNG_RW(source);
    SDL_RWclose(source);
    if (decoded == nullptr) return nullptr;
    // Straight alpha drawn with SDL's blend mode gives what premultiplied pixels give.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return converted;
}
