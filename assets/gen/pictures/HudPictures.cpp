// What the level play lays over the world: banners, the combo sign, the digits, the labels,
// the red hit screen and the exit markers.
#include <cmath>
#include <string>

#include "Lettering.h"
#include "Palette.h"
#include "PictureFamilies.h"
#include "SeededRandom.h"
#include "SpriteKit.h"

namespace {
using Face = TextPainter::Face;

// The drips are added before the outline and shadow, so both follow letters and blood as one
// shape. Trimming comes first so that the last row of the words is the foot of the letters.
Canvas PaintDeathBanner(TextPainter& text) {
    Canvas banner(340, 54);
    Canvas words = Lettering::Trimmed(text.Render("YOU ARE DEAD", Face::Condensed, 44, Palette::Red));
    Lettering::Gradient(words, Palette::Pink, Palette::BloodDark, 4);
    // Blood runs down from the bottom of the letters.
    Canvas dripping(words.Width(), words.Height() + 8);
    dripping.Draw(words, 0, 0);
    SeededRandom random(13);
    for (int x = 0; x < words.Width(); ++x) {
        // Only columns with ink in the bottom row can drip, about one in four of them. The random
        // draw is skipped for the other columns, so a change of wording or font also changes the
        // pattern of drips.
        if (!words.IsOpaque(x, words.Height() - 1) || random.Below(4) != 0) continue;
        int length = 2 + random.Below(7);
        dripping.FillRect(x, words.Height(), x + 1, words.Height() + length, Palette::BloodDark);
        dripping.Set(x, words.Height() + length, Palette::Blood);
    }
    Canvas finished = Lettering::WithShadow(Lettering::Outlined(dripping, Palette::Ink, 2), 2, 2,
                                            Palette::Ink.WithAlpha(160));
    Lettering::DrawCentred(banner, finished, {0, 0, 340, 54});
    return banner;
}

// Two versions of the same words share the picture: the plain one in rows 0 to 17, the yellow one
// in rows 19 to 36, with row 18 left empty between them.
Canvas PaintStageClear(TextPainter& text) {
    Canvas banner(211, 37);
    Canvas plain = Lettering::Trimmed(text.Render("STAGE CLEARED", Face::SansBold, 17, Palette::Pale));
    Lettering::Gradient(plain, Palette::White, Palette::Fog, 3);
    // Copying the trimmed letters keeps both versions the same shape and size, so they are centred
    // alike and differ only in colour.
    Canvas shine = plain;
    Lettering::Gradient(shine, Palette::White, Palette::Yellow, 2);
    Lettering::DrawCentred(banner, Lettering::Outlined(plain, Palette::Ink, 1), {0, 0, 211, 18});
    Canvas glow = Lettering::Outlined(shine, Palette::Amber, 1);
    Lettering::DrawCentred(banner, glow, {0, 19, 211, 37});
    return banner;
}

// Cell 0 holds the "x" and cells 1 to 8 hold the numbers 2 to 9, so number n is found at x = 36 *
// (n - 1); 5 starts at 144. There is no cell for 1.
Canvas PaintComboCounter(TextPainter& text) {
    Canvas strip(324, 33);
    for (int cell = 0; cell < 9; ++cell) {
        std::string label = cell == 0 ? "x" : std::to_string(cell + 1);
        Canvas glyph =
            Lettering::Trimmed(text.Render(label, Face::SansBold, cell == 0 ? 26 : 34, Palette::Yellow));
        Lettering::Gradient(glyph, Palette::Yellow, Palette::Orange, 3);
        Canvas framed =
            Lettering::WithShadow(Lettering::Outlined(glyph, Palette::Ink, 2), 1, 2, Palette::Blood);
        PixelRect area{36 * cell, 0, 36 * cell + 36, 33};
        // Raising the top edge from 0 to 8 moves the centre of the area from 16.5 to 20.5, four
        // pixels down.
        if (cell == 0) area.top = 8;  // the sign sits low, next to the number
        Lettering::DrawCentred(strip, framed, area);
    }
    return strip;
}

// Each digit is trimmed and centred in its own 20-pixel cell, so narrow and wide digits keep an
// even pitch and digit 7 always covers x 140 to 159.
Canvas PaintDigits(TextPainter& text, Rgba top, Rgba bottom) {
    Canvas strip(200, 20);
    for (int digit = 0; digit < 10; ++digit) {
        Canvas glyph = Lettering::Trimmed(text.Render(std::to_string(digit), Face::SansBold, 20, top));
        Lettering::Gradient(glyph, top, bottom, 3);
        Lettering::DrawCentred(strip, Lettering::Outlined(glyph, Palette::Ink, 1),
                               {20 * digit, 0, 20 * digit + 20, 20});
    }
    return strip;
}

Canvas PaintSmallText() {
    Canvas labels(140, 20);
    Canvas foes = Lettering::Outlined(Lettering::PixelText("FOES LEFT", 1, Palette::Pale), Palette::Ink, 1);
    Canvas best = Lettering::Outlined(Lettering::PixelText("HIGH SCORE", 1, Palette::Lime), Palette::Ink, 1);
    labels.Draw(foes, 0, 0);
    // The high-score label ends next to the number drawn at its right.
    labels.Draw(best, 140 - best.Width(), 10);
    return labels;
}

// Offsets are scaled to -1..1 on each axis, which makes the tint an ellipse that fits the screen's
// shape. Squaring edge keeps the middle light: alpha is about 40 at the centre, 150 halfway along
// a side and 240 in the corners.
Canvas PaintRedScreen() {
    Canvas red(480, 270);
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 480; ++x) {
            double dx = (x + 0.5 - 240) / 240, dy = (y + 0.5 - 135) / 135;
            // Corners lie about 1.41 from the centre, beyond the 1.35 divisor, so the cap holds
            // the mix at 1 and alpha at 240.
            double edge = std::min(1.0, std::sqrt(dx * dx + dy * dy) / 1.35);
            double alpha = 40 + 200 * edge * edge;
            red.Set(x, y, Mix(Palette::Red, Palette::BloodDark, edge).WithAlpha(int(alpha)));
        }
    return red;
}

