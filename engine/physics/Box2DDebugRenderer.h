#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/Matrix2x3.h"
#include "engine/Vector2d.h"

/// Draws the physics world through the engine's drawing operations: fixture shapes, joints,
/// contact pairs and centres of mass. Every callback makes the metre-to-pixel scale the
/// world matrix and leaves it so; coordinates and line widths are therefore in metres.
class Box2DDebugRenderer : public b2Draw {
public:
    /// White at alpha 0xBB: filled shapes, circles and segments; its alpha also for outlines.
    static constexpr uint32_t kDefaultColour = 0xBBFFFFFF;

    Box2DDebugRenderer();
    ~Box2DDebugRenderer() override;

    /// An outline in the library's colour with the renderer colour's alpha.
    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    /// A filled polygon in the renderer colour.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    /// Draws nothing.
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    /// A filled circle in the renderer colour; the axis is not drawn.
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    /// A one-pixel line in the renderer colour.
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    /// A black dot at the origin, a red x axis and a green y axis, 10 pixels long.
    void DrawTransform(const b2Transform& xf) override;
    /// Draws nothing: joint anchors read well enough from their segments.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    /// The library colour with each channel scaled to 0..255 (truncated) and `alpha`, packed 0xAABBGGRR.
    static uint32_t PackColour(const b2Color& color, uint32_t alpha);

private:
    void UseScaleMatrix() const;
    const std::vector<Vector2d>& ToPoints(const b2Vec2* vertices, int32 vertexCount);

    uint32_t m_Colour = kDefaultColour;
    Matrix2x3 m_ScaleMatrix;
    std::vector<Vector2d> m_Points;
};
