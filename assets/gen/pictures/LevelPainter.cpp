/*
 * Builds a level's ground image pixel by pixel from a collision outline, and paints roofs and
 * thumbnails that need no painter object. PaintGround comes first: it fills the walkable mask and
 * the unshaded base picture that the later steps depend on. Room floors then change base, after
 * which PaintEdgesAndShadows derives ground afresh from base and the mask. Decals go straight onto
 * ground, so they come last. Textures are computed from the seed and the pixel position, so
 * repainting a spot with the same material gives the same colours.
 */
#include "LevelPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "Palette.h"
#include "PixelEffects.h"
#include "SeededRandom.h"
#include "ValueNoise.h"

namespace {
constexpr double kPi = 3.14159265358979;
// Reach of a wall's shadow, counted in diagonal steps.
constexpr int kShadowPx = 6;
// Rows of wall face shown above the floor where a wall stands to the north of it.
constexpr int kFacePx = 5;
// Rows of wall face shown where a wall stands east, west or south of the floor.
constexpr int kSideFacePx = 3;
}  // namespace

namespace {
// Reads one number of path data at `pos`, skipping white space and one comma before it.
bool ReadNumber(const std::string& d, size_t& pos, double& value) {
    while (pos < d.size() && (std::isspace(static_cast<unsigned char>(d[pos])) || d[pos] == ',')) ++pos;
    if (pos >= d.size()) return false;
    const char* start = d.c_str() + pos;
    char* end = nullptr;
    value = std::strtod(start, &end);
    // No number starts here, so pos stays in front of the offending character and the caller ends
    // its parse.
    if (end == start) return false;
    pos += size_t(end - start);
    return true;
}
}  // namespace

// Walks the text with a pen position and a current command that stays in force until another
// letter replaces it. For example "M0 0h10v5H0z" yields one loop: (0,0), (10,0), (10,5), (0,5).
LevelPainter::Outline LevelPainter::OutlineFromSvgPath(const std::string& d) {
    Outline loops;
    std::vector<PointF> current;
    PointF pen, start;
    char command = 0;
    size_t pos = 0;
    while (true) {
        while (pos < d.size() && (std::isspace(static_cast<unsigned char>(d[pos])) || d[pos] == ',')) ++pos;
        if (pos >= d.size()) break;
        if (std::isalpha(static_cast<unsigned char>(d[pos]))) command = d[pos++];
        bool relative = std::islower(static_cast<unsigned char>(command));
        char upper = char(std::toupper(static_cast<unsigned char>(command)));
        if (upper == 'Z') {
            if (!current.empty()) loops.push_back(current);
            current.clear();
            // A relative move after a close counts from the loop's first point: after "M10
            // 10h5v5z", "m20 0" begins the next loop at (30,10).
            pen = start;
            // Closing takes no numbers, so it must not repeat. A number straight after it finds no
            // command and ends the parse.
            command = 0;
            continue;
        }
        double a = 0, b = 0;
        if (upper == 'M' || upper == 'L') {
            if (!ReadNumber(d, pos, a) || !ReadNumber(d, pos, b)) break;
            pen = relative ? PointF{pen.x + a, pen.y + b} : PointF{a, b};
            if (upper == 'M' && current.empty()) start = pen;
            current.push_back(pen);
            if (upper == 'M') command = relative ? 'l' : 'L';  // later pairs are lines
        } else if (upper == 'H' || upper == 'V') {
            if (!ReadNumber(d, pos, a)) break;
            if (upper == 'H') pen.x = relative ? pen.x + a : a;
            if (upper == 'V') pen.y = relative ? pen.y + a : a;
            current.push_back(pen);
        } else {
            break;  // curves and arcs have no place in a collision outline
        }
    }
    // Fewer than three points enclose no area, so such an unclosed remainder is dropped.
    if (current.size() >= 3) loops.push_back(current);
    return loops;
}

// The mask holds one byte per pixel, row by row, and starts at zero, so nothing is walkable until
// PaintGround has run. Negative sizes are raised to 0 before they could turn into huge unsigned
// ones.
LevelPainter::LevelPainter(int widthPx, int heightPx, uint32_t seed)
    : ground(widthPx, heightPx),
      walkable(size_t(std::max(widthPx, 0)) * std::max(heightPx, 0), 0),
      seed(seed) {}

