// The antlion: its mound and burrow, the flying body with three wing beats, and the
// resting and biting poses. Every turned picture faces +x with its body centre at (17, 12).
#include <cmath>

#include "Palette.h"
#include "PictureFamilies.h"
#include "SeededRandom.h"
#include "SpriteKit.h"
#include "ValueNoise.h"

namespace {
constexpr double kPi = 3.14159265358979;
constexpr Rgba kShell = Palette::Clay, kShellLight = Palette::Tan, kShellDark = Palette::Rust;
constexpr Rgba kDirt{92, 70, 62}, kDirtLight{128, 100, 84}, kDirtDark{52, 38, 42};

struct Stance {
    double headReach;  // how far the head is thrust forward
    double jawOpen;    // mandible spread
    bool legsSpread;   // standing on the ground rather than tucked in flight
    int legSwing;      // a step of the walking legs
};

void PaintLegs(Canvas& s, double ax, double ay, const Stance& stance) {
    for (int side = -1; side <= 1; side += 2)
        for (int pair = 0; pair < 3; ++pair) {
            double baseX = ax + 2 - pair * 3.0, baseY = ay + side * 2.0;
            double kneeX, kneeY, footX, footY;
            if (stance.legsSpread) {
                double swing = ((pair + stance.legSwing) % 2 ? 1.5 : -1.5);
                kneeX = baseX + (1 - pair) * 4.0 + swing;
                kneeY = baseY + side * 6.0;
                footX = kneeX + (1 - pair) * 3.0 + swing;
                footY = kneeY + side * 4.0;
            } else {
                kneeX = baseX - 3.0;
                kneeY = baseY + side * 3.5;
                footX = kneeX - 4.0;
                footY = kneeY + side * 1.5;
            }
            s.Line(baseX, baseY, kneeX, kneeY, kShellDark, 1.2);
            s.Line(kneeX, kneeY, footX, footY, Palette::Sand, 1.0);
        }
}

void PaintAntlionBody(Canvas& s, double ax, double ay, const Stance& stance) {
    PaintLegs(s, ax, ay, stance);
    // Abdomen behind, banded; thorax at the centre; head with mandibles in front.
    PixelEffects::ShadedEllipse(s, ax - 8, ay, 7.5, 4.8, Palette::Rust, Palette::Clay, Palette::RustDark);
    for (int band = -12; band <= -5; band += 3)
        s.PixelLine(int(ax) + band, int(ay) - 3, int(ax) + band, int(ay) + 3, Palette::RustDark);
    PixelEffects::ShadedEllipse(s, ax, ay, 4.2, 3.6, kShell, kShellLight, kShellDark);
    double hx = ax + 6 + stance.headReach;
    s.Line(ax + 3, ay, hx - 1, ay, kShellDark, 2.4);  // the neck stretches when it bites
    PixelEffects::ShadedEllipse(s, hx, ay, 3.0, 2.8, kShell, kShellLight, kShellDark);
    for (int side = -1; side <= 1; side += 2) {
        double tipX = hx + 6.5, tipY = ay + side * (1.0 + stance.jawOpen);
        s.Line(hx + 2, ay + side * 1.5, tipX - 1.5, tipY + side * 0.8, Palette::Sand, 1.2);
        s.Line(tipX - 1.5, tipY + side * 0.8, tipX, tipY - side * 0.6, Palette::Sand, 1.0);
    }
    s.Set(int(hx + 1), int(ay - 2), Palette::Lime);
    s.Set(int(hx + 1), int(ay + 1), Palette::Lime);
}

void PaintMound(Canvas& s) {
    // A heap of earth with a few lumps on its rim, lit from the top-left, and clods round it.
    ValueNoise noise(41);
    const double cx = 18.5, cy = 21;
    const PointF lumps[4] = {{-12, 2}, {3, -11}, {12, 5}, {-3, 11}};
    for (const PointF& lump : lumps)
        PixelEffects::ShadedEllipse(s, cx + lump.x, cy + lump.y, 4.5, 4, kDirt, kDirtLight, kDirtDark);
    PixelEffects::ShadedEllipse(s, cx, cy, 14.5, 12.5, kDirt, kDirtLight, kDirtDark);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 37; ++x)
            if (s.IsOpaque(x, y) && noise.Fractal(x, y, 4, 2) > 0.7) s.Recolour(x, y, kDirtDark);
    SeededRandom random(8);
    for (int i = 0; i < 10; ++i) {
        double a = random.Range(0, 2 * kPi), r = random.Range(14, 17);
        s.FillEllipse(cx + std::cos(a) * r, cy + std::sin(a) * r * 0.9, 1.4, 1.1, kDirt);
    }
    // Cracks running out from the top where something pushes up.
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3 + random.Range(-0.3, 0.3), r = random.Range(6, 10);
        s.PixelLine(18, 19, int(18 + std::cos(a) * r), int(19 + std::sin(a) * r * 0.8), Palette::Ink);
    }
    s.FillEllipse(18.5, 19.5, 2.5, 1.8, Palette::Ink);
    SpriteKit::Finish(s, {0, 0, 37, 40});
}

