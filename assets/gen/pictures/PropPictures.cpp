// Loose objects: barrels, crates, the medkit, the grenade and the saw blade.
#include <cmath>

#include "Palette.h"
#include "PictureFamilies.h"
#include "SeededRandom.h"
#include "SpriteKit.h"
#include "ValueNoise.h"

namespace {
constexpr double kPi = 3.14159265358979;
// The barrel strip repeats every 30 columns: the game wraps its roll window by that much.
constexpr int kBarrelPeriod = 30;

struct BarrelPaint {
    Rgba base, light, dark, mark;
};

// One column of a barrel lying along y, as seen from above; `u` is the position round the
// circumference (0..1). Rings at the ends and two ribs keep their place as it rolls.
Rgba BarrelColumnPixel(const BarrelPaint& p, double u, int y) {
    Rgba c = p.base;
    // One turn of the sine goes round the barrel. With 30 columns of 12 degrees each, columns 4 to
    // 11 exceed 0.6 and are light, and columns 19 to 26 fall below -0.7 and are dark.
    double band = std::sin(u * 2 * kPi);
    if (band > 0.6) c = p.light;
    if (band < -0.7) c = p.dark;
    // The rings replace the colour, while the ribs below mix into it, so the light and dark sides
    // still show through the ribs. The ribs must therefore come after the shading.
    if (y == 0 || y == 19) c = Mix(p.dark, Palette::Ink, 0.4);
    if (y == 1 || y == 18) c = p.dark;
    if (y == 5 || y == 14) c = Mix(c, Palette::Ink, 0.45);
    if (y == 6 || y == 15) c = Mix(c, Palette::White, 0.2);
    return c;
}

// Paints 42 columns from a 30-column pattern, so columns 30 to 41 repeat 0 to 11. An 11-wide
// window that starts at column 29 ends at 39 and still finds a seamless picture. Everything here
// must depend on `column`, not on `x`, or the repeat breaks.
void PaintBarrelRow(Canvas& sheet, int top, const BarrelPaint& paint, int markKind) {
    for (int x = 0; x < 42; ++x) {
        int column = x % kBarrelPeriod;
        double u = column / double(kBarrelPeriod);
        for (int y = 0; y < 20; ++y) sheet.Set(x, top + y, BarrelColumnPixel(paint, u, y));
        // Markings twice round the barrel so one always shows in the 11-wide window.
        int local = column % 15;
        // The stripes are two pixels wide and shift one column left per row. At y 8, column 3
        // gives 11 / 2 = 5, odd and so yellow, while columns 4 and 5 give 6 and are ink. Using x
        // would turn column 33 to ink, because 41 / 2 = 20, and it would no longer match column 3.
        if (markKind == 0 && local >= 3 && local <= 10) {
            // A hazard band of yellow and black stripes, with a flame mark in it.
            for (int y = 8; y <= 11; ++y)
                sheet.Set(x, top + y, ((column + y) / 2) % 2 ? Palette::Yellow : Palette::Ink);
            if (local >= 5 && local <= 8) {
                sheet.Set(x, top + 9, Palette::Amber);
                sheet.Set(x, top + 10, local == 6 || local == 7 ? Palette::Orange : Palette::Amber);
            }
        } else if (markKind == 1 && local >= 4 && local <= 9) {
            for (int y = 8; y <= 11; ++y) sheet.Set(x, top + y, Palette::Pale);
            if (local == 6 || local == 7) sheet.Set(x, top + 9, Palette::Navy);
        } else if (markKind == 2 && local >= 4 && local <= 9) {
            for (int y = 8; y <= 11; ++y) sheet.Set(x, top + y, local % 2 ? Palette::Blue : Palette::Navy);
        }
    }
}

void PaintBurntBarrelRow(Canvas& sheet, int top) {
    ValueNoise noise(77, kBarrelPeriod);
    BarrelPaint soot{Palette::RustDark, Palette::Rust, Palette::Ink, Palette::Ink};
    for (int x = 0; x < 42; ++x) {
        int column = x % kBarrelPeriod;
        for (int y = 0; y < 20; ++y) {
            Rgba c = BarrelColumnPixel(soot, column / double(kBarrelPeriod), y);
            // Sampled at `column`, so the soot repeats along with the barrel shading.
            double n = noise.Fractal(column, y, 6, 3);
            // The tests overlap and the last match wins: 0.67 is first Night and then Orange, 0.69
            // stays Night, and 0.75 becomes Ink at y 10 but stays Night at y 1, where the end
            // rings must not be torn.
            if (n > 0.62) c = Palette::Night;
            if (n > 0.7 && y > 2 && y < 17) c = Palette::Ink;  // torn open
            if (n > 0.66 && n < 0.68) c = Palette::Orange;     // embers round the tears
            sheet.Set(x, top + y, c);
        }
    }
}

Canvas PaintBarrels() {
    Canvas sheet(42, 80);
    PaintBarrelRow(sheet, 0, {Palette::Red, Palette::Pink, Palette::Blood, Palette::Yellow}, 0);
    PaintBarrelRow(sheet, 20, {Palette::Navy, Palette::Blue, Palette::Slate, Palette::Pale}, 1);
    PaintBarrelRow(sheet, 40, {Palette::Pale, Palette::White, Palette::Fog, Palette::Navy}, 2);
    PaintBurntBarrelRow(sheet, 60);
    return sheet;
}

void PaintPlanks(Canvas& sheet, int left, int top, int w, int h, Rgba wood, Rgba light, Rgba dark,
                 uint32_t seed) {
    ValueNoise grain(seed);
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            // Halving x and multiplying y by four makes the noise change slowly along a row and
            // quickly between rows, so the grain runs lengthwise along the planks.
            double n = grain.At(x * 0.5, y * 4.0, 3);
            Rgba c = n > 0.6 ? light : (n < 0.3 ? dark : wood);
            // Counted from `top`, so a plank is four rows and a seam wherever the crate stands; a
            // height of 18 puts seams at rows 4, 9 and 14. It comes after the grain so that no
            // light streak crosses a seam.
            if ((y - top) % 5 == 4) c = dark;  // seams between the planks
            sheet.Set(x, y, c);
        }
}

