#pragma once
#include <string>

#include "Canvas.h"

/// The custom props of the campaign levels, seen from above in the game's palette, each with
/// the picture it shows once knocked over. The picture's size is the prop's body, so every
/// kind keeps a fixed size: desk 44 x 24, chair 12 x 12, plant 14 x 14, locker 16 x 26,
/// sandbags 50 x 16, rack 20 x 36, car 40 x 72, table 30 x 30, cart 28 x 20, pipe 64 x 12,
/// bench 40 x 12, drum 18 x 18.
class LevelPropPainter {
public:
    /// False for an unknown kind.
    static bool IsKnown(const std::string& kind);
    /// The upright picture; empty for an unknown kind.
    static Canvas Upright(const std::string& kind, uint32_t seed);
    /// The knocked-over picture (often of another size); empty for an unknown kind.
    static Canvas Fallen(const std::string& kind, uint32_t seed);
};
