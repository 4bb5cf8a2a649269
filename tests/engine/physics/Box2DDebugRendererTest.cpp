/*
 * Checks the parts of the debug renderer that can be tested without reading pixels: how it packs a
 * colour, which kinds of drawing the engine's instance asks for, and the world matrix its
 * callbacks leave behind. The colour cases call a static function and need no engine; the other
 * two tests start a headless one first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/Box2DDebugRenderer.h"
#include "support/HeadlessEngine.h"

namespace {
struct ColourCase {
    const char* name;
    b2Color colour;
    uint32_t alpha;
    // Alpha is the top byte, then blue, green and red. In ChannelsKeepTheirPlaces, red 1 gives the
    // low byte FF and blue 0.2 * 255 = 51 gives 33, hence 0xBB3300FF.
    uint32_t packed;
};

class DebugRendererColour : public testing::TestWithParam<ColourCase> {};

// Truncation shows in 0.5 * 255 = 127.5, which must give 7F and not 80. Channels outside 0 to 1
// are clamped first, so -0.2 gives 00 instead of wrapping, while the alpha is passed in as a byte
// and is not scaled.
TEST_P(DebugRendererColour, ScalesEachChannelTruncatedAndPacksABGR) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(Box2DDebugRenderer::PackColour(c.colour, c.alpha), c.packed);
}

INSTANTIATE_TEST_SUITE_P(
    LibraryColours, DebugRendererColour,
    testing::Values(ColourCase{"ShapeGreen", b2Color(0.5f, 0.9f, 0.5f), 0xBB, 0xBB7FE57F},
                    ColourCase{"Black", b2Color(0, 0, 0), 0xBB, 0xBB000000},
                    ColourCase{"WhiteOpaque", b2Color(1, 1, 1), 0xFF, 0xFFFFFFFF},
                    ColourCase{"ChannelsKeepTheirPlaces", b2Color(1, 0, 0.2f), 0xBB, 0xBB3300FF},
                    ColourCase{"OutOfRangeIsClamped", b2Color(1.5f, -0.2f, 0.5f), 0x10, 0x107F00FF}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(DebugRenderer, TheEnginesRendererDrawsShapesJointsPairsAndCentresOfMass) {
    HeadlessEngine headless;
    Box2DDebugRenderer* renderer = headless.Engine().GetDebugRenderer();
    ASSERT_NE(renderer, nullptr);
    // Compared as a whole, so a flag too many, such as the one for bounding boxes, fails as well
    // as a missing one.
    EXPECT_EQ(renderer->GetFlags(),
              b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_pairBit | b2Draw::e_centerOfMassBit);
}

// Every callback leaves the metre-to-pixel scale as the world matrix, drawn or not.
TEST(DebugRenderer, EveryCallbackMakesTheScaleTheWorldMatrix) {
    HeadlessEngine headless;
    GameEngine& engine = headless.Engine();
    Box2DDebugRenderer renderer;
    b2Vec2 triangle[3] = {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(0, 1)};
    b2Color colour(1, 1, 1);
    std::vector<std::function<void()>> callbacks = {
        [&] { renderer.DrawPolygon(triangle, 3, colour); },
        [&] { renderer.DrawSolidPolygon(triangle, 3, colour); },
        [&] { renderer.DrawCircle(b2Vec2(1, 1), 0.5f, colour); },
        [&] { renderer.DrawSolidCircle(b2Vec2(1, 1), 0.5f, b2Vec2(1, 0), colour); },
        [&] { renderer.DrawSegment(b2Vec2(0, 0), b2Vec2(1, 0), colour); },
        [&] { renderer.DrawTransform(b2Transform(b2Vec2(1, 2), b2Rot(0))); },
        [&] { renderer.DrawPoint(b2Vec2(1, 1), 4, colour); },
    };
    for (size_t i = 0; i < callbacks.size(); ++i) {
        // Set anew for each callback; otherwise the scale left by the one before would let a
        // callback pass that sets nothing. The expected scale is 100 pixels to the metre.
        engine.SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(5, 5));
        callbacks[i]();
        EXPECT_EQ(engine.GetWorldMatrix(), Matrix2x3::CreateScalingMatrix(100, 100)) << "callback " << i;
    }
}
}  // namespace
