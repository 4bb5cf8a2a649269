/*
 * Builds a dead body from six jointed parts and a loose item, and lets it slide to rest. The
 * constructor makes the parts with their fixtures, sets their filter, joins them, and then adds
 * velocity, spin and, for a blast, torn joints; each step works on what the earlier ones made.
 * Afterwards Tick damps the parts and switches their filters by the timer, while Paint draws them.
 * The torso may change owner, so the code reaches it through a plain pointer that is valid only
 * while that owner keeps the body.
 */
#include "game/actors/Ragdoll.h"

#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/StateHash.h"
#include "engine/physics/BodyStateHash.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsRevoluteJoint.h"

namespace {
constexpr int kColumnWidth = 24;
constexpr double kPartFriction = 0.7;
constexpr double kPartDensity = 1.0;
constexpr double kItemRestitution = 0.8;
constexpr double kTorsoDrag = 0.99;
constexpr double kLimbDrag = 0.9;
constexpr double kNeckLimit = 70.0 * 3.14159265358979323846 / 180.0;
// Between these timer values a fresh ragdoll stops touching props.
constexpr double kLetGoOfPropsFrom = 4.4;
// The timer counts down from 5, so this is 0.5 to 0.6 seconds after the ragdoll was made. A step
// of 0.1 or more could jump over the window.
constexpr double kLetGoOfPropsTo = 4.5;

// Part centres relative to the torso's, in pixels, before the body is turned; y grows downwards.
const Vector2d kHeadPx(0, -12);
const Vector2d kFirstArmPx(8, 0);
const Vector2d kSecondArmPx(-8, 0);
const Vector2d kFirstLegPx(-3, 15);
const Vector2d kSecondLegPx(3, 15);
const Vector2d kItemPx(10, 10);

// A source rectangle and the offset from the part's centre to the picture's top left corner: the
// torso's 16 by 18 picture starts 8 px left of the centre and 7 px above it.
struct PartPicture {
    int left, top, right, bottom;  // x relative to the kind's column
    double offsetX, offsetY;
};
// Torso, head, first arm, second arm, first leg, second leg, item.
constexpr PartPicture kPictures[7] = {
    {4, 10, 20, 28, -8, -7}, {6, 0, 18, 10, -5, -5},   {0, 10, 4, 24, -2, -7},  {20, 10, 24, 24, -2, -7},
    {0, 24, 4, 40, -2, -7},  {20, 24, 24, 40, -2, -7}, {4, 32, 20, 40, -8, -4},
};

Vector2d Turned(const Vector2d& local, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return {local.x * c - local.y * s, local.x * s + local.y * c};
}

// The factor counts per call, not per second, so damping follows the tick rate: after ten ticks
// 0.9 leaves about 35% of the speed and 0.99 about 90%. A part that Box2D has put to sleep is
// woken again here.
void Slow(PhysicsActor* part, double factor) {
    b2Body* body = part->GetBody();
    body->SetLinearVelocity(factor * body->GetLinearVelocity());
    body->SetAngularVelocity(static_cast<float>(factor * body->GetAngularVelocity()));
    body->SetAwake(true);
}

void AddBody(StateHash& hash, const PhysicsActor* part) {
    AddBodyToHash(hash, *part->GetBody());
}
}  // namespace

