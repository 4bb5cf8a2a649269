#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsActor.h"
#include "support/HeadlessEngine.h"

/// A started headless engine and helpers to build small worlds in pixels.
class PhysicsTestWorld : public testing::Test {
public:
    static std::unique_ptr<PhysicsActor> MakeCircle(const Vector2d& positionPx, double radiusPx,
                                                    b2BodyType type = b2_dynamicBody) {
        auto actor = std::make_unique<PhysicsActor>(positionPx, 0.0, type);
        actor->AddCircleFixture(radiusPx, 0, 0, 0, 0.5, 1);
        return actor;
    }

    static std::unique_ptr<PhysicsActor> MakeBox(const Vector2d& positionPx, double sizePx,
                                                 b2BodyType type = b2_dynamicBody) {
        auto actor = std::make_unique<PhysicsActor>(positionPx, 0.0, type);
        actor->AddBoxFixture(sizePx, sizePx, 0, 0.5, 1);
        return actor;
    }

protected:
    b2World* World() const { return m_Headless.Engine().GetWorld(); }
    GameEngine& Engine() const { return m_Headless.Engine(); }
    HeadlessEngine& Headless() { return m_Headless; }

    /// Steps the world as the level does: the engine's step, 6 velocity and 2 position iterations.
    void Step(int count = 1) const {
        for (int i = 0; i < count; ++i) {
            World()->Step(static_cast<float>(Engine().GetPhysicsTimeStep()), 6, 2);
        }
    }

    /// A square outline of `sizePx` with its top left corner at `cornerPx`, wound as asked.
    static std::vector<Vector2d> Square(const Vector2d& cornerPx, double sizePx, bool clockwiseOnScreen) {
        std::vector<Vector2d> points = {cornerPx, cornerPx + Vector2d(sizePx, 0),
                                        cornerPx + Vector2d(sizePx, sizePx), cornerPx + Vector2d(0, sizePx)};
        if (!clockwiseOnScreen) std::reverse(points.begin() + 1, points.end());
        return points;
    }

private:
    HeadlessEngine m_Headless;
};
