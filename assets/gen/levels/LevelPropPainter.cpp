/*
 * Draws each prop kind in code, as a small canvas of shaded boxes, ellipses and lines. The public
 * methods all go through one dispatcher, Paint, which picks the painter by name and returns an
 * empty canvas for an unknown one. Each painter sets its own canvas size, draws from back to front
 * and ends with Finish. The seed varies only the kinds with scattered details, and some kinds look
 * the same upright and fallen.
 */
#include "LevelPropPainter.h"

#include <cmath>

#include "Palette.h"
#include "PixelEffects.h"
#include "SeededRandom.h"

namespace {
constexpr double kPi = 3.14159265358979;

// The common last step of every painter. It has to follow all other drawing, because it shades and
// outlines the whole picture; anything drawn later would lie over the outline.
void Finish(Canvas& c) {
    PixelRect all{0, 0, c.Width(), c.Height()};
    PixelEffects::ShadeEdges(c, all, Palette::Pale, Palette::Ink, 0.3);
    PixelEffects::Outline(c, all, Palette::Ink);
}

// The seed only moves the papers, so the fallen desk is the same picture for every seed.
Canvas Desk(uint32_t seed, bool fallen) {
    SeededRandom random(seed);
    if (fallen) {
        // On its side: the underside and two legs towards the viewer.
        Canvas c(44, 14);
        PixelEffects::ShadedBox(c, 1, 1, 43, 13, Palette::RustDark, Palette::Rust, Palette::Ink);
        c.FillRect(4, 3, 8, 11, Palette::Clay);
        c.FillRect(36, 3, 40, 11, Palette::Clay);
        Finish(c);
        return c;
    }
    Canvas c(44, 24);
    PixelEffects::ShadedBox(c, 1, 1, 43, 23, Palette::Rust, Palette::Clay, Palette::RustDark);
    PixelEffects::ShadedBox(c, 6, 4, 20, 14, Palette::Night, Palette::Steel, Palette::Ink);  // monitor
    c.FillRect(8, 6, 18, 12, Mix(Palette::Navy, Palette::Cyan, 0.3));
    for (int i = 0; i < 3; ++i) {
        // Offsets below 12 keep a sheet on the desk top: it starts at 35, 15 at the furthest and
        // ends at 41, 22, within the box that ends at 43, 23.
        int px = 24 + random.Below(12), py = 4 + random.Below(12);
        c.FillRect(px, py, px + 6, py + 7, Palette::Pale);  // papers
        c.FillRect(px + 1, py + 2, px + 5, py + 3, Palette::Fog);
    }
    Finish(c);
    return c;
}

// Takes no seed: all chairs of a level look alike. The fallen one shows the seat from the side
// with two legs below it.
Canvas Chair(bool fallen) {
    if (fallen) {
        Canvas c(14, 10);
        PixelEffects::ShadedBox(c, 1, 1, 13, 6, Palette::Steel, Palette::SteelLight, Palette::Slate);
        c.FillRect(2, 6, 4, 9, Palette::Slate);
        c.FillRect(10, 6, 12, 9, Palette::Slate);
        Finish(c);
        return c;
    }
    Canvas c(12, 12);
    PixelEffects::ShadedBox(c, 1, 3, 11, 11, Palette::Steel, Palette::SteelLight, Palette::Slate);
    c.FillRect(1, 1, 11, 3, Palette::Slate);  // the back rest
    Finish(c);
    return c;
}

Canvas Plant(uint32_t seed, bool fallen) {
    SeededRandom random(seed);
    if (fallen) {
        Canvas c(18, 12);
        // Drawn before the pot, which then covers the near end of the spill.
        c.FillEllipse(11, 6, 6, 4, Mix(Palette::RustDark, Palette::Ink, 0.3));  // spilled soil
        PixelEffects::ShadedBox(c, 1, 3, 8, 10, Palette::Clay, Palette::Tan, Palette::Rust);
        for (int i = 0; i < 5; ++i)
            c.FillEllipse(10 + random.Range(0, 6), 3 + random.Range(0, 6), 1.5, 1, Palette::Green);
        Finish(c);
        return c;
    }
    Canvas c(14, 14);
    PixelEffects::ShadedEllipse(c, 7, 7, 5.5, 5.5, Palette::Clay, Palette::Tan, Palette::Rust);
    for (int i = 0; i < 7; ++i) {
        // Seven leaves stand about 0.9 radians apart. The random turn is at most 0.5, so a leaf
        // never passes its neighbour and the plant stays full all round.
        double a = i * 2 * kPi / 7 + random.Range(0, 0.5);
        c.Line(7, 7, 7 + std::cos(a) * 6, 7 + std::sin(a) * 6, i % 2 ? Palette::Green : Palette::Lime, 2.0);
    }
    // Covers the point where all the leaves meet.
    c.FillEllipse(7, 7, 2, 2, Palette::Moss);
    Finish(c);
    return c;
}

Canvas Locker(bool fallen) {
    // Falling turns the locker a quarter, so width and height change places; the details below are
    // placed separately for each case.
    int w = fallen ? 26 : 16, h = fallen ? 16 : 26;
    Canvas c(w, h);
    PixelEffects::ShadedBox(c, 1, 1, w - 1, h - 1, Palette::Navy, Palette::Blue, Palette::Slate);
    if (fallen) {
        for (int x = 4; x < 22; x += 3) c.FillRect(x, 4, x + 1, 12, Palette::Slate);  // vents
        c.FillEllipse(18, 10, 3, 2, Mix(Palette::Navy, Palette::Ink, 0.5));           // a dent
    } else {
        // The seam runs down the middle, with one handle on either side of it.
        c.FillRect(7, 2, 9, 24, Palette::Slate);  // the seam between doors
        c.FillRect(5, 11, 6, 15, Palette::Fog);
        c.FillRect(10, 11, 11, 15, Palette::Fog);
    }
    Finish(c);
    return c;
}

// There is no fallen form, so Paint gives the same picture for both states.
Canvas Sandbags(uint32_t seed) {
    SeededRandom random(seed);
    Canvas c(50, 16);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            // The second row is shifted by half a bag, like brickwork. The first has centres at 5,
            // 15, 25, 35 and 45, the second at 10, 20, 30 and 40; its fifth, at 50, would hang
            // over the edge and is skipped, which leaves nine bags.
            double x = 5 + i * 10 + (row ? 5 : 0), y = 4 + row * 8;
            if (x > 46) continue;
            PixelEffects::ShadedEllipse(c, x, y, 5.5, 3.8, Palette::Tan, Palette::Sand, Palette::Clay);
            // The crease drops by zero or one pixel at its right end, so the bags are not all
            // identical.
            c.PixelLine(int(x) - 3, int(y), int(x) + 3, int(y) + random.Below(2), Palette::Clay);
        }
    Finish(c);
    return c;
}

