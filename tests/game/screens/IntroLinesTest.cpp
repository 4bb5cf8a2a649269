#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/screens/GlyphText.h"
#include "game/screens/IntroLines.h"

namespace {
constexpr int kWindowWidth = 1920, kWindowHeight = 1080;
constexpr double kTextLeft = 100, kTextTop = kWindowHeight - 200;
constexpr double kDrawnLetterWidth = 28;  // letters fill the left 14 pixels of a cell, drawn twice as big

// The cells the font sheet has: A-Z, 0-9 and ( ) . , - : " ?
bool SheetHasCell(int cell) {
    return (cell >= 0 && cell < 26) || (cell >= 100 && cell < 110) || (cell >= 111 && cell <= 118);
}

void ExpectReadable(const std::vector<String>& lines, const char* sequence) {
    for (size_t n = 0; n < lines.size(); ++n) {
        const String& line = lines[n];
        std::string text = line.ToUtf8();
        std::vector<GlyphPlacement> glyphs =
            GlyphText::Layout(line, kTextLeft, kTextTop, GlyphText::kIntroSpacing);
        std::set<double> rows;
        for (int i = 0; i < line.GetLength(); ++i) {
            if (line.CharAt(i) == L' ') continue;
            EXPECT_TRUE(SheetHasCell(glyphs[i].cell))
                << sequence << " line " << n << ": no glyph for '" << text[i] << "' in \"" << text << "\"";
            EXPECT_LE(glyphs[i].x + kDrawnLetterWidth, kWindowWidth)
                << sequence << " line " << n << " runs off: " << text;
            rows.insert(glyphs[i].y);
        }
        EXPECT_LE(rows.size(), 2u) << sequence << " line " << n;
        // A broken line reads as two lines: no word left alone below, no space leading it.
        if (rows.size() == 2) {
            size_t firstBelow = 0;
            while (glyphs[firstBelow].y == kTextTop) ++firstBelow;
            EXPECT_GE(text.size() - firstBelow, 15u) << sequence << " line " << n << ": " << text;
            EXPECT_NE(text[firstBelow], ' ') << sequence << " line " << n << ": " << text;
        }
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
    }
}
}  // namespace

TEST(IntroLinesTest, EightOpeningAndSevenEndingLines) {
    EXPECT_EQ(IntroLines::Opening().size(), 8u);
    EXPECT_EQ(IntroLines::Ending().size(), 7u);
}

TEST(IntroLinesTest, EveryLineHasItsGlyphsAndFitsTheScreenInOneWrap) {
    ExpectReadable(IntroLines::Opening(), "opening");
    ExpectReadable(IntroLines::Ending(), "ending");
}

TEST(IntroLinesTest, TheCheckCatchesWhatTheSheetCannotDraw) {
    // An apostrophe and an exclamation mark have no cell; a wrap leaves a long line too long.
    EXPECT_FALSE(SheetHasCell(GlyphText::GlyphIndex(String("'"), 0)));
    EXPECT_FALSE(SheetHasCell(GlyphText::GlyphIndex(String("!"), 0)));
    std::vector<GlyphPlacement> glyphs = GlyphText::Layout(String(std::string(70, 'A').c_str()), kTextLeft,
                                                           kTextTop, GlyphText::kIntroSpacing);
    EXPECT_GT(glyphs.back().x + kDrawnLetterWidth, kWindowWidth);
}