bool LevelPainter::IsWalkable(int x, int y) const {
    // The bounds test must come first, since it guards the index. Everything off the picture
    // counts as not walkable, which lets the face searches step past the border freely.
    return ground.Contains(x, y) && walkable[size_t(y) * ground.Width() + x] != 0;
}

// Colour of one floor pixel, worked out from the seed and its picture coordinates alone. Callers
// keep tilePx at 2 or more, as it is used as a divisor. The tile grid starts at the picture's
// corner, so rooms with equal tile sizes line up.
Rgba LevelPainter::FloorPixel(Floor floor, int tilePx, int x, int y) const {
    ValueNoise noise(seed);
    double n = noise.Fractal(x, y, 24, 3);
    int tx = x / tilePx, ty = y / tilePx, lx = x % tilePx, ly = y % tilePx;
    // Hashed per tile rather than per pixel, so a rusty tile changes colour as a whole.
    double cell = noise.Hash(tx, ty);
    switch (floor) {
        case Floor::Tiles: {
            if (lx == 0 || ly == 0) return Palette::Night;  // grout
            Rgba tile = (tx + ty) % 2 ? Rgba{52, 66, 62} : Rgba{62, 76, 70};
            if (lx == 1 || ly == 1) tile = Mix(tile, Palette::SteelLight, 0.3);
            return cell < 0.12 ? Mix(tile, Palette::RustDark, 0.5) : Mix(tile, Palette::Ink, n * 0.3);
        }
        case Floor::Planks: {
            // Planks are a third of a tile high but at least 4 rows: tilePx = 16 gives 5.
            int plank = y / std::max(4, tilePx / 3);
            // Each plank shifts its end seams by its own amount, so the joints, three tiles apart,
            // do not line up from row to row.
            int offset = int(noise.Hash(plank, 7) * tilePx * 2);
            bool seam = (y % std::max(4, tilePx / 3)) == 0 || (x + offset) % (tilePx * 3) == 0;
            // Squeezing x and stretching y draws the noise out sideways, which gives grain running
            // along the plank.
            Rgba wood = Mix(Palette::Rust, Palette::Clay, noise.At(x * 0.3, y * 3.0, 4) * 0.7);
            return seam ? Palette::RustDark : Mix(wood, Palette::RustDark, n * 0.4);
        }
        case Floor::Grating: {
            // Bars are counted from the tile's edge, so the mesh is even only when tilePx is a
            // multiple of 4. With 18, bars fall at 16 and again at 18.
            bool bar = lx % 4 == 0 || ly % 4 == 0;
            return bar ? Mix(Palette::Steel, Palette::SteelLight, n) : Palette::Ink;
        }
        case Floor::Dirt: {
            Rgba dirt = n > 0.55 ? Rgba{92, 70, 62} : (n > 0.4 ? Rgba{72, 54, 52} : Rgba{52, 38, 42});
            return noise.Hash(x, y) > 0.97 ? Palette::Clay : dirt;
        }
        case Floor::Concrete:
        default: {
            bool joint = lx == 0 || ly == 0;
            Rgba slab = Mix(Rgba{56, 50, 54}, Rgba{76, 68, 68}, n);
            if (noise.Hash(x, y) > 0.985) slab = Palette::Night;
            return joint ? Mix(slab, Palette::Ink, 0.5) : slab;
        }
    }
}

Rgba LevelPainter::WallPixel(int x, int y) const {
    // The tops of the walls, as seen from above: dark slabs with a little grain.
    ValueNoise noise(seed + 1);
    Rgba top = Mix(Palette::Night, Palette::Slate, noise.Fractal(x, y, 16, 2) * 0.6);
    if ((x % 24 == 0) || (y % 24 == 0)) top = Mix(top, Palette::Ink, 0.5);
    if (noise.Hash(x, y) > 0.97) top = Mix(top, Palette::Steel, 0.4);
    return top;
}