Canvas Rack(bool fallen) {
    int w = fallen ? 36 : 20, h = fallen ? 20 : 36;
    Canvas c(w, h);
    PixelEffects::ShadedBox(c, 1, 1, w - 1, h - 1, Palette::Night, Palette::Steel, Palette::Ink);
    for (int i = 0; i < 6; ++i) {
        // `along` follows the rack's long side, which is x when fallen and y when upright. Units
        // start at 4, 9 and so on up to 29, each 3 pixels deep with a gap of 2, and the last ends
        // at 32, inside the 36 pixel frame.
        int along = 4 + i * 5;
        Rgba led = i % 3 == 0 ? Palette::Lime : (i % 3 == 1 ? Palette::Cyan : Palette::Red);
        if (fallen) {
            c.FillRect(along, 3, along + 3, 17, Palette::Slate);
            // On a fallen rack the third unit's red light turns Hot; the sixth keeps its red.
            c.Set(along + 1, 4, fallen && i == 2 ? Palette::Hot : led);
        } else {
            c.FillRect(3, along, 17, along + 3, Palette::Slate);
            c.Set(4, along + 1, led);
        }
    }
    Finish(c);
    return c;
}

// Has no fallen form either. The seed places the rust patches and sets their size.
Canvas Car(uint32_t seed) {
    SeededRandom random(seed);
    Canvas c(40, 72);
    PixelEffects::ShadedBox(c, 2, 2, 38, 70, Palette::Rust, Palette::Clay, Palette::RustDark);
    PixelEffects::ShadedBox(c, 6, 18, 34, 30, Mix(Palette::Navy, Palette::Night, 0.5), Palette::Fog,
                            Palette::Ink);
    PixelEffects::ShadedBox(c, 6, 46, 34, 56, Mix(Palette::Navy, Palette::Night, 0.5), Palette::Fog,
                            Palette::Ink);
    c.FillRect(6, 30, 34, 46, Palette::RustDark);  // the roof, rusted through
    // The patches come after the windows and roof, so they may spread over them, but before the
    // tyres and the yellow lamps, which stay uncovered.
    for (int i = 0; i < 12; ++i)
        c.FillEllipse(8 + random.Range(0, 24), 4 + random.Range(0, 64), random.Range(1, 3),
                      random.Range(1, 2), Palette::RustDark);
    // The body starts 2 pixels in from each side, and the tyres fill those outer strips.
    c.FillRect(0, 10, 2, 20, Palette::Ink);  // tyres
    c.FillRect(38, 10, 40, 20, Palette::Ink);
    c.FillRect(0, 52, 2, 62, Palette::Ink);
    c.FillRect(38, 52, 40, 62, Palette::Ink);
    c.FillRect(8, 2, 12, 4, Palette::Yellow);
    c.FillRect(28, 2, 32, 4, Palette::Yellow);
    Finish(c);
    return c;
}

