#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "LevelPainter.h"

/// How a level of assets/levels/ is to be painted, read from its look.txt: the floors, the
/// decals and lights of its ground image, its exit pad, and the textures of its own props
/// and roofs. One item a line, "#" starts a comment:
///   floor concrete|tiles|planks|grating|dirt [tilePx]
///   area KIND tilePx left top right bottom      a room with its own floor
///   decal blood|crack|oil|scorch|drain|arrow x y sizePx
///   light x y radiusPx amber|cyan|white|red|green
///   exit x y                                    a lit pad under the exit marker
///   prop NAME KIND [fallen]                     a custom prop texture (and NAME_f.png)
///   roof NAME corrugated|tar|glass widthPx heightPx
///   fanroof NAME frameWidthPx heightPx frames minOpacity framesPerSecond
///   seed N
struct LevelLook {
    struct Area {
        LevelPainter::Floor floor;
        int tilePx;
        int left, top, right, bottom;
    };
    struct DecalSpot {
        LevelPainter::Decal decal;
        double x, y, sizePx;
    };
    struct Light {
        double x, y, radiusPx;
        Rgba colour;
    };
    struct PropTexture {
        std::string name, kind;
        bool fallen = false;
    };
    struct RoofTexture {
        std::string name;
        bool fan = false;
        LevelPainter::Roof roof = LevelPainter::Roof::Tar;
        int widthPx = 0, heightPx = 0, frames = 1;
        double minOpacity = 0, framesPerSecond = 0;
    };

    LevelPainter::Floor floor = LevelPainter::Floor::Concrete;
    int tilePx = 16;
    uint32_t seed = 1;
    std::vector<Area> areas;
    std::vector<DecalSpot> decals;
    std::vector<Light> lights;
    std::vector<PointF> exits;
    std::vector<PropTexture> props;
    std::vector<RoofTexture> roofs;

    /// Reads `path`; lines it cannot read are reported on stderr with their number and
    /// skipped. False when the file cannot be opened.
    bool Read(const std::filesystem::path& path);
};
