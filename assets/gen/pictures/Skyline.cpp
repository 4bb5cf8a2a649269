/*
 * Paints the city into a Canvas: rows of buildings, neon signs and a tower on its own transparent
 * picture. PaintLayer owns the one random stream of a layer and passes it down through each
 * building to its roof, so the picture depends on the order of draws: an extra draw anywhere
 * changes every building after it. PaintTower uses no randomness and treats its own opaque pixels
 * as the mask for shading and lights.
 */
#include "Skyline.h"

#include <algorithm>
#include <vector>

#include "Palette.h"
#include "PixelEffects.h"
#include "SeededRandom.h"

namespace {
// Kind 3 leaves the roof flat. Only the antenna takes a second draw, for its height.
void PaintRoofDetail(Canvas& c, int left, int right, int top, Rgba body, SeededRandom& random) {
    int kind = random.Below(4);
    int mid = (left + right) / 2;
    if (kind == 0) c.FillRect(mid, top - 6 - random.Below(8), mid + 1, top, body);  // antenna
    if (kind == 1) c.FillRect(mid - 3, top - 4, mid + 3, top, body);                // water tank
    if (kind == 2) c.FillRect(left + 2, top - 2, right - 2, top, body);             // a stepped roof
}

void PaintBuilding(Canvas& c, int left, int right, int top, const Skyline::Layer& layer,
                   SeededRandom& random) {
    c.FillRect(left, top, right, c.Height(), layer.body);
    c.FillRect(left, top, left + 1, c.Height(), layer.rim);  // lit from the top-left
    c.FillRect(left, top, right, top + 1, layer.rim);
    PaintRoofDetail(c, left, right, top, layer.body, random);
    // One draw is spent per window position whether it lights or not, so changing windowChance
    // alters the lights without moving later buildings.
    for (int y = top + 3; y < c.Height() - 2; y += 4)
        for (int x = left + 2; x < right - 2; x += 3)
            if (random.Unit() < layer.windowChance) c.Set(x, y, layer.window);
}

// The tower's profile: half-widths at fractions of its height, foot to spire.
struct ProfilePoint {
    double halfWidth, height;
};
constexpr ProfilePoint kProfile[] = {{24, 0}, {17, 0.327}, {10, 0.748}, {15, 0.785}, {6, 0.813}, {0, 1}};
}  // namespace

namespace Skyline {

void PaintLayer(Canvas& c, const Layer& layer, int left, int right, uint32_t seed) {
    SeededRandom random(seed);
    int x = left;
    while (x < right) {
        // The + 1 makes the maximum reachable: widths 10 to 14 give Below(5), so 10 + 0..4. A
        // maximum below its minimum would break Below's need for a positive bound.
        int w = layer.minWidth + random.Below(layer.maxWidth - layer.minWidth + 1);
        int top = layer.minTop + random.Below(layer.maxTop - layer.minTop + 1);
        PaintBuilding(c, x, std::min(x + w, right), top, layer, random);
        x += w + random.Below(3);
    }
}

void PaintNeon(Canvas& c, int x, int y, int w, Rgba colour) {
    c.FillRect(x - 1, y - 1, x + w + 1, y + 4, colour.WithAlpha(70));
    c.FillRect(x, y, x + w, y + 3, colour);
    c.FillRect(x + 1, y + 1, x + w - 1, y + 2, Palette::White);
}

Canvas PaintTower(int canvasWidth, int canvasHeight, double x, double spireY, double baseY,
                  double widthScale) {
    Canvas tower(canvasWidth, canvasHeight);
    std::vector<PointF> outline;
    double height = baseY - spireY;
    for (const ProfilePoint& p : kProfile)
        outline.push_back({x - p.halfWidth * widthScale, baseY - p.height * height});
    // The outline climbs the left side and comes back down the right. It starts at the second-last
    // point because the spire has half-width 0 and is already in the list.
    for (int i = int(std::size(kProfile)) - 2; i >= 0; --i)
        outline.push_back({x + kProfile[i].halfWidth * widthScale, baseY - kProfile[i].height * height});
    tower.FillPolygon(outline, Palette::Slate);
    // Light from the top-left: the left face is lit, the right in shadow; ribs every 14 rows.
    int rib = std::max(6, int(14 * widthScale));
    for (int y = 0; y < canvasHeight; ++y)
        for (int px = 0; px < canvasWidth; ++px) {
            if (!tower.IsOpaque(px, y)) continue;
            // With x = 100 and scale 1, columns below 92 are SteelLight, 92 to 96 Steel, 97 to 102
            // stay Slate and those from 103 are Night.
            if (px < x - 3 * widthScale)
                tower.Set(px, y, px < x - 8 * widthScale ? Palette::SteelLight : Palette::Steel);
            if (px > x + 2 * widthScale) tower.Set(px, y, Palette::Night);
            // Ribs come after the shading so that they darken its colours. The minimum of 6 for
            // rib keeps this modulus valid and the slit loop's rib / 2 step above zero.
            if (int(y - spireY) % rib == 0) tower.Recolour(px, y, Palette::Ink);
        }
    // The glowing seam down the middle and the rows of lit slits.
    for (int y = int(spireY + 8); y < int(baseY); ++y)
        if (tower.IsOpaque(int(x), y)) tower.Set(int(x), y, y % 3 ? Palette::Cyan : Palette::Blue);
    int step = std::max(3, int(4 * widthScale));
    for (int y = int(spireY + height * 0.25); y < int(baseY); y += rib / 2)
        for (int px = int(x - 14 * widthScale); px <= int(x + 14 * widthScale); px += step)
            if (tower.IsOpaque(px, y) && tower.IsOpaque(px - 1, y) && tower.IsOpaque(px + 1, y))
                tower.Set(px, y, (px + y) % 3 ? Palette::Cyan.WithAlpha(200) : Palette::Navy);
    // Comes last, so no shading or light is painted over the ink.
    PixelEffects::Outline(tower, {0, 0, canvasWidth, canvasHeight}, Palette::Ink);
    return tower;
}

}  // namespace Skyline
