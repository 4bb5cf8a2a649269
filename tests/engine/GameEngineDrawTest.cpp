/*
 * Paints single frames on the headless engine and reads pixels back to check blending, transforms,
 * clipping, drawing targets and bitmap contents. A test hands PaintFrame a lambda, which becomes
 * the game's paint callback for one tick, and then examines the finished frame with ReadPixel.
 * Colours come in two packings: SetColor and ClearBackground take 0xAABBGGRR, while ReadPixel and
 * bitmap pixels are 0xAARRGGBB, so a fill with 0xFF0000FF reads back as 0xFFFF0000. Pictures
 * loaded from disk are first written as small one-colour PNG files in the test's temporary folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "support/CallbackGame.h"
#include "support/HeadlessEngine.h"

namespace {
using PaintingGame = CallbackGame;

std::string WriteSolidPng(const std::string& name, int width, int height, uint32_t argb) {
    // The process id keeps test processes running at the same time from overwriting each other's
    // files.
    std::string path = ::testing::TempDir() + "korvel_draw_" + std::to_string(getpid()) + "_" + name;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    // The surface borrows the vector's memory instead of copying it, so the pixels must live until
    // the surface is freed. The pitch is in bytes: 4 per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    return path;
}

// The game is created here and given to the headless engine; the raw pointer is kept so that each
// test can swap the paint callback.
class GameEngineDrawTest : public ::testing::Test {
protected:
    GameEngineDrawTest() : game(new PaintingGame), headless(game) {}
    GameEngine& Engine() { return headless.Engine(); }
    // Runs one tick and paints one frame with `paint`.
    void PaintFrame(std::function<void()> paint) {
        game->paint = std::move(paint);
        headless.RunTicks(1);
    }
    // Counts pixels whose green is below 128, which on a white background finds black text
    // including the darker half of its smoothed edges. Right and bottom are exclusive, so (10, 30,
    // 200, 60) covers rows 30 to 59.
    int DarkPixelsIn(int left, int top, int right, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) dark += GreenOf(headless.ReadPixel(x, y)) < 128 ? 1 : 0;
        }
        return dark;
    }

    // Must stay declared before the engine: members are initialised in declaration order, and the
    // engine's constructor is passed this pointer.
    PaintingGame* game;
    HeadlessEngine headless;
};

TEST_F(GameEngineDrawTest, BitmapOpacityBlendsOverWhatIsBelow) {
    std::string path = WriteSolidPng("blue.png", 10, 10, 0xFF0000FF);
    Bitmap bitmap{String(path.c_str())};
    // The picture is drawn after its file is gone, so drawing must work from what the constructor
    // loaded.
    std::remove(path.c_str());
    bitmap.SetOpacity(0.5);
    bool drawn = false;
    PaintFrame([&] { drawn = Engine().DrawBitmap(&bitmap, 20, 30); });
    EXPECT_TRUE(drawn);
    uint32_t pixel = headless.ReadPixel(25, 35);
    // Half of blue over white gives 0.5 * 0 + 0.5 * 255 = 127.5 for red and green; the tolerance
    // of 2 allows for rounding. Blue is 255 in both layers and stays exact.
    EXPECT_NEAR(RedOf(pixel), 127, 2);
    EXPECT_NEAR(GreenOf(pixel), 127, 2);
    EXPECT_EQ(BlueOf(pixel), 255);
    EXPECT_EQ(headless.ReadPixel(31, 35), 0xFFFFFFFFu) << "the bitmap is 10 pixels wide at 1:1";
}

TEST_F(GameEngineDrawTest, WorldMatrixAppliesBeforeTheViewMatrix) {
    std::string path = WriteSolidPng("green.png", 4, 4, 0xFF00FF00);
    Bitmap bitmap{String(path.c_str())};
    std::remove(path.c_str());
    PaintFrame([&] {
        // The order shows in the result: scaling first and moving afterwards would cover (10,
        // 0)-(22, 12), and the pixel read at (31, 1) would stay white.
        Engine().SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(10, 0));
        Engine().SetViewMatrix(Matrix2x3::CreateScalingMatrix(3));
        Engine().DrawBitmap(&bitmap);
        Engine().SetWorldMatrix(Matrix2x3());
        Engine().SetViewMatrix(Matrix2x3());
    });
    // Translated by 10, then scaled by 3: the 4x4 picture covers (30, 0)-(42, 12).
    EXPECT_EQ(headless.ReadPixel(31, 1), 0xFF00FF00u);
    EXPECT_EQ(headless.ReadPixel(41, 11), 0xFF00FF00u);
    EXPECT_EQ(headless.ReadPixel(28, 5), 0xFFFFFFFFu);
    EXPECT_EQ(headless.ReadPixel(43, 5), 0xFFFFFFFFu);
}

TEST_F(GameEngineDrawTest, DrawStringClipsToItsBoxUnlessUnbounded) {
    Font big(40, String("Consolas"));
    PaintFrame([&] {
        Engine().SetFont(&big);
        // The box is only 20 pixels high, from row 10 to row 30, while the font size is 40, so the
        // letters have to be cut.
        Engine().DrawString(String("HHHH"), 10, 10, 400, 30);
        Engine().DrawString(String("HHHH"), 10, 100);
        Engine().SetFont(nullptr);
    });
    EXPECT_GT(DarkPixelsIn(10, 10, 200, 30), 0);
    EXPECT_EQ(DarkPixelsIn(10, 30, 200, 60), 0) << "clipped at the box's bottom";
    // Rows 120 to 150 lie more than 20 pixels below this string's top at 100, which is the part a
    // box like the first one would have cut away.
    EXPECT_GT(DarkPixelsIn(10, 120, 200, 150), 0) << "the unbounded string shows whole";
}

TEST_F(GameEngineDrawTest, PolygonsOfTwoPointsDrawTheirSegmentAndOfOneNothing) {
    Vector2d segment[2] = {{10, 50}, {100, 50}};
    bool two = false, one = true;
    PaintFrame([&] {
        two = Engine().DrawPolygon(segment, 2, 4.0);
        // One point has no segment to draw, so the call must report false. The flag starts as true
        // so that a call that never ran cannot pass.
        one = Engine().DrawPolygon(segment, 1, 4.0);
    });
    EXPECT_TRUE(two);
    EXPECT_FALSE(one);
    EXPECT_EQ(headless.ReadPixel(50, 50), 0xFF000000u);
}

TEST_F(GameEngineDrawTest, CopyFromScreenCapturesTheFrameSoFar) {
    Bitmap capture(64, 64);
    PaintFrame([&] {
        Engine().SetColor(0xFF0000FF);
        Engine().FillRect(0, 0, 32, 32);
        capture.CopyFromScreen();
        // Wiping the frame after the capture proves that the bitmap holds its own copy: the red
        // square survives in the capture but not at (10, 10).
        Engine().ClearBackground(0xFFFFFFFF);
        Engine().DrawBitmap(&capture, 200, 100);
    });
    // With the capture drawn at (200, 100), this is its pixel (10, 10), inside the red square;
    // (240, 140) is its pixel (40, 40), outside it.
    EXPECT_EQ(headless.ReadPixel(210, 110), 0xFFFF0000u);
    EXPECT_EQ(headless.ReadPixel(240, 140), 0xFFFFFFFFu);
    EXPECT_EQ(headless.ReadPixel(10, 10), 0xFFFFFFFFu);
}

TEST_F(GameEngineDrawTest, DrawingIntoABlankBitmapThenDrawingItDoubled) {
    Bitmap canvas(40, 30);
    std::string path = WriteSolidPng("target.png", 4, 4, 0xFF0000FF);
    Bitmap picture{String(path.c_str())};
    std::remove(path.c_str());
    // Changing the target is refused while no paint is running, even for a bitmap that is accepted
    // during one.
    EXPECT_FALSE(Engine().SetDrawingTarget(&canvas)) << "outside the paint";
    bool intoCanvas = false, intoPicture = true, back = false;
    PaintFrame([&] {
        intoCanvas = Engine().SetDrawingTarget(&canvas);
        // A picture loaded from a file cannot be a target. The refusal must leave the canvas
        // selected, because the fill below is expected to land there.
        intoPicture = Engine().SetDrawingTarget(&picture);
        Engine().SetColor(0xFF000000);
        Engine().FillRect(0, 0, 20, 30);
        back = Engine().SetDrawingTarget(nullptr);
        Engine().SetWorldMatrix(Matrix2x3::CreateScalingMatrix(2));
        Engine().DrawBitmap(&canvas);
        Engine().SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    });
    EXPECT_TRUE(intoCanvas);
    EXPECT_FALSE(intoPicture);
    EXPECT_TRUE(back);
    // Doubling maps canvas pixel (19, 29), the last corner of the black half, to (38, 58). Pixel
    // (42, 10) comes from canvas (21, 5), which was not filled and lets the white through.
    EXPECT_EQ(headless.ReadPixel(38, 58), 0xFF000000u) << "the canvas's black half, doubled";
    EXPECT_EQ(headless.ReadPixel(42, 10), 0xFFFFFFFFu);
    EXPECT_EQ(headless.ReadPixel(100, 100), 0xFFFFFFFFu);
}

TEST_F(GameEngineDrawTest, CopyFromScreenOfAnAreaCopiesThatAreaOnly) {
    Bitmap capture(64, 64);
    PaintFrame([&] {
        Engine().SetColor(0xFF0000FF);
        Engine().FillRect(0, 0, 64, 64);
        capture.CopyFromScreen();
        Engine().SetColor(0xFFFF0000);
        Engine().FillRect(0, 0, 64, 64);
        // The second capture replaces rows 16 to 31 with blue. Drawn at y = 100, screen row 120 is
        // capture row 20 and turns blue, while rows 110 and 140 are capture rows 10 and 40 and
        // keep the first capture's red.
        capture.CopyFromScreen(Rect{0, 16, 64, 32});
        Engine().ClearBackground(0xFFFFFFFF);
        Engine().DrawBitmap(&capture, 200, 100);
    });
    EXPECT_EQ(headless.ReadPixel(210, 110), 0xFFFF0000u) << "rows outside the area kept the red";
    EXPECT_EQ(headless.ReadPixel(210, 120), 0xFF0000FFu);
    EXPECT_EQ(headless.ReadPixel(210, 140), 0xFFFF0000u);
}

TEST_F(GameEngineDrawTest, APicturesPixelsCanBeReplacedBetweenTwoDrawsOfOneFrame) {
    Bitmap picture(2, 2, std::vector<uint32_t>(4, 0xFFFF0000));
    Bitmap blank(2, 2);
    bool replaced = false;
    PaintFrame([&] {
        Engine().DrawBitmap(&picture, 10, 10);
        // The first draw must already be fixed at this point: if it were carried out later with
        // the new pixels, both squares would come out blue.
        replaced = picture.SetPixels(std::vector<uint32_t>(4, 0xFF0000FF));
        Engine().DrawBitmap(&picture, 20, 10);
    });
    EXPECT_TRUE(replaced);
    EXPECT_EQ(headless.ReadPixel(11, 11), 0xFFFF0000u) << "drawn before the change";
    EXPECT_EQ(headless.ReadPixel(21, 11), 0xFF0000FFu);
    EXPECT_FALSE(picture.SetPixels(std::vector<uint32_t>(3, 0xFF00FF00))) << "too few pixels";
    EXPECT_FALSE(blank.SetPixels(std::vector<uint32_t>(4, 0xFF00FF00))) << "a bitmap drawn into";
}

TEST_F(GameEngineDrawTest, APicturesFilePixelsAreReadAgainAndABlankBitmapHasNone) {
    // The half-transparent alpha of 0x80 checks that colours come back as stored, without being
    // multiplied by their alpha.
    std::string path = WriteSolidPng("pixels.png", 3, 2, 0x8000FF00);
    Bitmap picture{String(path.c_str())};
    EXPECT_EQ(picture.ReadFilePixels(), std::vector<uint32_t>(6, 0x8000FF00));
    std::remove(path.c_str());
    EXPECT_TRUE(picture.ReadFilePixels().empty()) << "the file is gone";
    EXPECT_TRUE(Bitmap(3, 2).ReadFilePixels().empty());
}

TEST_F(GameEngineDrawTest, ABlankBitmapsVisibleCellsAreWhole) {
    // Nothing is known of what a capture will hold, so none of it may be left out.
    Bitmap capture(10, 5);
    std::vector<Rect> cells = capture.VisibleCells(4, 4);
    // Cells are cut at the bitmap's edge: 10 pixels in steps of 4 leave a last column 2 wide, and
    // 5 rows leave a last row 1 high. They are listed row by row, from left to right.
    const std::vector<std::array<int, 4>> expected{{0, 0, 4, 4}, {4, 0, 8, 4}, {8, 0, 10, 4},
                                                   {0, 4, 4, 5}, {4, 4, 8, 5}, {8, 4, 10, 5}};
    // A fatal check, since the loop below indexes the expected cells by the actual count.
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        std::array<int, 4> cell{cells[i].left, cells[i].top, cells[i].right, cells[i].bottom};
        EXPECT_EQ(cell, expected[i]) << "cell " << i;
    }
}
}  // namespace
