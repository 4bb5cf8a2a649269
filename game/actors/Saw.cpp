#include "game/actors/Saw.h"

#include "engine/StateHash.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"
#include "game/actors/UnitDirection.h"
#include "game/level/LevelEnemy.h"
#include "game/level/SoundPool.h"

namespace {
constexpr double kRadiusPx = 10.0;
constexpr double kRestitution = 0.3;
constexpr double kFriction = 0.7;
constexpr double kDensity = 1.0;
// A cut throws the ragdoll down and to the right, whichever way the blade flew.
const Vector2d kCutDirection{1.0, 1.0};
}  // namespace

Saw::Saw(Player* player, PhysicsActor* levelOutline, const Vector2d& positionPx, double angle)
    : Prop(player, levelOutline, String("<Saw id=[") + String("0")) {
    auto body = std::make_unique<PhysicsActor>(positionPx, angle, b2_dynamicBody);
    body->AddCircleFixture(kRadiusPx, 0.0, 0.0, kRestitution, kFriction, kDensity);
    body->GetBody()->SetBullet(true);
    AdoptBody(std::move(body));
    spawnPosition = positionPx;
    spawnAngle = angle;
    SetNormalFilter();
    frameRect = kCleanFrame;
    spriteOffset = Matrix2x3::CreateTranslationMatrix(-kRadiusPx, -kRadiusPx);
}

Saw::~Saw() = default;

void Saw::SetNormalFilter() {
    m_Body->SetCollisionFilter(CollisionCategory::Prop, CollisionMask::Saw, 0);
}

bool Saw::IsStuck() const {
    const b2Fixture* fixture = m_Body->GetBody()->GetFixtureList();
    return fixture && fixture->GetFilterData().maskBits == CollisionMask::Nothing;
}

void Saw::CutEnemies(const std::vector<std::unique_ptr<LevelEnemy>>& enemies) {
    Prop::Tick(false);
    // A blade pulled out of a wall touches the world again once it is caught.
    if (IsHeld()) SetNormalFilter();
    if (throwCharge <= 0) return;
    Vector2d centre = BodyCentre();
    for (const auto& enemy : enemies) {
        if ((enemy->GetPosition() - centre).Length() >= kCutRadiusPx) continue;
        // The dead are cut again too: it does them nothing, but the blade still bloodies.
        enemy->Kill(LevelEnemy::kKilledByBlast, kCutDirection);
        frameRect = kBloodyFrame;
    }
}

Vector2d Saw::IntoWallDirection() const {
    // With the player right on the blade there is no line to follow: it stops where it struck.
    return m_Player ? UnitDirectionOrZero(BodyCentre() - m_Player->GetPosition()) : Vector2d();
}

void Saw::BeginContact(PhysicsActor*, PhysicsActor* other) {
    if (!other || other->PhysicsActorName != "LEVEL" || throwCharge <= 0) return;
    Vector2d stuckAt = BodyCentre() + IntoWallDirection() * kStickDepthPx;
    b2Body* body = m_Body->GetBody();
    body->SetTransform(PixelsToMetres(stuckAt.x, stuckAt.y), body->GetAngle());
    m_Body->SetLinearVelocity(0.0, 0.0);
    m_Body->SetAngularVelocity(0.0);
    throwCharge = 0;
    m_Body->SetCollisionFilter(CollisionCategory::Prop, CollisionMask::Nothing, 0);
    if (m_Sounds) m_Sounds->PlayNext(m_Sounds->sawStick);
}

void Saw::Reset() {
    Prop::Reset();
    SetNormalFilter();
    frameRect = kCleanFrame;
}

void Saw::AddStateToHash(StateHash& hash) const {
    Prop::AddStateToHash(hash);
    hash.Add(IsStuck());
}