Ragdoll::Ragdoll(int kind, int cause, Bitmap* texture, bool isIndependent, const Vector2d& originPx,
                 const Vector2d& velocityPx, double startAngle)
    : column(kColumnWidth * kind), independent(isIndependent), m_Texture(texture), m_Kind(kind) {
    // The physics library aborts on a body placed or turned by a NaN.
    double angle = std::isfinite(startAngle) ? startAngle : 0.0;
    m_Head = MakePart(originPx, angle, kHeadPx);
    m_Head->AddCircleFixture(5, 0, 0, 0, kPartFriction, kPartDensity);
    m_OwnedTorso = MakePart(originPx, angle, Vector2d());
    m_OwnedTorso->AddBoxFixture(10, 14, 0, kPartFriction, kPartDensity);
    m_Torso = m_OwnedTorso.get();
    m_FirstArm = MakePart(originPx, angle, kFirstArmPx);
    m_FirstArm->AddBoxFixture(4, 16, 0, kPartFriction, kPartDensity);
    m_SecondArm = MakePart(originPx, angle, kSecondArmPx);
    m_SecondArm->AddBoxFixture(4, 16, 0, kPartFriction, kPartDensity);
    m_FirstLeg = MakePart(originPx, angle, kFirstLegPx);
    m_FirstLeg->AddBoxFixture(4, 15, 0, kPartFriction, kPartDensity);
    m_SecondLeg = MakePart(originPx, angle, kSecondLegPx);
    m_SecondLeg->AddBoxFixture(4, 15, 0, kPartFriction, kPartDensity);
    // The dropped item lies beside the body, untouched by its turn, at any angle.
    double itemAngle = GameEngine::Random() % 100;
    m_Item = MakePart(originPx + kItemPx, itemAngle, Vector2d());
    m_Item->AddBoxFixture(16, 8, kItemRestitution, kPartFriction, kPartDensity);
    // Box2D keeps filters on fixtures, so this has to wait until every part has one.
    SetFilterOfAll(CollisionCategory::Prop, CollisionMask::FreshRagdoll);

    Join();
    // Only the torso gets the velocity: the joints drag the head and limbs along, while the item,
    // which has no joint, gets none.
    m_Torso->SetLinearVelocity(velocityPx.x, velocityPx.y);
    SpinLimbs();
    if (cause == kBlastCause) TearJoints();
}

// The joints go before the bodies they connect. Left to the reverse order of declaration, the
// owned torso would be destroyed before the neck. A torso handed out by TakeTorso must still exist
// at this point.
Ragdoll::~Ragdoll() {
    m_Neck.reset();
    m_FirstShoulder.reset();
    m_SecondShoulder.reset();
    m_FirstHip.reset();
    m_SecondHip.reset();
    m_Head.reset();
    m_OwnedTorso.reset();
    m_FirstLeg.reset();
    m_SecondLeg.reset();
    m_FirstArm.reset();
    m_SecondArm.reset();
    m_Item.reset();
}

std::unique_ptr<PhysicsActor> Ragdoll::MakePart(const Vector2d& originPx, double angle,
                                                const Vector2d& localPx) {
    auto part = std::make_unique<PhysicsActor>(originPx + Turned(localPx, angle), angle, b2_dynamicBody);
    // The world is seen from above, so the parts must not fall down the screen.
    part->GetBody()->SetGravityScale(0.0f);
    return part;
}

void Ragdoll::Join() {
    // The antlion's arms hang from below its centre.
    double shoulderY = m_Kind == kAntlionKind ? 4 : -5;
    // The first pair of numbers is the anchor on the torso, the second the one on the part: (0,
    // -7) less (0, 5) puts the head's centre at (0, -12), where it was made. An ordinary first
    // arm, made at (8, 0), is drawn in to (6, 2).
    m_Neck = std::make_unique<PhysicsRevoluteJoint>(m_Torso, m_Head.get(), 0, -7, 0, 5, 0.0);
    if (b2RevoluteJoint* neck = m_Neck->GetJoint()) {
        neck->EnableLimit(true);
        neck->SetLimits(static_cast<float>(-kNeckLimit), static_cast<float>(kNeckLimit));
    }
    m_FirstShoulder =
        std::make_unique<PhysicsRevoluteJoint>(m_Torso, m_FirstArm.get(), 6, shoulderY, 0, -7, 0.0);
    m_SecondShoulder =
        std::make_unique<PhysicsRevoluteJoint>(m_Torso, m_SecondArm.get(), -6, shoulderY, 0, -7, 0.0);
    m_FirstHip = std::make_unique<PhysicsRevoluteJoint>(m_Torso, m_FirstLeg.get(), -3, 6, 0, -7, 0.0);
    m_SecondHip = std::make_unique<PhysicsRevoluteJoint>(m_Torso, m_SecondLeg.get(), 3, 6, 0, -7, 0.0);
}

