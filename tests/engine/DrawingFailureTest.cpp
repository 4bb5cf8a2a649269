/*
 * Provokes drawing errors in the engine and checks the message box and the exit each one leads to.
 * The headless engine records message boxes in a list, and a program exit arrives as a thrown
 * PlatformExit carrying its code, so a test can carry on and inspect both. Errors that belong to a
 * paint are raised from a callback on the game, which RunTicks reaches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "support/CallbackGame.h"
#include "support/HeadlessEngine.h"

namespace {
using PaintingGame = CallbackGame;
}  // namespace

TEST(DrawingFailureTest, AMissingImageShowsItsNameAndExitsWithMinusOne) {
    HeadlessEngine headless;
    try {
        Bitmap bitmap(String("Resources/none.png"));
        FAIL() << "a missing image must end the program";
    } catch (const PlatformExit& exit) {
        EXPECT_EQ(exit.code, -1);
    }
    ASSERT_EQ(headless.MessageBoxes().size(), 1u);
    EXPECT_EQ(headless.MessageBoxes()[0].text, "IMAGE LOADING ERROR File Resources/none.png");
}

TEST(DrawingFailureTest, APictureWithTheWrongPixelCountIsRefusedAsACreationError) {
    HeadlessEngine headless;
    try {
        // A 4x4 picture needs 16 pixels, so 15 is one short.
        Bitmap bitmap(4, 4, std::vector<uint32_t>(15, 0xFFFFFFFF));
        FAIL() << "a picture missing a pixel must end the program";
    } catch (const PlatformExit& exit) {
        EXPECT_EQ(exit.code, -1);
    }
    ASSERT_EQ(headless.MessageBoxes().size(), 1u);
    EXPECT_EQ(headless.MessageBoxes()[0].text, "Image Creation Error");
}

TEST(DrawingFailureTest, FillRectWithInvalidDimensionsWarnsAndStillFills) {
    auto* game = new PaintingGame;
    HeadlessEngine headless(game);
    bool result = false;
    game->paint = [&] {
        GameEngine* engine = GameEngine::GetSingleton();
        engine->SetColor(0xFF0000FF);  // opaque red
        // The corners are swapped: left and top are 60, right and bottom 20. Pixel (40, 40) lies
        // between them, so red there proves the fill happened despite the warning.
        result = engine->FillRect(60, 60, 20, 20);
    };
    headless.RunTicks(1);
    EXPECT_TRUE(result);
    ASSERT_EQ(headless.MessageBoxes().size(), 1u);
    EXPECT_EQ(headless.MessageBoxes()[0].caption, "GameEngine says NO");
    EXPECT_EQ(headless.MessageBoxes()[0].text, "GameEngine::DrawRect error: invalid dimensions!");
    EXPECT_EQ(RedOf(headless.ReadPixel(40, 40)), 255);
    // White also has red 255; zero green is what tells the fill from an untouched background.
    EXPECT_EQ(GreenOf(headless.ReadPixel(40, 40)), 0);
}

TEST(DrawingFailureTest, DrawingANullBitmapShowsTheBoxAndStops) {
    auto* game = new PaintingGame;
    HeadlessEngine headless(game);
    game->paint = [] { GameEngine::GetSingleton()->DrawBitmap(static_cast<const Bitmap*>(nullptr), 0, 0); };
    EXPECT_THROW(headless.RunTicks(1), PlatformExit);
    ASSERT_EQ(headless.MessageBoxes().size(), 1u);
    EXPECT_EQ(headless.MessageBoxes()[0].caption, "GameEngine says NO");
    // Searching backwards from position 0 can match only at the start, so this checks a prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(headless.MessageBoxes()[0].text.rfind(
                  "DrawBitmap called using a bitmap pointer that is a nullptr\n", 0),
              0u);
}