void PaintWoodCrate(Canvas& sheet, int left, int top, int w, int h, uint32_t seed) {
    PaintPlanks(sheet, left + 1, top + 1, w - 2, h - 2, Palette::Clay, Palette::Tan, Palette::Rust, seed);
    // A frame and a diagonal brace nailed over the planks.
    Rgba frame = Palette::Rust;
    // Three nested frames, each inset one pixel further, cover the edge of the planks. The brace
    // is drawn afterwards, a wide dark line first and a thin light one on top of it.
    sheet.FrameRect(left, top, left + w, top + h, Palette::Ink);
    sheet.FrameRect(left + 1, top + 1, left + w - 1, top + h - 1, frame);
    sheet.FrameRect(left + 2, top + 2, left + w - 2, top + h - 2, Palette::Tan);
    sheet.Line(left + 2.5, top + h - 2.5, left + w - 2.5, top + 2.5, frame, 2.0);
    sheet.Line(left + 2.5, top + h - 3.5, left + w - 3.5, top + 2.5, Palette::Tan, 1.0);
    // The low bit of `corner` picks left or right and the next bit top or bottom, so corner 2 is
    // the nail at (left + 1, top + h - 2).
    for (int corner = 0; corner < 4; ++corner)
        sheet.Set(left + (corner % 2 ? w - 2 : 1), top + (corner / 2 ? h - 2 : 1), Palette::Fog);
}

void PaintMetalCrate(Canvas& sheet, int left, int top, int w, int h) {
    PixelEffects::ShadedBox(sheet, left, top, left + w, top + h, Palette::Steel, Palette::SteelLight,
                            Palette::Slate);
    // Drawn after the bevel and over its outermost pixels, so that part of the light and shadow
    // rows is replaced by ink.
    sheet.FrameRect(left, top, left + w, top + h, Palette::Ink);
    for (int y = top + 4; y < top + h - 3; y += 3)
        sheet.FillRect(left + 3, y, left + w - 3, y + 1, Palette::Slate);
    // A stencilled hazard corner and rivets.
    for (int i = 0; i < 5; ++i)
        sheet.PixelLine(left + 1, top + h - 2 - i, left + 1 + i, top + h - 2, Palette::Amber);
    sheet.Set(left + 2, top + 2, Palette::Fog);
    sheet.Set(left + w - 3, top + 2, Palette::Fog);
}

Canvas PaintCrates() {
    Canvas sheet(40, 40);
    PaintWoodCrate(sheet, 0, 0, 20, 20, 11);
    PaintMetalCrate(sheet, 0, 20, 20, 20);
    PaintWoodCrate(sheet, 20, 0, 20, 40, 12);
    // Spans columns 23 to 36, three pixels in from each side of the long crate, so it stays inside
    // the frames. It must follow the crate, whose planks would otherwise cover it.
    sheet.FillRect(23, 18, 37, 22, Palette::Rust);  // a middle strap on the long crate
    sheet.FillRect(23, 19, 37, 20, Palette::Tan);
    return sheet;
}

Canvas PaintMedkit() {
    Canvas kit(12, 14);
    // Box and handle together leave one pixel clear on each side of the 12 x 14 picture.
    PixelEffects::ShadedBox(kit, 1, 2, 11, 13, Palette::Pale, Palette::White, Palette::Fog);
    kit.FillRect(4, 1, 8, 2, Palette::Steel);  // the handle
    kit.FillRect(5, 4, 7, 11, Palette::Red);
    kit.FillRect(3, 6, 9, 9, Palette::Red);
    kit.Set(5, 4, Palette::Pink);
    kit.Set(3, 6, Palette::Pink);
    SpriteKit::Finish(kit, {0, 0, 12, 14});
    return kit;
}

