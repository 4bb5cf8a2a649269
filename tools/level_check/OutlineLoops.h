#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2d.h"

/// The loops of a level outline's path data as an author drew them, short ones included,
/// so the checker can name each loop the game leaves out. Reads the same straight-line
/// commands as the game (M, L, H, V, Z in both cases, implicit repeats); a curve or arc
/// command ends the reading, since the game reports those on its own.
class OutlineLoops {
public:
    struct Loop {
        std::vector<Vector2d> pointsPx;
        bool closed = false;  // ended by Z
    };

    /// Every subpath of `pathData` in order; a move inside an open subpath continues it,
    /// as in the game.
    static std::vector<Loop> Read(std::string_view pathData);
    /// The path data of the first path element of an SVG file's text and the 1-based line
    /// it starts on; false when the file has none.
    static bool FindPathData(const std::string& fileText, std::string& pathData, int& line);
};
