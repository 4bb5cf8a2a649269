#pragma once
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/String.h"
#include "engine/Vector2d.h"

class ContactListener;
class ContactDispatcher;

/// Pixels per metre of the physics world: game code works in pixels, the world in metres.
inline constexpr double PixelsPerMetre = 100.0;

/// A pixel position as a point of the physics world, in metres (single precision).
inline b2Vec2 PixelsToMetres(double xPx, double yPx) {
    return b2Vec2(static_cast<float>(xPx / PixelsPerMetre), static_cast<float>(yPx / PixelsPerMetre));
}

/// One physics body made from pixel measures. Each fixture's user data is this actor; the
/// body's user data is the owner that wants contact events, or empty. Must be destroyed
/// before the engine's world.
class PhysicsActor {
public:
    /// A body at `positionPx` turned by `angle` radians, with the library's defaults.
    PhysicsActor(const Vector2d& positionPx, double angle, b2BodyType bodyType);
    /// Clears the user data of every fixture (so no later contact names this actor), drops
    /// the contact records still queued for it, then destroys the body.
    virtual ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    /// A box centred on the body origin, `widthPx` x `heightPx`.
    void AddBoxFixture(double widthPx, double heightPx, double restitution, double friction, double density);
    /// A circle of `radiusPx` centred at the offset, in the body's frame.
    void AddCircleFixture(double radiusPx, double offsetXPx, double offsetYPx, double restitution,
                          double friction, double density);
    /// One closed chain through the points; a last point that repeats the first is dropped.
    /// Blocks and is hit by rays from both sides. False when the points cannot make a loop.
    bool AddChainFixture(double restitution, const std::vector<Vector2d>& pointsPx, double friction,
                         double density);
    /// One closed chain per subpath of the file's first path element. Always true; a chain
    /// that cannot be made is reported as "svg Chain creation failed" on standard error.
    bool AddSVGFixtures(double restitution, double friction, const String& filePath, double density);

    /// Stores the text narrowed to one byte per character.
    void SetName(const String& name);
    String GetName() const;

    /// The body origin in pixels.
    Vector2d GetPosition() const;
    /// Pixels per second; wakes the body (static bodies are left alone).
    void SetLinearVelocity(double vxPx, double vyPx);
    /// Radians per second; wakes the body.
    void SetAngularVelocity(double angularVelocity);
    /// A force in pixel units at a point in the body's frame (pixels); dynamic bodies only.
    void ApplyForce(double fxPx, double fyPx, double offsetXPx, double offsetYPx);
    /// Casts p1 -> p2 (pixels) against this actor's fixtures; on a hit fills the nearest
    /// point, its unit normal and fraction along the segment. Outputs untouched on a miss.
    bool Raycast(const Vector2d& p1Px, const Vector2d& p2Px, Vector2d& pointPx, Vector2d& normal,
                 double& fraction) const;
    /// True when any fixture contains the pixel point.
    bool ContainsPoint(const Vector2d& pointPx) const;
    /// True when any child shape of this body overlaps any child shape of `other`.
    bool IsOverlapping(const PhysicsActor* other) const;
    /// Set: every fixture touches nothing (category 0x0001, mask 0x0000); cleared: mask 0xFFFF.
    void SetNoCollision(bool noCollision);
    /// Gives every existing fixture this filter.
    void SetCollisionFilter(uint16_t category, uint16_t mask, int16_t group);

    /// Makes `listener` receive this body's contact events (stored as the body's user data).
    void SetContactListener(ContactListener* listener);
    b2Body* GetBody() const { return m_Body; }

    /// The actor that made a fixture, or null once that actor is gone.
    static PhysicsActor* FromFixture(b2Fixture* fixture);
    /// The listener stored on a body, or null.
    static ContactListener* ListenerOf(b2Body* body);

    bool NoCollision = false;
    bool IsSensor = false;
    std::string PhysicsActorName;

private:
    b2Fixture* CreateFixture(const b2Shape& shape, double restitution, double friction, double density);
    b2Fixture* CreateChain(const std::vector<b2Vec2>& vertices, double restitution, double friction,
                           double density);
    /// Category 0x0001 with mask 0xFFFF, or mask 0x0000 while `NoCollision` is set.
    b2Filter DefaultFilter() const;
    /// The library destroys the body's joints with it: their wrappers must let go.
    void ForgetJoints();

    b2Body* m_Body = nullptr;
    ContactDispatcher* m_Dispatcher = nullptr;
};
