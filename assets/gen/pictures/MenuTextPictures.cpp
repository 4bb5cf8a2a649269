// The title words: the KORVEL logo and its ghost, the main menu entries, the lines of the
// title scene, the level browser's banner and the padlock over locked levels.
#include <algorithm>
#include <cmath>
#include <string>

#include "Lettering.h"
#include "Palette.h"
#include "PictureFamilies.h"
#include "SeededRandom.h"

namespace {
using Face = TextPainter::Face;

// The largest size at which the words fit the width.
int FittingSize(TextPainter& text, const std::string& words, Face face, int maxWidth, int largest) {
    // Sizes are tried from the largest down, rendering the words afresh each time and measuring
    // them trimmed. The search ends at 8 even if the words are still wider than maxWidth, so a
    // caller with very long words can't rely on the width.
    int size = largest;
    while (size > 8 && Lettering::Trimmed(text.Render(words, face, size, Palette::White)).Width() > maxWidth)
        --size;
    return size;
}

// The logo and its ghost both start from these letters, so they share one size. The limit of 222
// leaves 18 of the picture's 240 columns for the outline and shadow added later.
Canvas LogoLetters(TextPainter& text) {
    int size = FittingSize(text, "KORVEL", Face::Condensed, 222, 80);
    return Lettering::Trimmed(text.Render("KORVEL", Face::Condensed, size, Palette::White));
}

Canvas PaintLogo(TextPainter& text) {
    Canvas letters = LogoLetters(text);
    // Brushed steel from pale at the top to dark at the foot, cut by a dark band across.
    Lettering::Gradient(letters, Palette::White, Palette::Steel, 5);
    // The band sits 58 percent of the way down, whatever size was chosen: letters 50 rows high get
    // Night on rows 29 and 30 and Cyan on row 31. The IsOpaque tests keep it inside the letter
    // shapes.
    int cut = letters.Height() * 58 / 100;
    for (int x = 0; x < letters.Width(); ++x) {
        for (int y = cut; y < cut + 2; ++y)
            if (letters.IsOpaque(x, y)) letters.Set(x, y, Palette::Night);
        if (letters.IsOpaque(x, cut + 2)) letters.Set(x, cut + 2, Palette::Cyan);
    }
    Canvas logo(240, 80);
    Canvas framed = Lettering::WithShadow(Lettering::Outlined(letters, Palette::Ink, 3), 3, 3, Palette::Hot);
    // Centring in the top 74 rows lifts the letters, as the slash needs the foot of the picture.
    // The slash is painted afterwards and covers any lettering it meets.
    Lettering::DrawCentred(logo, framed, {0, 0, 240, 74});
    // A red slash underneath carries the title.
    logo.FillPolygon({{24, 72}, {226, 70}, {222, 76}, {20, 78}}, Palette::Red);
    // This shares the top edge of the red shape but is only about two pixels deep, so it reads as
    // a lit edge.
    logo.FillPolygon({{24, 72}, {226, 70}, {225, 72}, {23, 74}}, Palette::Pink);
    // The outline comes last so that the slash gets an ink edge as well as the framed letters.
    PixelEffects::Outline(logo, {0, 0, 240, 80}, Palette::Ink);
    return logo;
}

Canvas PaintLogoTrail(TextPainter& text) {
    Canvas letters = LogoLetters(text);
    Canvas ghost(240, 80);
    Canvas framed = Lettering::Outlined(letters, Palette::Magenta, 3);
    // Letters and outline are flattened to one colour. Even rows get alpha 220 and odd rows 150,
    // which gives the ghost its scan lines; blank pixels stay blank.
    for (int y = 0; y < framed.Height(); ++y)
        for (int x = 0; x < framed.Width(); ++x)
            if (framed.Get(x, y).a > 0) framed.Set(x, y, Palette::Magenta.WithAlpha(y % 2 ? 150 : 220));
    Lettering::DrawCentred(ghost, framed, {0, 0, 240, 74});
    PixelEffects::Glow(ghost, Palette::Plum, 2, 1.0);
    return ghost;
}

Canvas PaintEntries(TextPainter& text) {
    // Two columns of 393 and five rows of 43 fill the sheet exactly, with the lit entry on the
    // left and the plain one on the right. Row 2, for example, covers y 86 to 129.
    Canvas sheet(786, 215);
    const char* entries[5] = {"LEVEL BROWSER", "NEW GAME", "EDITOR", "OPTIONS", "QUIT"};
    for (int row = 0; row < 5; ++row) {
        PixelRect bright{0, row * 43, 393, row * 43 + 43}, plain{393, row * 43, 786, row * 43 + 43};
        Canvas lit = Lettering::Trimmed(text.Render(entries[row], Face::Condensed, 34, Palette::Yellow));
        Lettering::Gradient(lit, Palette::Yellow, Palette::Orange, 3);
        Canvas litFramed =
            Lettering::WithShadow(Lettering::Outlined(lit, Palette::Ink, 2), 3, 2, Palette::Magenta);
        // Entries are centred on the screen, so they are centred in their columns too.
        int litLeft = (393 - litFramed.Width()) / 2;
        Lettering::DrawLeft(sheet, litFramed, bright, litLeft);
        double markY = row * 43 + 21.5;
        // The arrow hangs off the left edge of the centred words. If the framed words are 193
        // wide, litLeft is 100 and the arrow runs from x 78 to 92.
        sheet.FillPolygon(
            {{litLeft - 22.0, markY - 8.5}, {litLeft - 8.0, markY}, {litLeft - 22.0, markY + 8.5}},
            Palette::Amber);
        // The area ends two pixels before the words, so only the arrow is inked and the finished
        // lettering is left alone.
        PixelEffects::Outline(sheet, {litLeft - 26, row * 43, litLeft - 2, row * 43 + 43}, Palette::Ink);
        Canvas dim = Lettering::Trimmed(text.Render(entries[row], Face::Condensed, 34, Palette::Fog));
        Lettering::Gradient(dim, Palette::Pale, Palette::SteelLight, 3);
        Canvas dimFramed =
            Lettering::WithShadow(Lettering::Outlined(dim, Palette::Ink, 2), 2, 2, Palette::Night);
        Lettering::DrawCentred(sheet, dimFramed, plain);
    }
    return sheet;
}

// Needs no TextPainter, because the letters come from Lettering::PixelText.
Canvas PaintSceneLine(const std::string& words, Rgba colour) {
    Canvas line(220, 20);
    Canvas text = Lettering::Outlined(Lettering::PixelText(words, 2, colour), Palette::Ink, 1);
    Lettering::DrawCentred(line, text, {0, 0, 220, 20});
    return line;
}

// Pixels with the same x + y share a colour, which makes the stripes diagonal. With stripe 8, sums
// 0 to 7 are Ink, 8 to 15 Yellow and 16 to 23 Ink again. The sum counts from the canvas corner,
// not the area's. Stripe must not be zero, and negative sums would widen the band around zero
// because the division truncates.
void PaintHazardStripes(Canvas& c, PixelRect area, int stripe) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            c.Set(x, y, ((x + y) / stripe) % 2 ? Palette::Yellow : Palette::Ink);
}