Canvas PaintGrenades() {
    Canvas sheet(14, 11);
    for (int frame = 0; frame < 2; ++frame) {
        int ox = frame * 7;
        PixelEffects::ShadedEllipse(sheet, ox + 3.5, 6.5, 2.6, 3.4, Palette::Moss, Palette::Green,
                                    Palette::Swamp);
        sheet.FillRect(ox + 2, 1, ox + 5, 3, Palette::Steel);  // the fuse head
        sheet.Set(ox + 5, 2, Palette::Fog);                    // the lever
        sheet.Set(ox + 2, 6, Palette::Swamp);
        sheet.Set(ox + 4, 8, Palette::Swamp);
        // Finishes only this frame's seven columns, and does so before the red light is added, so
        // the light keeps its plain colours.
        SpriteKit::Finish(sheet, {ox, 0, ox + 7, 11});
        // The lit frame blinks a red light on the fuse.
        if (frame == 1) {
            sheet.Set(ox + 3, 1, Palette::Hot);
            sheet.Set(ox + 3, 2, Palette::Red);
            sheet.Blend(ox + 3, 0, Palette::Red.WithAlpha(180));
            sheet.Blend(ox + 2, 1, Palette::Red.WithAlpha(150));
            sheet.Blend(ox + 4, 1, Palette::Red.WithAlpha(150));
        }
    }
    return sheet;
}

void PaintBlade(Canvas& sheet, int ox, bool bloody) {
    double cx = ox + 10, cy = 10;
    // Teeth round the rim, a brushed disc and a hub.
    for (int i = 0; i < 12; ++i) {
        // Teeth start every 30 degrees, about 0.52 radians, and each spans 0.5, so neighbours
        // almost touch. The tip sits at 0.18 instead of the middle, which makes the teeth lean one
        // way. Its radius of 9.8 keeps it inside the 20-pixel frame, and the disc drawn next hides
        // the tooth bases at radius 7.
        double a = i * kPi / 6;
        sheet.FillPolygon({{cx + std::cos(a) * 7.0, cy + std::sin(a) * 7.0},
                           {cx + std::cos(a + 0.18) * 9.8, cy + std::sin(a + 0.18) * 9.8},
                           {cx + std::cos(a + 0.5) * 7.0, cy + std::sin(a + 0.5) * 7.0}},
                          Palette::Fog);
    }
    PixelEffects::ShadedEllipse(sheet, cx, cy, 7.5, 7.5, Palette::SteelLight, Palette::Pale, Palette::Steel);
    sheet.FillEllipse(cx, cy, 5.0, 5.0, Palette::Fog.WithAlpha(90));
    sheet.FillEllipse(cx, cy, 2.2, 2.2, Palette::Slate);
    sheet.Set(int(cx), int(cy), Palette::Ink);
    for (int i = 0; i < 3; ++i) {
        double a = i * 2 * kPi / 3 + 0.4;
        // Three dots a third of a turn apart. For the first frame, i = 0 gives (13.68, 11.56), cut
        // down to pixel (13, 11).
        sheet.Set(int(cx + std::cos(a) * 4), int(cy + std::sin(a) * 4), Palette::Steel);
    }
    SpriteKit::Finish(sheet, {ox, 0, ox + 20, 20});
    if (!bloody) return;
    // The fixed seed repeats the same stains on each run. Adding, removing or reordering a draw in
    // the loop changes the stains that follow.
    SeededRandom random(5);
    for (int i = 0; i < 26; ++i) {
        double a = random.Range(0, 2 * kPi), r = random.Range(3.0, 9.5);
        Rgba c = random.Below(3) ? Palette::Blood : Palette::BloodDark;
        int x = int(cx + std::cos(a) * r), y = int(cy + std::sin(a) * r);
        // A radius up to 9.5 can land in the gaps between the teeth, so empty pixels are skipped
        // and the blood stays on the metal.
        if (sheet.IsOpaque(x, y)) sheet.Set(x, y, c);
    }
    // Needs no such test: its centre is 5 from the hub and it reaches at most 2.2 further, which
    // is within the disc's radius of 7.5.
    sheet.FillEllipse(cx + 4, cy - 3, 2.2, 1.6, Palette::Blood);
}

Canvas PaintSaws() {
    Canvas sheet(40, 20);
    PaintBlade(sheet, 0, false);
    PaintBlade(sheet, 20, true);
    return sheet;
}
}  // namespace

void AddPropPictures(PictureSet& set) {
    set.Add("Resources/Textures/std_barrel.png", PaintBarrels());
    set.Add("Resources/Textures/std_crate.png", PaintCrates());
    set.Add("Resources/Textures/std_medkit.png", PaintMedkit());
    set.Add("Resources/Textures/std_grenade.png", PaintGrenades());
    set.Add("Resources/Textures/std_saw.png", PaintSaws());
}
