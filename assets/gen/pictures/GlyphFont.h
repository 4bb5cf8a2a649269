#pragma once
#include <string>

#include "Canvas.h"

/// The game's own 5 x 7 pixel alphabet (upper case, digits and the punctuation the game
/// writes), proportional: narrow letters such as "I" keep their narrow width.
class GlyphFont {
public:
    static constexpr int kRows = 7;
    /// True when the font has a picture for the character (lower case maps to upper case).
    static bool Has(char c);
    /// Width in font pixels of the character (0 for an unknown one, 3 for a space).
    static int Width(char c);
    /// Whether the font pixel (column, row) of the character is set.
    static bool Pixel(char c, int column, int row);
    /// Width in font pixels of a whole text, one pixel between characters.
    static int TextWidth(const std::string& text);
    /// Paints the text with its top-left corner at (x, y), each font pixel as a scale x scale
    /// block; returns the x after the text.
    static int Paint(Canvas& canvas, const std::string& text, int x, int y, int scale, Rgba colour);
};
