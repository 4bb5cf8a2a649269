// The explosion sheet (nineteen frames from the white flash to thinning smoke) and the
// scorch mark an explosion leaves on the floor.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "PictureFamilies.h"
#include "PixelEffects.h"
#include "SeededRandom.h"
#include "ValueNoise.h"

namespace {
// Nineteen cells at six to a row take four rows, matching the 420 x 280 canvas in
// PaintExplosionSheet. The painters also hard-code 35, half of kFrame, as the cell centre, so
// these numbers must change together.
constexpr int kFrame = 70, kFrames = 19, kPerRow = 6;
constexpr double kPi = 3.14159265358979;

// At 0.24 or below this returns Rgba{}, whose zero alpha PaintFireball reads as "no fire here, try
// smoke".
Rgba FireColour(double heat) {
    if (heat > 0.95) return Palette::White;
    if (heat > 0.78) return Palette::Yellow;
    if (heat > 0.6) return Palette::Amber;
    if (heat > 0.45) return Palette::Orange;
    if (heat > 0.33) return Palette::Red;
    if (heat > 0.24) return Palette::Blood;
    return Rgba{};
}

Rgba SmokeColour(double shade) {
    if (shade > 0.62) return Palette::SteelLight;
    if (shade > 0.45) return Palette::Steel;
    if (shade > 0.3) return Palette::Slate;
    return Palette::Night;
}

// The discs go from largest to smallest because each covers the middle of the one before. Nothing
// here clips to the cell: at radius 15 the spikes are 33 pixels long and reach about 23 along each
// axis, within the 35 available.
void PaintFlash(Canvas& sheet, int ox, int oy, double radius) {
    double cx = ox + 35, cy = oy + 35;
    sheet.FillEllipse(cx, cy, radius + 5, radius + 5, Palette::Amber.WithAlpha(120));
    sheet.FillEllipse(cx, cy, radius + 2, radius + 2, Palette::Yellow);
    sheet.FillEllipse(cx, cy, radius, radius, Palette::White);
    // Four spikes of light.
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2 + kPi / 4;
        sheet.Line(cx, cy, cx + std::cos(a) * radius * 2.2, cy + std::sin(a) * radius * 2.2, Palette::Yellow,
                   2.0);
    }
}

void PaintFireball(Canvas& sheet, int ox, int oy, int frame, const ValueNoise& noise) {
    // Reaches exactly 1 on the last frame. A higher frame would make 1 - t negative, and pow with
    // these fractional exponents would give NaN.
    double t = frame / double(kFrames - 1);
    double radius = 14 + 20 * (1 - std::pow(1 - t, 2.2));
    double rise = t * 6;  // the cloud drifts up as it cools
    double fade = t < 0.62 ? 1.0 : std::max(0.15, 1 - (t - 0.62) / 0.42);
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame; ++x) {
            double dx = x + 0.5 - 35, dy = y + 0.5 - 35 + rise;
            double d = std::sqrt(dx * dx + dy * dy) / radius;
            // The sampling point moves with the frame, so the cloud's texture shifts instead of
            // only growing.
            double n = noise.Fractal(x + frame * 3.0, y + frame * 2.0, 12, 3);
            double density = 1 - d + (n - 0.5) * 0.7;
            if (density <= 0) continue;
            // At the centre with n = 0.5, frame 2 gives about 1.27 (white), frame 9 about 0.57
            // (orange) and frame 12 about 0.32 (Blood). On frame 18 the first term is zero.
            double heat = (1 - d) * 1.5 * std::pow(1 - t, 1.4) + (n - 0.5) * 0.45;
            Rgba c = FireColour(heat);
            if (c.a == 0) {
                // Smoke: lit from the top-left, breaking up into puffs as it clears.
                double clump =
                    noise.Fractal(x * 1.0 + 500, y + frame * 4.0, 5, 2) * 0.85 + noise.Hash(x, y) * 0.15;
                // Thin smoke opens holes first: with fade at 1, density 0.2 keeps clumps below
                // 0.58, while 0.4 or more keeps those below 1.08. On the last frame the limit is
                // at most 0.23.
                if (clump >= fade * std::min(1.0, density * 2.5) + 0.08) continue;
                c = SmokeColour(n - (dx + dy) / radius * 0.15);
            }
            sheet.Set(ox + x, oy + y, c);
        }
}

void PaintDebris(Canvas& sheet, int ox, int oy, int frame) {
    if (frame < 2 || frame > 11) return;
    // Reseeding on each call gives every piece the same angle and speed in each frame, so it flies
    // straight out. Both draws come before the bounds check, so a skipped piece doesn't disturb
    // the others.
    SeededRandom random(3);
    double travel = 8 + frame * 2.6;
    for (int i = 0; i < 14; ++i) {
        double a = random.Range(0, 2 * kPi), speed = random.Range(0.7, 1.0);
        double r = travel * speed;
        int x = ox + 35 + int(std::cos(a) * r), y = oy + 35 + int(std::sin(a) * r);
        // The one-pixel margin leaves room for the red tail, which lies at most one pixel away on
        // each axis.
        if (x < ox + 1 || y < oy + 1 || x >= ox + kFrame - 1 || y >= oy + kFrame - 1) continue;
        sheet.Set(x, y, frame < 7 ? Palette::Yellow : Palette::Orange);
        sheet.Set(x - int(std::cos(a) * 1.5), y - int(std::sin(a) * 1.5), Palette::Red);
    }
}

Canvas PaintExplosionSheet() {
    Canvas sheet(420, 280);
    ValueNoise noise(1234);
    for (int frame = 0; frame < kFrames; ++frame) {
        int ox = (frame % kPerRow) * kFrame, oy = (frame / kPerRow) * kFrame;
        if (frame == 0)
            PaintFlash(sheet, ox, oy, 9);
        else if (frame == 1)
            PaintFlash(sheet, ox, oy, 15);
        else
            PaintFireball(sheet, ox, oy, frame, noise);
        PaintDebris(sheet, ox, oy, frame);
    }
    return sheet;
}

Canvas PaintScorchMark() {
    Canvas mark(120, 120);
    ValueNoise noise(99);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            double dx = x + 0.5 - 60, dy = y + 0.5 - 60;
            double d = std::sqrt(dx * dx + dy * dy) / 58;
            double angle = std::atan2(dy, dx);
            // Streaks thrown outward by the blast, and a ragged edge.
            double streak = noise.At(angle * 20 + 100, 0, 1.3);
            double n = noise.Fractal(x, y, 10, 3);
            // The streak depends on the angle alone and is weighted by d, so it vanishes at the
            // centre and frays the rim.
            double soot = 1 - d + (n - 0.5) * 0.5 + (streak - 0.5) * 0.35 * d;
            if (soot <= 0.05) continue;
            // Soot 0.5 gives level 2 and alpha 170; the cap keeps soot of 1 or more inside the
            // table.
            int level = std::min(3, int(soot * 4));
            const int alphas[4] = {60, 110, 170, 215};
            Rgba c = level >= 3 ? Palette::Ink : (n > 0.55 ? Palette::RustDark : Palette::Night);
            mark.Set(x, y, c.WithAlpha(alphas[level]));
        }
    return mark;
}
}  // namespace

void AddExplosionPictures(PictureSet& set) {
    set.Add("Resources/Textures/explosion.png", PaintExplosionSheet());
    set.Add("Resources/Textures/scorchmark.png", PaintScorchMark());
}
