/*
 * Draws and measures text through the render device and checks where dark pixels appear, on both
 * the OpenGL and the software renderer. The fixture opens a font of 40 pixels from the device,
 * begins a white frame and sets black, so counting dark pixels in an area tells whether glyphs
 * reached it. Expected positions come from the measured width of one character and the font's line
 * skip, which ties the drawing tests to the measuring ones. The fonts keep caches of rendered
 * strings, which the last tests check for reuse and for a font that is closed after its device.
 */
#include <gtest/gtest.h>

#include "engine/platform/RenderTestWindow.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/platform/TtfDeviceFont.h"

namespace {
// Text is drawn as textured quads: every renderer must place and clip it alike.
class SdlRenderDeviceTextTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        window = std::make_unique<RenderTestWindow>(GetParam(), 400, 300);
        ASSERT_NE(window->Device(), nullptr) << window->Error();
        device = window->Device();
        font = device->OpenFont("DejaVu Sans Mono", 40);
        ASSERT_NE(font, nullptr);
        device->BeginFrame();
        device->SetColor(0xFF000000);
    }
    // Closes the font while its device still exists; the opposite order has a test of its own at
    // the end.
    void TearDown() override { font.reset(); }
    // The box is given by its edges. With unbounded set, right and bottom do not limit the text,
    // so some tests pass 0 for both.
    void Draw(const std::string& text, double left, double top, double right, double bottom, bool unbounded,
              TextAlignment alignment = TextAlignment::Leading,
              ParagraphAlignment paragraph = ParagraphAlignment::Near) {
        device->DrawText(text, *font, alignment, paragraph, left, top, right, bottom, unbounded);
    }
    int Dark(int left, int top, int right, int bottom) const {
        return window->CountDark(left, top, right, bottom);
    }

    std::unique_ptr<RenderTestWindow> window;
    SdlRenderDevice* device = nullptr;
    std::unique_ptr<DeviceFont> font;
};

INSTANTIATE_TEST_SUITE_P(Renderers, SdlRenderDeviceTextTest, ::testing::Values("opengl", "software"),
                         [](const auto& info) { return info.param; });

TEST_P(SdlRenderDeviceTextTest, FamiliesResolveThroughFontconfigWithDejaVuSansMonoAsFallback) {
    struct Case {
        const char* requested;
        const char* matched;
    };
    // Covers a family that is present, one asked for in lower case, and names without a match,
    // which get the fallback. Plain DejaVu Sans has to stay itself and not turn into the Mono
    // face.
    for (Case c :
         {Case{"Consolas", "DejaVu Sans Mono"}, Case{"DejaVu Sans", "DejaVu Sans"},
          Case{"dejavu sans mono", "DejaVu Sans Mono"}, Case{"No Such Family At All", "DejaVu Sans Mono"},
          Case{"GAME OVER", "DejaVu Sans Mono"}}) {
        std::unique_ptr<DeviceFont> opened = device->OpenFont(c.requested, 12);
        ASSERT_NE(opened, nullptr) << c.requested;
        EXPECT_EQ(opened->GetMatchedFamily(), c.matched) << c.requested;
        EXPECT_EQ(opened->GetSize(), 12);
    }
}

TEST_P(SdlRenderDeviceTextTest, SizesThatAreNotPositiveOpenNoFont) {
    // NaN makes every ordered comparison false, so a check written as size <= 0 would let it
    // through.
    for (double size : {0.0, -3.0, std::nan("")})
        EXPECT_EQ(device->OpenFont("Consolas", size), nullptr) << size;
}

TEST_P(SdlRenderDeviceTextTest, AFontOfSizeNHasAnNPixelEm) {
    // DejaVu Sans Mono advances 1233/2048 of an em per character.
    EXPECT_NEAR(device->CaretPosition("0123456789", *font, 10), 10 * 40 * 1233.0 / 2048, 3.0);
    std::unique_ptr<DeviceFont> small = device->OpenFont("Consolas", 12);
    // Ten characters come to about 72 pixels at size 12 and about 241 at size 40. The margin of 3
    // allows for rounded advances: ten of 7 pixels make 70.
    EXPECT_NEAR(device->CaretPosition("0123456789", *small, 10), 10 * 12 * 1233.0 / 2048, 3.0);
}