// Rebuilds the mask and base from nothing, so calling it again discards earlier rooms and decals.
void LevelPainter::PaintGround(const Outline& outline, Floor floor, int tilePx) {
    tilePx = std::max(tilePx, 2);
    Canvas mask(ground.Width(), ground.Height());
    // The fill colour is irrelevant; the mask is only asked whether a pixel was covered.
    mask.FillPolygons(outline, Palette::White);
    base = Canvas(ground.Width(), ground.Height());
    for (int y = 0; y < ground.Height(); ++y)
        for (int x = 0; x < ground.Width(); ++x) {
            bool inside = mask.IsOpaque(x, y);
            walkable[size_t(y) * ground.Width() + x] = inside ? 1 : 0;
            base.Set(x, y, inside ? FloorPixel(floor, tilePx, x, y) : WallPixel(x, y));
        }
    PaintEdgesAndShadows();
}

void LevelPainter::PaintFloorArea(const std::vector<PointF>& area, Floor floor, int tilePx) {
    PaintFloorAreas({{area, floor, tilePx}});
}

void LevelPainter::PaintFloorAreas(const std::vector<FloorArea>& areas) {
    // Areas are painted in list order, so where two overlap the later one wins.
    for (const FloorArea& area : areas) {
        int tilePx = std::max(area.tilePx, 2);
        Canvas mask(ground.Width(), ground.Height());
        mask.FillPolygon(area.polygon, Palette::White);
        for (int y = 0; y < ground.Height(); ++y)
            for (int x = 0; x < ground.Width(); ++x)
                if (mask.IsOpaque(x, y) && IsWalkable(x, y))
                    base.Set(x, y, FloorPixel(area.floor, tilePx, x, y));
    }
    // Edges and shadows come again from the unshaded floor, so they never darken twice.
    PaintEdgesAndShadows();
}

// Searches downwards from the nearest row, so the smallest distance is returned. With floor
// starting at y = 20, the wall pixel at 19 gives 1, the one at 15 gives 5 and the one at 14 gives
// 0.
int LevelPainter::FaceDepth(int x, int y) const {
    for (int k = 1; k <= kFacePx; ++k)
        if (IsWalkable(x, y + k)) return k;
    return 0;
}

Rgba LevelPainter::FacePixel(int x, int y, int depth) const {
    // The south face of a wall seen at a slant: a lit coping on top, brick courses, and a
    // dark foot where it meets the floor.
    if (depth == kFacePx) return Mix(Palette::Steel, Palette::Fog, 0.5);
    if (depth == 1) return Palette::RustDark;
    // The rows from top to bottom are coping (5), upper course (4), mortar (3), lower course (2)
    // and foot (1). These depths are written for kFacePx = 5, so a change there means revising
    // them too.
    bool upperCourse = depth > 3;
    // Upright joints come every 6 pixels, shifted by 3 in the upper course so that the two courses
    // interlock by half a brick.
    bool mortar = depth == 3 || (x + (upperCourse ? 3 : 0)) % 6 == 0;
    if (mortar) return Mix(Palette::RustDark, Palette::Ink, 0.3);
    ValueNoise noise(seed + 2);
    return Mix(Palette::RustDark, Palette::Rust, 0.4 + noise.Hash(x / 6, y) * 0.5);
}

// The same nearest-first search as FaceDepth in a chosen direction; (1, 0) finds floor to the
// east.
int LevelPainter::SideFaceDepth(int x, int y, int dx, int dy) const {
    for (int k = 1; k <= kSideFacePx; ++k)
        if (IsWalkable(x + dx * k, y + dy * k)) return k;
    return 0;
}

