/*
 * Builds a level's ground picture in layers. The painter lays the main floor, then the room
 * floors, then the decals; its picture is taken out as a canvas, which gets the exit pads and last
 * the lamp light. The painter stays in use after that, because it knows which pixels are walkable,
 * and pads and light ask it pixel by pixel. Lighting comes last so that it dims and tints the pads
 * together with the floor.
 */
#include "LevelGround.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Palette.h"

namespace {
// Floor far from every lamp keeps this much of its colour.
constexpr double kAmbient = 0.72;
// Distance from the pad's centre to its edge. The pad covers offsets -21 to 21, and the glow
// reaches twice as far as this value.
constexpr int kExitPadHalfPx = 22;
}  // namespace

Canvas LevelGround::Paint(const LevelPainter::Outline& outline, int widthPx, int heightPx,
                          const LevelLook& look) {
    LevelPainter painter(widthPx, heightPx, look.seed);
    painter.PaintGround(outline, look.floor, look.tilePx);
    std::vector<LevelPainter::FloorArea> rooms;
    for (const LevelLook::Area& area : look.areas)
        rooms.push_back({{{double(area.left), double(area.top)},
                          {double(area.right), double(area.top)},
                          {double(area.right), double(area.bottom)},
                          {double(area.left), double(area.bottom)}},
                         area.floor,
                         area.tilePx});
    if (!rooms.empty()) painter.PaintFloorAreas(rooms);
    for (const LevelLook::DecalSpot& spot : look.decals)
        painter.AddDecal(spot.decal, spot.x, spot.y, spot.sizePx);
    Canvas ground = painter.Ground();
    for (PointF exit : look.exits) PaintExitPad(ground, painter, exit);
    LightFloor(ground, painter, look);
    return ground;
}

void LevelGround::LightFloor(Canvas& ground, const LevelPainter& painter, const LevelLook& look) {
    // Light pools brighten and tint the floor around each lamp; the wall tops stay as they are.
    for (int y = 0; y < ground.Height(); ++y) {
        // Only the lamps whose pools reach this row.
        std::vector<const LevelLook::Light*> lamps;
        for (const LevelLook::Light& lamp : look.lights)
            if (std::abs(y - lamp.y) < lamp.radiusPx) lamps.push_back(&lamp);
        for (int x = 0; x < ground.Width(); ++x) {
            if (!painter.IsWalkable(x, y)) continue;
            double light = kAmbient;
            double r = 0, g = 0, b = 0;
            for (const LevelLook::Light* pool : lamps) {
                const LevelLook::Light& lamp = *pool;
                double dx = x - lamp.x, dy = y - lamp.y;
                double d2 = dx * dx + dy * dy, r2 = lamp.radiusPx * lamp.radiusPx;
                if (d2 >= r2) continue;
                // Squaring makes the pool fade out gently at its rim. Halfway out, d2 / r2 is
                // 0.25, so falloff is 0.75 squared, 0.5625, and light rises from 0.72 to about
                // 0.97; the step below makes that 11/12. Unlit floor ends at 8/12, and overlapping
                // lamps stop at 15/12.
                double falloff = 1.0 - d2 / r2;
                falloff *= falloff;
                light += falloff * 0.45;
                // The tint is summed apart from the brightness and added after the multiplication,
                // so even a black floor pixel takes on some of the lamp's colour.
                r += lamp.colour.r * falloff * 0.18;
                g += lamp.colour.g * falloff * 0.18;
                b += lamp.colour.b * falloff * 0.18;
            }
            // A coarse step keeps the pools pixel-art rather than smooth gradients.
            light = std::floor(std::min(light, 1.25) * 12.0) / 12.0;
            Rgba p = ground.Get(x, y);
            // Brightness above 1 plus tint can pass 255, which must be clamped before the
            // narrowing to a byte.
            auto channel = [](double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); };
            ground.Set(x, y,
                       {channel(p.r * light + r), channel(p.g * light + g), channel(p.b * light + b), p.a});
        }
    }
}

void LevelGround::PaintExitPad(Canvas& ground, const LevelPainter& painter, PointF c) {
    // A hatched green pad with bright corners, ringed by a soft glow.
    int cx = int(c.x), cy = int(c.y);
    for (int y = cy - kExitPadHalfPx * 2; y <= cy + kExitPadHalfPx * 2; ++y)
        for (int x = cx - kExitPadHalfPx * 2; x <= cx + kExitPadHalfPx * 2; ++x) {
            if (!painter.IsWalkable(x, y)) continue;
            int dx = std::abs(x - cx), dy = std::abs(y - cy);
            // Taking the larger of the two distances makes the rings square rather than round.
            int edge = std::max(dx, dy);
            if (edge < kExitPadHalfPx) {
                bool hatch = ((x + y) / 4) % 2 == 0;
                bool rim = edge >= kExitPadHalfPx - 2;
                Rgba pad = rim ? Palette::Lime : (hatch ? Palette::Green : Palette::Moss);
                // Replaces hatch and rim in the four corners, where both distances are at least 16
                // and one is at least 17.
                if (edge >= kExitPadHalfPx - 5 && dx >= kExitPadHalfPx - 6 && dy >= kExitPadHalfPx - 6)
                    pad = Palette::Yellow;
                ground.Set(x, y, pad);
            } else {
                // Runs from 1 at the pad's edge to 0 at twice its half size. At edge 33 glow is
                // 0.5, giving an alpha of 27 out of 110.
                double glow = 1.0 - double(edge - kExitPadHalfPx) / kExitPadHalfPx;
                ground.Blend(x, y, Palette::Lime.WithAlpha(int(glow * glow * 110)));
            }
        }
    // A chevron pointing into the pad from each side.
    for (int i = 0; i < 4; ++i) {
        int ax = cx + (i == 0 ? -8 : i == 1 ? 8 : 0), ay = cy + (i == 2 ? -8 : i == 3 ? 8 : 0);
        ground.FillEllipse(ax, ay, 2.5, 2.5, Palette::Ink);
    }
}