Canvas Table(bool fallen) {
    if (fallen) {
        Canvas c(30, 12);
        PixelEffects::ShadedBox(c, 1, 1, 29, 7, Palette::RustDark, Palette::Rust, Palette::Ink);
        // Two legs stick out under the table top, which ends at y 7.
        for (int x : {3, 25}) c.FillRect(x, 7, x + 2, 11, Palette::Clay);
        Finish(c);
        return c;
    }
    Canvas c(30, 30);
    PixelEffects::ShadedBox(c, 1, 1, 29, 29, Palette::Clay, Palette::Tan, Palette::Rust);
    // Plank seams at y 5, 11, 17 and 23, drawn before the crockery so that it lies on top of them.
    for (int y = 5; y < 28; y += 6) c.FillRect(2, y, 28, y + 1, Palette::Rust);
    c.FillEllipse(11, 12, 3, 3, Palette::Pale);  // a cup and a plate
    c.FillEllipse(19, 18, 4, 4, Palette::Fog);
    Finish(c);
    return c;
}

Canvas Cart(bool fallen) {
    // Upright the cart lies lengthwise across the picture; tipped over, it stands on end.
    int w = fallen ? 20 : 28, h = fallen ? 28 : 20;
    Canvas c(w, h);
    PixelEffects::ShadedBox(c, 1, 1, w - 1, h - 1, Palette::Steel, Palette::SteelLight, Palette::Slate);
    if (fallen) {
        c.FillEllipse(w / 2.0, h / 2.0, 6, 9, Mix(Palette::RustDark, Palette::Ink, 0.4));  // spilled ore
    } else {
        // A dark hollow inside a 4 pixel rim, which the lumps of ore then fill in a zigzag, with y
        // alternating between 9 and 12.
        c.FillRect(4, 4, w - 4, h - 4, Palette::Ink);
        for (int i = 0; i < 6; ++i) c.FillEllipse(7 + i * 3, 9 + (i % 2) * 3, 2.5, 2, Palette::Fog);
    }
    Finish(c);
    return c;
}

