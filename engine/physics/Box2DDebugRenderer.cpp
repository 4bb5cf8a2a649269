#include "engine/physics/Box2DDebugRenderer.h"

// Filled in with the physics debug drawing.
Box2DDebugRenderer::Box2DDebugRenderer() { SetFlags(e_shapeBit | e_jointBit | e_pairBit | e_centerOfMassBit); }
void Box2DDebugRenderer::DrawPolygon(const b2Vec2*, int32, const b2Color&) {}
void Box2DDebugRenderer::DrawSolidPolygon(const b2Vec2*, int32, const b2Color&) {}
void Box2DDebugRenderer::DrawCircle(const b2Vec2&, float, const b2Color&) {}
void Box2DDebugRenderer::DrawSolidCircle(const b2Vec2&, float, const b2Vec2&, const b2Color&) {}
void Box2DDebugRenderer::DrawSegment(const b2Vec2&, const b2Vec2&, const b2Color&) {}
void Box2DDebugRenderer::DrawTransform(const b2Transform&) {}
void Box2DDebugRenderer::DrawPoint(const b2Vec2&, float, const b2Color&) {}
