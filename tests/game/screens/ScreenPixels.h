#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/platform/SdlRenderDevice.h"

/// Back-buffer pixels of the last painted frame, 0xAARRGGBB row by row.
inline std::vector<uint32_t> RegionPixels(int x, int y, int width, int height) {
    std::vector<uint32_t> pixels;
    GameEngine::GetSingleton()->GetRenderDevice()->ReadPixels(x, y, width, height, pixels);
    return pixels;
}

inline size_t DistinctColours(const std::vector<uint32_t>& pixels) {
    return std::set<uint32_t>(pixels.begin(), pixels.end()).size();
}
