/*
 * Owns the level's short-lived and leftover effects in four lists, which the add methods fill and
 * `Tick`, `Paint` and `AddStateToHash` walk. Only impacts expire by themselves; the other lists
 * grow until `Clear`. A grabbable ragdoll is split over two lists, its torso belonging to a prop
 * and the rest to the ragdoll, which is why the order of deletion matters.
 */
#include "game/actors/ParticleManager.h"

#include "engine/GameEngine.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/BulletCasing.h"
#include "game/actors/BulletHit.h"
#include "game/actors/CustomProp.h"
#include "game/actors/Ragdoll.h"
#include "game/level/ResourceManager.h"

namespace {
// A casing lands up to this far from the shooter on each axis, in steps of 0.01 px.
constexpr int kCasingDraw = 3200;
constexpr double kCasingSpreadPx = 16.0;
constexpr double kCasingLengthPx = 2.0;
}  // namespace

ParticleManager::ParticleManager(ResourceManager& textures) : m_Textures(&textures) {
    // A standard texture: the cache has loaded it already, whatever the level.
    m_RagdollTexture = m_Textures->GetBitmap(String(""), String("std_ragdolls"));
}

// Left to themselves, members are destroyed in reverse order of declaration, so the props would go
// before the ragdolls jointed to their torsos. Clearing explicitly keeps the right order.
ParticleManager::~ParticleManager() {
    Clear();
}

void ParticleManager::Clear() {
    // The joints of a grabbable ragdoll hold on to the torso its prop owns.
    m_Ragdolls.clear();
    m_Casings.clear();
    m_Impacts.clear();
    m_RagdollProps.clear();
}

void ParticleManager::Tick(double step) {
    for (const auto& ragdoll : m_Ragdolls) ragdoll->Tick(step);
    for (const auto& impact : m_Impacts) impact->Tick();
    // Removed after their tick, so an impact that has just ended is not painted again.
    std::erase_if(m_Impacts, [](const std::unique_ptr<BulletHit>& impact) { return impact->IsOver(); });
    for (size_t i = 0; i < m_RagdollProps.size(); ++i) m_RagdollProps[i]->Tick(true);
}

void ParticleManager::Paint() {
    // Casings and sparks lie in world coordinates; each ragdoll part sets its own matrix.
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    for (const auto& casing : m_Casings) casing->Paint();
    for (const auto& ragdoll : m_Ragdolls) ragdoll->Paint();
    // The ragdoll parts have left their own matrices set, so the identity is needed again before
    // the sparks.
    engine->SetWorldMatrix(Matrix2x3());
    for (const auto& impact : m_Impacts) impact->Paint();
}

void ParticleManager::AddRagdoll(int kind, int cause, const Vector2d& positionPx, const Vector2d& velocityPx,
                                 double angle) {
    m_Ragdolls.push_back(
        std::make_unique<Ragdoll>(kind, cause, m_RagdollTexture, true, positionPx, velocityPx, angle));
}

void ParticleManager::AddGrabbableRagdoll(int kind, int cause, Player* player, PhysicsActor* levelOutline,
                                          const Vector2d& positionPx, const Vector2d& velocityPx,
                                          double angle) {
    // The `false` here, against `true` in `AddRagdoll`, marks the ragdoll whose torso is handed
    // over to a prop on the next line.
    auto ragdoll =
        std::make_unique<Ragdoll>(kind, cause, m_RagdollTexture, false, positionPx, velocityPx, angle);
    auto prop = std::make_unique<CustomProp>(player, levelOutline, ragdoll->TakeTorso());
    m_Ragdolls.push_back(std::move(ragdoll));
    m_RagdollProps.push_back(std::move(prop));
}

void ParticleManager::AddCasing(double xPx, double yPx) {
    // A draw of 0 gives -16 px, 1600 gives 0 and 3199 gives +15.99 px.
    double endX = xPx + (GameEngine::Random() % kCasingDraw) / 100.0 - kCasingSpreadPx;
    double endY = yPx + (GameEngine::Random() % kCasingDraw) / 100.0 - kCasingSpreadPx;
    // Two full-range draws: their squares only fit in doubles.
    double a = GameEngine::Random();
    // Each draw has its own statement, which fixes the order in which the random numbers are used.
    // As arguments of one call they could be evaluated in either order.
    double b = GameEngine::Random();
    Vector2d d(a, b);
    double length = d.Length();
    // Two draws of 0 have no direction; the guard avoids dividing by zero and leaves a casing of
    // no length.
    d = length < 0.001 ? Vector2d(0.0, 0.0) : d * (1.0 / length);
    Vector2d end(endX, endY);
    m_Casings.push_back(std::make_unique<BulletCasing>(end, end + d * kCasingLengthPx));
}

void ParticleManager::AddBulletHit(const Vector2d& positionPx, const Vector2d& normal) {
    m_Impacts.push_back(std::make_unique<BulletHit>(positionPx, normal));
}

void ParticleManager::AddStateToHash(StateHash& hash) const {
    // Each list is preceded by its size, so an element moving from one list to the next cannot
    // pass for the same state.
    hash.Add(static_cast<int>(m_Ragdolls.size()));
    for (const auto& ragdoll : m_Ragdolls) ragdoll->AddStateToHash(hash);
    hash.Add(static_cast<int>(m_Casings.size()));
    for (const auto& casing : m_Casings) {
        hash.Add(casing->end);
        hash.Add(casing->start);
    }
    hash.Add(static_cast<int>(m_Impacts.size()));
    for (const auto& impact : m_Impacts) {
        hash.Add(impact->age);
        for (const BulletHit::Spark& spark : impact->sparks) {
            hash.Add(spark.position);
        }
    }
    hash.Add(static_cast<int>(m_RagdollProps.size()));
    for (const auto& prop : m_RagdollProps) prop->AddStateToHash(hash);
}
