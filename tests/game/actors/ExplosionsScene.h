#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/platform/SdlRenderDevice.h"
#include "game/actors/BulletCasing.h"
#include "game/actors/BulletHit.h"
#include "game/actors/CustomProp.h"
#include "game/actors/Enemy.h"
#include "game/actors/Explosions.h"
#include "game/actors/Grenade.h"
#include "game/actors/ParticleManager.h"
#include "game/actors/Ragdoll.h"
#include "game/level/Level.h"
#include "game/level/LevelEnemy.h"
#include "game/level/LevelExplosions.h"
#include "game/level/LevelPlayScene.h"

/// A fixture level of tests/fixtures/effects played headless through the real level play
/// screen with the real managers, enemies and physics. The fixture "blast" is a 1600 x 1000
/// room with a wall block at x 880-920, y 300-700; its player starts far from everything.
class ExplosionsScene {
public:
    /// A point in the open, far from the wall and the fixture's objects.
    static inline const Vector2d kOpenPx{400.0, 500.0};

    explicit ExplosionsScene(const std::string& fixture = "blast") : m_Play("") {
        namespace fs = std::filesystem;
        fs::copy(fs::path(KORVEL_FIXTURES_DIR) / "effects" / fixture,
                 m_Play.Folder().Root() / "Levels" / fixture, fs::copy_options::recursive);
        m_Play.Play().StartLevel(String(fixture.c_str()));
        m_Play.Run(1);
        PlacePlayer({60.0, 960.0});
        AimAlong({1.0, 0.0});
    }

    LevelPlayScene& Play() { return m_Play; }
    Level& TheLevel() { return m_Play.TheLevel(); }
    Player& ThePlayer() { return m_Play.ThePlayer(); }
    ScoreSystem& Score() { return m_Play.Score(); }
    Explosions& Blasts() { return dynamic_cast<Explosions&>(*TheLevel().explosions); }
    ParticleManager& Particles() { return dynamic_cast<ParticleManager&>(*TheLevel().particles); }
    Enemy& EnemyAt(size_t index) { return dynamic_cast<Enemy&>(*TheLevel().enemies.at(index)); }
    Prop& PropAt(size_t index) { return *TheLevel().props.at(index); }
    void Run(int passes) { m_Play.Run(passes); }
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
    /// Puts the cursor so the player aims along `direction` from the screen centre.
    void AimAlong(const Vector2d& direction) {
        double length = direction.Length();
        Vector2d centre = ThePlayer().screenCentre;
        m_Play.Platform().SetMousePosition(static_cast<int>(centre.x + direction.x / length * 200.0),
                                           static_cast<int>(centre.y + direction.y / length * 200.0));
    }
    void Hold(int key, bool down = true) { m_Play.Platform().SetKeyDown(key, down); }
    /// A body at rest at `positionPx`, keeping its angle.
    static void PlaceBody(PhysicsActor* actor, const Vector2d& positionPx) {
        b2Body* body = actor->GetBody();
        body->SetTransform(PixelsToMetres(positionPx.x, positionPx.y), body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
    }
    /// The enemy at rest at `positionPx`, which becomes its spawn point and target.
    static void PlaceEnemy(Enemy& enemy, const Vector2d& positionPx) {
        PlaceBody(enemy.GetBody(), positionPx);
        enemy.spawnPosition = positionPx;
        enemy.target = positionPx;
    }
    /// A grenade lying still at `positionPx` (thrown with no direction).
    Grenade& DropGrenade(const Vector2d& positionPx) {
        Blasts().ThrowGrenade(TheLevel().levelBody.get(), &ThePlayer(), positionPx, Vector2d(0.0, 0.0));
        return *Blasts().GetGrenades().back();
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

private:
    LevelPlayScene m_Play;
};

/// The speed of a body in pixels per second.
inline double SpeedPx(const PhysicsActor* actor) {
    return actor->GetBody()->GetLinearVelocity().Length() * PixelsPerMetre;
}
/// The velocity of a body in pixels per second.
inline Vector2d VelocityPx(const PhysicsActor* actor) {
    b2Vec2 v = actor->GetBody()->GetLinearVelocity();
    return {v.x * PixelsPerMetre, v.y * PixelsPerMetre};
}
/// The first fixture's filter of a body.
inline b2Filter FilterOf(const PhysicsActor* actor) {
    return actor->GetBody()->GetFixtureList()->GetFilterData();
}
