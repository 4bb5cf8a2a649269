/*
 * Replaces a level's enemies, antlions, effects and explosions with doubles that simulate nothing,
 * but count the calls they get or keep their arguments for a test to read. ScriptedFactory is the
 * way in: each Create method that builds a double hands ownership to its caller and keeps a raw
 * pointer for the test. Those pointers hold only while the level keeps its objects, so Forget has
 * to run before the factory serves another level. Several doubles also feed their counters to the
 * state hash, which ties the hash to how often they were called.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/level/LevelActorFactory.h"
#include "game/level/LevelAntlion.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelEnemy.h"
#include "game/level/LevelExplosions.h"
#include "game/level/LevelOverlay.h"
#include "game/level/LevelSaw.h"
#include "game/screens/ScoreSystem.h"

/// An enemy that stands still until the test kills it; it scores like a pistol gunner.
class ScriptedEnemy : public LevelEnemy {
public:
    // Passed to the score for every kill, whatever `kind` the spawn asked for.
    static constexpr int kPoints = 15;

    explicit ScriptedEnemy(const EnemySpawn& spawn)
        : kind(spawn.kind), m_Score(spawn.scoreSystem), m_Position(spawn.positionPx) {
        // The body starts at the spawn point, but m_Position is never updated from it: GetPosition
        // keeps answering the spawn point even if physics pushes the body away.
        m_Body = std::make_unique<PhysicsActor>(spawn.positionPx, 0.0, b2_dynamicBody);
        m_Body->AddCircleFixture(10, 0, 0, 0, 0, 1);
    }
    void Tick() override { ++ticks; }
    void Paint() override {}
    // Undoes Kill by clearing the flag and putting the body back into the simulation. `ticks` and
    // `frozen` keep their values, so a tick count runs on across resets.
    void Reset() override {
        dead = false;
        m_Body->GetBody()->SetEnabled(true);
    }
    bool IsDead() const override { return dead; }
    bool IsFrozen() const override { return frozen; }
    // Only stored for IsFrozen to report; Tick goes on counting while it is set.
    void SetFrozen(bool value) override { frozen = value; }
    PhysicsActor* GetBody() const override { return m_Body.get(); }
    void AddStateToHash(StateHash& hash) const override {
        hash.Add(dead);
        hash.Add(ticks);
    }
    // Both arguments are ignored: any hit, however weak, is fatal at once.
    void Kill(int, const Vector2d&) override { Kill(); }
    Vector2d GetPosition() const override { return m_Position; }
    void ScareAwayFrom(const Vector2d&) override {}
    /// Dies as an enemy does: its points to the score, its body out of the world.
    void Kill() {
        dead = true;
        m_Body->GetBody()->SetEnabled(false);
        // A spawn without a score system leaves m_Score null; the enemy then still dies, but no
        // points are added.
        if (m_Score) m_Score->AddKill(kPoints, m_Position);
    }

    int kind = 0;
    int ticks = 0;
    bool dead = false;
    bool frozen = false;

private:
    // Borrowed from the spawn, so the score system has to outlive the enemy's last Kill.
    ScoreSystem* m_Score = nullptr;
    Vector2d m_Position;
    std::unique_ptr<PhysicsActor> m_Body;
};

/// An antlion that only counts its ticks.
class ScriptedAntlion : public LevelAntlion {
public:
    void Tick(double) override { ++ticks; }
    void PaintUnderLayer() override {}
    void Paint(double) override {}
    void Reset() override { dead = false; }
    bool IsDead() const override { return dead; }
    bool IsFrozen() const override { return frozen; }
    void SetFrozen(bool value) override { frozen = value; }
    // Unlike ScriptedEnemy there is no physics body here, so callers get null.
    PhysicsActor* GetBody() const override { return nullptr; }
    void AddStateToHash(StateHash& hash) const override { hash.Add(ticks); }

    int ticks = 0;
    // Nothing in this class sets it to true; a test does that by hand to play a dead antlion.
    bool dead = false;
    bool frozen = false;
};

/// Writes down every ragdoll asked for.
class RecordingEffects : public LevelEffects {
public:
    struct Ragdoll {
        int kind, cause;
        Vector2d position, velocity;
        double angle;
    };
    void Tick(double) override {}
    void Paint() override {}
    void Clear() override { ++clears; }
    void AddRagdoll(int kind, int cause, const Vector2d& position, const Vector2d& velocity,
                    double angle) override {
        // Filled by position, so the fields of Ragdoll must stay in this order: kind, cause,
        // position, velocity, angle.
        ragdolls.push_back({kind, cause, position, velocity, angle});
    }
    // Scripted enemies neither shoot nor leave grabbable bodies: these are only counted.
    void AddGrabbableRagdoll(int, int, Player*, PhysicsActor*, const Vector2d&, const Vector2d&,
                             double) override {
        ++otherEffects;
    }
    void AddCasing(double, double) override { ++otherEffects; }
    void AddBulletHit(const Vector2d&, const Vector2d&) override { ++otherEffects; }
    void AddStateToHash(StateHash&) const override {}

    std::vector<Ragdoll> ragdolls;
    int otherEffects = 0;
    int clears = 0;
};

/// Writes down every blast asked for.
class RecordingExplosions : public LevelExplosions {
public:
    void AddExplosion(double x, double y) override { blasts.push_back(Vector2d(x, y)); }
    void Tick(const std::vector<std::unique_ptr<Prop>>&,
              const std::vector<std::unique_ptr<LevelEnemy>>&) override {}
    void ThrowGrenade(PhysicsActor*, Player*, const Vector2d&, const Vector2d&) override { ++grenades; }
    double ShakeAt(const Vector2d&) const override { return 0.0; }
    void PaintScorchMarks() override {}
    void Paint() override {}
    void Clear() override { ++clears; }
    // Hashes how many blasts there were, not where they were.
    void AddStateToHash(StateHash& hash) const override { hash.Add(static_cast<int>(blasts.size())); }

    std::vector<Vector2d> blasts;
    int grenades = 0;
    int clears = 0;
};

/// Makes scripted foes and recording managers, and remembers the last of each it made
/// (they are owned by the level).
class ScriptedFactory : public LevelActorFactory {
public:
    std::unique_ptr<LevelEffects> CreateEffects(ResourceManager&) override {
        auto made = std::make_unique<RecordingEffects>();
        // The raw pointer is taken before the return, which moves the object out of `made` and
        // leaves that empty.
        effects = made.get();
        return made;
    }
    std::unique_ptr<LevelExplosions> CreateExplosions(PhysicsActor*, Bitmap*) override {
        auto made = std::make_unique<RecordingExplosions>();
        explosions = made.get();
        return made;
    }
    std::unique_ptr<LevelEnemy> CreateEnemy(const EnemySpawn& spawn) override {
        auto made = std::make_unique<ScriptedEnemy>(spawn);
        enemies.push_back(made.get());
        return made;
    }
    std::unique_ptr<LevelAntlion> CreateAntlion(const AntlionSpawn&) override {
        auto made = std::make_unique<ScriptedAntlion>();
        antlions.push_back(made.get());
        return made;
    }
    std::unique_ptr<LevelSaw> CreateSaw(Player*, PhysicsActor*, const Vector2d& positionPx,
                                        SoundPool*) override {
        // A saw leaves only its position behind. The null result means the level gets no saw
        // object.
        sawPositions.push_back(positionPx);
        return nullptr;
    }

    /// Forgets what an earlier level made.
    void Forget() {
        // Everything here points into objects the earlier level owned and would dangle once it is
        // gone. Clearing the lists also makes index 0 the next level's first enemy again.
        effects = nullptr;
        explosions = nullptr;
        enemies.clear();
        antlions.clear();
        sawPositions.clear();
    }

    RecordingEffects* effects = nullptr;
    RecordingExplosions* explosions = nullptr;
    std::vector<ScriptedEnemy*> enemies;
    std::vector<ScriptedAntlion*> antlions;
    std::vector<Vector2d> sawPositions;
};
