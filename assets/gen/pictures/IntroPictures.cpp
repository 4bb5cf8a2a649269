// The story pictures: Quellor, who tells it, with two mouth frames; the opening (the
// reactor, the citadel over the city, the night train) and the ending (the citadel blowing
// up, the vault door shut and then open on the dawn). Scenes are 320 x 180, and the intro
// shows their left part between its letterbox bars, so the action sits left of centre.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "PictureFamilies.h"
#include "PixelEffects.h"
#include "SeededRandom.h"
#include "Skyline.h"
#include "SpriteKit.h"
#include "ValueNoise.h"

namespace {
constexpr int kW = 320, kH = 180;
constexpr double kPi = 3.14159265358979;

// --- Quellor ------------------------------------------------------------------------------

struct PortraitLight {
    Rgba rim;       // light on the far side of the face
    bool troubled;  // brows knitted, eyes wide
};

void PaintPortrait(Canvas& s, int ox, bool mouthOpen, const PortraitLight& light) {
    // Coat with a high collar, then neck, head, beard and face, turned to the left.
    s.FillPolygon(
        {{ox + 2.0, 90}, {ox + 6.0, 66}, {ox + 18.0, 58}, {ox + 40.0, 58}, {ox + 52.0, 66}, {ox + 56.0, 90}},
        Palette::Swamp);
    s.FillPolygon({{ox + 6.0, 66}, {ox + 18.0, 58}, {ox + 24.0, 72}, {ox + 10.0, 90}, {ox + 4.0, 90}},
                  Palette::Moss);
    s.FillPolygon({{ox + 18.0, 56}, {ox + 24.0, 70}, {ox + 30.0, 60}}, Palette::Green);
    s.PixelLine(ox + 19, 58, ox + 24, 69, Palette::Lime);  // the lit edge of the collar
    for (int b = 0; b < 2; ++b)
        s.FillRect(ox + 21 - b * 3, 76 + b * 8, ox + 23 - b * 3, 78 + b * 8, Palette::Tan);
    s.FillRect(ox + 40, 72, ox + 50, 77, Palette::Orange);  // the resistance armband
    s.FillRect(ox + 40, 72, ox + 50, 73, Palette::Amber);
    s.FillRect(ox + 25, 46, ox + 37, 60, Palette::SkinDark);
    PixelEffects::ShadedEllipse(s, ox + 30, 30, 14.5, 19, Palette::Skin, Palette::Sand, Palette::SkinDark);
    s.FillEllipse(ox + 42, 32, 3, 5, Palette::SkinDark);  // the ear
    // Grey hair round the back of the head, combed back in strands; the crown is bald.
    for (int y = 17; y < 44; ++y)
        for (int x = ox + 35; x < ox + 46; ++x)
            if (s.IsOpaque(x, y)) s.Set(x, y, (x + y / 3) % 3 == 0 ? Palette::Fog : Palette::Pale);
    // A hollow cheek under the cheekbone.
    for (int y = 33; y < 40; ++y)
        for (int x = ox + 25; x < ox + 34; ++x)
            if (s.IsOpaque(x, y) && PixelEffects::DitherOn(x, y, 0.5)) s.Set(x, y, Palette::SkinDark);
    // The beard frames the mouth.
    s.FillPolygon({{ox + 15.0, 38}, {ox + 40.0, 38}, {ox + 38.0, 50}, {ox + 30.0, 57}, {ox + 18.0, 52}},
                  Palette::Fog);
    s.FillPolygon({{ox + 17.0, 41}, {ox + 24.0, 40}, {ox + 22.0, 50}}, Palette::Pale);
    if (mouthOpen) {
        s.FillEllipse(ox + 22, 45, 4.0, 3.0, Palette::Ink);
        s.FillRect(ox + 19, 43, ox + 25, 44, Palette::White);
    } else {
        s.FillRect(ox + 18, 45, ox + 26, 46, Palette::RustDark);
    }
    // Nose, brow and round glasses.
    s.FillPolygon({{ox + 17.0, 28}, {ox + 12.0, 38}, {ox + 18.0, 39}}, Palette::SkinDark);
    s.FillPolygon({{ox + 17.0, 28}, {ox + 13.0, 37}, {ox + 15.0, 37}}, Palette::Sand);
    int browDrop = light.troubled ? 2 : 0;
    s.PixelLine(ox + 16, 23 + browDrop, ox + 27, 22, Palette::Fog);
    s.PixelLine(ox + 16, 24 + browDrop, ox + 27, 23, Palette::Steel);
    // Round glasses: a dark rim, a pale lens and the eye behind it.
    s.FillEllipse(ox + 22, 28, 4.4, 4.2, Palette::Ink);
    s.FillEllipse(ox + 22, 28, 3.2, 3.0, Mix(Palette::Pale, Palette::Skin, 0.4));
    s.FillRect(ox + 20, 28, ox + 23, 30, light.troubled ? Palette::Red : Palette::Night);
    s.Set(ox + 20, 28, light.troubled ? Palette::Yellow : Palette::Navy);
    s.Set(ox + 21, 26, Palette::White);
    s.Set(ox + 22, 26, Palette::White);
    s.PixelLine(ox + 26, 28, ox + 40, 30, Palette::Ink);    // the arm of the glasses
    if (light.troubled) s.Set(ox + 33, 18, Palette::Cyan);  // a drop of sweat
    // Light from the top-left; the second picture adds a red glow from behind.
    PixelEffects::ShadeEdges(s, {ox, 0, ox + 57, 90}, Palette::White, Palette::Ink, 0.2);
    if (light.rim.a > 0)
        for (int y = 0; y < 90; ++y)
            for (int x = ox + 57 - 1; x >= ox; --x)
                if (s.IsOpaque(x, y)) {
                    s.Recolour(x, y, Mix(s.Get(x, y), light.rim, 0.6));
                    s.Recolour(x - 1, y, Mix(s.Get(x - 1, y), light.rim, 0.3));
                    break;
                }
    PixelEffects::Outline(s, {ox, 0, ox + 57, 90}, Palette::Ink);
}

Canvas PaintQuellor(const PortraitLight& light) {
    Canvas sheet(114, 90);
    PaintPortrait(sheet, 0, false, light);
    PaintPortrait(sheet, 57, true, light);
    return sheet;
}

// --- Shared scenery -----------------------------------------------------------------------

void PaintSky(Canvas& c, Rgba top, Rgba bottom, int horizon) {
    for (int y = 0; y < kH; ++y) {
        double t = std::min(1.0, y / double(horizon));
        for (int x = 0; x < kW; ++x)
            c.Set(x, y,
                  PixelEffects::Dither(Mix(top, bottom, std::floor(t * 6) / 6),
                                       Mix(top, bottom, std::floor(t * 6 + 1) / 6), t * 6 - std::floor(t * 6),
                                       x, y));
    }
}

void PaintStars(Canvas& c, int count, int maxY, uint32_t seed) {
    SeededRandom random(seed);
    for (int i = 0; i < count; ++i)
        c.Set(random.Below(kW), random.Below(maxY), random.Below(3) ? Palette::Fog : Palette::White);
}

void PaintCityBelow(Canvas& c, uint32_t seed) {
    Skyline::PaintLayer(c, {{48, 38, 72}, {70, 56, 96}, Palette::Plum, 112, 140, 8, 20, 0.1}, 0, kW, seed);
    Skyline::PaintLayer(c, {{26, 22, 40}, {54, 46, 76}, {150, 110, 60}, 128, 156, 10, 26, 0.14}, 0, kW,
                        seed + 1);
}

// --- Opening ------------------------------------------------------------------------------

Canvas PaintReactor() {
    Canvas c(kW, kH);
    c.Clear(Palette::Night);
    // Wall panels, lit from the left.
    for (int x = 0; x < kW; x += 24) {
        c.FillRect(x, 0, x + 23, kH, Palette::Slate);
        c.FillRect(x, 0, x + 1, kH, Palette::Steel);
    }
    const double cx = 104;
    // The core: a glowing column in its cage of rings, with pipes running off to the walls.
    Canvas glow(kW, kH);
    glow.FillEllipse(cx, 90, 46, 70, Palette::Cyan.WithAlpha(90));
    c.Draw(PixelEffects::Blurred(glow, 8, 2), 0, 0);
    c.FillRect(int(cx) - 16, 20, int(cx) + 16, 150, Palette::Blue);
    c.FillRect(int(cx) - 10, 20, int(cx) + 10, 150, Palette::Cyan);
    c.FillRect(int(cx) - 4, 20, int(cx) + 2, 150, Palette::White);
    for (int y = 26; y < 150; y += 16) {
        PixelEffects::ShadedBox(c, int(cx) - 22, y, int(cx) + 22, y + 5, Palette::Steel, Palette::Fog,
                                Palette::Slate);
        c.FrameRect(int(cx) - 22, y, int(cx) + 22, y + 5, Palette::Ink);
    }
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            int py = 46 + k * 30;
            int x0 = side < 0 ? 0 : int(cx) + 22, x1 = side < 0 ? int(cx) - 22 : kW;
            c.FillRect(x0, py, x1, py + 6, Palette::Steel);
            c.FillRect(x0, py, x1, py + 1, Palette::Fog);
            c.FillRect(x0, py + 5, x1, py + 6, Palette::Ink);
        }
    // Warning lamps, a hazard sign and the control desk beside the core.
    for (int lamp = 0; lamp < 2; ++lamp) {
        double lx = lamp ? 176 : 34;
        c.FillEllipse(lx, 30, 7, 7, Palette::Red.WithAlpha(60));
        c.FillEllipse(lx, 30, 3, 3, Palette::Red);
        c.Set(int(lx) - 1, 29, Palette::Pink);
    }
    c.FillPolygon({{160, 96}, {172, 74}, {184, 96}}, Palette::Ink);
    c.FillPolygon({{162, 94.5}, {172, 77}, {182, 94.5}}, Palette::Yellow);
    c.FillRect(171, 82, 173, 90, Palette::Ink);
    c.FillRect(171, 91, 173, 93, Palette::Ink);
    PixelEffects::ShadedBox(c, 140, 104, 206, 124, Palette::Steel, Palette::SteelLight, Palette::Slate);
    c.FrameRect(140, 104, 206, 124, Palette::Ink);
    SeededRandom buttons(14);
    for (int i = 0; i < 12; ++i) {
        Rgba lit = i % 3 == 0 ? Palette::Lime : (i % 3 == 1 ? Palette::Amber : Palette::Red);
        c.FillRect(144 + (i % 6) * 10, 108 + (i / 6) * 7, 148 + (i % 6) * 10, 111 + (i / 6) * 7,
                   buttons.Below(4) ? lit : Palette::Night);
    }
    c.FillRect(150, 96, 196, 104, Palette::Night);  // the screen, showing the core's trace
    for (int x = 151; x < 195; ++x) c.Set(x, 100 + int(std::sin(x * 0.5) * 2.5), Palette::Cyan);
    // Steam leaks from the pipe joints.
    Canvas steam(kW, kH);
    const PointF leaks[3] = {{40, 46}, {170, 76}, {26, 106}};
    for (const PointF& leak : leaks)
        for (int puff = 0; puff < 4; ++puff)
            steam.FillEllipse(leak.x + puff * 3, leak.y - puff * 5, 3 + puff * 1.6, 2.5 + puff * 1.2,
                              Palette::Pale.WithAlpha(90 - puff * 18));
    c.Draw(PixelEffects::Blurred(steam, 1, 1), 0, 0);
    // A catwalk in front, with its railing and hazard edge.
    c.FillRect(0, 138, kW, 150, Palette::Ink);
    for (int x = 0; x < kW; ++x) c.Set(x, 138, (x / 4) % 2 ? Palette::Yellow : Palette::Ink);
    c.FillRect(0, 124, kW, 126, Palette::Steel);
    for (int x = 4; x < kW; x += 14) c.FillRect(x, 124, x + 2, 138, Palette::Steel);
    c.FillRect(0, 150, kW, kH, Palette::Night);
    return c;
}

