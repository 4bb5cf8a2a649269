// The two 20 x 20 glyph sheets of the bitmap-font text: font.png for the level browser's
// titles and font2.png for the intro's lines. Each cell is painted on its own from the
// game's pixel alphabet, inside the left 14 pixels because neighbouring cells overlap.
#include <string>

#include "GlyphFont.h"
#include "Lettering.h"
#include "Palette.h"
#include "PictureFamilies.h"

namespace {
constexpr int kCell = 20;
// Row 1 after the digits: cell 11 onwards, in the order the text drawing maps them.
constexpr const char* kPunctuation = "().,-:\"?";

struct SheetStyle {
    Rgba top, bottom, ink, shadow;
};

void PaintCell(Canvas& sheet, int cellX, int cellY, char c, const SheetStyle& style) {
    Canvas glyph(GlyphFont::Width(c) * 2, GlyphFont::kRows * 2);
    GlyphFont::Paint(glyph, std::string(1, c), 0, 0, 2, style.top);
    Lettering::Gradient(glyph, style.top, style.bottom, 3);
    Canvas finished = Lettering::WithShadow(Lettering::Outlined(glyph, style.ink, 1), 1, 1, style.shadow);
    // One pixel in from the cell's left edge, and low enough that the letters share a baseline.
    sheet.Draw(finished, cellX * kCell, cellY * kCell + 2);
}

Canvas PaintGlyphSheet(const SheetStyle& style) {
    Canvas sheet(640, 40);
    for (int letter = 0; letter < 26; ++letter) PaintCell(sheet, letter, 0, char('A' + letter), style);
    for (int digit = 0; digit < 10; ++digit) PaintCell(sheet, digit, 1, char('0' + digit), style);
    for (int i = 0; kPunctuation[i] != '\0'; ++i) PaintCell(sheet, 11 + i, 1, kPunctuation[i], style);
    return sheet;
}
}  // namespace

void AddGlyphSheets(PictureSet& set) {
    set.Add("Resources/Menu/font.png",
            PaintGlyphSheet({Palette::White, Palette::Fog, Palette::Ink, Palette::Night.WithAlpha(200)}));
    set.Add("Resources/Menu/font2.png",
            PaintGlyphSheet({Palette::Sand, Palette::Amber, Palette::Ink, Palette::RustDark.WithAlpha(220)}));
}
