/*
 * Wraps one body of the physics world, taking pixels from the game and handing metres to the
 * library. The constructor creates the body; the Add functions then build shapes that all pass
 * through CreateFixture, which tags each fixture with its actor. Contact callbacks read that tag,
 * and the listener stored on the body, to find whom to tell. Destruction undoes these links before
 * the body goes. Geometry and motion calls given unusable numbers leave the body as it was.
 */
#include "engine/physics/PhysicsActor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/GameEngine.h"
#include "engine/physics/ChainLoopVertices.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/SVGParser.h"

namespace {
// A box thinner than this would have no area, which the library's mass computation rejects.
constexpr float kMinimumHalfExtentMetres = b2_linearSlop;
// Larger values (and non-finite ones) do not fit the world's single precision.
constexpr double kLargestUsableValue = 1e30;

// At 100 pixels per metre, 250 pixels become 2.5.
float ToMetres(double pixels) {
    return static_cast<float>(pixels / PixelsPerMetre);
}

// NaN fails every comparison, so testing for "not smaller" rejects it along with infinities and
// values of 1e30 or more.
bool AllUsable(std::initializer_list<double> values) {
    for (double v : values) {
        if (!(std::fabs(v) < kLargestUsableValue)) return false;
    }
    return true;
}
}  // namespace

// An unusable position or angle is left at the definition's default, so the actor still gets a
// body, at the world origin or with angle 0.
PhysicsActor::PhysicsActor(const Vector2d& positionPx, double angle, b2BodyType bodyType) {
    GameEngine* engine = GameEngine::GetSingleton();
    m_Dispatcher = engine->GetContactDispatcher();
    b2BodyDef def;
    def.type = bodyType;
    // The library ends the process on a non-finite position; a broken level file must not.
    if (AllUsable({positionPx.x, positionPx.y})) def.position = PixelsToMetres(positionPx.x, positionPx.y);
    if (AllUsable({angle})) def.angle = static_cast<float>(angle);
    m_Body = engine->GetWorld()->CreateBody(&def);
}

// The order matters. Destroying the body ends its contacts, which calls back into the dispatcher;
// with the fixture tags already cleared, those events are dropped instead of queued with a dying
// actor. Forget then neutralises the records queued earlier, and the joints' owners let go before
// the library destroys the joints along with the body.
PhysicsActor::~PhysicsActor() {
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->GetUserData().pointer = 0;
    }
    if (m_Dispatcher) m_Dispatcher->Forget(this);
    ForgetJoints();
    m_Body->GetWorld()->DestroyBody(m_Body);
}

void PhysicsActor::ForgetJoints() {
    for (b2JointEdge* edge = m_Body->GetJointList(); edge; edge = edge->next) {
        if (PhysicsJoint* owner = PhysicsJoint::OwnerOf(edge->joint)) owner->ForgetJoint();
    }
}

// SetAsBox takes half extents: 100 by 50 pixels gives 0.5 and 0.25 metres. A negative size counts
// as its absolute value, and a zero one is raised to the minimum.
void PhysicsActor::AddBoxFixture(double widthPx, double heightPx, double restitution, double friction,
                                 double density) {
    if (!AllUsable({widthPx, heightPx})) return;
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(ToMetres(widthPx)) / 2, kMinimumHalfExtentMetres),
                 std::max(std::fabs(ToMetres(heightPx)) / 2, kMinimumHalfExtentMetres));
    CreateFixture(box, restitution, friction, density);
}

// The offset places the circle's centre relative to the body's origin, so it turns with the body.
void PhysicsActor::AddCircleFixture(double radiusPx, double offsetXPx, double offsetYPx, double restitution,
                                    double friction, double density) {
    if (!AllUsable({radiusPx, offsetXPx, offsetYPx})) return;
    b2CircleShape circle;
    circle.m_radius = std::fabs(ToMetres(radiusPx));
    circle.m_p = PixelsToMetres(offsetXPx, offsetYPx);
    CreateFixture(circle, restitution, friction, density);
}