Canvas PaintIntroCitadel() {
    Canvas c(kW, kH);
    PaintSky(c, Palette::Night, Rgba{110, 30, 60}, 150);
    PaintStars(c, 60, 90, 5);
    c.FillEllipse(40, 44, 9, 9, Palette::Pale);  // a pale moon high on the left
    c.FillEllipse(43, 42, 8, 8, Rgba{44, 32, 58});
    Canvas tower = Skyline::PaintTower(kW, kH, 112, 18, 150, 1.5);
    c.Draw(tower, 0, 0);
    c.FillEllipse(112, 18, 4, 4, Palette::Red.WithAlpha(110));
    c.FillRect(111, 17, 113, 19, Palette::Hot);
    PaintCityBelow(c, 61);
    Skyline::PaintNeon(c, 40, 132, 12, Palette::Magenta);
    Skyline::PaintNeon(c, 170, 140, 10, Palette::Cyan);
    return c;
}

Canvas PaintTrain() {
    // Laid over the citadel picture: an elevated line across the foreground and a train on it.
    Canvas c(kW, kH);
    c.FillRect(0, 120, kW, 126, Palette::Slate);
    c.FillRect(0, 120, kW, 121, Palette::SteelLight);
    for (int x = 10; x < kW; x += 46) {
        c.FillRect(x, 126, x + 8, kH, Palette::Night);
        c.FillRect(x, 126, x + 1, kH, Palette::Slate);
    }
    for (int car = 0; car < 4; ++car) {
        int left = 6 + car * 50;
        PixelEffects::ShadedBox(c, left, 100, left + 46, 120, Palette::Steel, Palette::SteelLight,
                                Palette::Slate);
        c.FillRect(left, 110, left + 46, 112, Palette::Red);
        for (int w = 0; w < 5; ++w) c.FillRect(left + 4 + w * 8, 103, left + 9 + w * 8, 108, Palette::Amber);
        c.FrameRect(left, 100, left + 46, 120, Palette::Ink);
    }
    // The engine's nose and its headlight beam down the line.
    c.FillPolygon({{206, 100}, {218, 104}, {222, 120}, {206, 120}}, Palette::Steel);
    c.FillPolygon({{222, 112}, {300, 104}, {300, 124}}, Palette::Yellow.WithAlpha(70));
    c.FillRect(218, 112, 222, 115, Palette::White);
    PixelEffects::Outline(c, {0, 0, kW, kH}, Palette::Ink);
    return c;
}

