#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/physics/Box2DDebugRenderer.h"
#include "support/HeadlessEngine.h"

namespace {
// A game whose paint runs one piece of debug drawing over a cleared background.
class DebugPaintGame : public AbstractGame {
public:
    void Paint(Rect) override {
        GameEngine* engine = GameEngine::GetSingleton();
        engine->ClearBackground(background);
        engine->SetViewMatrix(Matrix2x3());
        if (draw) draw(renderer);
    }
    uint32_t background = 0xFF000000;
    std::function<void(Box2DDebugRenderer&)> draw;
    Box2DDebugRenderer renderer;
};

class DebugRendererPixels : public testing::Test {
protected:
    DebugRendererPixels() : m_Game(new DebugPaintGame), m_Headless(m_Game) {}

    void Paint(std::function<void(Box2DDebugRenderer&)> draw, uint32_t background = 0xFF000000) {
        m_Game->draw = std::move(draw);
        m_Game->background = background;
        m_Headless.RunTicks(1);
    }
    uint32_t Pixel(int x, int y) const { return m_Headless.ReadPixel(x, y) & 0xFFFFFF; }
    // A one-pixel line centred on a pixel boundary may land on either neighbour.
    uint32_t EitherPixel(int x1, int y1, int x2, int y2, uint32_t rgb) const {
        return Pixel(x1, y1) == rgb ? Pixel(x1, y1) : Pixel(x2, y2);
    }
    DebugPaintGame& Game() { return *m_Game; }
    HeadlessEngine& Headless() { return m_Headless; }