// Replaces ground completely, which is why decals do not survive it. Each pixel takes the first
// treatment that fits: shadow on floor, then south face, then the other faces, then the outline.
void LevelPainter::PaintEdgesAndShadows() {
    const Canvas& before = base;
    ground = base;
    for (int y = 0; y < ground.Height(); ++y)
        for (int x = 0; x < ground.Width(); ++x) {
            if (IsWalkable(x, y)) {
                // Light from the top-left: walls throw their shadow down and to the right.
                for (int d = 1; d <= kShadowPx; ++d)
                    if (ground.Contains(x - d, y - d) && !IsWalkable(x - d, y - d)) {
                        // The search goes outwards and stops at the nearest wall, so the shadow
                        // fades with distance: the ink share is 0.50 at d = 1 and 0.25 at d = 6.
                        // The bounds test keeps the picture's border from casting a shadow of its
                        // own.
                        ground.Set(x, y, Mix(before.Get(x, y), Palette::Ink, 0.55 - d * 0.05));
                        break;
                    }
                continue;
            }
            // The south face is tried before the side faces, so it wins at corners where both
            // would fit.
            int depth = FaceDepth(x, y);
            if (depth > 0) {
                ground.Set(x, y, FacePixel(x, y, depth));
                continue;
            }
            // The other faces, narrower as they lean away from the eye: the west face lit,
            // the east face in shade, the north face a dark lip under its coping.
            int east = SideFaceDepth(x, y, 1, 0), west = SideFaceDepth(x, y, -1, 0);
            int north = SideFaceDepth(x, y, 0, -1);
            // A distance of 1 is left for the outline below. Going into a wall from floor on its
            // west side, the pixels are therefore Ink, then the rust and clay face, then the Steel
            // coping at distance 3.
            if (west > 1 || east > 1 || north > 1) {
                ValueNoise noise(seed + 3);
                // One hash for each block of 3 by 5 pixels gives the face coarse patches instead
                // of single-pixel speckle.
                double grain = noise.Hash(x / 3, y / 5) * 0.25;
                if (west > 1)
                    ground.Set(
                        x, y,
                        west == kSideFacePx ? Palette::Steel : Mix(Palette::Rust, Palette::Clay, grain));
                else if (east > 1)
                    ground.Set(
                        x, y,
                        east == kSideFacePx ? Palette::Slate : Mix(Palette::RustDark, Palette::Ink, grain));
                else
                    ground.Set(x, y,
                               north == kSideFacePx ? Palette::SteelLight
                                                    : Mix(Palette::RustDark, Palette::Rust, grain));
                continue;
            }
            bool floorRight = IsWalkable(x + 1, y) || IsWalkable(x, y + 1);
            bool floorLeft = IsWalkable(x - 1, y) || IsWalkable(x, y - 1);
            if (floorRight || floorLeft) {
                ground.Set(x, y, Palette::Ink);  // the wall's outline
            } else if (IsWalkable(x + 2, y) || IsWalkable(x, y + 2)) {
                ground.Set(x, y, Palette::Fog);  // its lit edge
            } else if (IsWalkable(x - 2, y) || IsWalkable(x, y - 2)) {
                ground.Set(x, y, Palette::Steel);
            }
        }
}