// --- Ending -------------------------------------------------------------------------------

Canvas PaintCitadelExplosion() {
    Canvas c(kW, kH);
    PaintSky(c, Rgba{60, 20, 30}, Palette::Orange, 150);
    Canvas tower = Skyline::PaintTower(kW, kH, 112, 18, 150, 1.5);
    // The crown is gone in the blast; the rest of the tower stands black against it.
    for (int y = 0; y < 58; ++y)
        for (int x = 0; x < kW; ++x) tower.Set(x, y, Rgba{});
    c.Draw(tower, 0, 0);
    ValueNoise noise(88);
    for (int y = 0; y < 120; ++y)
        for (int x = 30; x < 200; ++x) {
            double d = std::hypot(x - 112.0, (y - 52.0) * 1.2) / 58;
            double heat = 1 - d + (noise.Fractal(x, y, 10, 3) - 0.5) * 0.6;
            if (heat <= 0.05) continue;
            Rgba fire = heat > 0.75   ? Palette::White
                        : heat > 0.55 ? Palette::Yellow
                        : heat > 0.38 ? Palette::Amber
                        : heat > 0.22 ? Palette::Orange
                                      : Palette::Red;
            c.Set(x, y, fire);
        }
    // The shock ring and debris flung out of it.
    for (int i = 0; i < 90; ++i) {
        double a = i * 2 * kPi / 90;
        c.Set(int(112 + std::cos(a) * 74), int(52 + std::sin(a) * 40), Palette::Sand);
    }
    SeededRandom random(17);
    for (int i = 0; i < 40; ++i) {
        double a = random.Range(0, 2 * kPi), r = random.Range(40, 90);
        c.FillRect(int(112 + std::cos(a) * r), int(52 + std::sin(a) * r * 0.7),
                   int(112 + std::cos(a) * r) + 2, int(52 + std::sin(a) * r * 0.7) + 2, Palette::Ink);
    }
    PaintCityBelow(c, 61);
    return c;
}