// Points up, towards -y. The shape keeps at least one pixel clear on every side for the outline,
// and Finish runs last so that it works on the complete arrow.
Canvas PaintDirectionArrow() {
    Canvas arrow(13, 14);
    arrow.FillPolygon({{6.5, 1}, {12, 7}, {8.5, 7}, {8.5, 13}, {4.5, 13}, {4.5, 7}, {1, 7}}, Palette::Lime);
    arrow.FillRect(5, 8, 6, 12, Palette::Green);
    arrow.FillPolygon({{6.5, 2}, {9, 5}, {6.5, 5}}, Palette::Yellow);
    SpriteKit::Finish(arrow, {0, 0, 13, 14});
    return arrow;
}

// A triangle pointing down with its tip at (6, 10), again kept off the canvas edge to leave room
// for the outline.
Canvas PaintExitMarker() {
    Canvas marker(12, 12);
    marker.FillPolygon({{1, 2}, {11, 2}, {6, 10}}, Palette::Lime);
    marker.FillPolygon({{3, 3}, {6, 3}, {5, 6}}, Palette::Yellow);
    SpriteKit::Finish(marker, {0, 0, 12, 12});
    return marker;
}
}  // namespace

// Both digit strips come from PaintDigits with the same cell layout, so one can stand in for the
// other without changing the offsets. The painter passed in must be able to render the Condensed
// and SansBold faces.
void AddHudPictures(PictureSet& set, TextPainter& text) {
    set.Add("Resources/indicator_dir.png", PaintDirectionArrow());
    set.Add("Resources/indicator_pos.png", PaintExitMarker());
    set.Add("Resources/UI/dead.png", PaintDeathBanner(text));
    set.Add("Resources/UI/stageclear.png", PaintStageClear(text));
    set.Add("Resources/UI/combo_counter.png", PaintComboCounter(text));
    set.Add("Resources/UI/numbers.png", PaintDigits(text, Palette::White, Palette::Fog));
    set.Add("Resources/UI/numbers_green.png", PaintDigits(text, Palette::Lime, Palette::Green));
    set.Add("Resources/UI/smalltext.png", PaintSmallText());
    set.Add("Resources/UI/screenred.png", PaintRedScreen());
}