void PaintBurrow(Canvas& s) {
    const double cx = 141, cy = 25;
    SeededRandom random(9);
    // Earth thrown out round the hole, then the rim and the dark throat.
    for (int i = 0; i < 70; ++i) {
        double a = random.Range(0, 2 * kPi), r = random.Range(14, 23);
        s.FillEllipse(cx + std::cos(a) * r, cy + std::sin(a) * r, random.Range(0.8, 2.0),
                      random.Range(0.8, 1.6), random.Below(2) ? kDirt : kDirtDark);
    }
    PixelEffects::ShadedEllipse(s, cx, cy, 15, 14, kDirtLight, Palette::Tan, kDirt);
    s.FillEllipse(cx + 0.5, cy + 0.8, 11, 10, kDirtDark);
    s.FillEllipse(cx + 1.2, cy + 1.5, 8, 7.5, Palette::Night);
    s.FillEllipse(cx + 1.8, cy + 2.0, 5, 4.5, Palette::Ink);
    PixelEffects::Outline(s, {116, 0, 166, 50}, Palette::Ink);
}

void PaintWings(Canvas& s, double ax, double ay, int beat) {
    // Three beats seen from above: spread wide, half raised, swept back.
    const double spread[3] = {8.5, 6.0, 3.0};
    const double sweep[3] = {-3.0, -8.0, -13.0};
    Rgba membrane = Palette::Pale.WithAlpha(150), vein = Palette::Fog.WithAlpha(220);
    for (int side = -1; side <= 1; side += 2) {
        double rootX = ax + 1, rootY = ay + side * 1.5;
        double tipX = ax + sweep[beat], tipY = ay + side * (spread[beat] + 3.0);
        s.FillPolygon(
            {{rootX, rootY}, {tipX + 4, tipY - side * 1.0}, {tipX, tipY}, {tipX - 5, tipY - side * 3.0}},
            membrane);
        s.Line(rootX, rootY, tipX, tipY, vein, 1.0);
        s.Line(rootX - 1, rootY, tipX - 4, tipY - side * 2.5, vein.WithAlpha(150), 1.0);
    }
    s.Blend(int(ax), int(ay), Palette::White.WithAlpha(90));
}

Canvas PaintAntlionSheet() {
    Canvas sheet(166, 98);
    PaintMound(sheet);
    PaintBurrow(sheet);
    // The flying body, anchored at (37 + 17, 12).
    PaintAntlionBody(sheet, 54, 12, {0, 1.0, false, 0});
    SpriteKit::Finish(sheet, {37, 0, 72, 29});
    for (int beat = 0; beat < 3; ++beat) {
        // Each beat is painted on its own so the wing tips never reach a neighbouring picture.
        Canvas wings(35, 29);
        PaintWings(wings, 17, 12, beat);
        PixelEffects::Outline(wings, {0, 0, 35, 29}, Palette::Ink.WithAlpha(170));
        sheet.Draw(wings, 35 * beat, 39);
    }
    // Resting, then two biting frames (frame 0 of the bite is the resting picture).
    const Stance stances[3] = {{0, 0.6, true, 0}, {2.5, 3.0, true, 1}, {4.0, 0.3, true, 0}};
    for (int i = 0; i < 3; ++i) {
        PaintAntlionBody(sheet, 35 * i + 17, 73 + 12, stances[i]);
        // Folded wings lie along the back while it is on the ground.
        sheet.FillPolygon({{35 * i + 17.0, 73 + 11.0}, {35 * i + 3.0, 73 + 9.5}, {35 * i + 4.0, 73 + 14.5}},
                          Palette::Pale.WithAlpha(110));
        SpriteKit::Finish(sheet, {35 * i, 73, 35 * i + 35, 98});
    }
    return sheet;
}
}  // namespace

void AddAntlionPictures(PictureSet& set) {
    set.Add("Resources/Textures/std_antlion.png", PaintAntlionSheet());
}
