/*
 * Checks how GlyphText turns characters into cells of a glyph sheet, places them along a line and
 * draws them. The index and layout tests are pure arithmetic and need no engine; the drawing tests
 * run a headless one. For the pixel test, GlyphSheetGame paints a sheet with a different flat
 * colour in each cell, so one pixel read back tells which cell was drawn there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "game/screens/GlyphText.h"
#include "game/screens/MenuDrawing.h"
#include "support/HeadlessEngine.h"

namespace {
std::vector<int> CellsOf(const String& text) {
    std::vector<int> cells;
    for (int i = 0; i < text.GetLength(); ++i) cells.push_back(GlyphText::GlyphIndex(text, i));
    return cells;
}

// `cells` holds one expected index per character of `text`, in the same order.
struct CellCase {
    const wchar_t* text;
    std::vector<int> cells;
};
}  // namespace

TEST(GlyphIndexTest, MapsEachCharacterToItsSheetCell) {
    // Letters of either case give 0 to 25, digits 100 to 109, and the listed signs 111 to 118.
    // Other characters give c - 97 in 16 bits: a space is 32 - 97 = -65, which wraps to 65536 - 65
    // = 65471.
    const CellCase cases[] = {
        {L"Ai", {0, 8}},
        {L"10:", {101, 100, 116}},
        {L"[", {26}},
        {L"{", {26}},
        {L"`", {31}},
        {L"Zz", {25, 25}},
        {L"09", {100, 109}},
        {L"().,-:\"?", {111, 112, 113, 114, 115, 116, 117, 118}},
        {L"~", {29}},
        {L" ", {65471}},  // below "A" and not a listed sign: (c - 97) wraps far outside the sheet
        {L"!", {65472}},
        {L"\u00e9", {136}},  // above "~": c - 97
    };
    for (const CellCase& c : cases) EXPECT_EQ(CellsOf(String(c.text)), c.cells) << String(c.text).ToUtf8();
}

TEST(GlyphIndexTest, PositionsPastTheEndAreInvisible) {
    // 65439 is 65536 - 97, the index a zero character would give; anything from there up lies far
    // outside the sheet.
    EXPECT_GE(GlyphText::GlyphIndex(String("A"), 5), 65439);
}

TEST(GlyphIndexTest, SourceCellsFollowTheTwoRows) {
    // The hundreds give the row and the rest the column, each cell being 20 pixels square: 116 is
    // row 1, column 16, so left 320 and top 20.
    struct {
        int cell, left, top;
    } cases[] = {{0, 0, 0}, {8, 160, 0}, {31, 620, 0}, {100, 0, 20}, {116, 320, 20}, {118, 360, 20}};
    for (const auto& c : cases) {
        int left, top, right, bottom;
        GlyphText::CellSourceRect(c.cell, left, top, right, bottom);
        EXPECT_EQ(left, c.left) << c.cell;
        EXPECT_EQ(top, c.top) << c.cell;
        EXPECT_EQ(right, c.left + 20) << c.cell;
        EXPECT_EQ(bottom, c.top + 20) << c.cell;
    }
}

// An "i" moves the pen by 19 whatever the spacing. Starting at 100, the browser places the three
// glyphs at 100, 132 and 151, the intro at 100, 128 and 147.
TEST(GlyphLayoutTest, TheLetterIAdvancesNarrowlyInBothCallers) {
    for (const GlyphSpacing& spacing : {GlyphText::kBrowserSpacing, GlyphText::kIntroSpacing}) {
        std::vector<GlyphPlacement> glyphs = GlyphText::Layout(String("AiA"), 100, 50, spacing);
        ASSERT_EQ(glyphs.size(), 3u);
        EXPECT_DOUBLE_EQ(glyphs[0].x, 100);
        EXPECT_DOUBLE_EQ(glyphs[1].x, 100 + spacing.wideAdvance);
        EXPECT_DOUBLE_EQ(glyphs[2].x, 100 + spacing.wideAdvance + 19);
        for (const GlyphPlacement& glyph : glyphs) EXPECT_DOUBLE_EQ(glyph.y, 50);
    }
    EXPECT_DOUBLE_EQ(GlyphText::kBrowserSpacing.wideAdvance, 32);
    EXPECT_DOUBLE_EQ(GlyphText::kIntroSpacing.wideAdvance, 28);
}

TEST(GlyphLayoutTest, ASpaceTakesAWideAdvance) {
    std::vector<GlyphPlacement> glyphs = GlyphText::Layout(String("A B"), 0, 0, GlyphText::kBrowserSpacing);
    // The space keeps a placement of its own, so "B" is at index 2, two wide advances of 32 along.
    EXPECT_DOUBLE_EQ(glyphs[2].x, 64);
}

namespace {
// A line of letters with one space at `spacePosition` and `length` characters in all.
String LettersWithSpaceAt(int spacePosition, int length) {
    // `spacePosition` has to be below `length`, since the index is not checked.
    std::wstring text(length, L'A');
    text[spacePosition] = L' ';
    return String(text.c_str());
}
}  // namespace

TEST(GlyphLayoutTest, TheIntroWrapsOnceAfterTheFirstNonLetterFromPosition51) {
    // The space at 40 is too early; the next one, at 55, breaks the line.
    std::wstring text(90, L'A');
    text[40] = L' ';
    text[55] = L' ';
    text[70] = L' ';  // a second late space does not wrap again
    std::vector<GlyphPlacement> glyphs =
        GlyphText::Layout(String(text.c_str()), 10, 20, GlyphText::kIntroSpacing);
    // The space that breaks the line still belongs to the first row, at 10 + 55 * 28 = 1550. The
    // glyph after it returns to x 10, one row of 34 lower, and the last one lands at 10 + 33 * 28
    // = 934.
    for (int i = 0; i <= 55; ++i) EXPECT_DOUBLE_EQ(glyphs[i].y, 20) << i;
    EXPECT_DOUBLE_EQ(glyphs[55].x, 10 + 55 * 28);
    EXPECT_DOUBLE_EQ(glyphs[56].x, 10);
    for (int i = 56; i < 90; ++i) EXPECT_DOUBLE_EQ(glyphs[i].y, 20 + 34) << i;
    EXPECT_DOUBLE_EQ(glyphs[89].x, 10 + (89 - 56) * 28);
}

TEST(GlyphLayoutTest, WrapPositionBoundaries) {
    struct {
        int spacePosition;
        bool wraps;
    } cases[] = {{50, false}, {51, true}, {60, true}};
    // 50 and 51 pin the first position at which a space may break the line. With 70 characters
    // there are always letters after the space to show it.
    for (const auto& c : cases) {
        std::vector<GlyphPlacement> glyphs =
            GlyphText::Layout(LettersWithSpaceAt(c.spacePosition, 70), 0, 0, GlyphText::kIntroSpacing);
        EXPECT_EQ(glyphs.back().y > 0, c.wraps) << c.spacePosition;
        if (c.wraps) {
            EXPECT_DOUBLE_EQ(glyphs[c.spacePosition + 1].x, 0);
        }
    }
}

TEST(GlyphLayoutTest, BracketsAndTheBrowserNeverWrap) {
    // "[" and "{" are cell 26, not above it: no wrap for them; the browser never wraps.
    std::wstring brackets(70, L'A');
    brackets[55] = L'[';
    brackets[56] = L'{';
    EXPECT_DOUBLE_EQ(GlyphText::Layout(String(brackets.c_str()), 0, 0, GlyphText::kIntroSpacing).back().y, 0);
    // The same space at 55 would wrap with the intro's spacing.
    EXPECT_DOUBLE_EQ(GlyphText::Layout(LettersWithSpaceAt(55, 70), 0, 0, GlyphText::kBrowserSpacing).back().y,
                     0);
}

TEST(DrawGlyphTextTest, PutsTheWorldMatrixBack) {
    HeadlessEngine headless;
    GameEngine& engine = headless.Engine();
    Bitmap sheet(640, 40);
    // A rotated and shifted matrix, so that resetting to the identity would not pass for restoring
    // it.
    Matrix2x3 base = Matrix2x3::CreateRotationMatrix(0.3) * Matrix2x3::CreateTranslationMatrix(7, 9);
    engine.SetWorldMatrix(base);
    GlyphText::DrawGlyphText(&sheet, String("AI 10:"), 5, 6, GlyphText::kIntroSpacing);
    EXPECT_EQ(engine.GetWorldMatrix(), base);
    EXPECT_TRUE(headless.MessageBoxes().empty());
}

namespace {
// Paints a sheet whose every cell is one flat colour, captures it, then writes a text with it.
class GlyphSheetGame : public AbstractGame {
public:
    // Red encodes the column and green the row, so no two cells share a colour. Cell 101 is column
    // 1, row 1: red 46, green 250. The last column, 31, gives red 226 and still fits a byte.
    static uint32_t CellColour(int cell) {
        int column = cell % 100, row = cell / 100;
        return MenuDrawing::PackRgba(40 + 6 * column, row ? 250 : 10, 128, 255);
    }
    void Initialize(GameSettings& settings) override {
        settings.m_WindowWidth = 800;
        settings.m_WindowHeight = 300;
    }
    void Start() override {
        sheet = std::make_unique<Bitmap>(640, 40);
        // Cells are drawn at twice their size; blending neighbouring pixels would mix colours at
        // the cell edges and spoil exact comparisons.
        GameEngine::GetSingleton()->SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
    }
    void End() override { sheet.reset(); }
    void Paint(Rect) override {
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 32; ++column) {
                MenuDrawing::Fill(20 * column, 20 * row, 20 * column + 20, 20 * row + 20,
                                  CellColour(100 * row + column));
            }
        }
        // Must come after the swatches are painted and before the clear, which would otherwise be
        // what the sheet captures.
        sheet->CopyFromScreen();
        GameEngine::GetSingleton()->ClearBackground(MenuDrawing::PackRgba(0, 0, 0, 255));
        GlyphText::DrawGlyphText(sheet.get(), String("A1 I:"), 50, 100, GlyphText::kBrowserSpacing);
    }
    std::unique_ptr<Bitmap> sheet;
};

// Swaps the lowest byte with the third and leaves the other two, to match the layout ReadPixel
// returns: 0xFF800A28 becomes 0xFF280A80.
uint32_t AsArgb(uint32_t packed) {
    return (packed & 0xFF00FF00u) | (packed & 0xFF) << 16 | (packed >> 16 & 0xFF);
}
}  // namespace

TEST(DrawGlyphTextTest, DrawsEachCellTwiceItsSizeAtThePen) {
    HeadlessEngine headless(new GlyphSheetGame);
    headless.RunTicks(1);
    // Pens at 50, 82 ("1"), 114 (space), 146 ("I"), 165 (":"); cells are 40 wide.
    struct {
        int x;
        int cell;  // -1: the background shows
    } samples[] = {{60, 0}, {100, 101}, {130, -1}, {150, 8}, {190, 116}, {204, 116}, {220, -1}};
    for (const auto& sample : samples) {
        uint32_t expected = sample.cell < 0 ? 0xFF000000u : AsArgb(GlyphSheetGame::CellColour(sample.cell));
        // The line is drawn from y 100 and is 40 rows high, so 120 runs through its middle.
        EXPECT_EQ(headless.ReadPixel(sample.x, 120), expected) << "x " << sample.x;
    }
    EXPECT_EQ(headless.ReadPixel(60, 95), 0xFF000000u);   // above the line
    EXPECT_EQ(headless.ReadPixel(60, 145), 0xFF000000u);  // below its 40 rows
}
