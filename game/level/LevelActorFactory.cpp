#include "game/level/LevelActorFactory.h"

#include "game/actors/Enemy.h"
#include "game/level/LevelAntlion.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelEnemy.h"
#include "game/level/LevelExplosions.h"
#include "game/level/LevelOverlay.h"
#include "game/level/LevelSaw.h"

namespace {
// The particle manager of a level without particle effects: nothing to draw or keep.
class NoEffects : public LevelEffects {
public:
    void Tick(double) override {}
    void Paint() override {}
    void Clear() override {}
    void AddRagdoll(int, int, const Vector2d&, const Vector2d&, double) override {}
    void AddGrabbableRagdoll(int, int, Player*, PhysicsActor*, const Vector2d&, const Vector2d&,
                             double) override {}
    void AddCasing(double, double) override {}
    void AddBulletHit(const Vector2d&, const Vector2d&) override {}
    void AddStateToHash(StateHash&) const override {}
};

// The explosion manager of a level without blasts: requests come to nothing.
class NoExplosions : public LevelExplosions {
public:
    void AddExplosion(double, double) override {}
    void Tick(const std::vector<std::unique_ptr<Prop>>&,
              const std::vector<std::unique_ptr<LevelEnemy>>&) override {}
    void ThrowGrenade(PhysicsActor*, Player*, const Vector2d&, const Vector2d&) override {}
    double ShakeAt(const Vector2d&) const override { return 0.0; }
    void PaintScorchMarks() override {}
    void Paint() override {}
    void Clear() override {}
    void AddStateToHash(StateHash&) const override {}
};
}  // namespace

LevelActorFactory& LevelActorFactory::Default() {
    static LevelActorFactory factory;
    return factory;
}

std::unique_ptr<LevelEffects> LevelActorFactory::CreateEffects(ResourceManager&) {
    return std::make_unique<NoEffects>();
}

std::unique_ptr<LevelExplosions> LevelActorFactory::CreateExplosions(PhysicsActor*, Bitmap*) {
    return std::make_unique<NoExplosions>();
}

std::unique_ptr<LevelEnemy> LevelActorFactory::CreateEnemy(const EnemySpawn& spawn) {
    if (spawn.kind < 0 || spawn.kind >= Enemy::kKindCount) return nullptr;
    return std::make_unique<Enemy>(spawn);
}

std::unique_ptr<LevelAntlion> LevelActorFactory::CreateAntlion(const AntlionSpawn&) {
    return nullptr;
}

std::unique_ptr<LevelSaw> LevelActorFactory::CreateSaw(Player*, PhysicsActor*, const Vector2d&, SoundPool*) {
    return nullptr;
}

std::unique_ptr<LevelOverlay> LevelActorFactory::CreateFadingOverlay(const String&, const String&,
                                                                     PhysicsActor*, const Vector2d&, double) {
    return nullptr;
}
