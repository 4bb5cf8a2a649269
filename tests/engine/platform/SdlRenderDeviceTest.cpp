/*
 * Draws shapes, lines and pictures through the SDL render device and checks single pixels read
 * back from it, once on the OpenGL renderer and once on the software one. The fixture opens a 320
 * x 240 test window, borrows its device and begins a frame, so a test starts on an opaque white
 * target. Drawing then depends on state kept in the device: the current colour, transform and
 * drawing target, which later calls in the same test inherit. Textures are raw pointers that the
 * tests check for null and hand back to the device. The letterbox tests open their own window and
 * look at the presented window instead of the back buffer, and the visible-cell test needs no
 * device.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/RenderTestWindow.h"
#include "engine/platform/SdlRenderDevice.h"

namespace {
constexpr uint32_t kOpaqueRed = 0xFF0000FF;  // packed 0xAABBGGRR
constexpr uint32_t kOpaqueBlue = 0xFFFF0000;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
// Colours as Pixel returns them and as picture data holds them, packed 0xAARRGGBB. The same number
// means another colour in each packing: 0xFF0000FF is kOpaqueRed going in and kBlueArgb coming
// out, so the two sets must not be mixed.
constexpr uint32_t kWhiteArgb = 0xFFFFFFFF;
constexpr uint32_t kRedArgb = 0xFFFF0000;
constexpr uint32_t kGreenArgb = 0xFF00FF00;
constexpr uint32_t kBlueArgb = 0xFF0000FF;
constexpr double kPi = 3.14159265358979323846;

// The process id keeps test processes that run side by side, such as one for each renderer, from
// overwriting each other's files.
std::string FixturePath(const std::string& name) {
    return ::testing::TempDir() + "korvel_render_" + std::to_string(getpid()) + "_" + name;
}

// Every test runs on the GL renderer the game uses and on the software fallback.
class SdlRenderDeviceTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        window = std::make_unique<RenderTestWindow>(GetParam(), 320, 240);
        ASSERT_NE(window->Device(), nullptr) << window->Error();
        device = window->Device();
        // Makes sure the renderer asked for is the one in use; a silent fallback would otherwise
        // test the same renderer twice.
        ASSERT_EQ(device->GetRendererName(), GetParam());
        device->BeginFrame();
    }
    uint32_t Pixel(int x, int y) const { return window->Pixel(x, y); }
    // Writes the pixels to a PNG and loads them back through the device. The caller has to check
    // the result for null and destroy it.
    SDL_Texture* LoadPng(const std::string& name, int width, int height,
                         const std::vector<uint32_t>& pixels) {
        std::string path = FixturePath(name);
        // EXPECT is used here because the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(RenderTestWindow::WritePng(path, width, height, pixels));
        int loadedWidth = 0, loadedHeight = 0;
        SDL_Texture* texture = device->LoadTexture(path, loadedWidth, loadedHeight);
        EXPECT_EQ(loadedWidth, width);
        EXPECT_EQ(loadedHeight, height);
        // The file goes before the caller draws, so the texture has to hold its own pixels by now.
        std::remove(path.c_str());
        return texture;
    }

    std::unique_ptr<RenderTestWindow> window;
    // Borrowed from window and valid only as long as window lives; it is not freed here.
    SdlRenderDevice* device = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Renderers, SdlRenderDeviceTest, ::testing::Values("opengl", "software"),
                         [](const auto& info) { return info.param; });

TEST_P(SdlRenderDeviceTest, BeginFrameClearsToOpaqueWhiteAndColoursAreAbgrPacked) {
    EXPECT_EQ(Pixel(5, 5), kWhiteArgb);
    device->SetColor(0xFF004080);  // red 80, green 40, blue 00
    device->FillRect(0, 0, 20, 20);
    // Red 0x80 was the lowest byte going in and is the third byte coming out, green 0x40 stays in
    // place and blue is 0, which gives 0xFF804000.
    EXPECT_EQ(Pixel(10, 10), 0xFF804000u);
}

TEST_P(SdlRenderDeviceTest, ClearFillsTheWholeTargetWhateverTheTransform) {
    // Under this transform the 320 x 240 target would shrink to about 3 x 2 pixels near (50, 50).
    // A Clear that obeyed it would leave the corners white.
    device->SetTransform(Matrix2x3::CreateScalingMatrix(0.01) * Matrix2x3::CreateTranslationMatrix(50, 50));
    device->Clear(kOpaqueBlue);
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}, {160, 120}}) {
        EXPECT_EQ(Pixel(x, y), kBlueArgb) << x << "," << y;
    }
}

TEST_P(SdlRenderDeviceTest, RotatedFillRectCoversItsRotatedArea) {
    device->SetColor(kOpaqueRed);
    // The left matrix acts first: the rectangle turns about its own origin and is then moved to
    // (100, 100). In the other order the move itself would be turned as well.
    device->SetTransform(Matrix2x3::CreateRotationMatrix(kPi / 4) *
                         Matrix2x3::CreateTranslationMatrix(100, 100));
    device->FillRect(-20, -10, 20, 10);
    // Local (15, 0) lands at (110.6, 110.6); local (0, -8) at (105.7, 94.3).
    EXPECT_EQ(Pixel(110, 110), kRedArgb);
    EXPECT_EQ(Pixel(105, 94), kRedArgb);
    // Inside the unrotated rectangle's corner, outside the rotated one.
    EXPECT_EQ(Pixel(117, 92), kWhiteArgb);
    // Turned back by 45 degrees, the offset (-17, 8) becomes about (-6.4, 17.7) in local
    // coordinates, past the bottom edge at 10. The point above is its mirror image, past the top
    // edge.
    EXPECT_EQ(Pixel(83, 108), kWhiteArgb);
}

TEST_P(SdlRenderDeviceTest, ConcaveFillPolygonLeavesItsNotchEmptyInBothWindings) {
    // A U shape: arms at x 20-40 and 80-100, joined below y 80; the notch is open above.
    std::vector<Vector2d> shape = {{20, 20}, {40, 20},  {40, 80},   {80, 80},
                                   {80, 20}, {100, 20}, {100, 100}, {20, 100}};
    for (bool reversed : {false, true}) {
        std::vector<Vector2d> points = shape;
        if (reversed) std::reverse(points.begin(), points.end());
        // Wipes the first pass, whose red would otherwise hide a reversed polygon that draws
        // nothing.
        device->Clear(0xFFFFFFFF);
        device->SetColor(kOpaqueRed);
        ASSERT_TRUE(device->FillPolygon(points.data(), static_cast<int>(points.size())));
        EXPECT_EQ(Pixel(30, 50), kRedArgb) << "left arm, reversed " << reversed;
        EXPECT_EQ(Pixel(90, 50), kRedArgb) << "right arm";
        EXPECT_EQ(Pixel(60, 90), kRedArgb) << "base";
        // Filling the points as a plain fan from the first one would cover this pixel: the
        // triangle (20, 20), (80, 80), (80, 20) contains (60, 50).
        EXPECT_EQ(Pixel(60, 50), kWhiteArgb) << "notch";
    }
}

TEST_P(SdlRenderDeviceTest, FillPolygonRefusesPointsThatAreNotNumbers) {
    Vector2d points[3] = {{0, 0}, {std::nan(""), 10}, {10, 10}};
    EXPECT_FALSE(device->FillPolygon(points, 3));
    // If the bad coordinate were taken as 0, the triangle (0, 0), (0, 10), (10, 10) would cover
    // this pixel, so white shows that nothing was drawn.
    EXPECT_EQ(Pixel(6, 8), kWhiteArgb);
}

TEST_P(SdlRenderDeviceTest, LinesAreQuadsOfTheStrokeWidthAndZeroWidthIsAHairline) {
    device->SetColor(kOpaqueBlack);
    // The width is centred on the line: 8 pixels around y 50 cover rows 46 to 53, so 47 and 52 are
    // inside and 56 is outside.
    device->DrawLine(20, 50, 200, 50, 8.0);
    EXPECT_EQ(Pixel(100, 47), 0xFF000000u);
    EXPECT_EQ(Pixel(100, 52), 0xFF000000u);
    EXPECT_EQ(Pixel(100, 56), kWhiteArgb);
    EXPECT_EQ(Pixel(15, 50), kWhiteArgb) << "flat caps end at the points";
    // Under a 10x scale a hairline still covers about one pixel.
    device->SetTransform(Matrix2x3::CreateScalingMatrix(10));
    device->DrawLine(2, 15.05, 20, 15.05, 0.0);
    // Local y 15.05 lands at 150.5, the middle of row 150. The area is one column wide because its
    // right and bottom edges are exclusive, so the count is the line's thickness; a width that
    // followed the scale would give about ten.
    EXPECT_EQ(window->CountDark(100, 145, 101, 156), 1);
}

TEST_P(SdlRenderDeviceTest, EllipsesFillAndOutline) {
    device->SetColor(kOpaqueRed);
    // The arguments are the centre and the two radii: x runs from 20 to 100 and y from 40 to 80.
    // With the radii swapped, (60, 35) would be red.
    device->FillEllipse(60, 60, 40, 20);
    EXPECT_EQ(Pixel(60, 60), kRedArgb);
    EXPECT_EQ(Pixel(95, 60), kRedArgb);
    EXPECT_EQ(Pixel(60, 35), kWhiteArgb);
    device->SetColor(kOpaqueBlue);
    // A radius of 50 and a width of 6 give a ring from 47 to 53 pixels around the centre. The
    // point (200, 160) is 40 away and stays in the hole.
    device->DrawEllipse(200, 120, 50, 50, 6.0);
    EXPECT_EQ(Pixel(250, 120), kBlueArgb);
    EXPECT_EQ(Pixel(200, 70), kBlueArgb);
    EXPECT_EQ(Pixel(200, 120), kWhiteArgb);
    EXPECT_EQ(Pixel(200, 160), kWhiteArgb);
}

TEST_P(SdlRenderDeviceTest, PolygonOutlinesAreClosedWithSquareCorners) {
    Vector2d triangle[3] = {{20, 20}, {200, 20}, {20, 200}};
    device->SetColor(kOpaqueBlack);
    // The first point is not repeated at the end, so DrawPolygon has to add the closing edge
    // itself. Half the width lies on each side of an edge, so the outline reaches out to 17; the
    // two edges that meet at (20, 20) would leave (18, 18) bare without a joined corner.
    device->DrawPolygon(triangle, 3, 6.0);
    EXPECT_EQ(Pixel(20, 110), 0xFF000000u) << "the closing edge from the last point back to the first";
    EXPECT_EQ(Pixel(110, 110), 0xFF000000u);
    EXPECT_EQ(Pixel(100, 20), 0xFF000000u);
    EXPECT_EQ(Pixel(18, 18), 0xFF000000u) << "mitered corner";
    EXPECT_EQ(Pixel(60, 60), kWhiteArgb);
}

TEST_P(SdlRenderDeviceTest, BitmapAtHalfOpacityBlendsHalfway) {
    SDL_Texture* texture = LoadPng("opacity.png", 8, 8, std::vector<uint32_t>(64, kRedArgb));
    ASSERT_NE(texture, nullptr);
    // After the position come the source edges (left, top, right, bottom), the opacity and the
    // choice of linear filtering. Red at 0.5 over white keeps red at 255 and leaves green and blue
    // at 255 * 0.5, about 127.
    device->DrawTexture(texture, 10, 10, 0, 0, 8, 8, 0.5, false);
    uint32_t blended = Pixel(14, 14);
    EXPECT_EQ(RedOf(blended), 255);
    EXPECT_NEAR(GreenOf(blended), 127, 2);
    EXPECT_NEAR(BlueOf(blended), 127, 2);
    device->DestroyTexture(texture);
}

TEST_P(SdlRenderDeviceTest, TransparentPixelsOfABitmapLeaveTheBackgroundAlone) {
    SDL_Texture* texture = LoadPng("alpha.png", 4, 4, std::vector<uint32_t>(16, 0x00000000));
    ASSERT_NE(texture, nullptr);
    device->DrawTexture(texture, 0, 0, 0, 0, 4, 4, 1.0, true);
    EXPECT_EQ(Pixel(2, 2), kWhiteArgb);
    device->DestroyTexture(texture);
}

TEST_P(SdlRenderDeviceTest, SourceRectangleIsDrawnAtOneToOne) {
    std::vector<uint32_t> strip(48 * 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 48; ++x) strip[y * 48 + x] = x < 16 ? kRedArgb : x < 32 ? kGreenArgb : kBlueArgb;
    }
    SDL_Texture* texture = LoadPng("strip.png", 48, 16, strip);
    ASSERT_NE(texture, nullptr);
    // Source columns 16 to 32 are the green band and land on x 100 to 116, y 50 to 66. The points
    // tested just outside would turn red or blue if the neighbouring bands leaked in.
    device->DrawTexture(texture, 100, 50, 16, 0, 32, 16, 1.0, false);
    EXPECT_EQ(Pixel(100, 50), kGreenArgb);
    EXPECT_EQ(Pixel(115, 65), kGreenArgb);
    for (auto [x, y] : {std::pair{99, 58}, {116, 58}, {108, 49}, {108, 66}}) {
        EXPECT_EQ(Pixel(x, y), kWhiteArgb) << x << "," << y;
    }
    // A source reaching past the picture draws only the part inside it, where it would be.
    device->DrawTexture(texture, 200, 50, -8, 0, 8, 16, 1.0, false);
    // Source columns -8 to 0 belong at x 200 to 208 and have no picture, so they stay white;
    // columns 0 to 8 belong at 208 to 216. Moving the clipped part to the left edge would put red
    // here.
    EXPECT_EQ(Pixel(203, 58), kWhiteArgb);
    EXPECT_EQ(Pixel(209, 58), kRedArgb);
    EXPECT_EQ(Pixel(215, 58), kRedArgb);
    EXPECT_EQ(Pixel(217, 58), kWhiteArgb);
    device->DestroyTexture(texture);
}

TEST_P(SdlRenderDeviceTest, NearestKeepsTexelsWhileLinearBlendsThemAtThreeTimesScale) {
    SDL_Texture* texture = LoadPng("pair.png", 2, 1, {0xFF000000, 0xFFFFFFFF});
    ASSERT_NE(texture, nullptr);
    device->SetTransform(Matrix2x3::CreateScalingMatrix(3) * Matrix2x3::CreateTranslationMatrix(30, 30));
    device->DrawTexture(texture, 0, 0, 0, 0, 2, 1, 1.0, false);
    // Three times enlarged from x 30, the black texel covers 30 to 33 and the white one 33 to 36,
    // so pixels 32 and 33 lie on either side of a hard edge.
    EXPECT_EQ(GreenOf(Pixel(32, 31)), 0);
    EXPECT_EQ(GreenOf(Pixel(33, 31)), 255);
    device->SetTransform(Matrix2x3::CreateScalingMatrix(3) * Matrix2x3::CreateTranslationMatrix(30, 60));
    device->DrawTexture(texture, 0, 0, 0, 0, 2, 1, 1.0, true);
    // Destroyed ahead of the reads below, so a drawing already asked for has to survive the loss
    // of its texture.
    device->DestroyTexture(texture);
    // The centre of pixel 32 is 2.5 / 3 = 0.83 texels in, a third of the way from the black
    // texel's centre at 0.5 to the white one's at 1.5, which gives about 85. Pixel 33 comes to
    // about 170. The wide limits leave room for differences between renderers.
    EXPECT_GT(GreenOf(Pixel(32, 61)), 20);
    EXPECT_LT(GreenOf(Pixel(32, 61)), 235);
    EXPECT_GT(GreenOf(Pixel(33, 61)), 20);
    EXPECT_LT(GreenOf(Pixel(33, 61)), 235);
}

TEST_P(SdlRenderDeviceTest, LargeRotatedBitmapsDrawWhole) {
    // Larger than the software renderer's safe triangle size: it is drawn in tiles.
    SDL_Texture* texture = LoadPng("large.png", 256, 256, std::vector<uint32_t>(256 * 256, kGreenArgb));
    ASSERT_NE(texture, nullptr);
    // Moves the picture's centre to the origin, enlarges it to 768 pixels square, turns it and
    // puts it at the screen's centre. The screen's corners are 200 pixels from there and the
    // nearest edge is 384, so a white pixel means a missing tile.
    device->SetTransform(Matrix2x3::CreateTranslationMatrix(-128, -128) * Matrix2x3::CreateScalingMatrix(3) *
                         Matrix2x3::CreateRotationMatrix(0.3) * Matrix2x3::CreateTranslationMatrix(160, 120));
    device->DrawTexture(texture, 0, 0, 0, 0, 256, 256, 1.0, false);
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}, {160, 120}, {200, 30}}) {
        EXPECT_EQ(Pixel(x, y), kGreenArgb) << x << "," << y;
    }
    // Far larger than the screen: tens of thousands of pixels across.
    device->Clear(0xFFFFFFFF);
    device->SetTransform(Matrix2x3::CreateTranslationMatrix(-128, -128) *
                         Matrix2x3::CreateScalingMatrix(120) * Matrix2x3::CreateRotationMatrix(-0.7) *
                         Matrix2x3::CreateTranslationMatrix(160, 120));
    device->DrawTexture(texture, 0, 0, 0, 0, 256, 256, 1.0, true);
    EXPECT_EQ(Pixel(10, 10), kGreenArgb);
    EXPECT_EQ(Pixel(300, 200), kGreenArgb);
    device->DestroyTexture(texture);
}

TEST_P(SdlRenderDeviceTest, HugeRotatedShapesFillTheScreen) {
    device->SetTransform(Matrix2x3::CreateRotationMatrix(0.4) * Matrix2x3::CreateTranslationMatrix(160, 120));
    device->SetColor(kOpaqueBlue);
    device->FillRect(-5000, -5000, 5000, 5000);
    EXPECT_EQ(Pixel(0, 0), kBlueArgb);
    EXPECT_EQ(Pixel(319, 239), kBlueArgb);
    // A new colour for each shape lets it be told from the one already filling the screen.
    device->SetColor(kOpaqueRed);
    device->FillEllipse(0, 0, 20000, 20000);
    EXPECT_EQ(Pixel(0, 239), kRedArgb);
    // The local origin lies inside this triangle and is mapped to (160, 120), the pixel tested
    // below.
    Vector2d triangle[3] = {{-9000, -9000}, {9000, -9000}, {0, 9000}};
    device->SetColor(kOpaqueBlack);
    EXPECT_TRUE(device->FillPolygon(triangle, 3));
    EXPECT_EQ(Pixel(160, 120), 0xFF000000u);
}

TEST_P(SdlRenderDeviceTest, CopyBackBufferThenRedrawShifted) {
    device->SetColor(kOpaqueRed);
    device->FillRect(10, 10, 30, 30);
    SDL_Texture* capture = device->CreateBlankTexture(64, 64);
    ASSERT_NE(capture, nullptr);
    device->CopyTargetTo(capture, Rect{0, 0, 64, 64});
    // Removes the original square, so red found after this can only have come from the captured
    // texture.
    device->Clear(0xFFFFFFFF);
    device->DrawTexture(capture, 100, 0, 0, 0, 64, 64, 1.0, false);
    EXPECT_EQ(Pixel(120, 20), kRedArgb);
    EXPECT_EQ(Pixel(105, 5), kWhiteArgb) << "the white around the square came along, opaque";
    EXPECT_EQ(Pixel(20, 20), kWhiteArgb);
    device->DestroyTexture(capture);
}

TEST_P(SdlRenderDeviceTest, DrawingIntoATextureLeavesTheBackBufferAlone) {
    SDL_Texture* canvas = device->CreateBlankTexture(64, 64);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(device->SetDrawingTarget(canvas));
    device->SetColor(kOpaqueRed);
    device->FillRect(8, 8, 24, 24);
    // Null selects the back buffer again. This has to come before the canvas is drawn, or the
    // canvas would still be the target.
    ASSERT_TRUE(device->SetDrawingTarget(nullptr));
    EXPECT_EQ(Pixel(10, 10), kWhiteArgb) << "the fill went into the texture only";
    device->DrawTexture(canvas, 100, 0, 0, 0, 64, 64, 1.0, false);
    EXPECT_EQ(Pixel(110, 10), kRedArgb);
    EXPECT_EQ(Pixel(140, 40), kWhiteArgb) << "the rest of the texture stayed transparent";
    device->DestroyTexture(canvas);
}

TEST_P(SdlRenderDeviceTest, ATextureDrawnIntoThenDoubledOpaqueCoversTheScreen) {
    SDL_Texture* canvas = device->CreateBlankTexture(160, 120);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(device->SetDrawingTarget(canvas));
    device->SetColor(kOpaqueBlue);
    device->FillRect(0, 0, 160, 120);
    device->SetColor(kOpaqueRed);
    // The lower right quarter of the canvas, which doubled covers x 160 to 320 and y 120 to 240;
    // the other three quarters stay blue.
    device->FillRect(80, 60, 160, 120);
    ASSERT_TRUE(device->SetDrawingTarget(nullptr));
    device->SetTransform(Matrix2x3::CreateScalingMatrix(2));
    // The last argument marks the picture as opaque, which lets it replace what is below instead
    // of blending.
    device->DrawTexture(canvas, 0, 0, 0, 0, 160, 120, 1.0, false, true);
    device->SetTransform(Matrix2x3());
    for (auto [x, y] : {std::pair{5, 5}, std::pair{150, 100}, std::pair{300, 20}, std::pair{20, 230}})
        EXPECT_EQ(Pixel(x, y), kBlueArgb) << x << ", " << y;
    EXPECT_EQ(Pixel(170, 130), kRedArgb);
    EXPECT_EQ(Pixel(315, 235), kRedArgb);
    device->DestroyTexture(canvas);
}

TEST_P(SdlRenderDeviceTest, APictureAPixelWideStretchedOverTheScreenKeepsItsRows) {
    // Red on the top half, blue below, stretched 320 times across and 30 times down.
    std::vector<uint32_t> rows{kRedArgb,  kRedArgb,  kRedArgb,  kRedArgb,
                               kBlueArgb, kBlueArgb, kBlueArgb, kBlueArgb};
    SDL_Texture* picture = device->CreatePictureTexture(1, 8, rows.data());
    ASSERT_NE(picture, nullptr);
    // Four red rows of 30 pixels end at y 120, and the rows tested lie 5 pixels on either side.
    // The single column has to keep its colour out to both screen edges.
    device->SetTransform(Matrix2x3::CreateScalingMatrix(320, 30));
    device->DrawTexture(picture, 0, 0, 0, 0, 1, 8, 1.0, false);
    device->SetTransform(Matrix2x3());
    for (int x : {0, 100, 200, 319}) {
        EXPECT_EQ(Pixel(x, 5), kRedArgb) << x;
        EXPECT_EQ(Pixel(x, 115), kRedArgb) << x;
        EXPECT_EQ(Pixel(x, 125), kBlueArgb) << x;
        EXPECT_EQ(Pixel(x, 235), kBlueArgb) << x;
    }
    device->DestroyTexture(picture);
}

TEST_P(SdlRenderDeviceTest, APictureCannotBeDrawnIntoAndDrawingStaysWhereItWent) {
    SDL_Texture* picture = LoadPng("picture.png", 8, 8, std::vector<uint32_t>(64, kBlueArgb));
    ASSERT_NE(picture, nullptr);
    SDL_Texture* canvas = device->CreateBlankTexture(32, 32);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(device->SetDrawingTarget(canvas));
    // A refused target must leave the canvas selected: the fill that follows goes into it, and a
    // fill on the back buffer instead would turn (10, 10) red at the end.
    EXPECT_FALSE(device->SetDrawingTarget(picture));
    device->SetColor(kOpaqueRed);
    device->FillRect(0, 0, 32, 32);
    // Destroying the texture being drawn into sends drawing back to the back buffer.
    device->DestroyTexture(canvas);
    // No target is selected again before this fill. The colour is also still the red set while the
    // canvas was the target.
    device->FillRect(0, 0, 4, 4);
    EXPECT_EQ(Pixel(2, 2), kRedArgb);
    EXPECT_EQ(Pixel(10, 10), kWhiteArgb);
    device->DestroyTexture(picture);
}

TEST_P(SdlRenderDeviceTest, CopyingAnAreaOfATextureTargetKeepsTheRestAndCopiesTransparency) {
    SDL_Texture* canvas = device->CreateBlankTexture(64, 64);
    SDL_Texture* copy = device->CreateBlankTexture(64, 64);
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(device->SetDrawingTarget(copy));
    device->SetColor(kOpaqueBlue);
    // Blue beforehand, so rows the copy leaves alone can be told from rows it replaces.
    device->FillRect(0, 0, 64, 64);
    ASSERT_TRUE(device->SetDrawingTarget(canvas));
    device->SetColor(kOpaqueRed);
    device->FillRect(0, 0, 64, 16);
    // Rows 8-24 of the canvas: red above row 16, transparent below, both copied as they are.
    device->CopyTargetTo(copy, Rect{0, 8, 64, 24});
    device->CopyTargetTo(canvas, Rect{0, 0, 64, 64});  // into itself: nothing
    ASSERT_TRUE(device->SetDrawingTarget(nullptr));
    device->DrawTexture(copy, 0, 0, 0, 0, 64, 64, 1.0, false);
    // The area keeps its place: canvas rows 8 to 24 go to rows 8 to 24 of the copy. Had they been
    // put at the top, row 4 would hold canvas row 12, which is red.
    EXPECT_EQ(Pixel(10, 4), kBlueArgb) << "outside the area the copy kept its blue";
    EXPECT_EQ(Pixel(10, 12), kRedArgb);
    EXPECT_EQ(Pixel(10, 20), kWhiteArgb) << "the transparent rows replaced the blue";
    EXPECT_EQ(Pixel(10, 40), kBlueArgb);
    device->DestroyTexture(canvas);
    device->DestroyTexture(copy);
}

TEST_P(SdlRenderDeviceTest, APictureFromPixelsDrawsThemBlendedByTheirAlpha) {
    // Opaque red, half-transparent blue, transparent, opaque green; three times enlarged.
    const std::vector<uint32_t> pixels{kRedArgb, 0x800000FF, 0x00000000, 0xFF00FF00};
    // Pixels are given row by row from the top. Enlarged three times, the half-transparent blue is
    // at (4, 1), the transparent pixel at (1, 4) and the green at (4, 4).
    SDL_Texture* picture = device->CreatePictureTexture(2, 2, pixels.data());
    ASSERT_NE(picture, nullptr);
    device->SetTransform(Matrix2x3::CreateScalingMatrix(3));
    device->DrawTexture(picture, 0, 0, 0, 0, 2, 2, 1.0, false);
    device->SetTransform(Matrix2x3());
    EXPECT_EQ(Pixel(1, 1), kRedArgb);
    uint32_t halfBlue = Pixel(4, 1);
    // Alpha 0x80 is 128 of 255, so 127 of the white's red remains, while blue is full in both
    // colours and stays 255.
    EXPECT_NEAR(RedOf(halfBlue), 127, 2);
    EXPECT_EQ(BlueOf(halfBlue), 255);
    EXPECT_EQ(Pixel(1, 4), kWhiteArgb);
    EXPECT_EQ(Pixel(4, 4), 0xFF00FF00u);
    // An empty size or missing pixel data gives null rather than a texture.
    EXPECT_EQ(device->CreatePictureTexture(0, 2, pixels.data()), nullptr);
    EXPECT_EQ(device->CreatePictureTexture(2, 2, nullptr), nullptr);
    device->DestroyTexture(picture);
}

TEST_P(SdlRenderDeviceTest, BlankTexturesStartTransparent) {
    SDL_Texture* blank = device->CreateBlankTexture(16, 16);
    ASSERT_NE(blank, nullptr);
    // Drawn with blending, so anything but transparency in a new texture would show against the
    // white.
    device->DrawTexture(blank, 0, 0, 0, 0, 16, 16, 1.0, false);
    EXPECT_EQ(Pixel(8, 8), kWhiteArgb);
    device->DestroyTexture(blank);
}

TEST_P(SdlRenderDeviceTest, ScreenshotIsAPngOfTheBackBuffer) {
    device->Clear(kOpaqueBlue);
    std::string path = FixturePath("shot.png");
    ASSERT_TRUE(device->SaveScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 240);
    // IMG_Load hands the surface to the caller, who has to free it.
    SDL_FreeSurface(shot);
    std::remove(path.c_str());
}

TEST_P(SdlRenderDeviceTest, ReadPixelsRefusesAreasOutsideTheBackBuffer) {
    std::vector<uint32_t> pixels;
    // The area is given as x, y, width and height, not as edges. Starting at 319 with a width of 2
    // needs column 320, which does not exist, while 318 + 2 and 238 + 2 just reach the limits. An
    // area without width is refused too.
    EXPECT_FALSE(device->ReadPixels(-1, 0, 2, 2, pixels));
    EXPECT_FALSE(device->ReadPixels(319, 0, 2, 1, pixels));
    EXPECT_FALSE(device->ReadPixels(0, 0, 0, 1, pixels));
    EXPECT_TRUE(device->ReadPixels(318, 238, 2, 2, pixels));
    EXPECT_EQ(pixels.size(), 4u);
}

// The letterbox: a wide back buffer in a square window keeps its aspect between black bars.
class LetterboxTest : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Renderers, LetterboxTest, ::testing::Values("opengl", "software"),
                         [](const auto& info) { return info.param; });

TEST_P(LetterboxTest, WideBackBufferInASquareWindowGetsBarsAboveAndBelow) {
    // A 200 x 100 back buffer in a 400 x 400 window is scaled by the smaller of 2 and 4. The
    // picture becomes 400 x 200 and fills rows 100 to 300, with 100 rows of bar above and below.
    RenderTestWindow window(GetParam(), 200, 100, 400, 400);
    ASSERT_NE(window.Device(), nullptr) << window.Error();
    SdlRenderDevice& device = *window.Device();
    device.BeginFrame();
    device.Clear(kOpaqueRed);
    device.SetColor(kOpaqueBlue);
    device.FillRect(190, 0, 200, 100);  // the right edge strip of the picture
    // The bars and the scaling belong to the window, so the frame has to be ended before
    // WindowPixel can see them.
    ASSERT_TRUE(device.EndFrame());
    EXPECT_EQ(window.WindowPixel(200, 50), 0xFF000000u);
    EXPECT_EQ(window.WindowPixel(200, 350), 0xFF000000u);
    EXPECT_EQ(window.WindowPixel(200, 200), kRedArgb);
    EXPECT_EQ(window.WindowPixel(10, 110), kRedArgb);
    EXPECT_EQ(window.WindowPixel(390, 290), kBlueArgb);  // scaled 2x: x 380-400
    EXPECT_EQ(window.WindowPixel(370, 200), kRedArgb);
}
}  // namespace

TEST_P(SdlRenderDeviceTest, OpaqueShapesReplaceAndTranslucentOnesAfterThemStillBlend) {
    device->SetColor(kOpaqueBlue);
    device->FillRect(0, 0, 40, 40);
    device->SetColor(0x800000FF);  // red at half alpha, drawn right after an opaque fill
    // Lies half over the blue and half over white. If the opaque fill's replacing mode stayed on,
    // both halves would come out the same and nothing below would show through.
    device->FillRect(20, 0, 60, 40);
    EXPECT_EQ(Pixel(10, 10), kBlueArgb);
    uint32_t overBlue = Pixel(30, 10), overWhite = Pixel(50, 10);
    EXPECT_NEAR(RedOf(overBlue), 128, 2);
    EXPECT_NEAR(BlueOf(overBlue), 127, 2);
    EXPECT_EQ(RedOf(overWhite), 255);
    EXPECT_NEAR(GreenOf(overWhite), 127, 2);
}

TEST_P(SdlRenderDeviceTest, AnOpaquePictureReplacesAtFullOpacityAndBlendsBelowIt) {
    SDL_Texture* texture = LoadPng("opaque.png", 8, 8, std::vector<uint32_t>(64, kRedArgb));
    ASSERT_NE(texture, nullptr);
    device->DrawTexture(texture, 10, 10, 0, 0, 8, 8, 1.0, false, true);
    // The opaque mark counts only at full opacity: at 0.5 the white below must still come through,
    // giving green near 127.
    device->DrawTexture(texture, 30, 10, 0, 0, 8, 8, 0.5, false, true);
    // A plain picture drawn next keeps blending, whatever the one before it did.
    SDL_Texture* clear = LoadPng("clear.png", 8, 8, std::vector<uint32_t>(64, 0x00000000));
    ASSERT_NE(clear, nullptr);
    // Drawn exactly over the first picture. If replacing were still on, its transparent pixels
    // would wipe out the red at (14, 14).
    device->DrawTexture(clear, 10, 10, 0, 0, 8, 8, 1.0, false);
    EXPECT_EQ(Pixel(14, 14), kRedArgb);
    EXPECT_EQ(RedOf(Pixel(34, 14)), 255);
    EXPECT_NEAR(GreenOf(Pixel(34, 14)), 127, 2);
    device->DestroyTexture(texture);
    device->DestroyTexture(clear);
}

TEST(SdlRenderDeviceVisibleCellsTest, CellsShrinkToThePixelsThatAreNotFullyTransparent) {
    // A 12 x 6 picture, transparent but for a faint pixel at (2, 1) and solid ones at (8, 4)
    // and (11, 5), cut into 5 x 4 cells: three to a row, the last ones smaller.
    std::vector<uint32_t> pixels(12 * 6, 0x00FFFFFF);
    // Alpha 1 of 255 already counts as visible. The background is white with alpha 0, so the test
    // on a pixel has to use its alpha and not its colour.
    pixels[1 * 12 + 2] = 0x01FF0000;
    pixels[4 * 12 + 8] = 0xFF00FF00;
    pixels[5 * 12 + 11] = 0xFF0000FF;
    std::string path = FixturePath("visible.png");
    ASSERT_TRUE(RenderTestWindow::WritePng(path, 12, 6, pixels));
    std::vector<Rect> cells;
    ASSERT_TRUE(SdlRenderDevice::FindVisibleCells(path, 5, 4, cells));
    std::remove(path.c_str());
    struct Expected {
        int left, top, right, bottom;
    };
    // Cells run row by row in picture coordinates, with right and bottom exclusive: the pixel (2,
    // 1) gives {2, 1, 3, 2}. A cell with nothing visible keeps its place in the list as an empty
    // rectangle at its own top left corner, so an index still tells which cell it is.
    const Expected expected[] = {{2, 1, 3, 2}, {5, 0, 5, 0}, {10, 0, 10, 0},
                                 {0, 4, 0, 4}, {8, 4, 9, 5}, {11, 5, 12, 6}};
    // Has to stop the test on a mismatch, because the loop uses the index of one list in the
    // other.
    ASSERT_EQ(cells.size(), std::size(expected));
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].left, expected[i].left) << "cell " << i;
        EXPECT_EQ(cells[i].top, expected[i].top) << "cell " << i;
        EXPECT_EQ(cells[i].right, expected[i].right) << "cell " << i;
        EXPECT_EQ(cells[i].bottom, expected[i].bottom) << "cell " << i;
    }
    // The file is gone by now, so loading fails, and the six cells from the earlier call must not
    // be left in the list.
    EXPECT_FALSE(SdlRenderDevice::FindVisibleCells(path, 5, 4, cells));
    EXPECT_TRUE(cells.empty());
    EXPECT_FALSE(SdlRenderDevice::FindVisibleCells(path, 0, 4, cells));
}
