/*
 * Checks ragdolls from their creation, by a direct call or by a blast that kills an enemy, to
 * their removal with the level. Covered are the random loss of joints, the motion after a throw,
 * the collision filters that change with a timer, and the ragdolls of an overcharged level, which
 * the player can grab. Such a ragdoll shares its torso body with a prop: the grab device acts on
 * the prop, and the limbs follow through the joints. Tests reach new ragdolls through the particle
 * manager's lists, where back() is the newest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ExplosionsScene.h"
#include "engine/Keys.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsRevoluteJoint.h"
#include "game/actors/Player.h"

namespace {

constexpr double kTick = 1.0 / 60.0;
const Vector2d kOpenPx(1200.0, 500.0);

// The caller dereferences every entry, so a ragdoll passed here must have all seven parts, the
// item included.
std::vector<PhysicsActor*> PartsOf(const Ragdoll& ragdoll) {
    return {ragdoll.GetTorso(),    ragdoll.GetHead(),      ragdoll.GetFirstArm(), ragdoll.GetSecondArm(),
            ragdoll.GetFirstLeg(), ragdoll.GetSecondLeg(), ragdoll.GetItem()};
}

/// True when every fixture of every part has this filter.
bool AllFiltered(const Ragdoll& ragdoll, uint16_t category, uint16_t mask) {
    for (PhysicsActor* part : PartsOf(ragdoll)) {
        for (const b2Fixture* f = part->GetBody()->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetFilterData().categoryBits != category || f->GetFilterData().maskBits != mask)
                return false;
        }
    }
    return true;
}

TEST(Ragdoll, ExplosionDeathsTearJointsAtRandomAndOtherDeathsTearNone) {
    ExplosionsScene scene;
    ParticleManager& particles = scene.Particles();
    const int count = 40;
    // Taking i % 6 goes through kinds 0 to 5. The 40 blast deaths come first in the list, which is
    // why the others are read at count + i.
    for (int i = 0; i < count; ++i)
        particles.AddRagdoll(i % 6, 1, kOpenPx + Vector2d(0, i * 5), Vector2d(), 0.0);
    for (int i = 0; i < count; ++i)
        particles.AddRagdoll(i % 6, 0, kOpenPx + Vector2d(200, i * 5), Vector2d(), 0.0);
    int torn = 0, kept = 0;
    bool someLostAll = false, someKeptAll = false;
    for (int i = 0; i < count; ++i) {
        int joints = particles.GetRagdolls()[i]->CountJoints();
        // A whole ragdoll has five joints, so this adds the number that are missing.
        torn += 5 - joints;
        someLostAll |= joints == 0;
        someKeptAll |= joints == 5;
        kept += particles.GetRagdolls()[count + i]->CountJoints();
    }
    // Each joint goes with probability 1/2: on average two or three of five are left.
    EXPECT_GT(torn, count * 5 * 3 / 10);
    // Of 200 joints about 100 should go. The bounds of 60 and 140 lie more than five standard
    // deviations (about 7 each) away, so chance alone hardly ever crosses them.
    EXPECT_LT(torn, count * 5 * 7 / 10);
    EXPECT_TRUE(someLostAll || someKeptAll);
    EXPECT_EQ(kept, count * 5);
}

TEST(Ragdoll, ABlastKillLeavesARagdollWithTornJoints) {
    ExplosionsScene scene;
    // Eight blast deaths: the chance that none loses a joint is 1 in 2^40.
    int jointsLeft = 0;
    for (int i = 0; i < 8; ++i) {
        Enemy& enemy = scene.EnemyAt(i % 3);
        // Three enemies serve for eight deaths, so each must be brought back to life before its
        // next turn.
        enemy.Reset();
        // The blasts go down a column from y = 200 to 760, 80 px apart.
        Vector2d at = kOpenPx + Vector2d(0.0, -300.0 + 80.0 * i);
        ExplosionsScene::PlaceEnemy(enemy, at + Vector2d(30.0, 0.0));
        scene.TheLevel().explosions->AddExplosion(at.x, at.y);
        scene.Run(1);
        ASSERT_TRUE(enemy.IsDead());
        jointsLeft += scene.Particles().GetRagdolls().back()->CountJoints();
    }
    EXPECT_LT(jointsLeft, 8 * 5);
}

TEST(Ragdoll, IsThrownAlongItsVelocityAndSlowsDown) {
    ExplosionsScene scene;
    scene.Particles().AddRagdoll(0, 0, kOpenPx, Vector2d(400.0, 0.0), 0.0);
    const Ragdoll& ragdoll = *scene.Particles().GetRagdolls().back();
    scene.Run(1);
    Vector2d first = ragdoll.GetTorso()->GetPosition();
    EXPECT_GT(first.x, kOpenPx.x);
    scene.Run(120);
    Vector2d rest = ragdoll.GetTorso()->GetPosition();
    // The limbs it drags lose a tenth of their speed each tick, the torso a hundredth.
    EXPECT_GT(rest.x - kOpenPx.x, 5.0);
    // Dragging limbs may pull it aside, but it must go further forwards than sideways.
    EXPECT_LT(std::fabs(rest.y - kOpenPx.y), rest.x - kOpenPx.x);
    EXPECT_LT(SpeedPx(ragdoll.GetTorso()), 5.0);
    // The head stays on within its 70 degree limit.
    ASSERT_NE(ragdoll.GetNeck(), nullptr);
    double turn = ragdoll.GetHead()->GetBody()->GetAngle() - ragdoll.GetTorso()->GetBody()->GetAngle();
    // 70 degrees are 1.22 radians; the extra 0.05 allows for the joint giving a little under load.
    EXPECT_LE(std::fabs(turn), 70.0 * M_PI / 180.0 + 0.05);
}

TEST(Ragdoll, TheFilterSwitchesFromPropsToThePlayerToWallsOnly) {
    ExplosionsScene scene;
    scene.Particles().AddRagdoll(2, 0, kOpenPx, Vector2d(), 0.3);
    const Ragdoll& ragdoll = *scene.Particles().GetRagdolls().back();
    EXPECT_TRUE(AllFiltered(ragdoll, CollisionCategory::Prop, CollisionMask::FreshRagdoll));
    // The timer falls below 4.5 s left after half a second (30 ticks, give or take rounding).
    int passes = scene.RunUntil(
        [&] {
            return AllFiltered(ragdoll, CollisionCategory::SettledRagdoll, CollisionMask::SettledRagdoll);
        },
        60);
    // Half a second at 60 ticks per second is 30, and rounding in the timer can add one more.
    EXPECT_GE(passes, 30);
    EXPECT_LE(passes, 31);
    passes = scene.RunUntil(
        [&] {
            return AllFiltered(ragdoll, CollisionCategory::SettledRagdoll, CollisionMask::RestingRagdoll);
        },
        300);
    // The earlier stage is counted as 30 ticks although it may have taken 31, so the tolerance of
    // 2 covers that as well as rounding. The whole life is 300 ticks.
    EXPECT_NEAR(passes + 30, 5.0 / kTick, 2);
    scene.Run(5);
    EXPECT_TRUE(AllFiltered(ragdoll, CollisionCategory::SettledRagdoll, CollisionMask::RestingRagdoll));
    // Further ticks must not change the last filter, and the timer has to stop at exactly 0
    // instead of going negative.
    EXPECT_EQ(ragdoll.GetTimer(), 0.0);
}

TEST(Ragdoll, TheAntlionsArmsHangFromBelowItsCentre) {
    ExplosionsScene scene;
    scene.Particles().AddRagdoll(Ragdoll::kAntlionKind, 0, kOpenPx, Vector2d(), 0.0);
    scene.Particles().AddRagdoll(0, 0, kOpenPx + Vector2d(0.0, 200.0), Vector2d(), 0.0);
    scene.Run(30);
    const Ragdoll& antlion = *scene.Particles().GetRagdolls()[0];
    const Ragdoll& gunner = *scene.Particles().GetRagdolls()[1];
    auto shoulderY = [](const Ragdoll& ragdoll) {
        // Takes the point 0.07 m (7 px) above the arm's centre, finds it in the world and converts
        // it to the torso's coordinates, so the result does not depend on how the ragdoll lies.
        b2Vec2 anchor = ragdoll.GetTorso()->GetBody()->GetLocalPoint(
            ragdoll.GetFirstArm()->GetBody()->GetWorldPoint(b2Vec2(0.0f, -0.07f)));
        return anchor.y * PixelsPerMetre;
    };
    // With y downwards, 4 is below the torso's centre and -5 above it.
    EXPECT_NEAR(shoulderY(antlion), 4.0, 0.5);
    EXPECT_NEAR(shoulderY(gunner), -5.0, 0.5);
}

TEST(Ragdoll, AnOverchargedLevelsDeadCanBePulledHeldAndThrown) {
    ExplosionsScene scene("blast_overcharge");
    Enemy& enemy = scene.EnemyAt(0);
    scene.PlacePlayer({700.0, 500.0});
    // The player has to outlive the test, so hits must not cost health.
    scene.ThePlayer().godMode = true;
    // Far enough not to be noticed for the one tick the blast needs.
    ExplosionsScene::PlaceEnemy(enemy, {1220.0, 500.0});
    scene.TheLevel().explosions->AddExplosion(1200.0, 500.0);
    scene.Run(1);
    ASSERT_TRUE(enemy.IsDead());
    ASSERT_EQ(scene.Particles().GetRagdollProps().size(), 1u);
    CustomProp& prop = *scene.Particles().GetRagdollProps()[0];
    const Ragdoll& ragdoll = *scene.Particles().GetRagdolls().back();
    // Prop and ragdoll point to the same body: whatever the grab device does to the prop moves the
    // ragdoll.
    EXPECT_EQ(prop.GetBody(), ragdoll.GetTorso());
    EXPECT_FALSE(ragdoll.IsIndependent());
    scene.Run(60);

    // The grab device pulls the whole ragdoll in by its torso.
    Vector2d torso = ragdoll.GetTorso()->GetPosition();
    // Puts the player 150 px to the left of the torso, so aiming right points the device straight
    // at it.
    scene.PlacePlayer(torso - Vector2d(150.0, 0.0));
    scene.AimAlong({1.0, 0.0});
    scene.Hold(VK_RBUTTON);
    ASSERT_GT(scene.RunUntil([&] { return prop.IsHeld(); }, 240), 0) << "never caught";
    // Letting go of the pull button after the catch must not drop the ragdoll; the left button
    // throws it.
    scene.Hold(VK_RBUTTON, false);
    EXPECT_EQ(scene.ThePlayer().grabState, GrabHolding);
    scene.Run(1);
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    scene.Hold(VK_LBUTTON, false);
    EXPECT_FALSE(prop.IsHeld());
    // The body must carry the name "PROP" again once it has been thrown.
    EXPECT_EQ(prop.GetBody()->PhysicsActorName, "PROP");
    EXPECT_GT(VelocityPx(ragdoll.GetTorso()).x, 1500.0);  // six times as hard, dragging its limbs

    // It keeps its first filter for good; its torso the props' filter.
    scene.Run(330);
    // The 330 ticks are 5.5 s, longer than the 5 s in which other ragdolls change their filters,
    // so a switch would have shown by now.
    EXPECT_EQ(FilterOf(ragdoll.GetTorso()).categoryBits, CollisionCategory::Prop);
    EXPECT_EQ(FilterOf(ragdoll.GetTorso()).maskBits, CollisionMask::Prop);
    EXPECT_EQ(FilterOf(ragdoll.GetHead()).maskBits, CollisionMask::FreshRagdoll);
}

TEST(Ragdoll, AHeldRagdollIsClearedAndItsLevelDestroyedSafely) {
    // The scene is on the heap so that the test can destroy it at a chosen moment, while a ragdoll
    // is held.
    auto scene = std::make_unique<ExplosionsScene>("blast_overcharge");
    scene->PlacePlayer({700.0, 500.0});
    scene->Particles().AddGrabbableRagdoll(0, 0, &scene->ThePlayer(), scene->TheLevel().levelBody.get(),
                                           {740.0, 500.0}, Vector2d(), 0.0);
    scene->Particles().AddGrabbableRagdoll(1, 1, &scene->ThePlayer(), scene->TheLevel().levelBody.get(),
                                           {760.0, 560.0}, Vector2d(), 0.0);
    scene->AimAlong({1.0, 0.0});
    scene->Hold(VK_RBUTTON);
    ASSERT_GT(scene->RunUntil([&] { return scene->Particles().GetRagdollProps()[0]->IsHeld(); }, 240), 0);
    scene->Hold(VK_RBUTTON, false);
    // The level is reset during the hold, so the joint to the player has to go along with the
    // bodies it connects.
    scene->TheLevel().Reset();
    EXPECT_TRUE(scene->Particles().GetRagdolls().empty());
    EXPECT_TRUE(scene->Particles().GetRagdollProps().empty());
    // Two ticks give leftover references to the removed ragdolls a chance to show up as a crash.
    scene->Run(2);
    scene->Particles().AddGrabbableRagdoll(0, 0, &scene->ThePlayer(), scene->TheLevel().levelBody.get(),
                                           scene->PlayerCentre() + Vector2d(30.0, 0.0), Vector2d(), 0.0);
    scene->Hold(VK_RBUTTON);
    // A second catch shows that the device works again after the reset.
    ASSERT_GT(scene->RunUntil([&] { return scene->Particles().GetRagdollProps()[0]->IsHeld(); }, 240), 0);
    scene.reset();  // the level goes with a ragdoll held: its joints before its torso
    // Getting here without a crash is the actual check.
    SUCCEED();
}

}  // namespace

namespace {

TEST(Ragdoll, ANaNAngleLeavesItLyingStraightInsteadOfStoppingTheGame) {
    ExplosionsScene scene;
    scene.Particles().AddRagdoll(1, 0, kOpenPx, Vector2d(), std::nan(""));
    scene.Run(2);
    const Ragdoll& ragdoll = *scene.Particles().GetRagdolls().back();
    Vector2d head = ragdoll.GetHead()->GetPosition();
    EXPECT_NEAR(head.x, kOpenPx.x, 2.0);
    // Lying straight, the head is 12 px above the centre. A NaN position would fail these checks,
    // since comparisons with NaN are false.
    EXPECT_NEAR(head.y, kOpenPx.y - 12.0, 2.0);
}

}  // namespace
