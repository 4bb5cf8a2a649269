#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/platform/SdlRenderDevice.h"
#include "game/actors/Enemy.h"
#include "game/level/LevelActorFactory.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelExplosions.h"
#include "game/level/LevelPlayScene.h"
#include "support/CallbackGame.h"

// These recorders have names of their own: the actor tests already have a recorder of
// barrel blasts, and one program may hold only one class of a name.

/// Writes down every effect an enemy asks for.
class FightEffects : public LevelEffects {
public:
    struct Ragdoll {
        int kind, cause;
        Vector2d position, velocity;
        double angle;
    };
    struct BulletHit {
        Vector2d position, normal;
    };
    void Tick(double) override {}
    void Paint() override {}
    void Clear() override { ++clears; }
    void AddRagdoll(int kind, int cause, const Vector2d& position, const Vector2d& velocity,
                    double angle) override {
        ragdolls.push_back({kind, cause, position, velocity, angle});
    }
    void AddGrabbableRagdoll(int kind, int cause, Player*, PhysicsActor*, const Vector2d& position,
                             const Vector2d& velocity, double angle) override {
        grabbableRagdolls.push_back({kind, cause, position, velocity, angle});
    }
    void AddCasing(double x, double y) override { casings.push_back(Vector2d(x, y)); }
    void AddBulletHit(const Vector2d& position, const Vector2d& normal) override {
        bulletHits.push_back({position, normal});
    }
    void AddStateToHash(StateHash& hash) const override {
        hash.Add(static_cast<int>(ragdolls.size()));
        hash.Add(static_cast<int>(casings.size()));
        hash.Add(static_cast<int>(bulletHits.size()));
    }

    std::vector<Ragdoll> ragdolls;
    std::vector<Ragdoll> grabbableRagdolls;
    std::vector<Vector2d> casings;
    std::vector<BulletHit> bulletHits;
    int clears = 0;
};

/// Writes down every grenade thrown and blast asked for; blasts do nothing.
class FightExplosions : public LevelExplosions {
public:
    struct Throw {
        Vector2d start, direction;
    };
    void AddExplosion(double x, double y) override { blasts.push_back(Vector2d(x, y)); }
    void Tick(const std::vector<std::unique_ptr<Prop>>&,
              const std::vector<std::unique_ptr<LevelEnemy>>&) override {}
    void ThrowGrenade(PhysicsActor*, Player*, const Vector2d& start, const Vector2d& direction) override {
        grenades.push_back({start, direction});
    }
    double ShakeAt(const Vector2d&) const override { return 0.0; }
    void PaintScorchMarks() override {}
    void Paint() override {}
    void Clear() override {}
    void AddStateToHash(StateHash& hash) const override { hash.Add(static_cast<int>(grenades.size())); }

    std::vector<Vector2d> blasts;
    std::vector<Throw> grenades;
};

/// Copies the fight fixture level `name` into the Levels/ folder of a runtime folder.
inline void CopyFightFixture(const LevelTestFolder& folder, const std::string& name) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(KORVEL_FIXTURES_DIR) / "fight" / name, folder.Root() / "Levels" / name,
             fs::copy_options::recursive);
}

/// A fight fixture level made directly, without the level play screen around it (the
/// editor's way, or play without a score).
struct DirectFightLevel {
    DirectFightLevel(const std::string& name, LevelActorFactory* factory) : engine(new CallbackGame) {
        CopyFightFixture(folder, name);
        player = std::make_unique<Player>();
        level = std::make_unique<Level>(String(name.c_str()), player.get(), false, nullptr, factory);
    }
    ~DirectFightLevel() {
        level->DetachContactListeners();
        level.reset();
        player.reset();
    }
    LevelTestFolder folder;
    HeadlessEngine engine;
    std::unique_ptr<Player> player;
    std::unique_ptr<Level> level;
};