void Ragdoll::SpinLimbs() {
    for (PhysicsActor* limb : {m_FirstArm.get(), m_SecondArm.get(), m_FirstLeg.get(), m_SecondLeg.get()}) {
        double torque = (GameEngine::Random() % 1000 - 500) / 10000.0;
        limb->GetBody()->ApplyTorque(static_cast<float>(torque), true);
    }
}

void Ragdoll::TearJoints() {
    // The list holds addresses because reset must empty the members themselves. Each joint has an
    // even chance and uses one random draw, torn or not.
    for (auto* joint : {&m_Neck, &m_FirstShoulder, &m_SecondShoulder, &m_FirstHip, &m_SecondHip}) {
        if (GameEngine::Random() % 2 == 1) joint->reset();
    }
}

std::unique_ptr<PhysicsActor> Ragdoll::TakeTorso() {
    return std::move(m_OwnedTorso);
}

int Ragdoll::CountJoints() const {
    return (m_Neck ? 1 : 0) + (m_FirstShoulder ? 1 : 0) + (m_SecondShoulder ? 1 : 0) + (m_FirstHip ? 1 : 0) +
           (m_SecondHip ? 1 : 0);
}

std::array<PhysicsActor*, 7> Ragdoll::Parts() const {
    // The order must match the rows of kPictures, which Paint reads by the same index.
    return {m_Torso,          m_Head.get(),      m_FirstArm.get(), m_SecondArm.get(),
            m_FirstLeg.get(), m_SecondLeg.get(), m_Item.get()};
}

void Ragdoll::SetFilterOfAll(uint16_t category, uint16_t mask) {
    for (PhysicsActor* part : Parts()) part->SetCollisionFilter(category, mask, 0);
}

void Ragdoll::Tick(double step) {
    Slow(m_Torso, kTorsoDrag);
    for (PhysicsActor* part : {m_FirstArm.get(), m_SecondArm.get(), m_SecondLeg.get(), m_FirstLeg.get(),
                               m_Head.get(), m_Item.get()}) {
        Slow(part, kLimbDrag);
    }
    if (timer >= 0) timer -= step;
    // For a ragdoll that is not independent the timer runs just below zero once and then stands
    // still.
    if (!independent) return;
    if (timer > kLetGoOfPropsFrom && timer < kLetGoOfPropsTo)
        SetFilterOfAll(CollisionCategory::SettledRagdoll, CollisionMask::SettledRagdoll);
    // Putting the timer back to 0 lets the next tick take it below zero again, so from here on the
    // resting filter is set anew on each tick.
    if (timer < 0) {
        SetFilterOfAll(CollisionCategory::SettledRagdoll, CollisionMask::RestingRagdoll);
        timer = 0;
    }
}

void Ragdoll::Paint() {
    if (!m_Texture) return;
    GameEngine* engine = GameEngine::GetSingleton();
    std::array<PhysicsActor*, 7> parts = Parts();
    for (size_t i = 0; i < parts.size(); ++i) {
        const PartPicture& picture = kPictures[i];
        const b2Body* body = parts[i]->GetBody();
        b2Vec2 centre = body->GetWorldCenter();
        // The picture is first shifted in the part's own frame, then turned, then moved to the
        // body's place in pixels.
        engine->SetWorldMatrix(
            Matrix2x3::CreateTranslationMatrix(picture.offsetX, picture.offsetY) *
            Matrix2x3::CreateRotationMatrix(body->GetAngle()) *
            Matrix2x3::CreateTranslationMatrix(centre.x * PixelsPerMetre, centre.y * PixelsPerMetre));
        engine->DrawBitmap(m_Texture,
                           Rect{column + picture.left, picture.top, column + picture.right, picture.bottom});
    }
    // Keeps the last part's transform from affecting whatever is drawn next.
    engine->SetWorldMatrix(Matrix2x3());
}

void Ragdoll::AddStateToHash(StateHash& hash) const {
    hash.Add(m_Kind);
    hash.Add(timer);
    hash.Add(independent);
    hash.Add(CountJoints());
    for (const PhysicsActor* part : Parts()) AddBody(hash, part);
}
