#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

/// Paints the pictures of a level from its collision outline, the same point lists the
/// level's hit.svg holds: the ground image (a tiled floor over the walkable area, wall tops
/// everywhere else, with lit edges and cast shadows), decals on the floor, roof overlays and
/// the browser thumbnail. Walls facing south show a few rows of brick face, as seen from
/// slightly in front; the other sides show narrower faces, lit from the top-left. The walkable area is the
/// even-odd inside of all the loops: inside the outer wall, outside the pillars.
class LevelPainter {
public:
    enum class Floor { Concrete, Tiles, Planks, Grating, Dirt };
    enum class Decal { Blood, Crack, Oil, Scorch, Drain, Arrow };
    enum class Roof { Corrugated, Tar, Glass };
    using Outline = std::vector<std::vector<PointF>>;
    /// A room with its own floor: the polygon, its material and its tile size in pixels.
    struct FloorArea {
        std::vector<PointF> polygon;
        Floor floor;
        int tilePx = 16;
    };

    /// The loops of an SVG path's data in its straight-line commands (M, L, H, V, Z, upper
    /// case absolute, lower case relative, with implicit repeats), as a level's hit.svg
    /// holds them. Curves and other commands end the parse; an unclosed last loop is kept.
    static Outline OutlineFromSvgPath(const std::string& pathData);

    /// A ground image of the given size in pixels; `seed` fixes every random detail.
    LevelPainter(int widthPx, int heightPx, uint32_t seed);

    /// True when the pixel lies inside the walkable area of the last painted outline.
    bool IsWalkable(int x, int y) const;
    /// Floor over the walkable area (tiles of `tilePx`), wall tops over the rest, then the
    /// wall edges and the shadows the walls cast down and to the right.
    void PaintGround(const Outline& outline, Floor floor, int tilePx = 16);
    /// A floor of another material inside one polygon (a room with its own tiles); walls
    /// keep their place. Decals added before it are painted over: add rooms first.
    void PaintFloorArea(const std::vector<PointF>& area, Floor floor, int tilePx = 16);
    /// Several rooms at once, with one pass of edges and shadows after them all.
    void PaintFloorAreas(const std::vector<FloorArea>& areas);
    /// A decal centred on (x, y) about `sizePx` across, on walkable pixels only.
    void AddDecal(Decal decal, double x, double y, double sizePx);
    const Canvas& Ground() const { return ground; }

    /// A roof overlay of the given size (for a HiddenBitmap record).
    static Canvas PaintRoof(int widthPx, int heightPx, Roof roof, uint32_t seed);
    /// An animated roof: `frames` pictures side by side of a roof with a turning vent fan.
    static Canvas PaintFanRoofStrip(int frameWidthPx, int heightPx, int frames, uint32_t seed);
    /// The browser card: the ground reduced to fit 512 x 341 (or the given size) on a dark
    /// backing, framed.
    static Canvas Thumbnail(const Canvas& ground, int widthPx = 512, int heightPx = 341);

private:
    Rgba FloorPixel(Floor floor, int tilePx, int x, int y) const;
    Rgba WallPixel(int x, int y) const;
    void PaintEdgesAndShadows();
    /// How far above the floor a wall pixel lies when it is part of a south wall face
    /// (1 = touching the floor), or 0.
    int FaceDepth(int x, int y) const;
    Rgba FacePixel(int x, int y, int depth) const;
    /// How far a wall pixel lies from the floor met by stepping (dx, dy), up to the side
    /// face's width, or 0.
    int SideFaceDepth(int x, int y, int dx, int dy) const;

    Canvas ground;
    Canvas base;  // floors and wall tops before edges, faces and shadows
    std::vector<uint8_t> walkable;
    uint32_t seed;
};
