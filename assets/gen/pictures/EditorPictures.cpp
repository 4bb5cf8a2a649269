// The level editor's own pictures: the object markers, the move/rotate gizmo and the help
// picture of the mouse buttons.
#include <cmath>
#include <string>

#include "Lettering.h"
#include "Palette.h"
#include "PictureFamilies.h"
#include "SpriteKit.h"

namespace {
constexpr double kPi = 3.14159265358979;

// One entry per object id; the position in the table is the id and also the row of the marker in
// the sheet.
struct Marker {
    Rgba badge;
    const char* letter;  // empty when the marker has a drawn symbol instead
};

// Ids 0..9: pistol, shotgun, sub-machine gun, stunstick, player start, exit, zombie,
// fast zombie, antlion, saw. Badge colours follow the sprites they stand for.
constexpr Marker kMarkers[10] = {
    {Palette::SteelLight, "P"}, {Palette::Green, "S"}, {Palette::Plum, "M"},   {Palette::Blue, "B"},
    {Palette::Orange, ""},      {Palette::Lime, ""},   {{126, 156, 104}, "Z"}, {{150, 72, 62}, "F"},
    {Palette::Clay, "A"},       {Palette::Fog, ""},
};

void PaintStartSymbol(Canvas& s, int top) {
    s.FillPolygon({{6, top + 5.0}, {15, top + 10.0}, {6, top + 15.0}}, Palette::White);
}

// The door covers columns 6 to 13 and rows top + 4 to top + 15, since right and bottom are
// exclusive. The frame uses the same rectangle and so replaces its outer pixels.
void PaintExitSymbol(Canvas& s, int top) {
    s.FillRect(6, top + 4, 14, top + 16, Palette::Night);
    s.FrameRect(6, top + 4, 14, top + 16, Palette::White);
    s.Set(12, top + 10, Palette::Yellow);
}

void PaintSawSymbol(Canvas& s, int top) {
    // Eight teeth, 45 degrees apart, run from the centre to radius 6.5. The disc painted next
    // covers them up to 4.5, so only the tips show.
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        s.Line(10, top + 10, 10 + std::cos(a) * 6.5, top + 10 + std::sin(a) * 6.5, Palette::Steel, 1.0);
    }
    s.FillEllipse(10, top + 10, 4.5, 4.5, Palette::Pale);
    s.FillEllipse(10, top + 10, 1.5, 1.5, Palette::Ink);
}

// The sheet is a single column of 20 x 20 cells: id 3, for example, occupies rows 60 to 79.
Canvas PaintMarkers() {
    Canvas sheet(20, 200);
    for (int id = 0; id < 10; ++id) {
        int top = 20 * id;
        const Marker& m = kMarkers[id];
        sheet.FillEllipse(10, top + 10, 8.5, 8.5, m.badge);
        // A lighter disc shifted up and left, then the badge colour again shifted down and right,
        // leaves a thin bright crescent as if lit from the top-left.
        sheet.FillEllipse(9, top + 9, 6.5, 6.5, Mix(m.badge, Palette::White, 0.25));
        sheet.FillEllipse(10.5, top + 10.5, 6.5, 6.5, m.badge);
        if (std::string(m.letter).empty()) {
            // Drawn symbols are chosen by id, so moving such a marker in the table means changing
            // its number here as well.
            if (id == 4) PaintStartSymbol(sheet, top);
            if (id == 5) PaintExitSymbol(sheet, top);
            if (id == 9) PaintSawSymbol(sheet, top);
        } else {
            Canvas letter =
                Lettering::Outlined(Lettering::PixelText(m.letter, 2, Palette::White), Palette::Ink, 1);
            Lettering::DrawCentred(sheet, letter, {0, top, 20, top + 20});
        }
        // Outlining is limited to this cell, and comes last so that it takes in the badge with its
        // symbol or letter.
        PixelEffects::Outline(sheet, {0, top, 20, top + 20}, Palette::Ink);
    }
    return sheet;
}

void PaintArrowX(Canvas& s) {
    // X handle: 50 x 20 centred on (61, 61), pointing right.
    s.FillRect(37, 59, 78, 63, Palette::Red);
    // The top row of the shaft is repainted lighter as a highlight; the upright arrow gets the
    // same along its left column.
    s.FillRect(37, 59, 78, 60, Palette::Pink);
    s.FillPolygon({{77, 53}, {86, 61}, {77, 69}}, Palette::Red);
    Canvas label = Lettering::PixelText("X", 1, Palette::White);
    s.Draw(label, 42, 51);
}

void PaintArrowY(Canvas& s) {
    // Y handle: 20 x 50 centred on (25, 26), pointing up.
    s.FillRect(23, 10, 27, 50, Palette::Lime);
    s.FillRect(23, 10, 24, 50, Palette::Yellow);
    s.FillPolygon({{17, 11}, {25, 1}, {33, 11}}, Palette::Lime);
    Canvas label = Lettering::PixelText("Y", 1, Palette::White);
    s.Draw(label, 29, 40);
}

