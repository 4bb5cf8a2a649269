// The two glyph sheets hold a picture in every cell the text drawing can reach with a
// letter, digit or punctuation mark, drawn in the left part of the cell that the advance
// leaves free.
#include <gtest/gtest.h>

#include <string>

#include "PictureFile.h"

namespace {
constexpr int kCell = 20;
// Wide advance 28 (intro) drawn at twice the size leaves 14 sheet pixels per letter; the
// narrow "I" advance of 19 leaves 9.
constexpr int kLetterRoom = 14;
constexpr int kNarrowRoom = 9;

PictureRect Cell(int index) {
    if (index < 100) return {kCell * index, 0, kCell * index + kCell, kCell};
    int k = index - 100;
    return {kCell * k, kCell, kCell * k + kCell, 2 * kCell};
}

class GlyphSheet : public testing::TestWithParam<const char*> {};
}  // namespace

TEST_P(GlyphSheet, EveryReachableCellHoldsAGlyph) {
    PictureFile sheet(GeneratedPath(GetParam()));
    ASSERT_TRUE(sheet.Loaded());
    ASSERT_EQ(sheet.Width(), 640);
    ASSERT_EQ(sheet.Height(), 40);
    std::vector<std::pair<std::string, int>> cells;
    for (int letter = 0; letter < 26; ++letter) cells.push_back({std::string(1, char('A' + letter)), letter});
    for (int digit = 0; digit < 10; ++digit)
        cells.push_back({std::string(1, char('0' + digit)), 100 + digit});
    const std::string punctuation = "().,-:\"?";
    for (size_t i = 0; i < punctuation.size(); ++i) cells.push_back({punctuation.substr(i, 1), 111 + int(i)});
    for (const auto& [character, index] : cells) {
        SCOPED_TRACE(character);
        PictureRect cell = Cell(index);
        EXPECT_GT(sheet.VisibleCount(cell), 0);
        EXPECT_EQ(sheet.VisibleCount({cell.left + kLetterRoom, cell.top, cell.right, cell.bottom}), 0)
            << "drawn beyond the left " << kLetterRoom << " pixels";
    }
    EXPECT_EQ(sheet.VisibleCount(Cell(110)), 0) << "cell 110 is never used";
}

TEST_P(GlyphSheet, NarrowIFitsItsShorterAdvance) {
    PictureFile sheet(GeneratedPath(GetParam()));
    ASSERT_TRUE(sheet.Loaded());
    int widthI = sheet.VisibleWidth(Cell('I' - 'A'));
    int widthM = sheet.VisibleWidth(Cell('M' - 'A'));
    EXPECT_LT(widthI, widthM);
    PictureRect cellI = Cell('I' - 'A');
    EXPECT_EQ(sheet.VisibleCount({cellI.left + kNarrowRoom, 0, cellI.right, kCell}), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSheets, GlyphSheet,
                         testing::Values("Resources/Menu/font.png", "Resources/Menu/font2.png"));
