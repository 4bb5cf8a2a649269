#pragma once
#include <string>

struct SDL_Surface;

/// Turns the bytes of a picture file into pixels. Pictures come with shared level folders,
/// so only PNG is taken, and only when its header describes a picture the file can hold:
/// a few bytes claiming a huge picture never make it reserve gigabytes.
class PictureDecoder {
public:
    /// The widest and tallest picture taken, in pixels (what GL textures take at most).
    static constexpr int kMaxSidePixels = 16384;
    /// The most pixels taken (256 MB of ARGB).
    static constexpr long long kMaxPixels = 64ll << 20;

    /// The PNG in `bytes` as a new ARGB8888 surface the caller frees; null when it is not a
    /// PNG, its header is implausible, a chunk runs past the end or "IEND" is missing, or
    /// decoding fails.
    static SDL_Surface* Decode(const std::string& bytes);
    /// Whether `bytes` start with a PNG header whose picture fits the limits and could be
    /// coded in that many bytes; its size goes to `width` and `height`.
    static bool HasPlausiblePngHeader(const std::string& bytes, int& width, int& height);
};