Canvas Pipe() {
    Canvas c(64, 12);
    for (int y = 1; y < 11; ++y) {
        // Goes from 0 on the top row to 1 on the bottom one. The bands make the pipe look round:
        // three light rows, four middle ones and three dark ones.
        double u = (y - 1) / 9.0;
        Rgba tone = u < 0.3 ? Palette::SteelLight : (u < 0.7 ? Palette::Steel : Palette::Slate);
        c.FillRect(1, y, 63, y + 1, tone);
    }
    // The flanges use the full height of 12, one pixel beyond the pipe on both sides, and sit
    // evenly at both ends and the middle.
    for (int x : {2, 30, 58}) c.FillRect(x, 0, x + 4, 12, Palette::Rust);  // flanges
    Finish(c);
    return c;
}

Canvas Bench(bool fallen) {
    // Only the depth shrinks when the bench falls; the length and the six slat seams stay.
    int h = fallen ? 8 : 12;
    Canvas c(40, h);
    PixelEffects::ShadedBox(c, 1, 1, 39, h - 1, Palette::Clay, Palette::Tan, Palette::Rust);
    for (int x = 5; x < 38; x += 6) c.FillRect(x, 1, x + 1, h - 1, Palette::Rust);
    Finish(c);
    return c;
}

// Upright, the drum is seen from above as a round lid; fallen, it is a box on its side with a
// spill at the right end.
Canvas Drum(bool fallen) {
    if (fallen) {
        Canvas c(22, 14);
        PixelEffects::ShadedBox(c, 1, 1, 21, 13, Palette::Moss, Palette::Green, Palette::Swamp);
        c.FillEllipse(17, 7, 6, 4, Palette::Lime.WithAlpha(200));  // leaking
        Finish(c);
        return c;
    }
    Canvas c(18, 18);
    PixelEffects::ShadedEllipse(c, 9, 9, 8, 8, Palette::Moss, Palette::Green, Palette::Swamp);
    c.FillEllipse(9, 9, 4, 4, Palette::Swamp);
    c.FillEllipse(6, 6, 1.5, 1.5, Palette::Yellow);
    Finish(c);
    return c;
}

// The one list of kinds. A new kind needs a line here to be accepted by IsKnown; names are matched
// exactly. Sandbags, car and pipe do not receive `fallen`.
Canvas Paint(const std::string& kind, uint32_t seed, bool fallen) {
    if (kind == "desk") return Desk(seed, fallen);
    if (kind == "chair") return Chair(fallen);
    if (kind == "plant") return Plant(seed, fallen);
    if (kind == "locker") return Locker(fallen);
    if (kind == "sandbags") return Sandbags(seed);
    if (kind == "rack") return Rack(fallen);
    if (kind == "car") return Car(seed);
    if (kind == "table") return Table(fallen);
    if (kind == "cart") return Cart(fallen);
    if (kind == "pipe") return Pipe();
    if (kind == "bench") return Bench(fallen);
    if (kind == "drum") return Drum(fallen);
    return Canvas();
}
}  // namespace

// Paints the prop and looks at its width instead of keeping a second list of names, so the check
// cannot disagree with Paint. The seed of 1 is arbitrary, as it does not affect the size.
bool LevelPropPainter::IsKnown(const std::string& kind) {
    return Paint(kind, 1, false).Width() > 0;
}

Canvas LevelPropPainter::Upright(const std::string& kind, uint32_t seed) {
    return Paint(kind, seed, false);
}

// PaintLevel passes the seed already used for the upright picture, so both pictures of a prop come
// from the same number.
Canvas LevelPropPainter::Fallen(const std::string& kind, uint32_t seed) {
    return Paint(kind, seed, true);
}