    static constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00;
    // White at alpha 0xBB over black.
    static constexpr uint32_t kRendererGrey = 0xBBBBBB;

private:
    DebugPaintGame* m_Game;
    HeadlessEngine m_Headless;
};

TEST_F(DebugRendererPixels, TransformDrawsADotAndTheTwoAxesTenPixelsLong) {
    Paint([](Box2DDebugRenderer& r) { r.DrawTransform(b2Transform(b2Vec2(1, 2), b2Rot(0))); }, 0xFFFFFFFF);
    // The dot of radius 2 px at (100, 200), away from where the axes cross it.
    EXPECT_EQ(Pixel(99, 198), kBlack);
    EXPECT_EQ(Pixel(98, 199), kBlack);
    EXPECT_EQ(Pixel(97, 197), kWhite);
    // The red x axis to (110, 200), the green y axis to (100, 210).
    EXPECT_EQ(EitherPixel(106, 199, 106, 200, kRed), kRed);
    EXPECT_EQ(Pixel(106, 202), kWhite);
    EXPECT_EQ(Pixel(112, 199), kWhite);
    EXPECT_EQ(Pixel(112, 200), kWhite);
    EXPECT_EQ(EitherPixel(99, 206, 100, 206, kGreen), kGreen);
    EXPECT_EQ(Pixel(102, 206), kWhite);
    EXPECT_EQ(Pixel(99, 212), kWhite);
    EXPECT_EQ(Pixel(100, 212), kWhite);
}

TEST_F(DebugRendererPixels, TurnedTransformTurnsTheAxes) {
    // A quarter turn: the x axis points down the screen, the y axis to the left.
    Paint([](Box2DDebugRenderer& r) { r.DrawTransform(b2Transform(b2Vec2(1, 2), b2Rot(b2_pi / 2))); },
          0xFFFFFFFF);
    EXPECT_EQ(EitherPixel(99, 206, 100, 206, kRed), kRed);
    EXPECT_EQ(EitherPixel(94, 199, 94, 200, kGreen), kGreen);
}

TEST_F(DebugRendererPixels, SegmentIsAOnePixelLineInTheRendererColour) {
    // From (0, 0) to (1, 0) m, half a pixel down: on y = 0 half the line would lie above the
    // back buffer and the rasteriser's fill rule leaves row 0 to the pixels above it.
    Paint(
        [](Box2DDebugRenderer& r) { r.DrawSegment(b2Vec2(0, 0.005f), b2Vec2(1, 0.005f), b2Color(1, 0, 0)); });
    for (int x : {0, 50, 99}) EXPECT_EQ(Pixel(x, 0), kRendererGrey) << x;
    EXPECT_EQ(Pixel(50, 1), kBlack);
    EXPECT_EQ(Pixel(100, 0), kBlack);
}

TEST_F(DebugRendererPixels, PolygonOutlineUsesTheLibraryColourWithTheRendererAlpha) {
    // Vertices on pixel centres, so the one-pixel outline covers whole pixels.
    b2Vec2 square[4] = {b2Vec2(1.005f, 1.005f), b2Vec2(2.005f, 1.005f), b2Vec2(2.005f, 2.005f),
                        b2Vec2(1.005f, 2.005f)};
    Paint([&square](Box2DDebugRenderer& r) { r.DrawPolygon(square, 4, b2Color(0.5f, 0.9f, 0.5f)); });
    // (127, 229, 127) at alpha 0xBB over black.
    uint32_t outline = Pixel(150, 100);
    EXPECT_NEAR((outline >> 16) & 0xFF, 127 * 0xBB / 255.0, 1.5);
    EXPECT_NEAR((outline >> 8) & 0xFF, 229 * 0xBB / 255.0, 1.5);
    EXPECT_NEAR(outline & 0xFF, 127 * 0xBB / 255.0, 1.5);
    EXPECT_EQ(Pixel(200, 150), outline);
    EXPECT_EQ(Pixel(150, 150), kBlack);
}

TEST_F(DebugRendererPixels, SolidShapesFillInTheRendererColour) {
    b2Vec2 triangle[3] = {b2Vec2(1, 1), b2Vec2(2, 1), b2Vec2(1, 2)};
    Paint([&triangle](Box2DDebugRenderer& r) {
        r.DrawSolidPolygon(triangle, 3, b2Color(1, 0, 0));
        r.DrawSolidCircle(b2Vec2(3, 3), 0.2f, b2Vec2(1, 0), b2Color(0, 0, 1));
        r.DrawCircle(b2Vec2(5, 3), 0.2f, b2Color(1, 1, 1));
        r.DrawPoint(b2Vec2(6, 3), 10, b2Color(1, 1, 1));
    });
    EXPECT_EQ(Pixel(120, 120), kRendererGrey);
    EXPECT_EQ(Pixel(180, 180), kBlack);
    EXPECT_EQ(Pixel(300, 300), kRendererGrey);
    EXPECT_EQ(Pixel(315, 300), kRendererGrey);
    EXPECT_EQ(Pixel(325, 300), kBlack);
    // Outline circles and points draw nothing.
    EXPECT_EQ(Pixel(480, 300), kBlack);
    EXPECT_EQ(Pixel(500, 300), kBlack);
    EXPECT_EQ(Pixel(600, 300), kBlack);
}

TEST_F(DebugRendererPixels, NothingIsDrawnOutsideThePaint) {
    Paint(nullptr);
    b2Vec2 square[4] = {b2Vec2(0, 0), b2Vec2(4, 0), b2Vec2(4, 4), b2Vec2(0, 4)};
    Box2DDebugRenderer& r = Game().renderer;
    r.DrawSolidPolygon(square, 4, b2Color(1, 1, 1));
    r.DrawPolygon(square, 4, b2Color(1, 1, 1));
    r.DrawSolidCircle(b2Vec2(2, 2), 1, b2Vec2(1, 0), b2Color(1, 1, 1));
    r.DrawSegment(b2Vec2(0, 1), b2Vec2(4, 1), b2Color(1, 1, 1));
    r.DrawTransform(b2Transform(b2Vec2(2, 2), b2Rot(0)));
    for (auto [x, y] : {std::pair{100, 100}, std::pair{200, 200}, std::pair{200, 100}, std::pair{0, 0}}) {
        EXPECT_EQ(Pixel(x, y), kBlack) << x << "," << y;
    }
}

// The engine's own renderer, through the world's debug drawing.
TEST_F(DebugRendererPixels, WorldDebugDrawShowsABodysShape) {
    b2World* world = Headless().Engine().GetWorld();
    b2BodyDef def;
    def.position.Set(2, 2);
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&box, 0);
    Paint([world](Box2DDebugRenderer&) { world->DebugDraw(); });
    EXPECT_EQ(Pixel(170, 230), kRendererGrey);
    EXPECT_EQ(Pixel(260, 260), kBlack);
    world->DestroyBody(body);
}
}  // namespace
