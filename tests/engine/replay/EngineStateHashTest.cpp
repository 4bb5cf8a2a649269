/*
 * Checks that the engine's state hash is repeatable, leaves the random generator alone and reacts
 * to each kind of state it should cover. A starting hash is taken first; then each change is
 * applied, must alter the hash, and is undone, which must bring the starting hash back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/GameEngine.h"
#include "engine/StateHash.h"
#include "support/HeadlessEngine.h"

namespace {
/// A game that adds one number of its own.
class CountingGame : public AbstractGame {
public:
    int count = 0;
    void AddStateToHash(StateHash& hash) const override { hash.Add(count); }
};

b2Body* AddBody(b2World& world, float x, float y) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(x, y);
    return world.CreateBody(&definition);
}
}  // namespace

TEST(EngineStateHash, CoversTheGeneratorEveryBodyAndTheGame) {
    // The pointer is kept so that the Game case below can alter the count inside the running
    // engine.
    auto* game = new CountingGame();
    HeadlessEngine headless(game, 5);
    GameEngine& engine = headless.Engine();
    b2World& world = *engine.GetWorld();
    // This body is the one that the changes below move; the second just makes the world hold more
    // than one.
    b2Body* first = AddBody(world, 1, 2);
    AddBody(world, 3, 4);

    uint64_t start = engine.ComputeStateHash();
    EXPECT_EQ(engine.ComputeStateHash(), start);

    // Hashing never draws from the generator: the next draw is the one it would have been.
    GameEngine::SeedRandom(9);
    int undisturbed = GameEngine::Random();
    GameEngine::SeedRandom(9);
    engine.ComputeStateHash();
    EXPECT_EQ(GameEngine::Random(), undisturbed);

    // Seeding with 5 again puts the generator back where it was when the starting hash was taken.
    GameEngine::SeedRandom(5);
    EXPECT_EQ(engine.ComputeStateHash(), start);
    struct Change {
        const char* name;
        std::function<void()> apply, undo;
    };
    // The changes are small on purpose: the position moves by 0.001 and the angle by 0.01, so a
    // hash of coarsely rounded values would miss them. Each undo sets exact values, not
    // differences, so no rounding error is left behind.
    const Change changes[] = {
        {"Draw", [] { GameEngine::Random(); }, [] { GameEngine::SeedRandom(5); }},
        {"Position", [&] { first->SetTransform(b2Vec2(1.0f, 2.001f), 0); },
         [&] { first->SetTransform(b2Vec2(1, 2), 0); }},
        {"Angle", [&] { first->SetTransform(b2Vec2(1, 2), 0.01f); },
         [&] { first->SetTransform(b2Vec2(1, 2), 0); }},
        {"Velocity", [&] { first->SetLinearVelocity(b2Vec2(0, 0.5f)); },
         [&] { first->SetLinearVelocity(b2Vec2(0, 0)); }},
        {"Spin", [&] { first->SetAngularVelocity(0.5f); }, [&] { first->SetAngularVelocity(0); }},
        {"Game", [&] { game->count = 1; }, [&] { game->count = 0; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        EXPECT_NE(engine.ComputeStateHash(), start);
        change.undo();
        // This also guarantees that the next case starts from the same state, so its difference is
        // due to its own change.
        EXPECT_EQ(engine.ComputeStateHash(), start);
    }
}
