#pragma once
#include <vector>

#include "engine/String.h"

class Bitmap;

/// How a caller spaces and wraps glyphs. Advances are in the caller's units before the
/// 2x glyph scale (a cell is drawn 40 units wide, so neighbouring cells overlap).
struct GlyphSpacing {
    double wideAdvance;
    double narrowAdvance;  // used after an "I" (cell 8)
    bool wrapsOnce;        // the intro breaks a long line once
};

/// One glyph of a laid-out text: its sheet cell and the pen position it is drawn at.
struct GlyphPlacement {
    int cell;
    double x, y;
};

/// Texts written with the pre-drawn letters of a font sheet of 20 x 20 cells: letters
/// A-Z in row 0, digits and punctuation in row 1 (cells 100 and up).
class GlyphText {
public:
    /// Level titles of the level browser: wide 32, narrow 19, no wrap.
    static constexpr GlyphSpacing kBrowserSpacing{32.0, 19.0, false};
    /// Lines of the intro: wide 28, narrow 19, one wrap after position 51.
    static constexpr GlyphSpacing kIntroSpacing{28.0, 19.0, true};
    /// The intro wraps after the first non-letter at this position or later.
    static constexpr int kWrapPosition = 51;
    static constexpr double kWrapLineHeight = 34.0;

    /// The sheet cell of the character at `position`: 100-109 digits, 111-118 punctuation,
    /// 0-31 letters and the characters after Z; anything else lies far outside the sheet.
    static int GlyphIndex(const String& text, int position);
    /// The source rectangle (left, top, right, bottom) of a cell in sheet pixels.
    static void CellSourceRect(int cell, int& left, int& top, int& right, int& bottom);
    /// Where each character of `text` goes with the pen starting at (originX, originY).
    static std::vector<GlyphPlacement> Layout(const String& text, double originX, double originY,
                                              const GlyphSpacing& spacing);
    /// Draws `text` cell by cell at twice the sheet's size, on top of the current world
    /// matrix, which is put back afterwards. Uses the sheet's own opacity.
    static void DrawGlyphText(const Bitmap* fontSheet, const String& text, double originX, double originY,
                              const GlyphSpacing& spacing);
};