// Paints on a separate clear layer first, so that the shape can be clipped to the walkable pixels
// when it is merged. It writes to ground and leaves base alone.
void LevelPainter::AddDecal(Decal decal, double x, double y, double sizePx) {
    SeededRandom random(seed ^ uint32_t(x * 73856093.0) ^ uint32_t(y * 19349663.0));
    // The decal is painted on a layer just around it; (left, top) is where that lies.
    // Cracks wander up to about 1.2 sizes from their centre.
    int margin = int(2 * sizePx) + 8;
    // The layer is cut to the picture, and a decal wholly outside leaves no width or height and is
    // skipped.
    int left = std::max(0, int(x) - margin), top = std::max(0, int(y) - margin);
    int right = std::min(ground.Width(), int(x) + margin + 1),
        bottom = std::min(ground.Height(), int(y) + margin + 1);
    if (right <= left || bottom <= top) return;
    Canvas layer(right - left, bottom - top);
    // From here on x and y are layer coordinates; left and top are added back in the merge at the
    // end.
    x -= left;
    y -= top;
    double r = sizePx / 2;
    switch (decal) {
        case Decal::Blood:
            layer.FillEllipse(x, y, r * 0.6, r * 0.5, Palette::Blood);
            for (int i = 0; i < 14; ++i) {
                double a = random.Range(0, 2 * kPi), d = random.Range(r * 0.3, r);
                layer.FillEllipse(x + std::cos(a) * d, y + std::sin(a) * d, random.Range(0.6, 2.2),
                                  random.Range(0.6, 1.8),
                                  random.Below(2) ? Palette::Blood : Palette::BloodDark);
            }
            break;
        case Decal::Crack: {
            double px = x - r, py = y;
            // Eight steps of an eighth of the size cross the full width. Each may drift by 0.3 r,
            // so the total is at most 2.4 r, or 1.2 sizes, which the margin has to cover.
            for (int i = 0; i < 8; ++i) {
                double nx = px + sizePx / 8, ny = py + random.Range(-r * 0.3, r * 0.3);
                layer.PixelLine(int(px), int(py), int(nx), int(ny), Palette::Ink);
                if (random.Below(3) == 0)
                    layer.PixelLine(int(nx), int(ny), int(nx + random.Range(-4, 4)),
                                    int(ny + random.Range(3, 7)), Palette::Ink);
                px = nx;
                py = ny;
            }
            break;
        }
        case Decal::Oil:
            layer.FillEllipse(x, y, r, r * 0.7, Palette::Ink.WithAlpha(170));
            layer.FillEllipse(x - r * 0.3, y - r * 0.2, r * 0.3, r * 0.15, Palette::Plum.WithAlpha(120));
            break;
        case Decal::Scorch:
            // The radii shrink from r to 0.78 r, 0.56 r and 0.34 r.
            for (int i = 0; i < 4; ++i)
                layer.FillEllipse(x, y, r * (1 - i * 0.22), r * (1 - i * 0.22), Palette::Ink.WithAlpha(60));
            break;
        case Decal::Drain:
            layer.FillRect(int(x - r), int(y - r), int(x + r), int(y + r), Palette::Steel);
            // Slots one row high, three rows apart, kept off the frame: for size 12 centred at 32
            // the box runs from 26 to 38 and the slots lie at 28, 31 and 34.
            for (int gy = int(y - r) + 2; gy < int(y + r) - 1; gy += 3)
                layer.FillRect(int(x - r) + 2, gy, int(x + r) - 2, gy + 1, Palette::Ink);
            layer.FrameRect(int(x - r), int(y - r), int(x + r), int(y + r), Palette::Ink);
            break;
        case Decal::Arrow:
            // The tip is at x + r, so the arrow points right whatever its place.
            layer.FillPolygon({{x - r, y - r * 0.25},
                               {x, y - r * 0.25},
                               {x, y - r * 0.6},
                               {x + r, y},
                               {x, y + r * 0.6},
                               {x, y + r * 0.25},
                               {x - r, y + r * 0.25}},
                              Palette::Amber.WithAlpha(150));
            break;
    }
    // Blending rather than setting lets the floor show through translucent decals such as oil and
    // arrows.
    for (int ly = 0; ly < layer.Height(); ++ly)
        for (int lx = 0; lx < layer.Width(); ++lx)
            if (IsWalkable(left + lx, top + ly) && layer.Get(lx, ly).a > 0)
                ground.Blend(left + lx, top + ly, layer.Get(lx, ly));
}

