// The title scene, made for 480 x 270: the skyline with the citadel tower (and the same
// skyline after the tower's fall), the smog layer, the palms flying past and the overlays.
// The sky is left transparent: the menu paints its own animated sky bands behind it.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "PictureFamilies.h"
#include "PixelEffects.h"
#include "SeededRandom.h"
#include "Skyline.h"
#include "ValueNoise.h"

namespace {
constexpr int kW = 480, kH = 270;
constexpr int kHorizon = 214;
constexpr double kTowerX = 392;

void PaintTower(Canvas& c, bool fallen) {
    Canvas tower = Skyline::PaintTower(kW, kH, kTowerX, 6, kHorizon + 6, 1.0);
    if (fallen) {
        // Everything above the break is gone; the stump is ragged and burns.
        ValueNoise noise(44);
        for (int y = 0; y < kH; ++y)
            for (int px = 0; px < kW; ++px) {
                double breakLine = 120 + noise.At(px, 0, 3) * 14;
                if (y < breakLine) tower.Set(px, y, Rgba{});
            }
    }
    c.Draw(tower, 0, 0);
    if (!fallen) {
        c.FillEllipse(kTowerX, 5, 4, 4, Palette::Red.WithAlpha(90));
        c.FillRect(int(kTowerX) - 1, 4, int(kTowerX) + 1, 6, Palette::Hot);
    }
}

void PaintFallenTop(Canvas& c) {
    // The broken crown lies across the roofs to the right, its spire pointing down the street.
    Canvas tower = Skyline::PaintTower(kW, kH, kTowerX, 6, kHorizon + 6, 1.0);
    Canvas top = tower.Crop(int(kTowerX) - 24, 0, 48, 128);
    c.DrawRotated(top, {24, 127}, kTowerX + 30, 162, 2.1);
    SeededRandom random(71);
    for (int i = 0; i < 26; ++i) {
        double t = random.Unit();
        int fx = int(kTowerX + 30 + t * 90), fy = int(160 + t * 45) - random.Below(6);
        c.Set(fx, fy, random.Below(2) ? Palette::Orange : Palette::Yellow);
        c.Set(fx, fy - 1, Palette::Red.WithAlpha(160));
    }
}

void PaintSmokeAndFire(Canvas& c) {
    ValueNoise noise(45);
    // A plume from the stump, leaning with the wind, and the glow of the fire at the break.
    for (int y = 0; y < 130; ++y)
        for (int x = 300; x < kW; ++x) {
            double centre = kTowerX + (130 - y) * 0.45;
            double spread = 6 + (130 - y) * 0.28;
            double d = std::abs(x - centre) / spread;
            double n = noise.Fractal(x, y, 10, 3);
            double density = 1 - d + (n - 0.5) * 0.9;
            if (density < 0.15) continue;
            Rgba smoke = n > 0.55 ? Palette::Steel : Palette::Slate;
            if (PixelEffects::DitherOn(x, y, std::min(1.0, density * 1.4)))
                c.Blend(x, y, smoke.WithAlpha(200));
        }
    // Tongues of fire licking up from the ragged break, over a faint glow.
    Canvas glow(kW, kH);
    glow.FillEllipse(kTowerX, 126, 26, 14, Palette::Orange.WithAlpha(60));
    c.Draw(PixelEffects::Blurred(glow, 4, 2), 0, 0);
    SeededRandom random(46);
    for (int i = 0; i < 9; ++i) {
        double fx = kTowerX - 15 + i * 3.6 + random.Range(-1, 1), base = 131 + random.Range(-2, 2);
        double height = random.Range(6, 14);
        c.FillPolygon({{fx - 2.5, base}, {fx + 2.5, base}, {fx + random.Range(-1.5, 1.5), base - height}},
                      Palette::Red);
        c.FillPolygon({{fx - 1.5, base}, {fx + 1.5, base}, {fx, base - height * 0.65}}, Palette::Orange);
        c.FillPolygon({{fx - 0.8, base}, {fx + 0.8, base}, {fx, base - height * 0.35}}, Palette::Yellow);
    }
    for (int i = 0; i < 14; ++i)
        c.Set(int(kTowerX) - 16 + random.Below(33), 104 + random.Below(20), Palette::Amber);
}

void PaintRoad(Canvas& c) {
    // The road runs from the viewer to the horizon; the palms line it.
    const double vx = 240;
    c.FillRect(0, kHorizon, kW, kH, Palette::Night);
    c.FillPolygon({{vx - 6, double(kHorizon)},
                   {vx + 6, double(kHorizon)},
                   {kW * 0.82, double(kH)},
                   {kW * 0.18, double(kH)}},
                  Palette::Ink);
    for (int i = 0; i < 9; ++i) {
        double t0 = std::pow(i / 9.0, 1.8), t1 = std::pow((i + 0.45) / 9.0, 1.8);
        double y0 = kHorizon + t0 * (kH - kHorizon), y1 = kHorizon + t1 * (kH - kHorizon);
        c.FillRect(int(vx) - 1 - int(t0 * 2), int(y0), int(vx) + 1 + int(t0 * 2), int(y1) + 1,
                   Palette::Amber);
    }
    // Kerbs and the light of the lamps along them.
    c.Line(vx - 6, kHorizon, kW * 0.18, kH, Palette::Steel, 1.0);
    c.Line(vx + 6, kHorizon, kW * 0.82, kH, Palette::Steel, 1.0);
    for (int i = 1; i < 6; ++i) {
        double t = std::pow(i / 6.0, 1.6);
        double y = kHorizon + t * (kH - kHorizon);
        for (int side = -1; side <= 1; side += 2) {
            double lx = vx + side * (6 + t * (kW * 0.32 - 6) + 4 + t * 10);
            c.FillRect(int(lx), int(y - 3 - t * 22), int(lx) + 1, int(y), Palette::Slate);
            c.FillEllipse(lx + 0.5, y - 3 - t * 22, 1.5 + t * 3, 1.5 + t * 3, Palette::Amber.WithAlpha(90));
            c.Set(int(lx), int(y - 3 - t * 22), Palette::Yellow);
        }
    }
}

Canvas PaintCityScene(bool fallen) {
    Canvas scene(kW, kH);
    const Skyline::Layer far{{48, 38, 72}, {70, 56, 96}, Palette::Plum, 132, 190, 10, 26, 0.08};
    const Skyline::Layer middle{{30, 25, 46}, {54, 46, 76}, {150, 110, 60}, 160, 206, 12, 30, 0.12};
    const Skyline::Layer nearLeft{Palette::Ink, Palette::Slate, Palette::Amber, 140, 196, 18, 40, 0.16};
    Skyline::PaintLayer(scene, far, 0, kW, 21);
    PaintTower(scene, fallen);
    Skyline::PaintLayer(scene, middle, 0, kW, 22);
    PaintRoad(scene);
    Skyline::PaintLayer(scene, nearLeft, 0, 150, 23);
    Skyline::PaintLayer(scene, nearLeft, 330, kW, 24);
    Skyline::PaintNeon(scene, 28, 170, 14, Palette::Magenta);
    Skyline::PaintNeon(scene, 96, 158, 10, Palette::Cyan);
    Skyline::PaintNeon(scene, 352, 176, 16, Palette::Pink);
    Skyline::PaintNeon(scene, 440, 166, 12, Palette::Cyan);
    if (fallen) {
        PaintFallenTop(scene);
        PaintSmokeAndFire(scene);
    }
    return scene;
}

Canvas PaintClouds() {
    // Smog banks, seamless every 480 pixels because the menu scrolls the layer by half its width.
    Canvas clouds(960, kH);
    ValueNoise noise(77, 480);
    for (int y = 0; y < kH; ++y) {
        double band = std::max(0.0, 1 - y / 120.0) + std::max(0.0, 1 - std::abs(y - 175) / 22.0) * 0.7;
        for (int x = 0; x < 480; ++x) {
            double n = noise.Fractal(x, y * 2.2, 120, 5);
            double density = n * band * 1.6 - 0.55;
            if (density <= 0) continue;
            double lit = noise.Fractal(x - 6, y * 2.2 - 6, 120, 5) * band * 1.6 - 0.55;
            Rgba c = lit < density - 0.04 ? Rgba{92, 62, 104} : Rgba{58, 44, 78};
            int alpha = density > 0.25 ? 190 : (density > 0.1 ? 130 : 70);
            if (PixelEffects::DitherOn(x, y, std::min(1.0, density * 8)))
                clouds.Set(x, y, c.WithAlpha(alpha));
        }
    }
    // The second half is the first again, pixel for pixel.
    clouds.Paste(clouds.Crop(0, 0, 480, kH), 480, 0);
    return clouds;
}

Canvas PaintPalm() {
    Canvas palm(64, 128);
    // A leaning, ringed trunk from the bottom left up to the crown.
    for (int i = 0; i < 30; ++i) {
        double t = i / 29.0;
        double x = 14 + 18 * t + 6 * std::sin(t * 2.2), y = 127 - 96 * t;
        palm.FillEllipse(x, y, 3.4 - t * 1.2, 2.4,
                         i % 3 == 0 ? Palette::RustDark : (i % 3 == 1 ? Palette::Rust : Palette::Clay));
    }
    const double cx = 37, cy = 30;
    // Drooping leaves, each a spine with leaflets hanging off both sides, shorter to the tip.
    const double angles[8] = {-2.9, -2.4, -1.95, -1.3, -0.85, -0.3, 0.35, 2.6};
    for (int leaf = 0; leaf < 8; ++leaf) {
        double a = angles[leaf];
        double reach = leaf % 2 ? 27 : 31;
        double px = cx, py = cy;
        for (int step = 1; step <= 16; ++step) {
            double t = step / 16.0;
            double x = cx + std::cos(a) * reach * t, y = cy + std::sin(a) * reach * 0.6 * t + 20 * t * t;
            double dx = x - px, dy = y - py, len = std::max(0.001, std::hypot(dx, dy));
            double nx = -dy / len, ny = dx / len;
            double leaflet = 5.0 * (1 - t) + 1.0;
            for (int side = -1; side <= 1 && step % 2 == 0; side += 2) {
                Rgba colour = side < 0 ? Palette::Green : Palette::Moss;
                palm.Line(x, y, x + nx * leaflet * side - dx * 0.8,
                          y + ny * leaflet * side - dy * 0.8 + leaflet * 0.5, colour, 1.2);
            }
            palm.Line(px, py, x, y, Palette::Lime, 1.4 * (1 - t) + 0.8);
            px = x;
            py = y;
        }
    }
    palm.FillEllipse(35, 33, 2.2, 2.2, Palette::RustDark);
    palm.FillEllipse(39, 34, 2.0, 2.0, Palette::Rust);
    PixelEffects::ShadeEdges(palm, {0, 0, 64, 128}, Palette::Lime, Palette::Ink, 0.3);
    PixelEffects::Outline(palm, {0, 0, 64, 128}, Palette::Ink);
    return palm;
}

// A dark frame closing in on the picture's edges in a few dithered steps.
Canvas PaintVignette(double strength, double squareness) {
    Canvas vignette(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double dx = std::abs(x + 0.5 - 240) / 240, dy = std::abs(y + 0.5 - 135) / 135;
            double round = std::sqrt(dx * dx + dy * dy);
            double square = std::max(dx, dy);
            double d = round * (1 - squareness) + square * squareness;
            double dark = std::clamp((d - 0.55) / 0.55, 0.0, 1.0) * strength;
            int level = int(dark * 5);
            double remainder = dark * 5 - level;
            if (PixelEffects::DitherOn(x, y, remainder)) ++level;
            if (level > 0) vignette.Set(x, y, Palette::Ink.WithAlpha(std::min(255, level * 48)));
        }
    return vignette;
}

Canvas PaintGlare() {
    Canvas glare(kW, kH);
    // A warm light high on the left, with a few rays falling away from it.
    glare.FillEllipse(110, 50, 120, 90, Palette::Sand.WithAlpha(40));
    glare.FillEllipse(110, 50, 70, 52, Palette::Sand.WithAlpha(50));
    glare.FillEllipse(110, 50, 30, 24, Palette::White.WithAlpha(70));
    for (int i = 0; i < 7; ++i) {
        double a = 0.15 + i * 0.22;
        glare.Line(110, 50, 110 + std::cos(a) * 380, 50 + std::sin(a) * 380, Palette::Sand.WithAlpha(26),
                   6 + i % 3 * 4);
    }
    return PixelEffects::Blurred(glare, 6, 2);
}

Canvas PaintBlob() {
    Canvas blob(30, 26);
    blob.FillEllipse(15, 13, 12, 10, Palette::Pale.WithAlpha(150));
    blob.FillEllipse(14, 12, 7, 6, Palette::White.WithAlpha(200));
    return PixelEffects::Blurred(blob, 2, 2);
}
}  // namespace

void AddMenuScenePictures(PictureSet& set, TextPainter&) {
    set.Add("Resources/Menu/citadel.png", PaintCityScene(false));
    set.Add("Resources/Menu/citadel2.png", PaintCityScene(true));
    set.Add("Resources/Menu/clouds.png", PaintClouds());
    set.Add("Resources/Menu/palm.png", PaintPalm());
    set.Add("Resources/Menu/vignette.png", PaintVignette(0.85, 0.0));
    set.Add("Resources/Menu/vignette_2.png", PaintVignette(1.0, 0.5));
    set.Add("Resources/Menu/glare.png", PaintGlare());
    set.Add("Resources/Menu/50.png", PaintBlob());
}