void PaintVault(Canvas& c, double openAmount) {
    c.Clear(Palette::Night);
    // Concrete panels with a hazard frame round the door.
    ValueNoise noise(12);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double n = noise.Fractal(x, y, 6, 2);
            Rgba wall = Mix(Palette::Slate, Palette::Steel, n * 0.5);
            if (x % 40 == 0 || y % 30 == 0) wall = Palette::Night;
            if (x % 40 == 1 || y % 30 == 1) wall = Mix(wall, Palette::SteelLight, 0.5);
            if (noise.Hash(x, y) > 0.96) wall = Palette::Night;
            c.Set(x, y, wall);
        }
    const double cx = 110, cy = 92, r = 52;
    c.FillEllipse(cx, cy, r + 8, r + 8, Palette::Ink);
    for (int i = 0; i < 36; ++i) {
        double a0 = i * 2 * kPi / 36;
        Rgba stripe = i % 2 ? Palette::Yellow : Palette::Ink;
        c.Line(cx + std::cos(a0) * (r + 4), cy + std::sin(a0) * (r + 4), cx + std::cos(a0 + 0.17) * (r + 4),
               cy + std::sin(a0 + 0.17) * (r + 4), stripe, 5);
    }
    if (openAmount > 0) {
        // Dawn through the opening: a warm sky over the ruins, and light spilling out.
        Canvas beyond(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy > r * r) continue;
                double t = (y - (cy - r)) / (2 * r);
                beyond.Set(x, y, Mix(Palette::Sand, Palette::Pink, t));
            }
        beyond.FillEllipse(cx - 12, cy + 6, 12, 12, Palette::White);
        Skyline::PaintLayer(beyond, {Palette::Plum, Palette::Magenta, Palette::Pink, 104, 128, 6, 16, 0.0},
                            58, 162, 9);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy > r * r) beyond.Set(x, y, Rgba{});
            }
        c.Draw(beyond, 0, 0);
        c.FillPolygon(
            {{cx - r * 0.7, cy + r * 0.7}, {cx + r * 0.7, cy + r * 0.7}, {cx + 150, kH}, {cx - 130, kH}},
            Palette::Sand.WithAlpha(60));
        // The door itself, swung aside to the right.
        c.FillEllipse(cx + r * 1.5, cy, r * 0.35, r, Palette::Steel);
        c.FillEllipse(cx + r * 1.45, cy, r * 0.28, r * 0.92, Palette::SteelLight);
    } else {
        PixelEffects::ShadedEllipse(c, cx, cy, r, r, Palette::Steel, Palette::SteelLight, Palette::Slate);
        c.FillEllipse(cx, cy, r * 0.55, r * 0.55, Palette::Slate);
        PixelEffects::ShadedEllipse(c, cx, cy, r * 0.45, r * 0.45, Palette::SteelLight, Palette::Fog,
                                    Palette::Steel);
        // The locking wheel and the bolts round the rim.
        for (int i = 0; i < 3; ++i) {
            double a = i * kPi / 3;
            c.Line(cx - std::cos(a) * r * 0.42, cy - std::sin(a) * r * 0.42, cx + std::cos(a) * r * 0.42,
                   cy + std::sin(a) * r * 0.42, Palette::Slate, 4);
        }
        c.FillEllipse(cx, cy, 6, 6, Palette::Ink);
        for (int i = 0; i < 16; ++i) {
            double a = i * 2 * kPi / 16;
            c.FillEllipse(cx + std::cos(a) * r * 0.82, cy + std::sin(a) * r * 0.82, 2.2, 2.2, Palette::Fog);
        }
        c.FillEllipse(cx + 70, 40, 4, 4, Palette::Red);  // the warning lamp, still red
        c.FillEllipse(cx + 70, 40, 9, 9, Palette::Red.WithAlpha(60));
    }
    c.FillRect(0, 156, kW, kH, Palette::Ink);
}

Canvas PaintDoor(double openAmount) {
    Canvas c(kW, kH);
    PaintVault(c, openAmount);
    return c;
}
}  // namespace

void AddIntroPictures(PictureSet& set) {
    set.Add("Resources/Intro/quellor.png", PaintQuellor({Rgba{}, false}));
    set.Add("Resources/Intro/quellor_b.png", PaintQuellor({Palette::Red, true}));
    set.Add("Resources/Intro/reactor.png", PaintReactor());
    set.Add("Resources/Intro/citadel.png", PaintIntroCitadel());
    set.Add("Resources/Intro/train.png", PaintTrain());
    set.Add("Resources/Intro/explosion.png", PaintCitadelExplosion());
    set.Add("Resources/Intro/door1.png", PaintDoor(0.0));
    set.Add("Resources/Intro/door2.png", PaintDoor(1.0));
}
