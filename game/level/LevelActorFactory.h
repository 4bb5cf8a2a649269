#pragma once
#include <memory>

#include "engine/String.h"
#include "engine/Vector2d.h"

class Bitmap;
class LevelAntlion;
class LevelEffects;
class LevelEnemy;
class LevelExplosions;
class LevelOverlay;
class LevelSaw;
class PhysicsActor;
class Player;
class ResourceManager;
class ScoreSystem;
class SoundPool;

/// Everything an enemy is made with; none of the pointers is owned by the enemy.
struct EnemySpawn {
    Player* player = nullptr;
    PhysicsActor* levelBody = nullptr;
    int kind = 0;
    SoundPool* sounds = nullptr;
    LevelEffects* effects = nullptr;
    bool overCharge = false;
    Vector2d positionPx;
    Bitmap* texture = nullptr;
    Bitmap* feetTexture = nullptr;
    ScoreSystem* scoreSystem = nullptr;  // may be null
    LevelExplosions* explosions = nullptr;
};

/// Everything an antlion is made with; none of the pointers is owned by it.
struct AntlionSpawn {
    PhysicsActor* levelBody = nullptr;
    Player* player = nullptr;
    SoundPool* sounds = nullptr;
    LevelEffects* effects = nullptr;
    Vector2d positionPx;
    ScoreSystem* scoreSystem = nullptr;  // may be null
    Bitmap* texture = nullptr;
};

/// Makes the level's actors and managers whose classes live outside the level: enemies,
/// antlions, saws, fading overlays, the particle manager and the explosion manager. This
/// default makes the real ones; tests replace single calls (a null result means the record
/// creates nothing).
class LevelActorFactory {
public:
    virtual ~LevelActorFactory() = default;

    /// The factory every level uses unless it is given one.
    static LevelActorFactory& Default();

    /// The particle manager over the level's texture cache. Never null.
    virtual std::unique_ptr<LevelEffects> CreateEffects(ResourceManager& textures);
    /// The explosion manager over the level outline. Never null.
    virtual std::unique_ptr<LevelExplosions> CreateExplosions(PhysicsActor* levelBody,
                                                              Bitmap* grenadeTexture);
    /// An enemy of `spawn.kind` (0-5); null for any other kind.
    virtual std::unique_ptr<LevelEnemy> CreateEnemy(const EnemySpawn& spawn);
    /// An antlion buried at `spawn.positionPx`, or null.
    virtual std::unique_ptr<LevelAntlion> CreateAntlion(const AntlionSpawn& spawn);
    /// A saw blade at `positionPx` that plays its stick sound from `sounds` (not owned), or null.
    virtual std::unique_ptr<LevelSaw> CreateSaw(Player* player, PhysicsActor* levelBody,
                                                const Vector2d& positionPx, SoundPool* sounds);
    /// A fading overlay of the level's texture `textureName`, turned by `rotationDegrees`,
    /// fading while it overlaps `playerBody`; or null.
    virtual std::unique_ptr<LevelOverlay> CreateFadingOverlay(const String& levelName,
                                                              const String& textureName,
                                                              PhysicsActor* playerBody,
                                                              const Vector2d& positionPx,
                                                              double rotationDegrees);
};
