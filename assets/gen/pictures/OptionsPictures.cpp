// The options screen: its sheet of heading, switch states, keyboard layouts and cursor
// (drawn 1:1 on the blue panel), and the credits shown beside it.
#include <string>

#include "Lettering.h"
#include "Palette.h"
#include "PictureFamilies.h"

namespace {
using Face = TextPainter::Face;

// The gradient must be applied before the outline and shadow are added, or it would tint them too.
Canvas Words(TextPainter& text, const std::string& words, int size, Rgba top, Rgba bottom) {
    Canvas glyphs = Lettering::Trimmed(text.Render(words, Face::Condensed, size, top));
    Lettering::Gradient(glyphs, top, bottom, 3);
    return Lettering::WithShadow(Lettering::Outlined(glyphs, Palette::Ink, 2), 3, 3, Palette::Night);
}

// A switch line: the setting's name, its state and a lamp. The text keeps to the top 60
// rows of its area, because the screen draws the next switch 80 pixels lower.
void PaintSwitch(Canvas& sheet, TextPainter& text, PixelRect area, const std::string& name, bool on) {
    // Only the left and top of the area are used here, so a longer name is not clipped at its
    // right edge. The label starts at 54 to clear the lamp, which ends at about 39.
    Canvas label = Words(text, name + ": " + (on ? "ON" : "OFF"), 40, Palette::White, Palette::Pale);
    sheet.Draw(label, area.left + 54, area.top + 12);
    Rgba lamp = on ? Palette::Lime : Palette::Red, glow = on ? Palette::Green : Palette::Blood;
    // The lamp is stacked from the largest ellipse to the smallest: rim, glow, light and glint.
    // The last two shift up and to the left, so the lamp looks domed.
    sheet.FillEllipse(area.left + 24, area.top + 34, 15, 15, Palette::Ink);
    sheet.FillEllipse(area.left + 24, area.top + 34, 12, 12, glow);
    sheet.FillEllipse(area.left + 22, area.top + 32, 8, 8, lamp);
    sheet.FillEllipse(area.left + 19, area.top + 29, 3, 3, Palette::White);
}

void PaintKeycap(Canvas& sheet, TextPainter& text, int left, int top, const std::string& letter) {
    // The drop shadow goes first, so the cap covers all but its right and bottom edges.
    sheet.FillRect(left + 3, top + 4, left + 47, top + 48, Palette::Ink);
    PixelEffects::ShadedBox(sheet, left, top, left + 44, top + 44, Palette::Pale, Palette::White,
                            Palette::Fog);
    sheet.FillRect(left + 4, top + 36, left + 40, top + 40, Palette::Fog);
    sheet.FrameRect(left - 1, top - 1, left + 45, top + 45, Palette::Ink);
    Canvas glyph = Lettering::Trimmed(text.Render(letter, Face::SansBold, 24, Palette::Night));
    // Centring in the top 38 of the 44 rows lifts the letter above the cap's middle, making room
    // for the darker band at the foot.
    Lettering::DrawCentred(sheet, glyph, {left, top, left + 44, top + 38});
}

// The string must hold at least four characters, in the order up, left, down, right: "WASD" puts W
// above A, S and D. As with the switches, only the area's left and top matter.
void PaintLayout(Canvas& sheet, TextPainter& text, PixelRect area, const std::string& name,
                 const char* keys) {
    Canvas label = Words(text, "KEYS: " + name, 40, Palette::White, Palette::Pale);
    sheet.Draw(label, area.left + 54, area.top + 12);
    // Up, then left, down, right under it, as the fingers rest on them.
    int x = area.left + 120, y = area.top + 80;
    // Keys are 52 apart, which is a 44 pixel cap and a gap of 8. Up and down share the offset x +
    // 52, so they stand in one column.
    PaintKeycap(sheet, text, x + 52, y, std::string(1, keys[0]));
    PaintKeycap(sheet, text, x, y + 52, std::string(1, keys[1]));
    PaintKeycap(sheet, text, x + 52, y + 52, std::string(1, keys[2]));
    PaintKeycap(sheet, text, x + 104, y + 52, std::string(1, keys[3]));
}

Canvas PaintOptionsSheet(TextPainter& text) {
    // The left column starts at x 0 with the ON states and QWERTY, the right one at x 420 with the
    // OFF states and AZERTY. Matching entries share a top, so a change of state is only a shift
    // across the sheet.
    Canvas sheet(828, 576);
    Lettering::DrawLeft(sheet, Words(text, "OPTIONS", 52, Palette::Yellow, Palette::Orange), {0, 0, 296, 60},
                        4);
    PaintSwitch(sheet, text, {0, 120, 360, 200}, "MUSIC", true);
    PaintSwitch(sheet, text, {420, 120, 780, 200}, "MUSIC", false);
    PaintSwitch(sheet, text, {0, 200, 408, 300}, "EFFECTS", true);
    PaintSwitch(sheet, text, {420, 200, 828, 300}, "EFFECTS", false);
    PaintLayout(sheet, text, {0, 300, 365, 520}, "QWERTY", "WASD");
    PaintLayout(sheet, text, {420, 300, 785, 520}, "AZERTY", "ZQSD");
    // The cursor: an arrow pointing at the selected line.
    sheet.FillPolygon({{4, 528}, {32, 548}, {4, 568}}, Palette::Yellow);
    sheet.FillPolygon({{4, 528}, {32, 548}, {18, 548}, {4, 538}}, Palette::White);
    // The area holds nothing but the cursor, so the lettering gets no second outline.
    PixelEffects::Outline(sheet, {0, 520, 36, 576}, Palette::Ink);
    return sheet;
}

Canvas PaintCredits(TextPainter& text) {
    // The canvas does not grow with the list, so added lines must still fit within 1000 rows.
    Canvas credits(880, 1000);
    struct Line {
        const char* words;
        int size;
        bool heading;
    };
    const Line lines[] = {
        {"KORVEL", 96, true},
        {"A TOP-DOWN ACTION GAME", 30, false},
        {"", 30, false},
        {"DESIGN AND CODE", 40, true},
        {"THE KORVEL TEAM", 32, false},
        {"PICTURES", 40, true},
        {"PAINTED BY CODE, PIXEL BY PIXEL", 32, false},
        {"SOUND AND MUSIC", 40, true},
        {"SYNTHESISED NOTE BY NOTE", 32, false},
        {"BUILT WITH", 40, true},
        {"SDL2   BOX2D   LIBVORBIS   FLUIDSYNTH", 32, false},
        {"LETTERS", 40, true},
        {"DEJAVU FONTS", 32, false},
        {"", 30, false},
        {"THANK YOU FOR PLAYING", 44, true},
    };
    int y = 10;
    for (const Line& line : lines) {
        // An empty entry is only a gap of 40 rows; its size is not used and nothing is rendered
        // for it.
        if (std::string(line.words).empty()) {
            y += 40;
            continue;
        }
        Rgba top = line.heading ? Palette::Yellow : Palette::White;
        Rgba bottom = line.heading ? Palette::Orange : Palette::Fog;
        Canvas words = Words(text, line.words, line.size, top, bottom);
        Lettering::DrawCentred(credits, words, {0, y, 880, y + words.Height()});
        // A heading keeps close to what follows it, while other lines leave a wider gap. A heading
        // 40 high at y 100 puts the next line at 148, an ordinary line of that height at 166.
        y += words.Height() + (line.heading ? 8 : 26);
    }
    return credits;
}
}  // namespace

void AddOptionsPictures(PictureSet& set, TextPainter& text) {
    set.Add("Resources/Menu/options.png", PaintOptionsSheet(text));
    set.Add("Resources/Menu/credits_full.png", PaintCredits(text));
}