/// Makes the real enemies and recording effect and explosion managers (or the real ones),
/// and remembers what it made (the level owns them).
class FightFactory : public LevelActorFactory {
public:
    std::unique_ptr<LevelEffects> CreateEffects(ResourceManager& textures) override {
        if (realManagers) return LevelActorFactory::CreateEffects(textures);
        auto made = std::make_unique<FightEffects>();
        effects = made.get();
        return made;
    }
    std::unique_ptr<LevelExplosions> CreateExplosions(PhysicsActor* levelBody,
                                                      Bitmap* grenadeTexture) override {
        if (realManagers) return LevelActorFactory::CreateExplosions(levelBody, grenadeTexture);
        auto made = std::make_unique<FightExplosions>();
        explosions = made.get();
        return made;
    }
    std::unique_ptr<LevelEnemy> CreateEnemy(const EnemySpawn& spawn) override {
        auto made = std::make_unique<Enemy>(spawn);
        enemies.push_back(made.get());
        return made;
    }

    /// The level's own particle and explosion managers instead of recording ones.
    bool realManagers = false;
    FightEffects* effects = nullptr;
    FightExplosions* explosions = nullptr;
    std::vector<Enemy*> enemies;
};

/// A fixture level of tests/fixtures/fight played headless through the real level play
/// screen, with real enemies and physics. The player starts far from every enemy; tests
/// place the player and the enemies where they need them.
class EnemyFightScene {
public:
    /// A small window keeps the many frames of a fight cheap; pass 1920 x 1080 to look.
    /// With `realManagers` the level keeps its own effects and blasts (Effects() and
    /// Explosions() are then not to be used).
    explicit EnemyFightScene(const std::string& fixture, int width = 640, int height = 360,
                             bool realManagers = false)
        : m_Play("", &factory, width, height) {
        factory.realManagers = realManagers;
        namespace fs = std::filesystem;
        fs::copy(fs::path(KORVEL_FIXTURES_DIR) / "fight" / fixture,
                 m_Play.Folder().Root() / "Levels" / fixture, fs::copy_options::recursive);
        m_Play.Play().StartLevel(String(fixture.c_str()));
        m_Play.Run(1);
    }

    LevelPlayScene& Play() { return m_Play; }
    Level& TheLevel() { return m_Play.TheLevel(); }
    Player& ThePlayer() { return m_Play.ThePlayer(); }
    ScoreSystem& Score() { return m_Play.Score(); }
    FightEffects& Effects() { return *factory.effects; }
    FightExplosions& Explosions() { return *factory.explosions; }
    /// The first enemy of that kind.
    Enemy& OfKind(int kind) {
        for (Enemy* enemy : factory.enemies) {
            if (enemy->kind == kind) return *enemy;
        }
        throw std::runtime_error("no enemy of that kind");
    }
    void Run(int passes) { m_Play.Run(passes); }
    /// Runs passes until `done` holds (checked after each); the passes run, or -1.
    template <typename Condition>
    int RunUntil(Condition done, int limit) {
        for (int pass = 1; pass <= limit; ++pass) {
            Run(1);
            if (done()) return pass;
        }
        return -1;
    }

    /// The player at rest at `positionPx`, without shake.
    void PlacePlayer(const Vector2d& positionPx) { m_Play.PlacePlayer(positionPx); }
    Vector2d PlayerCentre() const { return m_Play.PlayerCentre(); }
    /// The enemy at rest at `positionPx`, which becomes its spawn point and target.
    static void PlaceEnemy(Enemy& enemy, const Vector2d& positionPx) {
        b2Body* body = enemy.GetBody()->GetBody();
        body->SetTransform(PixelsToMetres(positionPx.x, positionPx.y), body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0, 0));
        enemy.spawnPosition = positionPx;
        enemy.target = positionPx;
    }
    /// The player `offset` away from the enemy.
    void PlacePlayerNear(const Enemy& enemy, const Vector2d& offset) {
        PlacePlayer(enemy.GetPosition() + offset);
    }
    /// How often `text` was logged.
    int LogCount(const std::string& text) const {
        const std::string& log = m_Play.Headless().Log();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }
    uint64_t LevelHash() {
        StateHash hash;
        TheLevel().AddStateToHash(hash);
        return hash.Value();
    }
    bool SaveFrame(const std::string& path) {
        return m_Play.Engine().GetRenderDevice()->SaveScreenshot(path);
    }

    FightFactory factory;

private:
    LevelPlayScene m_Play;
};

/// The speed of a physics body in pixels per second.
inline double SpeedOfBody(const PhysicsActor* body) {
    b2Vec2 v = body->GetBody()->GetLinearVelocity();
    return v.Length() * PixelsPerMetre;
}
