// The menu's entry sheet must look like the labels and echo copies drawn one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "game/screens/MenuEntrySheet.h"
#include "support/CallbackGame.h"
#include "support/HeadlessEngine.h"

namespace {
// Two rows of 3 px, each a highlighted label in its first 6 px and a normal one in the next 6:
// opaque, half-transparent and faint pixels in several colours, and transparent gaps.
constexpr int kColumnWidth = 6, kRowHeight = 3, kLabelsWidth = 2 * kColumnWidth, kReach = 4;

std::vector<uint32_t> Labels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kLabelsWidth) * 2 * kRowHeight, 0);
    const uint32_t colours[] = {0xFFE0A020, 0x80FF2060, 0x40FFFFFF, 0x00000000, 0xC02040E0, 0xFF101010};
    // Since 7 leaves 1 when divided by 6, the colour moves on by one per pixel. A line is 12
    // pixels, a multiple of 6, so without the i / kLabelsWidth term all lines would be alike; with
    // it, the second line (i = 12) starts at 85 % 6 = 1.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = colours[(i * 7 + i / kLabelsWidth) % 6];
    return pixels;
}

// Shift 16 gives red, 8 green and 0 blue: 0xFFE0A020 with shift 8 gives 0xA0, which is 160.
int Channel(uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

class MenuEntrySheetTest : public ::testing::Test {
protected:
    MenuEntrySheetTest() : game(new CallbackGame), headless(game) {}
    // Paints a frame: a dark-teal background, then `draw` 4x enlarged at (40, 40), each pixel
    // a block as in the menu.
    std::vector<uint32_t> Frame(const std::function<void()>& draw) {
        // The callback holds `draw` by reference, so it is valid only until Frame returns. Each
        // call sets a new one before running its single tick.
        game->paint = [&] {
            GameEngine* engine = GameEngine::GetSingleton();
            engine->ClearBackground(0xFF204050);
            engine->SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
            engine->SetViewMatrix(Matrix2x3::CreateScalingMatrix(4) *
                                  Matrix2x3::CreateTranslationMatrix(40, 40));
            draw();
            engine->SetViewMatrix(Matrix2x3::CreateIdentityMatrix());
            engine->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
        };
        headless.RunTicks(1);
        std::vector<uint32_t> pixels;
        // Reads just the enlarged labels, 48 x 24 screen pixels, line by line from the top left.
        for (int y = 40; y < 40 + 4 * 2 * kRowHeight; ++y)
            for (int x = 40; x < 40 + 4 * kLabelsWidth; ++x) pixels.push_back(headless.ReadPixel(x, y));
        return pixels;
    }

    // Must stay declared before headless: members are initialised in this order, and headless is
    // given this pointer.
    CallbackGame* game;
    HeadlessEngine headless;
};
}  // namespace