// Lays down the material first, then glazing bars, rim and vents, each over the last. It uses the
// seed passed in, not a painter's own.
Canvas LevelPainter::PaintRoof(int widthPx, int heightPx, Roof roof, uint32_t seed) {
    Canvas c(widthPx, heightPx);
    ValueNoise noise(seed);
    for (int y = 0; y < heightPx; ++y)
        for (int x = 0; x < widthPx; ++x) {
            double n = noise.Fractal(x, y, 12, 2);
            Rgba p;
            // Two light columns and two dark ones make a ridge that repeats every 4 pixels.
            if (roof == Roof::Corrugated)
                p = (x % 4 < 2) ? Mix(Palette::SteelLight, Palette::Steel, n)
                                : Mix(Palette::Steel, Palette::Slate, n);
            else if (roof == Roof::Glass)
                // Dark panes with a pale reflection running across them diagonally.
                p = (((x + y) % 48) < 5 ? Mix(Palette::Navy, Palette::Pale, 0.35)
                                        : Mix(Palette::Night, Palette::Navy, n))
                        .WithAlpha(200);
            else
                p = Mix(Palette::Night, Palette::Slate, n);
            if (roof != Roof::Glass && noise.Hash(x, y) > 0.992) p = Palette::RustDark;
            c.Set(x, y, p);
        }
    if (roof == Roof::Glass) {
        for (int x = 0; x < widthPx; x += 16) c.FillRect(x, 0, x + 1, heightPx, Palette::Steel);
        for (int y = 0; y < heightPx; y += 24) c.FillRect(0, y, widthPx, y + 1, Palette::Steel);
    }
    // A bevelled rim lit from the top-left, and a couple of vents.
    c.FillRect(0, 0, widthPx, 1, Palette::Fog);
    c.FillRect(0, 0, 1, heightPx, Palette::Fog);
    // The dark sides are drawn after the light ones and so take the corners they share.
    c.FillRect(0, heightPx - 2, widthPx, heightPx, Palette::Ink);
    c.FillRect(widthPx - 2, 0, widthPx, heightPx, Palette::Ink);
    SeededRandom random(seed);
    // One vent for every 4000 pixels and at least one: a roof of 200 x 100 gets 5. Nothing keeps
    // them apart, so they may overlap.
    for (int i = 0; i < std::max(1, widthPx * heightPx / 4000); ++i) {
        int vx = 4 + random.Below(std::max(1, widthPx - 16)),
            vy = 4 + random.Below(std::max(1, heightPx - 16));
        PixelEffects::ShadedBox(c, vx, vy, vx + 8, vy + 8, Palette::Steel, Palette::Fog, Palette::Ink);
        c.FillRect(vx + 2, vy + 3, vx + 6, vy + 5, Palette::Ink);
    }
    return c;
}

Canvas LevelPainter::PaintFanRoofStrip(int frameWidthPx, int heightPx, int frames, uint32_t seed) {
    // The blade angle below divides by frames, so zero must not get through.
    frames = std::max(frames, 1);
    Canvas strip(frameWidthPx * frames, heightPx);
    // Painted once and pasted into each frame, so the roof stands still while only the blades
    // move.
    Canvas roof = PaintRoof(frameWidthPx, heightPx, Roof::Tar, seed);
    double cx = frameWidthPx / 2.0, cy = heightPx / 2.0, r = std::min(frameWidthPx, heightPx) * 0.3;
    for (int f = 0; f < frames; ++f) {
        strip.Paste(roof, f * frameWidthPx, 0);
        strip.FillEllipse(f * frameWidthPx + cx, cy, r + 2, r + 2, Palette::Ink);
        for (int blade = 0; blade < 4; ++blade) {
            // The whole strip turns the fan by a quarter, the spacing of its four blades, so it
            // loops without a jump. Three frames show 0, 30 and 60 degrees, and the next step, 90,
            // looks like 0 again.
            double a = blade * kPi / 2 + f * (kPi / 2) / frames;
            strip.Line(f * frameWidthPx + cx, cy, f * frameWidthPx + cx + std::cos(a) * r,
                       cy + std::sin(a) * r, Palette::SteelLight, 3.0);
        }
        // Drawn last to cover the point where the blades cross.
        strip.FillEllipse(f * frameWidthPx + cx, cy, 2, 2, Palette::Fog);
    }
    return strip;
}

Canvas LevelPainter::Thumbnail(const Canvas& source, int widthPx, int heightPx) {
    Canvas card(widthPx, heightPx);
    card.Clear(Palette::Ink);
    // An empty source would divide by zero below, so the plain backing is returned without a
    // frame.
    if (source.Width() <= 0 || source.Height() <= 0) return card;
    // Keep the level's proportions inside a 6-pixel frame.
    double scale = std::min((widthPx - 12.0) / source.Width(), (heightPx - 12.0) / source.Height());
    // A very long, thin level still keeps at least one pixel each way.
    int w = std::max(1, int(source.Width() * scale)), h = std::max(1, int(source.Height() * scale));
    card.Draw(source.Reduced(w, h), (widthPx - w) / 2, (heightPx - h) / 2);
    card.FrameRect(0, 0, widthPx, heightPx, Palette::Steel);
    card.FrameRect(1, 1, widthPx - 1, heightPx - 1, Palette::Slate);
    return card;
}