// Returns false without adding a fixture when Prepare refuses the points. An accepted outline adds
// two fixtures, so code that walks the fixture list meets the same loop twice.
bool PhysicsActor::AddChainFixture(double restitution, const std::vector<Vector2d>& pointsPx, double friction,
                                   double density) {
    std::vector<b2Vec2> vertices;
    if (!ChainLoopVertices::Prepare(pointsPx, vertices)) return false;
    if (!CreateChain(vertices, restitution, friction, density)) return false;
    // This library's chains collide on one side only; the same loop wound the other way
    // makes the outline block, and stop rays, from both sides whichever way it was drawn.
    std::vector<b2Vec2> reversed(vertices.rbegin(), vertices.rend());
    return CreateChain(reversed, restitution, friction, density) != nullptr;
}

// The vertices must have passed Prepare, because CreateLoop asserts on short or degenerate loops.
// The local shape may go out of scope here: the library clones it into the fixture.
b2Fixture* PhysicsActor::CreateChain(const std::vector<b2Vec2>& vertices, double restitution, double friction,
                                     double density) {
    b2ChainShape chain;
    chain.CreateLoop(vertices.data(), static_cast<int32>(vertices.size()));
    return CreateFixture(chain, restitution, friction, density);
}

// Each outline in the file becomes its own chain. A refused one is reported and skipped while the
// rest are still added, and the result is true however many were built.
bool PhysicsActor::AddSVGFixtures(double restitution, double friction, const String& filePath,
                                  double density) {
    std::vector<SVGPathReader::PointList> chains;
    SVGParser parser;
    parser.LoadGeometry(filePath, chains);
    for (const SVGPathReader::PointList& chain : chains) {
        if (!AddChainFixture(restitution, chain, friction, density))
            std::fputs("svg Chain creation failed\n", stderr);
    }
    return true;
}

b2Fixture* PhysicsActor::CreateFixture(const b2Shape& shape, double restitution, double friction,
                                       double density) {
    b2FixtureDef def;
    def.shape = &shape;
    def.restitution = static_cast<float>(restitution);
    def.friction = static_cast<float>(friction);
    // Density gives mass to dynamic bodies alone; the other types get 0.
    def.density = m_Body->GetType() == b2_dynamicBody ? static_cast<float>(density) : 0.0f;
    // IsSensor is read at creation, so changing the field by itself does not alter fixtures that
    // already exist.
    def.isSensor = IsSensor;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.filter = DefaultFilter();
    return m_Body->CreateFixture(&def);
}

// Contact needs both masks to agree, so an empty mask on this side is enough to stop it. Group 0
// leaves the decision to the category and mask bits.
b2Filter PhysicsActor::DefaultFilter() const {
    b2Filter filter;
    filter.categoryBits = CollisionCategory::Level;
    filter.maskBits = NoCollision ? CollisionMask::Nothing : CollisionMask::Everything;
    filter.groupIndex = 0;
    return filter;
}

void PhysicsActor::SetName(const String& name) {
    PhysicsActorName = name.ToNarrow();
}

String PhysicsActor::GetName() const {
    return String(PhysicsActorName.c_str());
}

Vector2d PhysicsActor::GetPosition() const {
    const b2Vec2& position = m_Body->GetPosition();
    return {position.x * PixelsPerMetre, position.y * PixelsPerMetre};
}

void PhysicsActor::SetLinearVelocity(double vxPx, double vyPx) {
    if (!AllUsable({vxPx, vyPx})) return;
    m_Body->SetLinearVelocity(PixelsToMetres(vxPx, vyPx));
    // Even a zero velocity wakes the body, so a resting prop reacts to being stopped.
    m_Body->SetAwake(true);
}

// Radians per second, hence no pixel conversion.
void PhysicsActor::SetAngularVelocity(double angularVelocity) {
    if (!AllUsable({angularVelocity})) return;
    m_Body->SetAngularVelocity(static_cast<float>(angularVelocity));
    m_Body->SetAwake(true);
}

// A force of 20000 becomes 2 newtons. Its direction is in world axes, whereas the offset is in the
// body's own frame and is rotated with it.
void PhysicsActor::ApplyForce(double fxPx, double fyPx, double offsetXPx, double offsetYPx) {
    if (!AllUsable({fxPx, fyPx, offsetXPx, offsetYPx})) return;
    // Pixel forces are a mass in kg x 10000 times pixels per second squared.
    b2Vec2 force(static_cast<float>(fxPx / (PixelsPerMetre * PixelsPerMetre)),
                 static_cast<float>(fyPx / (PixelsPerMetre * PixelsPerMetre)));
    // Without an offset the force acts at the centre of mass and adds no spin; otherwise the
    // offset is measured from the body's origin.
    if (offsetXPx == 0.0 && offsetYPx == 0.0) {
        m_Body->ApplyForceToCenter(force, true);
    } else {
        m_Body->ApplyForce(force, m_Body->GetWorldPoint(PixelsToMetres(offsetXPx, offsetYPx)), true);
    }
}