TEST_P(SdlRenderDeviceTextTest, CaretPositionMeasuresTheFirstCharactersAsOneRun) {
    std::string text = "h\xC3\xA9llo";  // the é is two bytes
    EXPECT_EQ(device->CaretPosition(text, *font, 0), 0.0);
    // The count is in characters, not bytes: two characters are three bytes here and about 48
    // pixels wide. Counting bytes would cut the é in half.
    double afterTwo = device->CaretPosition(text, *font, 2);
    EXPECT_NEAR(afterTwo, 2 * 40 * 1233.0 / 2048, 2.0);
    // The text has five characters, and a count past the end measures the whole of it.
    EXPECT_EQ(device->CaretPosition(text, *font, 5), device->CaretPosition(text, *font, 50));
    EXPECT_LT(afterTwo, device->CaretPosition(text, *font, 3));
}

TEST_P(SdlRenderDeviceTextTest, MeasureTextCountsLinesAndTrailingSpaces) {
    double charWidth = device->CaretPosition("0", *font, 1);
    TextLayoutMetrics oneLine = device->MeasureText("ab", *font, 1000);
    EXPECT_EQ(oneLine.lineCount, 1);
    EXPECT_NEAR(oneLine.widthIncludingTrailingWhitespace, 2 * charWidth, 1.0);
    TextLayoutMetrics trailing = device->MeasureText("ab  ", *font, 1000);
    EXPECT_NEAR(trailing.widthIncludingTrailingWhitespace, 4 * charWidth, 1.0);
    // "aaa bbb" in a box a little wider than "aaa" wraps at the space.
    TextLayoutMetrics wrapped = device->MeasureText("aaa bbb", *font, 3.5 * charWidth);
    EXPECT_EQ(wrapped.lineCount, 2);
    // The line skip is not part of DeviceFont, so the font is cast to the class behind it. The
    // cast is unchecked and relies on OpenFont having made a TtfDeviceFont.
    EXPECT_NEAR(wrapped.height, 2 * static_cast<TtfDeviceFont&>(*font).GetLineSkip(), 0.01);
    TextLayoutMetrics empty = device->MeasureText("", *font, 100);
    EXPECT_EQ(empty.lineCount, 1);
    EXPECT_EQ(empty.widthIncludingTrailingWhitespace, 0.0);
    EXPECT_GT(empty.height, 0.0) << "an empty line still has a height for the caret";
}

TEST_P(SdlRenderDeviceTextTest, BoxedTextIsClippedToTheBoxWhileUnboundedTextIsNot) {
    // A 40-pixel font in a box 20 pixels high: only the top of the glyphs shows.
    Draw("HHHHHHHHHHHH", 10, 20, 200, 40, false);
    EXPECT_GT(Dark(10, 20, 200, 40), 0);
    EXPECT_EQ(Dark(10, 40, 400, 80), 0) << "nothing below the box";
    EXPECT_EQ(Dark(200, 0, 400, 40), 0) << "nothing right of the box";

    Draw("HHHHHHHHHHHH", 10, 150, 200, 170, true);
    EXPECT_GT(Dark(10, 170, 400, 200), 0) << "unbounded text runs past the given bottom";
    // Twelve characters are about 289 pixels wide, so unwrapped text starting at 10 runs to about
    // 299, well past 200.
    EXPECT_GT(Dark(200, 150, 400, 200), 0) << "and past the given right, unwrapped";
}

TEST_P(SdlRenderDeviceTextTest, BoxedTextWrapsAtWordsAndAligns) {
    double charWidth = device->CaretPosition("0", *font, 1);
    // Five characters wide: one word of three fits, but both words with their space need seven, so
    // the line breaks at the space.
    int right = 10 + static_cast<int>(5 * charWidth);
    Draw("HHH HHH", 10, 10, right, 290, false);
    int lineSkip = static_cast<TtfDeviceFont&>(*font).GetLineSkip();
    EXPECT_GT(Dark(10, 10, right, 10 + lineSkip), 0);
    EXPECT_GT(Dark(10, 10 + lineSkip, right, 10 + 2 * lineSkip), 0) << "the second word wrapped below";
    EXPECT_EQ(Dark(10, 10 + 2 * lineSkip, 400, 300), 0);

    device->Clear(0xFFFFFFFF);
    // Trailing and far: the text sits in the bottom right corner of the box.
    Draw("H", 0, 0, 400, 300, false, TextAlignment::Trailing, ParagraphAlignment::Far);
    // One character is about 24 pixels wide, so set against the right edge it starts near x 376.
    // Its line takes up the last line skip above the bottom.
    EXPECT_EQ(Dark(0, 0, 360, 300), 0);
    EXPECT_EQ(Dark(0, 0, 400, 300 - lineSkip), 0);
    EXPECT_GT(Dark(370, 300 - lineSkip, 400, 300), 0);

    device->Clear(0xFFFFFFFF);
    Draw("H", 0, 0, 400, 300, false, TextAlignment::Centre, ParagraphAlignment::Centre);
    EXPECT_GT(Dark(180, 130, 220, 170), 0);
    EXPECT_EQ(Dark(0, 0, 170, 300), 0);
    EXPECT_EQ(Dark(230, 0, 400, 300), 0);
}

