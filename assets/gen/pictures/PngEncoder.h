#pragma once
#include <cstdint>
#include <vector>

#include "Canvas.h"

/// Turns a picture into PNG bytes in memory (SDL_image's writer), ready for WriteFileIfChanged.
/// The same pixels always give the same bytes.
class PngEncoder {
public:
    /// Empty on failure.
    static std::vector<uint8_t> Encode(const Canvas& canvas);
};