void PaintBothAxes(Canvas& s) {
    // Both-axes handle: 40 x 40 centred on (54, 32).
    s.FillRect(38, 16, 71, 49, Palette::Blue.WithAlpha(90));
    s.FrameRect(38, 16, 71, 49, Palette::Cyan);
    // With y pointing down, the quarter turns run right, down, left and up.
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2;
        double cx = 54.5 + std::cos(a) * 10, cy = 32.5 + std::sin(a) * 10;
        s.Line(54.5, 32.5, cx, cy, Palette::White, 1.5);
        // An arrow head with its tip 4 pixels beyond the end of the shaft and two back corners
        // turned 2.2 radians, about 126 degrees, from its direction. For the first arm the shaft
        // ends at x 64.5, the tip is at 68.5 and the back corners are near 62.7.
        s.FillPolygon({{cx + std::cos(a) * 4, cy + std::sin(a) * 4},
                       {cx + std::cos(a + 2.2) * 3, cy + std::sin(a + 2.2) * 3},
                       {cx + std::cos(a - 2.2) * 3, cy + std::sin(a - 2.2) * 3}},
                      Palette::White);
    }
}

void PaintRotation(Canvas& s) {
    // Rotation handle: 40 x 40 centred on (13, 73); a three-quarter ring with an arrow head.
    const double cx = 14, cy = 74, r = 11;
    // Short straight pieces of 6.75 degrees each stand in for the curve. It starts 72 degrees
    // above the +x axis and runs clockwise on screen; the round line ends close the joints.
    for (int i = 0; i <= 40; ++i) {
        double a0 = -kPi * 0.4 + i * (1.5 * kPi) / 40, a1 = a0 + (1.5 * kPi) / 40;
        s.Line(cx + std::cos(a0) * r, cy + std::sin(a0) * r, cx + std::cos(a1) * r, cy + std::sin(a1) * r,
               Palette::Amber, 3.0);
    }
    // The same angle as the start of the ring, so the head sits on that end, near (17.4, 63.5).
    // Changing one means changing the other.
    double a = -kPi * 0.4;
    double tipX = cx + std::cos(a) * r, tipY = cy + std::sin(a) * r;
    s.FillPolygon({{tipX - 5, tipY - 1}, {tipX + 5, tipY - 1}, {tipX + 1, tipY + 6}}, Palette::Amber);
}

Canvas PaintGizmo() {
    Canvas gizmo(100, 100);
    PaintBothAxes(gizmo);
    PaintArrowX(gizmo);
    PaintArrowY(gizmo);
    PaintRotation(gizmo);
    // The selected object's own centre sits at (33, 53).
    gizmo.FillRect(31, 53, 36, 54, Palette::White);
    // This upright bar, rows 51 to 55, crosses the level one, columns 31 to 35, at pixel (33, 53).
    gizmo.FillRect(33, 51, 34, 56, Palette::White);
    PixelEffects::Outline(gizmo, {0, 0, 100, 100}, Palette::Ink);
    return gizmo;
}

Canvas PaintMouseLayout() {
    Canvas help(260, 100);
    help.FillRect(0, 0, 260, 100, Palette::Night.WithAlpha(200));
    help.FrameRect(0, 0, 260, 100, Palette::Steel);
    // The mouse: left button moves (blue), right selects (red), the wheel drives the camera.
    const double mx = 38, my = 52;
    help.FillEllipse(mx, my, 22, 36, Palette::Steel);
    // The smaller, lighter ellipse is shifted up and left, which leaves a darker rim mostly at the
    // lower right.
    help.FillEllipse(mx - 2, my - 2, 19, 33, Palette::SteelLight);
    help.FillPolygon({{mx - 20, my - 8}, {mx - 1.5, my - 8}, {mx - 1.5, my - 34}, {mx - 12, my - 30}},
                     Palette::Blue);
    // Mirror image of the left button about mx, with a gap of 3 pixels between them for the wheel.
    help.FillPolygon({{mx + 1.5, my - 8}, {mx + 20, my - 8}, {mx + 12, my - 30}, {mx + 1.5, my - 34}},
                     Palette::Red);
    // The wheel is 4 pixels wide and so covers the inner edge of both buttons; it has to be
    // painted after them.
    help.FillRect(int(mx) - 2, int(my) - 26, int(mx) + 2, int(my) - 14, Palette::Yellow);
    PixelEffects::Outline(help, {4, 4, 76, 96}, Palette::Ink);
    struct Label {
        const char* text;
        Rgba colour;
        int y;
        // Where the pointer line starts on the mouse; y above is the top of the words.
        PointF from;
    };
    const Label labels[3] = {{"RIGHT: SELECT", Palette::Red, 14, {mx + 12, my - 22}},
                             {"LEFT: MOVE", Palette::Blue, 44, {mx - 12, my - 20}},
                             {"MIDDLE: CAMERA", Palette::Yellow, 74, {mx, my - 18}}};
    for (const Label& label : labels) {
        // The pointer slants to x 96 and then runs level to the words. For the right button it
        // goes from (50, 30) to (96, 21), then on to (102, 21).
        help.Line(label.from.x, label.from.y, 96, label.y + 7, label.colour, 1.0);
        help.Line(96, label.y + 7, 102, label.y + 7, label.colour, 1.0);
        Canvas words =
            Lettering::Outlined(Lettering::PixelText(label.text, 2, Palette::White), Palette::Ink, 1);
        help.Draw(words, 106, label.y);
        // The underline is as long as the outlined words but starts 2 pixels further left.
        help.FillRect(104, label.y + 16, 104 + words.Width(), label.y + 17, label.colour);
    }
    return help;
}
}  // namespace

// The TextPainter stays unnamed because the words in these pictures come from Lettering.
void AddEditorPictures(PictureSet& set, TextPainter&) {
    set.Add("Resources/dummies.png", PaintMarkers());
    set.Add("Resources/gizmo.png", PaintGizmo());
    set.Add("Resources/mouse_layout.png", PaintMouseLayout());
}