TEST_P(SdlRenderDeviceTextTest, TextTakesTheCurrentColourAndTransform) {
    device->SetColor(0xFFFF0000);  // blue
    device->SetTransform(Matrix2x3::CreateScalingMatrix(2) * Matrix2x3::CreateTranslationMatrix(100, 50));
    Draw("\xE2\x96\x88\xE2\x96\x88", 0, 0, 0, 0, true);  // two full blocks
    double charWidth = device->CaretPosition("0", *font, 1);
    // Scaled twice: the blocks cover at least (100, 50 + a bit) to (100 + 4 charWidths, ...).
    uint32_t inside = window->Pixel(100 + static_cast<int>(3 * charWidth), 50 + 40);
    // The sample lies 3 character widths along, in the middle of the second block, which spans 2
    // to 4 widths once doubled. Without the scale the text would have ended at 2.
    EXPECT_EQ(RedOf(inside), 0);
    EXPECT_EQ(BlueOf(inside), 255);
    EXPECT_EQ(window->Pixel(100 + static_cast<int>(4 * charWidth) + 4, 90), 0xFFFFFFFFu);
}

TEST_P(SdlRenderDeviceTextTest, DrawnStringsAreRenderedOnceAndEmptyOnesNotAtAll) {
    const TextTextureCache& cache = static_cast<TtfDeviceFont&>(*font).GetCache();
    Draw("", 0, 0, 100, 100, false);
    Draw("", 0, 0, 0, 0, true);
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    for (int frame = 0; frame < 3; ++frame) {
        Draw("score 100", 0, 0, 300, 100, false);
        // A new position with the same width of 300 must reuse the entry, so six draws leave one.
        Draw("score 100", 50, 0, 350, 100, false);  // the same box width: the same rendering
    }
    EXPECT_EQ(cache.GetEntryCount(), 1u);
    // Another box width can wrap or align differently and needs its own rendering, as does
    // unbounded text, which makes three entries.
    Draw("score 100", 0, 0, 200, 100, false);
    Draw("score 100", 0, 0, 0, 0, true);
    EXPECT_EQ(cache.GetEntryCount(), 3u);
}

TEST_P(SdlRenderDeviceTextTest, AliasedTextHasOnlyFullOrNoCoverage) {
    device->SetTextAntialiased(false);
    Draw("Korvel", 10, 10, 390, 100, false);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(device->ReadPixels(10, 10, 380, 90, pixels));
    int black = 0, between = 0;
    for (uint32_t p : pixels) {
        int g = GreenOf(p);
        black += g == 0 ? 1 : 0;
        // Black on white makes green a measure of coverage, so a value between 0 and 255 is a
        // smoothed edge pixel.
        between += g != 0 && g != 255 ? 1 : 0;
    }
    // Guards the check below, which would also pass if no text had been drawn.
    EXPECT_GT(black, 100);
    EXPECT_EQ(between, 0);
}

TEST_P(SdlRenderDeviceTextTest, AFontOutlivingItsDeviceClosesSafely) {
    std::unique_ptr<DeviceFont> survivor = device->OpenFont("Consolas", 20);
    ASSERT_NE(survivor, nullptr);
    Draw("cached", 0, 0, 100, 100, false);
    // Gives the surviving font a cached texture, without which closing it late would prove little.
    device->DrawText("cached", *survivor, TextAlignment::Leading, ParagraphAlignment::Near, 0, 0, 100, 100,
                     false);
    font.reset();
    window.reset();  // the renderer and every texture go first
    EXPECT_EQ(survivor->GetMatchedFamily(), "DejaVu Sans Mono");
    // Destroying an SDL renderer frees its textures too, so the font must not free its cached ones
    // again or call into the lost device.
    survivor.reset();
}
}  // namespace
