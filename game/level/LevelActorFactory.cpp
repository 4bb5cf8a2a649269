/*
 * Makes the concrete actors and managers behind the interfaces that Level works with, so Level
 * never names those classes. Level calls it for effects and explosions while being built, then
 * once for each enemy, antlion, saw or overlay in play. Ownership passes to the caller, while the
 * pointers handed in stay borrowed.
 */
#include "game/level/LevelActorFactory.h"

#include "game/actors/Antlion.h"
#include "game/actors/Enemy.h"
#include "game/actors/Explosions.h"
#include "game/actors/HiddenBitmap.h"
#include "game/actors/ParticleManager.h"
#include "game/actors/Saw.h"
#include "game/level/LevelAntlion.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelEnemy.h"
#include "game/level/LevelExplosions.h"
#include "game/level/LevelOverlay.h"
#include "game/level/LevelSaw.h"

LevelActorFactory& LevelActorFactory::Default() {
    // Created on the first call and then shared by every level that is given no factory; it lives
    // until the program ends, so a level may keep its address.
    static LevelActorFactory factory;
    return factory;
}

std::unique_ptr<LevelEffects> LevelActorFactory::CreateEffects(ResourceManager& textures) {
    return std::make_unique<ParticleManager>(textures);
}

std::unique_ptr<LevelExplosions> LevelActorFactory::CreateExplosions(PhysicsActor* levelBody,
                                                                     Bitmap* grenadeTexture) {
    return std::make_unique<Explosions>(levelBody, grenadeTexture);
}

std::unique_ptr<LevelEnemy> LevelActorFactory::CreateEnemy(const EnemySpawn& spawn) {
    // Valid kinds run from 0 to kKindCount - 1. Any other gives null, which Level::SpawnEnemy
    // skips.
    if (spawn.kind < 0 || spawn.kind >= Enemy::kKindCount) return nullptr;
    return std::make_unique<Enemy>(spawn);
}

std::unique_ptr<LevelAntlion> LevelActorFactory::CreateAntlion(const AntlionSpawn& spawn) {
    return std::make_unique<Antlion>(spawn);
}

std::unique_ptr<LevelSaw> LevelActorFactory::CreateSaw(Player* player, PhysicsActor* levelBody,
                                                       const Vector2d& positionPx, SoundPool* sounds) {
    auto saw = std::make_unique<Saw>(player, levelBody, positionPx);
    // The pool is set while the pointer still has the concrete type; the return then converts it
    // to the interface and hands over ownership.
    saw->SetSounds(sounds);
    return saw;
}

std::unique_ptr<LevelOverlay> LevelActorFactory::CreateFadingOverlay(const String& levelName,
                                                                     const String& textureName,
                                                                     PhysicsActor* playerBody,
                                                                     const Vector2d& positionPx,
                                                                     double rotationDegrees) {
    return std::make_unique<HiddenBitmap>(levelName, textureName, playerBody, positionPx, rotationDegrees);
}