TEST_F(MenuEntrySheetTest, TheSheetDrawnOnceLooksLikeEachLabelAndCopyDrawnInTurn) {
    // The last two copies lie at the same place on purpose. Over an opaque label pixel they must
    // cover like two draws, 1 - 0.1 x 0.1 = 0.99, and not like one at 0.9.
    const std::vector<MenuEntrySheet::EchoCopy> echo{{0, 0.2}, {2, 0.55}, {4, 0.9}, {4, 0.9}};
    const int selected = 1;
    Bitmap labels(kLabelsWidth, 2 * kRowHeight, Labels());
    MenuEntrySheet sheet(Labels(), kLabelsWidth, kColumnWidth, kRowHeight, kReach);
    // Compose comes before the bitmap below, which is made from the pixels as they are at that
    // moment.
    ASSERT_TRUE(sheet.Compose(selected, echo));
    Bitmap sheetPicture(sheet.GetWidth(), sheet.GetHeight(), sheet.GetPixels());
    GameEngine* engine = GameEngine::GetSingleton();

    std::vector<uint32_t> oneByOne = Frame([&] {
        // The echo loop leaves the opacity at 0.9, so it is set back to full before the labels are
        // drawn.
        labels.SetOpacity(1.0);
        for (int row = 0; row < 2; ++row) {
            // With row 1 selected, row 0 takes source columns 6 to 12 and row 1 takes 0 to 6.
            int column = row == selected ? 0 : 1;
            engine->DrawBitmap(&labels, 0, row * kRowHeight, column * kColumnWidth, row * kRowHeight,
                               (column + 1) * kColumnWidth, (row + 1) * kRowHeight);
        }
        for (MenuEntrySheet::EchoCopy copy : echo) {
            labels.SetOpacity(copy.opacity);
            engine->DrawBitmap(&labels, copy.shift, selected * kRowHeight, 0, selected * kRowHeight,
                               kColumnWidth, (selected + 1) * kRowHeight);
        }
    });
    std::vector<uint32_t> asSheet = Frame([&] {
        for (int row = 0; row < 2; ++row) {
            Rect area = sheet.RowArea(row);
            int left = sheet.RowColumnLeft(row);
            // Subtracting the column's left edge keeps a row in place even if its area starts
            // further in: an area from 8 in the column at 6 is drawn at x = 2.
            engine->DrawBitmap(&sheetPicture, area.left - left, area.top, area.left, area.top, area.right,
                               area.bottom);
        }
    });
    ASSERT_EQ(oneByOne.size(), asSheet.size());
    for (size_t i = 0; i < oneByOne.size(); ++i) {
        // Blending the copies in advance rounds differently from blending them on the target in
        // turn, so each channel may be off by 2 steps.
        for (int shift : {16, 8, 0})
            ASSERT_NEAR(Channel(asSheet[i], shift), Channel(oneByOne[i], shift), 2)
                << "pixel " << i % (4 * kLabelsWidth) << ", " << i / (4 * kLabelsWidth);
    }
}

TEST_F(MenuEntrySheetTest, ARowShowsItsEchoOnlyWhileSelectedAndTheSheetKnowsWhenNothingChanged) {
    const std::vector<uint32_t> labels = Labels();
    MenuEntrySheet sheet(labels, kLabelsWidth, kColumnWidth, kRowHeight, kReach);
    const std::vector<MenuEntrySheet::EchoCopy> echo{{2, 0.5}, {9, 1.0}};  // 9 is past the reach
    EXPECT_TRUE(sheet.Compose(0, echo));
    EXPECT_FALSE(sheet.Compose(0, echo)) << "nothing changed";
    EXPECT_NE(sheet.GetPixels(), labels);
    Rect selected = sheet.RowArea(0), normal = sheet.RowArea(1);
    EXPECT_EQ(selected.right, kColumnWidth + kReach) << "the echo widens the row by its reach, no more";
    EXPECT_EQ(sheet.RowColumnLeft(0), 0);
    EXPECT_EQ(sheet.RowColumnLeft(1), kColumnWidth);
    // The bounds are inequalities, so the area may be narrower than the column but may not reach
    // into the highlighted one.
    EXPECT_GE(normal.left, kColumnWidth);
    EXPECT_LE(normal.right, kLabelsWidth);

    EXPECT_TRUE(sheet.Compose(1, {}));
    // Row 0 is the first 12 x 3 = 36 pixels. Comparing them in one stretch relies on the sheet's
    // lines being as wide as the labels'.
    auto rowZeroEnd = static_cast<std::ptrdiff_t>(kLabelsWidth) * kRowHeight;
    EXPECT_TRUE(std::equal(labels.begin(), labels.begin() + rowZeroEnd, sheet.GetPixels().begin()))
        << "the echo left with the selection";
    EXPECT_EQ(sheet.RowColumnLeft(0), kColumnWidth);
    EXPECT_EQ(sheet.RowArea(2).right, 0) << "a row the sheet does not have";
}
