// The drawing toolkit the pictures are painted with: shapes, compositing, the pixel
// alphabet, periodic noise and the PNG writer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "Canvas.h"
#include "GlyphFont.h"
#include "PixelEffects.h"
#include "PngEncoder.h"
#include "ValueNoise.h"

TEST(PictureToolkit, PolygonsFillEvenOddSoInnerLoopsAreHoles) {
    Canvas c(20, 20);
    // Both loops run in the same direction, so a non-zero winding rule would fill the middle.
    // Under even-odd, (10, 10) lies inside two loops and stays empty, while (7, 10) lies inside
    // one and is filled.
    c.FillPolygons({{{2, 2}, {18, 2}, {18, 18}, {2, 18}}, {{8, 8}, {12, 8}, {12, 12}, {8, 12}}},
                   Rgba(255, 0, 0));
    struct Probe {
        int x, y;
        bool filled;
    };
    // The pair (17, 17) and (18, 18) pins the far edge: a shape ending at 18 fills up to pixel 17.
    const Probe probes[] = {{1, 1, false}, {3, 3, true},   {10, 10, false},
                            {7, 10, true}, {17, 17, true}, {18, 18, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(c.Get(p.x, p.y).a == 255, p.filled);
    }
}

TEST(PictureToolkit, BlendingLaysColourOverWhatIsThere) {
    Canvas c(3, 1);
    c.Set(0, 0, Rgba(0, 0, 255));
    c.Blend(0, 0, Rgba(255, 0, 0, 128));  // half red over opaque blue
    c.Blend(1, 0, Rgba(255, 0, 0, 128));  // half red over nothing keeps its alpha
    c.Blend(2, 0, Rgba(255, 0, 0, 0));    // fully transparent changes nothing
    // Alpha 128 of 255 is about 0.502, which leaves red near 128 and blue near 127; the tolerance
    // of 1 allows either rounding.
    EXPECT_NEAR(c.Get(0, 0).r, 128, 1);
    EXPECT_NEAR(c.Get(0, 0).b, 127, 1);
    EXPECT_EQ(c.Get(0, 0).a, 255);
    EXPECT_EQ(c.Get(1, 0), Rgba(255, 0, 0, 128));
    EXPECT_EQ(c.Get(2, 0).a, 0);
    EXPECT_EQ(c.Get(-1, 0).a, 0);  // outside reads as transparent
}

TEST(PictureToolkit, OutlineRingsShapesWithinTheirFrameOnly) {
    Canvas c(10, 5);
    c.FillRect(2, 2, 3, 3, Rgba(255, 255, 255));
    c.FillRect(5, 2, 6, 3, Rgba(255, 255, 255));
    // The frame ends before x = 5. The pixel at (2, 2) is inside it and gets a ring, while the one
    // at (5, 2) is outside and must neither gain a ring nor spill one into column 4.
    PixelEffects::Outline(c, {0, 0, 5, 5}, Rgba(0, 0, 0));
    EXPECT_EQ(c.Get(1, 2), Rgba(0, 0, 0));
    EXPECT_EQ(c.Get(2, 1), Rgba(0, 0, 0));
    EXPECT_EQ(c.Get(1, 1).a, 0);  // four-neighbour ring, no corners
    EXPECT_EQ(c.Get(4, 2).a, 0);  // the shape beyond the frame is not ringed into it
    EXPECT_EQ(c.Get(6, 2).a, 0);
}

TEST(PictureToolkit, PixelAlphabetKeepsNarrowLettersNarrow) {
    EXPECT_LT(GlyphFont::Width('I'), GlyphFont::Width('M'));
    EXPECT_EQ(GlyphFont::Width('a'), GlyphFont::Width('A'));
    // A character without a glyph has width 0 instead of raising an error.
    EXPECT_EQ(GlyphFont::Width('~'), 0);
    // One blank column separates two letters, with none after the last.
    EXPECT_EQ(GlyphFont::TextWidth("II"), 2 * GlyphFont::Width('I') + 1);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789().,-:\"?")) {
        SCOPED_TRACE(std::string(1, c));
        EXPECT_TRUE(GlyphFont::Has(c));
        EXPECT_GT(GlyphFont::Width(c), 0);
    }
}

TEST(PictureToolkit, PeriodicNoiseRepeatsAcrossItsPeriod) {
    ValueNoise noise(5, 64);
    for (int y = 0; y < 40; y += 7)
        for (int x = 0; x < 64; x += 5) EXPECT_DOUBLE_EQ(noise.At(x, y, 16), noise.At(x + 64, y, 16));
    ValueNoise plain(5);
    // 67 is 3 + 64, so without a period the same two spots must give different values; otherwise a
    // constant noise would pass the loop above.
    EXPECT_NE(plain.At(3, 3, 16), plain.At(67, 3, 16));
}

TEST(PictureToolkit, PngBytesDecodeToThePaintedPixels) {
    Canvas c(7, 5);
    c.FillEllipse(3.5, 2.5, 3, 2, Rgba(10, 200, 30, 255));
    // A nearly transparent pixel must keep its exact colour, which a detour through premultiplied
    // alpha would lose.
    c.Set(0, 0, Rgba(1, 2, 3, 4));
    std::vector<uint8_t> bytes = PngEncoder::Encode(c);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, PngEncoder::Encode(c));
    // SDL reads straight from the vector's memory, so bytes has to stay alive and unchanged during
    // the load. The final 1 makes SDL_image close the stream.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 7);
    ASSERT_EQ(rgba->h, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // RGBA32 means the byte order r, g, b, a on any machine, so the bytes are read singly;
            // pitch is already in bytes.
            const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            EXPECT_EQ(Rgba(p[0], p[1], p[2], p[3]), c.Get(x, y)) << x << "," << y;
        }
    SDL_FreeSurface(rgba);
    EXPECT_TRUE(PngEncoder::Encode(Canvas()).empty());
}
