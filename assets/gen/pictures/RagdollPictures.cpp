// Body parts of the dead, one 24-wide column per kind (six enemies, the player, the antlion):
// head, torso, two arms, two legs and the item they drop. Each part is outlined inside its
// own rectangle because the game turns every part on its own.
#include <cmath>

#include "Palette.h"
#include "PictureFamilies.h"
#include "SeededRandom.h"
#include "SpriteKit.h"

namespace {
struct BodyColours {
    Rgba cloth, clothLight, clothDark, skin, skinLight, head, boot;
};

// Indexed by kind, 0 to 6, so the order of the rows matters. Row 6 is the player and repeats the
// Clay, Tan and Rust of the jacket in PlayerPictures.cpp. The antlion, kind 7, has no row and must
// not be looked up here.
constexpr BodyColours kKinds[7] = {
    {Palette::SteelLight, Palette::Fog, Palette::Steel, Palette::Skin, Palette::Sand, Palette::Slate,
     Palette::Night},
    {Palette::Moss, Palette::Green, Palette::Swamp, Palette::Skin, Palette::Sand, Palette::Swamp,
     Palette::Night},
    {Palette::Plum, Palette::Magenta, Palette::RustDark, Palette::SkinDark, Palette::Skin, Palette::Night,
     Palette::Ink},
    {Palette::Navy, Palette::Blue, Palette::Slate, Palette::Skin, Palette::Sand, Palette::Slate,
     Palette::Night},
    {Palette::Rust,
     Palette::Clay,
     Palette::RustDark,
     {126, 156, 104},
     {166, 190, 128},
     {126, 156, 104},
     Palette::RustDark},
    {{86, 36, 40},
     {150, 72, 62},
     Palette::Ink,
     {150, 72, 62},
     {196, 112, 90},
     {150, 72, 62},
     Palette::RustDark},
    {Palette::Clay, Palette::Tan, Palette::Rust, Palette::Skin, Palette::Sand, Palette::RustDark,
     Palette::RustDark},
};

// Makes `count` tries, not `count` specks: a try that hits an empty or ink pixel is dropped, which
// keeps the outline whole. The colour is drawn from the generator only on a hit, so changing the
// painted shapes also moves later specks.
void Splatter(Canvas& sheet, PixelRect area, uint32_t seed, int count) {
    SeededRandom random(seed);
    for (int i = 0; i < count; ++i) {
        int x = area.left + random.Below(area.right - area.left),
            y = area.top + random.Below(area.bottom - area.top);
        if (sheet.IsOpaque(x, y) && sheet.Get(x, y) != Palette::Ink)
            sheet.Set(x, y, random.Below(2) ? Palette::Blood : Palette::BloodDark);
    }
}

// Each part has to stay inside its rectangle in FinishParts, with a free pixel around it where the
// outline can go. `kind` must be 0 to 6, as it indexes kKinds.
void PaintHumanParts(Canvas& sheet, int x0, int kind) {
    const BodyColours& c = kKinds[kind];
    // Head: seen from above, lying face up, inside (x0+6..x0+18, 0..10).
    PixelEffects::ShadedEllipse(sheet, x0 + 11, 5, 4.0, 4.0, c.head, Mix(c.head, Palette::White, 0.3),
                                Palette::Ink);
    // Kinds 0 to 3 get a band across the face, kinds 4 and 5 two dark eyes, and the player
    // neither.
    if (kind <= 3) sheet.FillRect(x0 + 9, 6, x0 + 13, 7, kind == 2 ? Palette::Blood : Palette::Pale);
    if (kind >= 4 && kind <= 5) {
        sheet.Set(x0 + 10, 4, Palette::Ink);
        sheet.Set(x0 + 12, 4, Palette::Ink);
    }
    // Torso: shoulders at the top, hips at the bottom, inside (x0+4..x0+20, 10..28).
    sheet.FillEllipse(x0 + 12, 14.5, 6.5, 3.8, c.cloth);
    sheet.FillRect(x0 + 7, 15, x0 + 17, 26, c.cloth);
    sheet.FillRect(x0 + 7, 15, x0 + 9, 26, c.clothLight);
    sheet.FillRect(x0 + 15, 16, x0 + 17, 26, c.clothDark);
    // Painted last so that it runs unbroken across the light and dark side strips.
    sheet.FillRect(x0 + 7, 24, x0 + 17, 26, c.clothDark);  // a belt
    if (kind == 5)
        for (int y = 17; y < 24; y += 2) sheet.PixelLine(x0 + 9, y, x0 + 14, y, c.clothLight);
    // Arms and legs: strips of 4 x 14 and 4 x 16 at both sides.
    for (int side = 0; side < 2; ++side) {
        // Side 0 starts at x0 and side 1 at x0 + 20, the outer four columns on each side. Limbs
        // fill only the middle two, columns 1 and 2 of the strip, which leaves one for the outline
        // on either side. Arms end at row 22 and legs start at row 25, so each outline stays in
        // its own rectangle.
        int ax = x0 + side * 20;
        sheet.FillRect(ax + 1, 11, ax + 3, 20, c.cloth);
        sheet.FillRect(ax + 1, 11, ax + 2, 20, c.clothLight);
        sheet.FillRect(ax + 1, 20, ax + 3, 23, c.skin);
        sheet.FillRect(ax + 1, 25, ax + 3, 35, kind == 6 ? Palette::Slate : c.clothDark);
        sheet.FillRect(ax + 1, 35, ax + 3, 39, c.boot);
        sheet.Set(ax + 1, 25, c.clothLight);
    }
}

void PaintItem(Canvas& sheet, int x0, int kind) {
    const int top = 32;
    // Draws a barrel two rows high with `detail` on the upper row, and a 2 x 2 grip under its left
    // end. The longest, 12, covers x0 + 6 to x0 + 17, still inside the item rectangle that ends
    // before x0 + 20.
    auto gun = [&](int length, Rgba body, Rgba detail) {
        sheet.FillRect(x0 + 6, top + 3, x0 + 6 + length, top + 5, body);
        sheet.FillRect(x0 + 6, top + 3, x0 + 6 + length, top + 4, detail);
        sheet.FillRect(x0 + 6, top + 5, x0 + 8, top + 7, body);
    };
    switch (kind) {
        case 0:
            gun(6, Palette::Slate, Palette::Steel);
            break;
        case 1:
            gun(12, Palette::Night, Palette::SteelLight);
            sheet.FillRect(x0 + 5, top + 2, x0 + 9, top + 6, Palette::Rust);
            break;
        case 2:
            gun(9, Palette::Slate, Palette::Steel);
            sheet.FillRect(x0 + 11, top + 5, x0 + 13, top + 7, Palette::Night);
            break;
        case 3:
            sheet.FillRect(x0 + 6, top + 3, x0 + 18, top + 5, Palette::Steel);
            sheet.FillRect(x0 + 16, top + 3, x0 + 18, top + 5, Palette::Cyan);
            break;
        case 4:  // a torn strip of shirt
            sheet.FillPolygon({{x0 + 6.0, top + 2.0},
                               {x0 + 17.0, top + 3.0},
                               {x0 + 15.0, top + 6.0},
                               {x0 + 7.0, top + 6.5}},
                              Palette::Rust);
            break;
        case 5:  // a bone
            sheet.FillRect(x0 + 7, top + 3, x0 + 17, top + 5, Palette::Sand);
            sheet.FillEllipse(x0 + 7, top + 4, 1.5, 2.0, Palette::Sand);
            sheet.FillEllipse(x0 + 17, top + 4, 1.5, 2.0, Palette::Sand);
            break;
        // Reached by kind 6 alone, since kinds 0 to 5 have their own cases and kind 7 is not sent
        // here.
        default:  // the player's dropped grab device
            sheet.FillRect(x0 + 6, top + 2, x0 + 14, top + 6, Palette::Steel);
            sheet.FillRect(x0 + 14, top + 2, x0 + 18, top + 3, Palette::Fog);
            sheet.FillRect(x0 + 14, top + 5, x0 + 18, top + 6, Palette::Fog);
            sheet.Set(x0 + 10, top + 4, Palette::Orange);
            break;
    }
}

// Fits the insect into the same seven rectangles as the human parts, so FinishParts can treat both
// alike: thorax and abdomen share the torso's place, and the wing takes the item's.
void PaintAntlionParts(Canvas& sheet, int x0) {
    Rgba shell = Palette::Clay, shellLight = Palette::Tan, shellDark = Palette::Rust;
    // Head with mandibles.
    PixelEffects::ShadedEllipse(sheet, x0 + 12, 5, 4.0, 3.5, shell, shellLight, shellDark);
    sheet.PixelLine(x0 + 9, 2, x0 + 8, 0, Palette::Sand);
    sheet.PixelLine(x0 + 15, 2, x0 + 16, 0, Palette::Sand);
    // Thorax and abdomen in plates.
    PixelEffects::ShadedEllipse(sheet, x0 + 12, 15, 5.5, 4.0, shell, shellLight, shellDark);
    PixelEffects::ShadedEllipse(sheet, x0 + 12, 23, 6.5, 4.2, Palette::Rust, Palette::Clay,
                                Palette::RustDark);
    sheet.PixelLine(x0 + 7, 22, x0 + 17, 22, Palette::RustDark);
    sheet.PixelLine(x0 + 7, 25, x0 + 17, 25, Palette::RustDark);
    // Jointed legs.
    for (int side = 0; side < 2; ++side) {
        // The upper leg covers rows 11 to 23 and the lower one rows 25 to 38. Row 24 stays empty
        // because the arm rectangle ends there and the leg rectangle begins.
        int ax = x0 + side * 20;
        sheet.PixelLine(ax + 2, 11, ax + 1, 17, shell);
        sheet.PixelLine(ax + 1, 17, ax + 2, 23, Palette::Sand);
        sheet.PixelLine(ax + 2, 25, ax + 1, 31, shell);
        sheet.PixelLine(ax + 1, 31, ax + 2, 38, Palette::Sand);
    }
    // A torn wing as the item.
    sheet.FillPolygon({{x0 + 5.0, 34.0}, {x0 + 19.0, 33.0}, {x0 + 16.0, 38.5}, {x0 + 6.0, 37.5}},
                      Palette::Pale.WithAlpha(200));
    sheet.PixelLine(x0 + 6, 35, x0 + 17, 34, Palette::Fog);
}

void FinishParts(Canvas& sheet, int x0) {
    // In order: head, torso, left and right arm, left and right leg, item. They do not overlap,
    // and Splatter below relies on the first two being head and torso.
    const PixelRect parts[7] = {{x0 + 6, 0, x0 + 18, 10}, {x0 + 4, 10, x0 + 20, 28},
                                {x0, 10, x0 + 4, 24},     {x0 + 20, 10, x0 + 24, 24},
                                {x0, 24, x0 + 4, 40},     {x0 + 20, 24, x0 + 24, 40},
                                {x0 + 4, 32, x0 + 20, 40}};
    for (const PixelRect& part : parts) {
        // Shading has to come before the outline: it looks for empty neighbours, and the ring of
        // ink would fill them.
        PixelEffects::ShadeEdges(sheet, part, Palette::White, Palette::Ink, 0.2);
        PixelEffects::Outline(sheet, part, Palette::Ink);
    }
    // Blood goes on last, so it is neither shaded nor outlined. Seeds follow the column, for
    // instance 73 and 74 for kind 3, so no two kinds share a pattern.
    Splatter(sheet, parts[0], x0 + 1, 10);
    Splatter(sheet, parts[1], x0 + 2, 30);
}

Canvas PaintRagdolls() {
    Canvas sheet(192, 40);
    for (int kind = 0; kind < 8; ++kind) {
        int x0 = 24 * kind;
        // Kind 7 must branch off here, before anything reads the seven-row colour table.
        if (kind == 7) {
            PaintAntlionParts(sheet, x0);
        } else {
            PaintHumanParts(sheet, x0, kind);
            PaintItem(sheet, x0, kind);
        }
        FinishParts(sheet, x0);
    }
    return sheet;
}
}  // namespace

void AddRagdollPictures(PictureSet& set) {
    set.Add("Resources/Textures/std_ragdolls.png", PaintRagdolls());
}
