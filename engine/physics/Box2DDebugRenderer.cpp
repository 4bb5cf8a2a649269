/*
 * Turns the physics library's debug-draw callbacks into engine fills and lines. Each callback
 * first installs the metre scale as the world matrix, so coordinates pass through unscaled and the
 * matrix does the conversion. Polygon vertices go through one shared point buffer. The library's
 * own colour reaches the screen just for outlines; the other shapes take the renderer colour, and
 * transforms use the fixed opaque ones.
 */
#include "engine/physics/Box2DDebugRenderer.h"

#include "engine/GameEngine.h"
#include "engine/physics/PhysicsActor.h"

namespace {
// Alpha is the top byte and red the lowest, so 0xFF0000FF is red, not blue.
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueRed = 0xFF0000FF;
constexpr uint32_t kOpaqueGreen = 0xFF00FF00;
// One pixel under the metre-to-pixel scale.
constexpr double kLineWidthMetres = 0.01;
constexpr double kCentreDotRadiusMetres = 0.02;
constexpr double kAxisLengthMetres = 0.1;

// The negated comparison also sends NaN to 0. Both limits are checked before the cast because
// converting a float outside the integer's range is undefined.
uint32_t ChannelByte(float channel) {
    float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint32_t>(scaled);
}
}  // namespace

Box2DDebugRenderer::Box2DDebugRenderer()
    : m_ScaleMatrix(Matrix2x3::CreateScalingMatrix(PixelsPerMetre, PixelsPerMetre)) {
    SetFlags(e_shapeBit | e_jointBit | e_pairBit | e_centerOfMassBit);
}

Box2DDebugRenderer::~Box2DDebugRenderer() = default;

// For example red 1, green 0.5, blue 0 with alpha 0xBB gives 0xBB007FFF, since 127.5 truncates to
// 0x7F.
uint32_t Box2DDebugRenderer::PackColour(const b2Color& color, uint32_t alpha) {
    return (alpha << 24) | (ChannelByte(color.b) << 16) | (ChannelByte(color.g) << 8) | ChannelByte(color.r);
}

void Box2DDebugRenderer::UseScaleMatrix() const {
    GameEngine::GetSingleton()->SetWorldMatrix(m_ScaleMatrix);
}

// The result refers to m_Points, which the next call overwrites, so use it before converting
// another polygon. Reusing the vector keeps its capacity between shapes.
const std::vector<Vector2d>& Box2DDebugRenderer::ToPoints(const b2Vec2* vertices, int32 vertexCount) {
    m_Points.clear();
    for (int32 i = 0; i < vertexCount; ++i) m_Points.emplace_back(vertices[i].x, vertices[i].y);
    return m_Points;
}

void Box2DDebugRenderer::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    UseScaleMatrix();
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetColor(PackColour(color, m_Colour >> 24));
    const std::vector<Vector2d>& points = ToPoints(vertices, vertexCount);
    engine->DrawPolygon(points.data(), vertexCount, 0.0);
}

void Box2DDebugRenderer::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color&) {
    UseScaleMatrix();
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetColor(m_Colour);
    const std::vector<Vector2d>& points = ToPoints(vertices, vertexCount);
    engine->FillPolygon(points.data(), vertexCount);
}

void Box2DDebugRenderer::DrawCircle(const b2Vec2&, float, const b2Color&) {
    UseScaleMatrix();
}

void Box2DDebugRenderer::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2&, const b2Color&) {
    UseScaleMatrix();
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetColor(m_Colour);
    engine->FillEllipse(center.x, center.y, radius, radius);
}

void Box2DDebugRenderer::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color&) {
    UseScaleMatrix();
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetColor(m_Colour);
    engine->DrawLine(p1.x, p1.y, p2.x, p2.y, kLineWidthMetres);
}

void Box2DDebugRenderer::DrawTransform(const b2Transform& xf) {
    UseScaleMatrix();
    GameEngine* engine = GameEngine::GetSingleton();
    Vector2d origin(xf.p.x, xf.p.y);
    // The columns of the rotation matrix: with no rotation (c = 1, s = 0) they are (1, 0) and (0,
    // 1).
    Vector2d xAxis(xf.q.c, xf.q.s), yAxis(-xf.q.s, xf.q.c);
    engine->SetColor(kOpaqueBlack);
    engine->FillEllipse(origin.x, origin.y, kCentreDotRadiusMetres, kCentreDotRadiusMetres);
    engine->SetColor(kOpaqueRed);
    engine->DrawLine(origin, origin + xAxis * kAxisLengthMetres, kLineWidthMetres);
    engine->SetColor(kOpaqueGreen);
    engine->DrawLine(origin, origin + yAxis * kAxisLengthMetres, kLineWidthMetres);
}

void Box2DDebugRenderer::DrawPoint(const b2Vec2&, float, const b2Color&) {
    UseScaleMatrix();
}