Canvas PaintMoreLevels(TextPainter& text) {
    Canvas banner(600, 60);
    banner.FillRect(0, 6, 600, 54, Palette::Night.WithAlpha(220));
    PaintHazardStripes(banner, {0, 6, 40, 54}, 8);
    PaintHazardStripes(banner, {560, 6, 600, 54}, 8);
    // The two rails go over the stripes, so they run unbroken across the full width.
    banner.FillRect(0, 6, 600, 8, Palette::Amber);
    banner.FillRect(0, 52, 600, 54, Palette::Amber);
    Canvas words = Lettering::Trimmed(text.Render("CHOOSE YOUR LEVEL", Face::Condensed, 36, Palette::Yellow));
    Lettering::Gradient(words, Palette::White, Palette::Amber, 3);
    Lettering::DrawCentred(
        banner, Lettering::WithShadow(Lettering::Outlined(words, Palette::Ink, 2), 2, 2, Palette::Blood),
        {0, 0, 600, 60});
    return banner;
}

void PaintPadlock(Canvas& c, double cx, double cy) {
    // The shackle: a thick ring whose lower half hides behind the body.
    for (int i = 0; i <= 60; ++i) {
        // The angles run from pi to just past two pi, where the sine is negative and y points up,
        // so the segments form the top half of the ring.
        double a0 = 3.14159265 + i * 3.14159265 / 60, a1 = a0 + 3.14159265 / 60;
        c.Line(cx + std::cos(a0) * 34, cy - 20 + std::sin(a0) * 40, cx + std::cos(a1) * 34,
               cy - 20 + std::sin(a1) * 40, Palette::Fog, 12);
    }
    // The legs are 12 wide and centred 34 from cx, matching the ends of the arc. They start two
    // rows above those ends and run four rows below cy, where the body painted next covers them.
    c.FillRect(int(cx) - 40, int(cy) - 22, int(cx) - 28, int(cy) + 4, Palette::Fog);
    c.FillRect(int(cx) + 28, int(cy) - 22, int(cx) + 40, int(cy) + 4, Palette::Fog);
    c.FillRect(int(cx) - 37, int(cy) - 22, int(cx) - 35, int(cy) + 4, Palette::White);
    PixelEffects::ShadedBox(c, int(cx) - 56, int(cy), int(cx) + 56, int(cy) + 84, Palette::Amber,
                            Palette::Yellow, Palette::Orange);
    c.FillRect(int(cx) - 50, int(cy) + 74, int(cx) + 50, int(cy) + 80, Palette::Orange);
    c.FillEllipse(cx, cy + 34, 9, 9, Palette::Ink);
    c.FillPolygon({{cx - 5, cy + 38}, {cx + 5, cy + 38}, {cx + 7, cy + 62}, {cx - 7, cy + 62}}, Palette::Ink);
}

