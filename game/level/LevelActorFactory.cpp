#include "game/level/LevelActorFactory.h"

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
    void AddStateToHash(StateHash&) const override {}
};

// The explosion manager of a level without blasts: requests come to nothing.
class NoExplosions : public LevelExplosions {
public:
    void AddExplosion(double, double) override {}
    void Tick(const std::vector<std::unique_ptr<Prop>>&,
              const std::vector<std::unique_ptr<LevelEnemy>>&) override {}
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

std::unique_ptr<LevelEnemy> LevelActorFactory::CreateEnemy(const EnemySpawn&) {
    return nullptr;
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