// Finds the nearest hit over every child of every fixture; a chain has one child per edge. The
// output arguments are written just on a hit. For a ray from (0, 0) to (200, 0) with fraction
// 0.25, the point is (50, 0).
bool PhysicsActor::Raycast(const Vector2d& p1Px, const Vector2d& p2Px, Vector2d& pointPx, Vector2d& normal,
                           double& fraction) const {
    if (!AllUsable({p1Px.x, p1Px.y, p2Px.x, p2Px.y})) return false;
    b2RayCastInput input;
    input.p1 = PixelsToMetres(p1Px.x, p1Px.y);
    input.p2 = PixelsToMetres(p2Px.x, p2Px.y);
    input.maxFraction = 1.0f;
    b2RayCastOutput nearest;
    // Starts above any fraction the ray can return, so a ray without hits fails the test after the
    // loop. That test also treats a hit exactly at the end point as a miss.
    nearest.fraction = std::numeric_limits<float>::max();
    nearest.normal.SetZero();
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2RayCastOutput output;
            if (fixture->RayCast(&output, input, child) && output.fraction < nearest.fraction)
                nearest = output;
        }
    }
    if (nearest.fraction >= 1.0f) return false;
    fraction = nearest.fraction;
    pointPx = p1Px + (p2Px - p1Px) * fraction;
    normal = {nearest.normal.x, nearest.normal.y};
    return true;
}

// Chains have no interior for the library, so a point inside an SVG or chain outline is not
// contained; boxes and circles do count.
bool PhysicsActor::ContainsPoint(const Vector2d& pointPx) const {
    if (!AllUsable({pointPx.x, pointPx.y})) return false;
    b2Vec2 point = PixelsToMetres(pointPx.x, pointPx.y);
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->TestPoint(point)) return true;
    }
    return false;
}

// Compares the shapes at their current transforms, without regard to collision filters or sensors.
// Chains take part edge by edge, so a body wholly inside an outline does not overlap it.
bool PhysicsActor::IsOverlapping(const PhysicsActor* other) const {
    if (!other) return false;
    const b2Transform& ownTransform = m_Body->GetTransform();
    const b2Transform& otherTransform = other->m_Body->GetTransform();
    for (b2Fixture* own = m_Body->GetFixtureList(); own; own = own->GetNext()) {
        for (b2Fixture* theirs = other->m_Body->GetFixtureList(); theirs; theirs = theirs->GetNext()) {
            for (int32 i = 0; i < own->GetShape()->GetChildCount(); ++i) {
                for (int32 j = 0; j < theirs->GetShape()->GetChildCount(); ++j) {
                    if (b2TestOverlap(own->GetShape(), i, theirs->GetShape(), j, ownTransform,
                                      otherTransform)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// Replaces whatever filter an owner set before. The stored flag also decides the mask of fixtures
// added later.
void PhysicsActor::SetNoCollision(bool noCollision) {
    NoCollision = noCollision;
    b2Filter filter = DefaultFilter();
    SetCollisionFilter(filter.categoryBits, filter.maskBits, filter.groupIndex);
}

// Reaches the fixtures present now; later ones start with DefaultFilter, so call this after adding
// them.
void PhysicsActor::SetCollisionFilter(uint16_t category, uint16_t mask, int16_t group) {
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    filter.groupIndex = group;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetFilterData(filter);
    }
}

// The body holds a plain pointer and does not own the listener, which must stay alive while it is
// set. Contact records already queued keep the listener they were made with.
void PhysicsActor::SetContactListener(ContactListener* listener) {
    m_Body->GetUserData().pointer = reinterpret_cast<uintptr_t>(listener);
}

// Null once the actor's destructor has cleared the tag, which callers must check.
PhysicsActor* PhysicsActor::FromFixture(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsActor*>(fixture->GetUserData().pointer);
}

// Null when no listener was set. The cast relies on SetContactListener having stored exactly a
// ContactListener pointer, not one to a derived class.
ContactListener* PhysicsActor::ListenerOf(b2Body* body) {
    return reinterpret_cast<ContactListener*>(body->GetUserData().pointer);
}
