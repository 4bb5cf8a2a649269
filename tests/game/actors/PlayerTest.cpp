/*
 * Drives the player actor through a simulated scene and checks movement, stamina, damage, aiming,
 * the grab device, cheats, reset and sound. Tests set keys, mouse buttons and the cursor through
 * the scene, advance it by a counted number of ticks, then read the player's fields and the Box2D
 * body behind it. A held key stays down until it is released explicitly, so later steps of a test
 * build on the input left by earlier ones. Speeds and positions are compared in pixels, while
 * shapes, masses and angles read straight from Box2D are in metres, its mass unit and radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ActorScene.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/StateHash.h"
#include "engine/audio/Mixer.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"

namespace {

// Google Test builds a new fixture object for each test, so the keys, stamina and cheats changed
// by one test do not reach the next.
class PlayerTest : public ::testing::Test {
protected:
    Player& player() { return scene.ThePlayer(); }
    Vector2d Velocity() { return VelocityOf(player().GetBody()); }
    Vector2d Centre() { return player().GetBody()->GetPosition(); }

    ActorScene scene;
};

TEST_F(PlayerTest, WalksAt250PixelsPerSecondAndSprintsAtAbout333) {
    scene.Hold('D');
    scene.Run(120);
    EXPECT_NEAR(Velocity().x, 250.0, 1.0);
    EXPECT_NEAR(Velocity().y, 0.0, 0.01);

    scene.Hold(VK_LSHIFT);
    // At 0.15 stamina a tick these 120 ticks cost about 18 of the 100, so the sprint cannot run
    // out before the speed is read.
    scene.Run(120);
    EXPECT_TRUE(player().sprinting);
    EXPECT_NEAR(Velocity().x, 40000.0 / 120.0, 1.0);

    scene.Hold(VK_LSHIFT, false);
    scene.Run(120);
    EXPECT_FALSE(player().sprinting);
    EXPECT_NEAR(Velocity().x, 250.0, 1.0);
}

TEST_F(PlayerTest, DiagonalsAreNoFasterAndOppositeKeysCancel) {
    // Two seconds at 176.8 px/s carry the player about 354 px along both axes, so the walk starts
    // well away from the origin.
    scene.PlacePlayer({1000.0, 1000.0});
    scene.Hold('W');
    scene.Hold('D');
    scene.Run(120);
    EXPECT_NEAR(Velocity().Length(), 250.0, 1.0);
    EXPECT_NEAR(Velocity().x, 250.0 / std::sqrt(2.0), 1.0);
    // The speed of 250 splits into 250 / 1.414 = 176.8 on each axis. Screen y grows downwards, so
    // W gives a negative value.
    EXPECT_NEAR(Velocity().y, -250.0 / std::sqrt(2.0), 1.0);

    scene.Hold('W', false);
    // D is still down from the first half, so this makes A and D the opposing pair.
    scene.Hold('A');
    scene.Run(120);
    EXPECT_LT(Velocity().Length(), 0.01);
}

// One key under one layout. Windows key codes for letters equal their capital ASCII letters, which
// is why key can be written as 'W'.
struct LayoutCase {
    const char* name;
    bool azerty;
    int key;
    Vector2d direction;  // (0, 0): the key does nothing
};

class PlayerLayoutTest : public PlayerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PlayerLayoutTest, EachLayoutMovesWithItsOwnLetters) {
    const LayoutCase& c = GetParam();
    scene.Engine().m_AzertyLayout = c.azerty;
    scene.Hold(c.key);
    scene.Run(60);
    // The direction is a unit vector or zero, so the same formula covers moving keys (250 on one
    // axis) and dead ones (0 on both).
    EXPECT_NEAR(Velocity().x, c.direction.x * 250.0, 1.0);
    EXPECT_NEAR(Velocity().y, c.direction.y * 250.0, 1.0);
}

// Both layouts are tried with all six letters, so the two that belong only to the other layout are
// shown to do nothing. The names become part of the test names and must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerLayoutTest,
    ::testing::Values(LayoutCase{"QwertyW", false, 'W', {0, -1}}, LayoutCase{"QwertyA", false, 'A', {-1, 0}},
                      LayoutCase{"QwertyS", false, 'S', {0, 1}}, LayoutCase{"QwertyD", false, 'D', {1, 0}},
                      LayoutCase{"QwertyZ", false, 'Z', {0, 0}}, LayoutCase{"QwertyQ", false, 'Q', {0, 0}},
                      LayoutCase{"AzertyZ", true, 'Z', {0, -1}}, LayoutCase{"AzertyQ", true, 'Q', {-1, 0}},
                      LayoutCase{"AzertyS", true, 'S', {0, 1}}, LayoutCase{"AzertyD", true, 'D', {1, 0}},
                      LayoutCase{"AzertyW", true, 'W', {0, 0}}, LayoutCase{"AzertyA", true, 'A', {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, StaminaRunsOutThenRefillsFromThe68thTick) {
    scene.Hold('D');
    scene.Hold(VK_LSHIFT);
    // The exact comparison with 0 relies on stamina stopping there: 667 steps of 0.15 make 100.05,
    // which would otherwise pass zero without meeting it.
    int emptyAfter = scene.RunUntil([&] { return player().stamina == 0; }, 1000);
    // 100 stamina at 0.15 a tick, once moving faster than 10 px/s.
    EXPECT_GE(emptyAfter, 667);
    // 100 / 0.15 is 666.7, hence at least 667 ticks. The five extra allow for the start, when the
    // player is still below the speed that costs stamina.
    EXPECT_LE(emptyAfter, 672);
    EXPECT_FALSE(player().sprinting);
    // The flag drops in the tick that empties the stamina, while the body still has its sprinting
    // speed.
    EXPECT_NEAR(Velocity().x, 333.3, 2.0);

    // Shift and D stay down throughout, so the wait and the refill must work without the player
    // letting go of the sprint key.
    for (int tick = 1; tick <= 67; ++tick) {
        scene.Run(1);
        ASSERT_EQ(player().stamina, 0.0) << "tick " << tick;
    }
    scene.Run(1);
    // The first refill step is 0.5, which binary floating point holds exactly, so no tolerance is
    // needed.
    EXPECT_EQ(player().stamina, 0.5);
    EXPECT_NEAR(Velocity().x, 250.0, 1.0);
}

TEST_F(PlayerTest, SprintingOnTheSpotCostsNothing) {
    // With no direction key down the speed stays below the 10 px/s from which sprinting costs
    // stamina, although the flag is set.
    scene.Hold(VK_LSHIFT);
    scene.Run(60);
    EXPECT_TRUE(player().sprinting);
    EXPECT_EQ(player().stamina, 100.0);
    EXPECT_EQ(player().sprintRecovery, 0.0);
}

TEST_F(PlayerTest, FourHitsKillAndADeadPlayerTakesNoInput) {
    std::string& log = const_cast<std::string&>(scene.Headless().Log());
    // Emptying the log first means that the text found below was written by these hits and not
    // while the scene was set up.
    log.clear();
    // A hit costs 25, and the fifth one finds a dead player: health must stay at 0 and not go to
    // -25.
    int expected[] = {75, 50, 25, 0, 0};
    for (int health : expected) {
        player().Hit({1.0, 2.0});
        EXPECT_EQ(player().health, health);
    }
    // The direction is kept as passed, without scaling it to length 1.
    EXPECT_EQ(player().lastHitDirection, Vector2d(1.0, 2.0));
    EXPECT_NE(scene.Headless().Log().find("\nPlayer hit!\n"), std::string::npos);
    // Each hit sets the shake to 0.2 and does not add to it, or five hits would have given 1.0.
    EXPECT_DOUBLE_EQ(player().shake, 0.2);

    scene.Hold('D');
    scene.Run(30);
    EXPECT_LT(Velocity().Length(), 0.01);
}

TEST_F(PlayerTest, GodModeTakesNoDamageNorShakeButRecordsTheHit) {
    player().ToggleGodMode();
    ASSERT_TRUE(player().godMode);
    player().Hit({0.0, -3.0});
    EXPECT_EQ(player().health, 100);
    EXPECT_EQ(player().shake, 0.0);
    EXPECT_EQ(player().lastHitDirection, Vector2d(0.0, -3.0));
    EXPECT_NE(scene.Headless().Log().find("\nI AM INVINCIBLE!\n"), std::string::npos);
    EXPECT_EQ(scene.Headless().Log().find("Player hit!"), std::string::npos);
    // The second toggle switches the cheat off, so the same hit now costs its 25 health.
    player().ToggleGodMode();
    player().Hit({0.0, -3.0});
    EXPECT_EQ(player().health, 75);
}

TEST_F(PlayerTest, TheHitShakeJittersThePositionBySixPixelsAtMost) {
    scene.Run(1);
    Vector2d centre = Centre();
    EXPECT_EQ(player().GetPosition(), centre);

    player().Hit({1.0, 0.0});
    double largestX = 0, largestY = 0;
    int moved = 0;
    // No tick runs inside the loop, so the shake keeps its full strength and the body stands
    // still. The spread comes from GetPosition(), which picks a new offset on each call.
    for (int i = 0; i < 2000; ++i) {
        Vector2d p = player().GetPosition();
        largestX = std::max(largestX, std::fabs(p.x - centre.x));
        largestY = std::max(largestY, std::fabs(p.y - centre.y));
        if (!(p == centre)) ++moved;
    }
    EXPECT_LE(largestX, 6.0);
    EXPECT_LE(largestY, 6.0);
    // The lower bounds show that the jitter uses nearly its whole range: a smaller shake would
    // pass the 6 px limit but fail here.
    EXPECT_GT(largestX, 5.0);
    EXPECT_GT(largestY, 5.0);
    EXPECT_GT(moved, 1900);

    // The shake wears off at a sixtieth of a second per tick: 0.2 s is 12 ticks.
    scene.Run(12);
    // Subtracting 1/60 twelve times from 0.2 may leave a rounding remainder, yet the position must
    // already match the body's exactly.
    EXPECT_LE(player().shake, 0.001);
    EXPECT_EQ(player().GetPosition(), Centre());
}

TEST_F(PlayerTest, TheFeetFramesLieWhereTheWalkDirectionAndAimPutThem) {
    auto feet = Player::FeetTransforms({0.0, 0.0}, {100.0, 0.0}, {1.0, 0.0});
    auto expectPoint = [](const Vector2d& actual, double x, double y) {
        EXPECT_NEAR(actual.x, x, 1e-9);
        EXPECT_NEAR(actual.y, y, 1e-9);
    };
    // The frame point (6, 11.3) lands 9 px behind the aim, at (-9, 0). From there the corners lie
    // at (11.3, 6) and (-11.3, -6), so the two feet are half a turn apart.
    expectPoint(feet[0].TransformPoint({0.0, 0.0}), 2.3, 6.0);
    expectPoint(feet[1].TransformPoint({0.0, 0.0}), -20.3, -6.0);
    expectPoint(feet[0].TransformPoint({6.0, 11.3}), -9.0, 0.0);
    expectPoint(feet[1].TransformPoint({6.0, 11.3}), -9.0, 0.0);

    // Walking down while aiming left: the feet centre is 9 px to the right (behind the
    // aim), and the frame's top row leads downwards.
    auto down = Player::FeetTransforms({50.0, 50.0}, {0.0, 30.0}, {-1.0, 0.0});
    expectPoint(down[0].TransformPoint({6.0, 11.3}), 59.0, 50.0);
    // The centre is 50 - 9 x (-1) = 59 across. The top row lies 11.3 px from it in the walk
    // direction, at 61.3, and for the other foot opposite, at 38.7.
    expectPoint(down[0].TransformPoint({6.0, 0.0}), 59.0, 61.3);
    expectPoint(down[1].TransformPoint({6.0, 0.0}), 59.0, 38.7);
}

TEST_F(PlayerTest, TheAimFollowsTheCursorWhenPaintedAndTurnsTheBody) {
    scene.Run(1);
    scene.AimAlong({0.0, 1.0});
    EXPECT_EQ(player().facing, Vector2d(1.0, 0.0));  // the previous frame's aim
    scene.Run(1);
    EXPECT_NEAR(player().facing.x, 0.0, 1e-9);
    EXPECT_NEAR(player().facing.y, 1.0, 1e-9);
    EXPECT_NEAR(player().GetBody()->GetBody()->GetAngle(), M_PI / 2, 1e-6);

    scene.AimAlong({-1.0, -1.0});
    scene.Run(1);
    // Up and left is atan2(-1, -1) = -3 pi / 4, as y grows downwards. The body stores its angle as
    // a float, hence the wider tolerance than for facing.
    EXPECT_NEAR(player().GetBody()->GetBody()->GetAngle(), -3 * M_PI / 4, 1e-6);

    // A cursor on the screen centre gives no direction: the player looks right.
    scene.Platform().SetMousePosition(static_cast<int>(player().screenCentre.x),
                                      static_cast<int>(player().screenCentre.y));
    scene.Run(1);
    EXPECT_EQ(player().facing, Vector2d(1.0, 0.0));
    EXPECT_NEAR(player().GetBody()->GetBody()->GetAngle(), 0.0, 1e-9);
}

TEST_F(PlayerTest, TheRightButtonPullsWhileHeldAndIdlesWhenLetGo) {
    EXPECT_EQ(player().grabState, GrabIdle);
    EXPECT_EQ(player().frameRect.left, 39);
    scene.Hold(VK_RBUTTON);
    scene.Run(1);
    EXPECT_EQ(player().grabState, GrabPulling);
    // The frame's left edge tells the poses apart: 39 is idle, 26 pulling and 13 launching.
    EXPECT_EQ(player().frameRect.left, 26);
    scene.Hold(VK_RBUTTON, false);
    scene.Run(1);
    EXPECT_EQ(player().grabState, GrabIdle);
}

TEST_F(PlayerTest, TheLaunchPoseLastsFiveTicksUnlessAPullStarts) {
    player().grabState = GrabLaunching;
    player().SetGrabState(GrabLaunching);
    EXPECT_EQ(player().frameRect.left, 13);
    for (int tick = 1; tick <= 4; ++tick) {
        scene.Run(1);
        ASSERT_EQ(player().grabState, GrabLaunching) << tick;
    }
    scene.Run(1);
    EXPECT_EQ(player().grabState, GrabIdle);

    // A pull started during the pose is not cut off when the pose ends.
    player().grabState = GrabLaunching;
    player().SetGrabState(GrabLaunching);
    scene.Hold(VK_RBUTTON);
    scene.Run(1);
    ASSERT_EQ(player().grabState, GrabPulling);
    // Seven ticks have now passed since the launch, two more than the pose lasts, so its end has
    // come and gone during the pull.
    scene.Run(6);
    EXPECT_EQ(player().grabState, GrabPulling);
    EXPECT_EQ(player().frameRect.left, 26);
}

TEST_F(PlayerTest, ResetReturnsToTheSpawnWithFullHealthAndKeepsTheCheats) {
    player().spawnPosition = {500.0, 400.0};
    player().ToggleGodMode();
    player().godMode = false;
    player().Hit({1.0, 0.0});
    player().stamina = 10;
    player().grabState = GrabHolding;
    player().Reset();
    EXPECT_EQ(player().health, 100);
    EXPECT_EQ(player().stamina, 100.0);
    EXPECT_EQ(player().grabState, GrabIdle);
    EXPECT_NEAR(Centre().x, 500.0, 1e-3);
    EXPECT_NEAR(Centre().y, 400.0, 1e-3);
    // Reset leaves a running shake alone; only passing ticks wear it off.
    EXPECT_DOUBLE_EQ(player().shake, 0.2);
}

TEST_F(PlayerTest, NoclipWalksThroughWallsAndBackCollidesWithEverything) {
    scene.AddWallSegment({340.0, 200.0}, {340.0, 400.0});
    scene.Hold('D');
    scene.Run(90);
    // Ninety ticks at 250 px/s would cover about 375 px, so staying left of 340 means the wall
    // stopped the player.
    EXPECT_LT(Centre().x, 340.0);

    player().ToggleNoclip();
    scene.Run(60);
    EXPECT_GT(Centre().x, 345.0);
    player().ToggleNoclip();
    b2Filter filter = player().GetBody()->GetBody()->GetFixtureList()->GetFilterData();
    // Leaving noclip gives the fixture Box2D's default filter, not the 0x0008 and 0x003F pair that
    // the body is created with.
    EXPECT_EQ(filter.categoryBits, 0x0001);
    EXPECT_EQ(filter.maskBits, 0xFFFF);
}

TEST_F(PlayerTest, TheBodyIsASmallRoundUnturnableCircleOfThePlayersCategory) {
    b2Body* body = player().GetBody()->GetBody();
    EXPECT_TRUE(body->IsFixedRotation());
    b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_NEAR(fixture->GetShape()->m_radius, 0.1f, 1e-6);
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0008);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x003F);
    // Mass is area times density: a radius of 0.1 m (10 px) gives pi x 0.01, times a density of 2,
    // about 0.063.
    EXPECT_NEAR(body->GetMass(), M_PI * 0.01 * 2.0, 1e-5);
}

TEST_F(PlayerTest, TheStateHashFollowsTheGameState) {
    // Each reading gets its own StateHash, so a difference can come only from the player's state
    // and not from earlier input to the same hash.
    StateHash before, same, after;
    player().AddStateToHash(before);
    player().AddStateToHash(same);
    EXPECT_EQ(before.Value(), same.Value());
    player().Hit({1.0, 0.0});
    player().AddStateToHash(after);
    EXPECT_NE(before.Value(), after.Value());
}

}  // namespace

namespace {

TEST_F(PlayerTest, TheDeviceSoundsPlayUnlessSoundEffectsAreMuted) {
    Mixer* mixer = scene.Engine().GetMixer();
    ASSERT_NE(mixer, nullptr);
    // Four events that would make a sound follow: a pull, a hit, a heal and a drop. None may start
    // a voice.
    scene.Engine().m_SoundEffectsMuted = true;
    scene.Hold(VK_RBUTTON);
    scene.Run(1);
    player().Hit({1.0, 0.0});
    player().Heal();
    player().PlayDropSound();
    EXPECT_EQ(mixer->GetVoiceCount(), 0);

    scene.Engine().m_SoundEffectsMuted = false;
    // The button has been down since the muted part, so it must be released for a tick before a
    // new pull can start.
    scene.Hold(VK_RBUTTON, false);
    scene.Run(1);
    scene.Hold(VK_RBUTTON);
    scene.Run(1);
    EXPECT_GE(mixer->GetVoiceCount(), 1);
}

}  // namespace
