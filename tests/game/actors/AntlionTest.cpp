/*
 * Checks the antlion's whole life: buried and untouchable, woken by a near and visible player,
 * biting on a cooldown, killed by a thrown crate, and buried again by a level reset. Most tests
 * load the "antlions" fixture into a full scene and advance it pass by pass, watching the
 * antlion's state, its collision mask, the score and the ragdolls. Where a real collision would be
 * hard to arrange, the contact is reported to the antlion by hand. A crate counts as thrown once
 * its body carries the name PROP, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SawsScene.h"
#include "engine/physics/CollisionCategories.h"
#include "game/level/LevelExplosions.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// The antlion of the "antlions" fixture, buried west of the block at x 880-920.
const Vector2d kBurrow{790.0, 500.0};
const Vector2d kNear{600.0, 500.0};  // 190 px away, in plain sight

// The player near the burrow until the antlion has dug up.
Antlion& WakeAntlion(SawsScene& scene) {
    // God mode keeps the player alive however long a test lets the antlion bite.
    scene.ThePlayer().godMode = true;
    scene.PlacePlayer(kNear);
    Antlion& antlion = scene.AntlionAt(0);
    // EXPECT rather than ASSERT, because gtest's fatal checks work only in functions that return
    // void. A failed wake-up is reported and the test goes on with a buried antlion.
    EXPECT_GT(scene.RunUntil([&] { return antlion.state != Antlion::kBuried; }, 10), 0);
    return antlion;
}

// One place for the player and whether the antlion should wake there. distancePx is the expected
// distance to the burrow, which the test compares with playerPx so that a mistyped position cannot
// pass unnoticed.
struct AntlionWakeCase {
    const char* name;
    Vector2d playerPx;
    double distancePx;
    bool wakes;
};

class AntlionWaking : public ::testing::TestWithParam<AntlionWakeCase> {};
}  // namespace

TEST(Antlion, WaitsBuriedTouchingNothing) {
    SawsScene scene("antlions");
    ASSERT_EQ(scene.TheLevel().antlions.size(), 1u);
    Antlion& antlion = scene.AntlionAt(0);
    EXPECT_EQ(antlion.spawnPosition, kBurrow) << "the marker at (790.7, 500.4) in whole pixels";
    EXPECT_EQ(antlion.state, Antlion::kBuried);
    // With an empty mask no fixture collides with it, so props and the player pass over the
    // burrow.
    EXPECT_EQ(MaskOf(antlion.GetBody()), CollisionMask::Nothing);
    // Box2D sweeps bullet bodies against other moving bodies too, so a fast flight does not skip
    // through them between two steps.
    EXPECT_TRUE(antlion.GetBody()->GetBody()->IsBullet());
    EXPECT_EQ(scene.Score().foesLeft, 1);
}

TEST_P(AntlionWaking, ItWakesOnlyNearItsBurrowWithAClearLine) {
    SawsScene scene("antlions");
    scene.ThePlayer().godMode = true;
    scene.PlacePlayer(GetParam().playerPx);
    ASSERT_NEAR((GetParam().playerPx - kBurrow).Length(), GetParam().distancePx, 1e-9);
    Antlion& antlion = scene.AntlionAt(0);
    // Two seconds of ticks, time enough to wake, dig up and reach a player 190 px away.
    scene.Run(120);
    if (GetParam().wakes) {
        EXPECT_NE(antlion.state, Antlion::kBuried);
        EXPECT_EQ(MaskOf(antlion.GetBody()), CollisionMask::Enemy) << "dug up, it collides like an enemy";
        EXPECT_LT((CentreOf(antlion.GetBody()) - scene.PlayerCentre()).Length(), 40.0)
            << "it flew at the player";
    } else {
        EXPECT_EQ(antlion.state, Antlion::kBuried);
        EXPECT_EQ(MaskOf(antlion.GetBody()), CollisionMask::Nothing);
        // Staying asleep also means staying put: the body must not have drifted from the burrow.
        EXPECT_NEAR((CentreOf(antlion.GetBody()) - kBurrow).Length(), 0.0, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Antlion, AntlionWaking,
                         ::testing::Values(AntlionWakeCase{"InSightAt190", kNear, 190.0, true},
                                           AntlionWakeCase{"InSightAt250", {540.0, 500.0}, 250.0, false},
                                           AntlionWakeCase{
                                               "BehindTheBlockAt190", {980.0, 500.0}, 190.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Antlion, ItBitesOncePerSixtyOneTicks) {
    SawsScene scene("antlions");
    Player& player = scene.ThePlayer();
    // Enough for two whole bites and half a third, so that the floor at 0 is reached below.
    scene.Score().score = 25;
    scene.PlacePlayer(kNear);
    Antlion& antlion = scene.AntlionAt(0);
    // The player is mortal here, so the first bite shows as lost health; the loop stops on the
    // very pass it happens.
    ASSERT_GT(scene.RunUntil([&] { return player.health < 100; }, 300), 0);
    int firstBite = 0;
    EXPECT_EQ(player.health, 75) << "a bite costs 25";
    EXPECT_EQ(scene.Score().score, 15);
    EXPECT_GT(scene.Score().hitFlash, 0.45);
    EXPECT_EQ(antlion.state, Antlion::kAttacking);
    // Still at its full second, since the bite fell in the pass that just ended.
    EXPECT_DOUBLE_EQ(antlion.biteCooldown, 1.0);
    // From here on count the bites in god mode, which logs each one.
    player.godMode = true;
    // Passes are counted from the first bite, which is therefore entry 0.
    std::vector<int> bites{firstBite};
    int logged = scene.LogCount("I AM INVINCIBLE!");
    // At 61 ticks apart the further bites fall on passes 61, 122 and 183; the next would be at
    // 244, past the limit of 200. With entry 0 that makes four.
    for (int pass = 1; pass <= 200; ++pass) {
        scene.Run(1);
        int now = scene.LogCount("I AM INVINCIBLE!");
        // The count of log lines is cumulative, so a bite shows as a rise since the previous pass.
        if (now > logged) bites.push_back(pass);
        logged = now;
    }
    ASSERT_EQ(bites.size(), 4u) << "an antlion that stays on the player bites once a second";
    for (size_t i = 1; i < bites.size(); ++i) EXPECT_EQ(bites[i] - bites[i - 1], 61);
    // God mode spares the health but not the score: 15 falls to 5, then to 0, and the third bite
    // leaves it there.
    EXPECT_EQ(scene.Score().score, 0) << "bites take 10 points each, never below 0";
}

namespace {
struct AntlionBlowCase {
    const char* name;
    bool dies;
};

class AntlionStruck : public ::testing::TestWithParam<AntlionBlowCase> {};
}  // namespace

TEST_P(AntlionStruck, OnlyAThrownPropKillsIt) {
    SawsScene scene("antlions");
    Antlion& antlion = WakeAntlion(scene);
    Level& level = scene.TheLevel();
    // The antlion has dug up by now, so the blow is aimed at where its body is, not at the burrow.
    Vector2d at = CentreOf(antlion.GetBody());
    std::string name = GetParam().name;
    PhysicsActor* thrown = nullptr;
    if (name == "Crate") {
        level.AddCrate(0.0, 0, at + Vector2d(-40.0, 0.0));
        Prop& crate = *level.props.back();
        // 1500 px a second is 25 px a tick, so the 40 px gap closes within two ticks, well inside
        // the 10 passes allowed below.
        crate.GetBody()->SetLinearVelocity(1500.0, 0.0);
        // The name marks the crate as thrown; the reset test shows that a fast crate without it
        // does no harm.
        crate.GetBody()->SetName(String("PROP"));
        crate.throwCharge = 1e9;
        thrown = crate.GetBody();
        // However fast it flies, it dies lying still.
        antlion.GetBody()->SetLinearVelocity(-600.0, 400.0);
    } else if (name == "Saw") {
        level.SpawnMarker(9, {100.0, 100.0});
        Saw& saw = scene.SawAt(0);
        // The saw is spawned far off and then moved, so that it starts from the same gap and speed
        // as the crate and the outcome depends on the kind of prop.
        SawsScene::PlaceBody(saw.GetBody(), at + Vector2d(-40.0, 0.0));
        saw.GetBody()->SetLinearVelocity(1500.0, 0.0);
        saw.GetBody()->SetName(String("PROP"));
        saw.throwCharge = 100.0;
        thrown = saw.GetBody();
    } else {
        // The blast is centred on the antlion itself, so distance cannot be why it survives. No
        // prop is involved and thrown stays null.
        level.explosions->AddExplosion(at.x, at.y);
    }
    // Checked as it dies, before its ragdoll has moved at all.
    bool died = scene.RunUntil([&] { return antlion.IsDead(); }, 10) > 0;
    EXPECT_EQ(died, GetParam().dies);
    if (!GetParam().dies) {
        EXPECT_TRUE(scene.Particles().GetRagdolls().empty());
        EXPECT_TRUE(scene.Score().pendingKills.empty());
        if (thrown) {
            // Ten passes at 25 px would carry the saw 250 px, so being 40 px beyond the antlion
            // shows that the hit did not stop it.
            EXPECT_GT(CentreOf(thrown).x, at.x + 40.0) << "the blade flies through it";
        }
        return;
    }
    // The dead antlion leaves the simulation and its ragdoll takes over at the same place.
    EXPECT_FALSE(antlion.GetBody()->GetBody()->IsEnabled());
    EXPECT_EQ(MaskOf(antlion.GetBody()), CollisionMask::Nothing);
    // The kill waits in the score's pending list first; foesLeft drops after one more pass,
    // checked at the end.
    ASSERT_EQ(scene.Score().pendingKills.size(), 1u);
    EXPECT_EQ(scene.Score().pendingKills[0].points, 30);
    EXPECT_LT(SpeedOfActor(thrown), 500.0) << "the crate is stopped and knocked back";
    ASSERT_EQ(scene.Particles().GetRagdolls().size(), 1u);
    const Ragdoll& ragdoll = *scene.Particles().GetRagdolls()[0];
    EXPECT_EQ(ragdoll.GetKind(), Ragdoll::kAntlionKind);
    EXPECT_EQ(ragdoll.CountJoints(), 5) << "not torn as in a blast";
    // A quarter turn from upright, so the torso lies on its side whatever the flight direction
    // was.
    EXPECT_NEAR(ragdoll.GetTorso()->GetBody()->GetAngle(), -kPi / 2, 1e-6);
    EXPECT_EQ(SpeedOfActor(ragdoll.GetTorso()), 0.0) << "it starts at rest";
    EXPECT_NEAR((CentreOf(ragdoll.GetTorso()) - CentreOf(antlion.GetBody())).Length(), 0.0, 0.01);
    scene.Run(1);
    EXPECT_EQ(scene.Score().foesLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(Antlion, AntlionStruck,
                         ::testing::Values(AntlionBlowCase{"Crate", true}, AntlionBlowCase{"Saw", false},
                                           AntlionBlowCase{"Explosion", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Antlion, ResetBuriesItAgain) {
    SawsScene scene("antlions");
    Antlion& antlion = WakeAntlion(scene);
    scene.Run(30);
    // Makes sure it has really left the burrow, or the check of its position after the reset would
    // prove nothing.
    ASSERT_GT((CentreOf(antlion.GetBody()) - kBurrow).Length(), 20.0);
    scene.TheLevel().Reset();
    EXPECT_EQ(antlion.state, Antlion::kBuried);
    EXPECT_EQ(MaskOf(antlion.GetBody()), CollisionMask::Nothing);
    EXPECT_TRUE(antlion.GetBody()->GetBody()->IsEnabled());
    EXPECT_NEAR((CentreOf(antlion.GetBody()) - kBurrow).Length(), 0.0, 1e-3);
    EXPECT_EQ(SpeedOfActor(antlion.GetBody()), 0.0);
    // The player is back at the start, far away: it stays down.
    scene.Run(60);
    EXPECT_EQ(antlion.state, Antlion::kBuried);

    // A dead one comes back buried too.
    scene.TheLevel().AddCrate(0.0, 0, kBurrow);
    Prop& crate = *scene.TheLevel().props.back();
    crate.GetBody()->SetLinearVelocity(1500.0, 0.0);
    // Reported by hand, because a buried antlion's empty mask gives the physics no contact to
    // report. The same crate is tried twice, and between the calls just its name changes.
    antlion.BeginContact(antlion.GetBody(), crate.GetBody());
    ASSERT_FALSE(antlion.IsDead()) << "a crate not thrown is no projectile";
    crate.GetBody()->SetName(String("PROP"));
    antlion.BeginContact(antlion.GetBody(), crate.GetBody());
    ASSERT_TRUE(antlion.IsDead());
    scene.TheLevel().Reset();
    EXPECT_EQ(antlion.state, Antlion::kBuried);
    EXPECT_TRUE(antlion.GetBody()->GetBody()->IsEnabled());
    // One pass lets the score count the foes again, and the revived antlion is among them.
    scene.Run(1);
    EXPECT_EQ(scene.Score().foesLeft, 1);
}

TEST(Antlion, AFrozenAntlionResetStaysOutOfTheWorldUntilItThaws) {
    SawsScene scene("antlions");
    Antlion& antlion = WakeAntlion(scene);
    scene.TheLevel().ToggleEnemiesFrozen();
    ASSERT_TRUE(antlion.IsFrozen());
    Vector2d frozenAt = CentreOf(antlion.GetBody());
    scene.Run(30);
    EXPECT_NEAR((CentreOf(antlion.GetBody()) - frozenAt).Length(), 0.0, 1e-3) << "not ticked, not simulated";
    scene.TheLevel().Reset();
    EXPECT_EQ(antlion.state, Antlion::kBuried);
    // The reset restores state and place but must not undo the freeze; the body returns to the
    // world with the second toggle, still buried and with its empty mask.
    EXPECT_FALSE(antlion.GetBody()->GetBody()->IsEnabled());
    scene.TheLevel().ToggleEnemiesFrozen();
    EXPECT_TRUE(antlion.GetBody()->GetBody()->IsEnabled());
    EXPECT_EQ(MaskOf(antlion.GetBody()), CollisionMask::Nothing);
}

TEST(Antlion, WithoutAScoreSystemItStillBitesAndDies) {
    DirectSawsLevel made("antlions");
    Level& level = *made.level;
    // The reference cast and at() both throw on a mismatch, so a changed fixture fails the test
    // instead of reading a wrong object.
    auto& antlion = dynamic_cast<Antlion&>(*level.antlions.at(0));
    b2Body* body = made.player->GetBody()->GetBody();
    body->SetTransform(PixelsToMetres(kNear.x, kNear.y), 0);
    // Ends at the first bite or after 240 ticks; a single bite has to leave 75, as it does with a
    // score.
    for (int tick = 0; tick < 240 && made.player->health == 100; ++tick) made.Step();
    EXPECT_EQ(made.player->health, 75);
    level.AddCrate(0.0, 0, CentreOf(antlion.GetBody()));
    Prop& crate = *level.props.back();
    crate.GetBody()->SetName(String("PROP"));
    crate.GetBody()->SetLinearVelocity(1500.0, 0.0);
    antlion.BeginContact(antlion.GetBody(), crate.GetBody());
    EXPECT_TRUE(antlion.IsDead());
}

TEST(Antlion, DirectionsFromNoDistanceStayFinite) {
    SawsScene scene("antlions");
    Antlion& antlion = WakeAntlion(scene);
    // A crate exactly on its centre: it dies; the crate has no way to be knocked back.
    Vector2d at = CentreOf(antlion.GetBody());
    // With both centres equal the direction between them has zero length, and normalising it
    // carelessly would give NaN. The crate must end up stopped instead of knocked back.
    scene.TheLevel().AddCrate(0.0, 0, at);
    Prop& crate = *scene.TheLevel().props.back();
    crate.GetBody()->SetName(String("PROP"));
    crate.GetBody()->SetLinearVelocity(1500.0, 0.0);
    antlion.BeginContact(antlion.GetBody(), crate.GetBody());
    EXPECT_TRUE(antlion.IsDead());
    EXPECT_EQ(SpeedOfActor(crate.GetBody()), 0.0);
    scene.Run(1);
    b2Vec2 v = crate.GetBody()->GetBody()->GetLinearVelocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));

    // Sitting right on its target it flies nowhere and is drawn facing right.
    scene.TheLevel().Reset();
    for (int state : {Antlion::kFlying, Antlion::kAttacking, Antlion::kResting}) {
        antlion.state = state;
        // Setting the target to its own centre gives each of the three states a zero direction to
        // fly along.
        antlion.target = CentreOf(antlion.GetBody());
        // Ticked directly, without a physics step, so the velocity read next is the one the
        // antlion itself has set.
        antlion.Tick(1.0 / 60);
        b2Vec2 speed = antlion.GetBody()->GetBody()->GetLinearVelocity();
        EXPECT_TRUE(std::isfinite(speed.x) && std::isfinite(speed.y)) << "state " << state;
    }
    scene.Run(1);
    // A NaN velocity would reach the position in the next step, so the centre is checked after a
    // whole pass as well.
    EXPECT_TRUE(std::isfinite(CentreOf(antlion.GetBody()).x));
}