Canvas PaintLocked(TextPainter& text) {
    Canvas lock(512, 341);
    // Darken the thumbnail under it with slanted bars, then the padlock and a strip of tape.
    for (int y = 0; y < 341; ++y)
        for (int x = 0; x < 512; ++x) lock.Set(x, y, Palette::Ink.WithAlpha(((x + y) / 16) % 2 ? 150 : 185));
    // The padlock needs a canvas of its own: Outline inks only empty pixels beside a shape, and
    // the darkened picture has no empty ones left.
    Canvas padlock(512, 341);
    PaintPadlock(padlock, 256, 140);
    PixelEffects::Outline(padlock, {0, 0, 512, 341}, Palette::Ink);
    // The second pass wraps the ring left by the first, making the outline two pixels thick.
    PixelEffects::Outline(padlock, {0, 0, 512, 341}, Palette::Ink);
    lock.Draw(padlock, 0, 0);
    // The tape fills rows 262 to 300 between two ink edges. The label is 34 high and centred in
    // rows 264 to 298, so two rows of stripes show above and below it.
    PaintHazardStripes(lock, {0, 262, 512, 300}, 14);
    lock.FillRect(0, 260, 512, 262, Palette::Ink);
    lock.FillRect(0, 300, 512, 302, Palette::Ink);
    Canvas words = Lettering::Trimmed(text.Render("LOCKED", Face::Condensed, 30, Palette::White));
    Canvas label(words.Width() + 24, 34);
    label.Clear(Palette::Ink);
    Lettering::DrawCentred(label, words, {0, 0, label.Width(), 34});
    Lettering::DrawCentred(lock, label, {0, 264, 512, 298});
    return lock;
}
}  // namespace

void AddMenuTextPictures(PictureSet& set, TextPainter& text) {
    set.Add("Resources/Menu/logo.png", PaintLogo(text));
    set.Add("Resources/Menu/logo_trail.png", PaintLogoTrail(text));
    set.Add("Resources/Menu/text.png", PaintEntries(text));
    set.Add("Resources/Menu/credits.png", PaintSceneLine("(C) 2026 KORVEL TEAM", Palette::Fog));
    set.Add("Resources/Menu/description.png", PaintSceneLine("A TOP-DOWN ACTION GAME", Palette::Amber));
    set.Add("Resources/Menu/morelevels.png", PaintMoreLevels(text));
    set.Add("Resources/locked.png", PaintLocked(text));
}
