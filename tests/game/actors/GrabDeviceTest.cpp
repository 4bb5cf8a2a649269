/*
 * Tests the player's grab device on crates, barrels and medkits through the real input, physics
 * and prop code. Holding the right button pulls a prop in the aim cone until it is close enough to
 * be caught; a left click then launches it, and a new right press or a wall in between drops it.
 * The prop's hold flag, cooldown, throw charge and body name have to stay in step with the
 * player's grabState, so the tests read both sides. Most tests stand on the helpers PullUntilHeld
 * and ClickLeft. The last test replays a script twice and compares state hashes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ActorScene.h"
#include "RecordingExplosions.h"
#include "engine/Keys.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Barrel.h"
#include "game/actors/Crate.h"
#include "game/actors/Medkit.h"

namespace {

// The length of one pass in seconds.
constexpr double kTick = 1.0 / 60.0;

// Each test gets a new scene. The coordinates in the tests rely on its player standing at (300,
// 300) and aiming along +x.
class GrabDeviceTest : public ::testing::Test {
protected:
    GrabDeviceTest() { scene.Run(1); }  // the first frame sets the aim

    Player& player() { return scene.ThePlayer(); }
    Vector2d PlayerCentre() { return player().GetBody()->GetPosition(); }
    Vector2d CentreOf(Prop* prop) { return prop->GetBody()->GetPosition(); }

    Crate* AddCrate(const Vector2d& at) {
        // The scene takes over the crate, so the pointer returned is good only until the scene
        // removes it.
        return scene.Add(std::make_unique<Crate>(&player(), scene.Outline(), 0, at, 0.0));
    }

    /// Pulls with the right button held until `prop` is caught; false when it never is.
    bool PullUntilHeld(Prop* prop, int limit = 240) {
        // The button is still down when this returns. A test that wants to drop the prop has to
        // release it first, as a drop needs a new press.
        scene.Hold(VK_RBUTTON);
        return scene.RunUntil([&] { return prop->IsHeld(); }, limit) > 0;
    }

    /// Presses the left button for one pass, then lets it go.
    void ClickLeft() {
        // The release is set after the pass and is not seen until the next one, so a caller can
        // look at the state of the launch tick itself.
        scene.Hold(VK_LBUTTON);
        scene.Run(1);
        scene.Hold(VK_LBUTTON, false);
    }

    ActorScene scene;
};

TEST_F(GrabDeviceTest, ACrateInTheAimConeIsPulledCaughtWithin35PixelsAndHeld25Ahead) {
    Crate* crate = AddCrate({400.0, 330.0});  // 0.29 rad off the aim, 104 px away
    scene.Hold(VK_RBUTTON);
    // Keeps the distance of the last tick on which the crate was still free. Once it is held it
    // gets moved to its place ahead of the player, so a distance measured then would say nothing
    // about the catch.
    double distanceBefore = DistanceBetween(CentreOf(crate), PlayerCentre());
    double distanceAtCatch = 0.0;
    int passes = scene.RunUntil(
        [&] {
            if (crate->IsHeld()) return true;
            distanceBefore = DistanceBetween(CentreOf(crate), PlayerCentre());
            return false;
        },
        240);
    ASSERT_GT(passes, 0) << "never caught";
    distanceAtCatch = distanceBefore;
    // Caught on the first tick it was closer than 35 px.
    EXPECT_LT(distanceAtCatch, 35.0);
    EXPECT_EQ(player().grabState, GrabHolding);
    EXPECT_EQ(player().frameRect.left, 0);
    // The name is the text "NULL", not a null pointer; it marks a body that is no projectile.
    EXPECT_EQ(crate->GetBody()->PhysicsActorName, "NULL");

    // Half a second lets the crate settle from where it was caught into its place 25 px ahead.
    scene.Run(30);
    Vector2d offset = CentreOf(crate) - PlayerCentre();
    EXPECT_NEAR(offset.x, 25.0, 0.5);
    EXPECT_NEAR(offset.y, 0.0, 0.5);

    // The held crate swings round with the aim.
    scene.AimAlong({0.0, 1.0});
    scene.Run(30);
    offset = CentreOf(crate) - PlayerCentre();
    EXPECT_NEAR(offset.x, 0.0, 0.5);
    EXPECT_NEAR(offset.y, 25.0, 0.5);
    // Turning the aim from +x to +y is a quarter turn, and the crate's own angle follows it.
    EXPECT_NEAR(crate->GetBody()->GetBody()->GetAngle(), M_PI / 2, 0.02);
}

TEST_F(GrabDeviceTest, PropsOutsideTheConeOrBeyond500PixelsStayPut) {
    // 0.7 rad off the aim at only 100 px fails by angle alone; the other crate is straight ahead
    // at 600 px and fails by distance alone.
    Crate* wide = AddCrate({300.0 + 100 * std::cos(0.7), 300.0 + 100 * std::sin(0.7)});
    Crate* far = AddCrate({900.0, 300.0});
    scene.Hold(VK_RBUTTON);
    scene.Run(60);
    EXPECT_LT(SpeedOf(wide->GetBody()), 1e-6);
    EXPECT_LT(SpeedOf(far->GetBody()), 1e-6);
    EXPECT_FALSE(wide->IsHeld());
    // The device goes on pulling while the button is down, even with nothing in reach.
    EXPECT_EQ(player().grabState, GrabPulling);
}

struct PullCase {
    const char* name;
    double angle;
    double distance;
    double factor;  // times mass x 10000 / distance^2
    bool overcharged;
};

class PullStrengthTest : public GrabDeviceTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullStrengthTest, ThePullGrowsTowardsTheAimLineAndFallsWithTheSquaredDistance) {
    const PullCase& c = GetParam();
    scene.overcharged = c.overcharged;
    Vector2d start = PlayerCentre() + Vector2d(std::cos(c.angle), std::sin(c.angle)) * c.distance;
    Crate* crate = AddCrate(start);
    // Setting the state directly makes the next pass a pulling one without going through the
    // button, so exactly one step of force is measured.
    player().grabState = GrabPulling;
    scene.Run(1);
    // One step of the pixel force F on the pixel mass m changes the speed by F / m x 100 x dt.
    double expected = c.factor * 10000.0 / (c.distance * c.distance) * 100.0 * kTick;
    // For example, factor 16 at 100 px gives 16 x 10000 / 10000 x 100 / 60 = 26.7 px/s. The mass
    // cancels out, since the force grows with it.
    Vector2d v = VelocityOf(crate->GetBody());
    EXPECT_NEAR(v.Length(), expected, expected * 0.01 + 1e-9);
    if (c.factor > 0) {
        Vector2d towardsPlayer = PlayerCentre() - start;
        // The dot product is positive when the crate moves towards the player; a pull of the right
        // size but the wrong direction would pass the check above.
        EXPECT_GT(v.x * towardsPlayer.x + v.y * towardsPlayer.y, 0.0);
    }
    // The nearest case starts at 40 px and gains 167 px/s, about 2.8 px in the step, so it ends
    // near 37 px and is still outside the catch distance.
    EXPECT_FALSE(crate->IsHeld());
}

// The cone has three zones with factors 16, 2 and 1, sampled at 0.1, 0.3 and 0.5 rad; 0.7 rad is
// outside. Overcharging multiplies the pull by four, from 16 to 64.
INSTANTIATE_TEST_SUITE_P(Cone, PullStrengthTest,
                         ::testing::Values(PullCase{"OnTheAimAt40", 0.0, 40.0, 16.0, false},
                                           PullCase{"CoreAt100", 0.1, 100.0, 16.0, false},
                                           PullCase{"InnerAt100", 0.3, 100.0, 2.0, false},
                                           PullCase{"OuterAt100", 0.5, 100.0, 1.0, false},
                                           PullCase{"OutsideTheCone", 0.7, 100.0, 0.0, false},
                                           PullCase{"AtTheRangeEdge", 0.0, 499.0, 16.0, false},
                                           PullCase{"BeyondTheRange", 0.0, 600.0, 0.0, false},
                                           PullCase{"Overcharged", 0.0, 100.0, 64.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrabDeviceTest, ALaunchSendsTheHeldPropAt1500AndItIsAProjectileUntilItsChargeDrains) {
    Crate* crate = AddCrate({360.0, 300.0});
    ASSERT_TRUE(PullUntilHeld(crate));
    // The crate gets time to settle straight ahead, so that it leaves along +x with no sideways
    // speed.
    scene.Run(10);
    ClickLeft();
    EXPECT_FALSE(crate->IsHeld());
    EXPECT_EQ(player().grabState, GrabLaunching);
    // The launch adds 0.1; the player's tick of the same step wears off a sixtieth.
    EXPECT_NEAR(player().shake, 0.1 - kTick, 1e-9);
    EXPECT_EQ(crate->throwCharge, 100.0);
    // The launch starts the same cooldown as a drop, which keeps the device from catching the prop
    // again as it leaves.
    EXPECT_EQ(crate->grabCooldown, 19.0);
    EXPECT_EQ(crate->GetBody()->PhysicsActorName, "PROP");
    Vector2d v = VelocityOf(crate->GetBody());
    EXPECT_NEAR(v.x, 1500.0, 3.0);
    EXPECT_NEAR(v.y, 0.0, 3.0);

    // 1000 / 1500 a tick: 150 ticks of flight, one more to clear the charge, then "NULL".
    int passes = scene.RunUntil(
        [&] {
            // Checked on every pass, so the name cannot change early while there is charge left.
            if (crate->throwCharge > 0) {
                EXPECT_EQ(crate->GetBody()->PhysicsActorName, "PROP");
            }
            return crate->GetBody()->PhysicsActorName == "NULL";
        },
        400);
    // The drain follows the real speed, which may be off by 3 px/s: at 1503 px/s a tick takes
    // 0.665 and the flight lasts 151 ticks. Hence a small range and not one number.
    EXPECT_GE(passes, 150);
    EXPECT_LE(passes, 153);
    EXPECT_EQ(crate->throwCharge, 0.0);
    // Free again, ground friction slows it.
    double speed = SpeedOf(crate->GetBody());
    scene.Run(60);
    EXPECT_LT(SpeedOf(crate->GetBody()), speed * 0.06);
}

TEST_F(GrabDeviceTest, AnOverchargedLaunchIsSixTimesAsFast) {
    scene.overcharged = true;
    Crate* crate = AddCrate({360.0, 300.0});
    ASSERT_TRUE(PullUntilHeld(crate));
    scene.Run(10);
    ClickLeft();
    // 6 x 1500 = 9000 px/s, with a wider tolerance for the higher speed.
    EXPECT_NEAR(VelocityOf(crate->GetBody()).x, 9000.0, 20.0);
}

TEST_F(GrabDeviceTest, AStoppedProjectileLosesItsChargeAtOnceWithoutNaN) {
    Crate* crate = AddCrate({600.0, 300.0});
    // Charge and name are set by hand to get a projectile with speed 0, for which a drain of 1000
    // / speed would be infinite.
    crate->throwCharge = 100.0;
    crate->GetBody()->SetName(String("PROP"));
    scene.Run(1);
    // The end of a throw takes three passes: the charge falls below 0, then it is set to exactly
    // 0, and only then does the name go back to "NULL". Code that reads the name can therefore see
    // "PROP" for a tick with no charge left.
    EXPECT_LT(crate->throwCharge, 0.0);
    EXPECT_TRUE(std::isfinite(crate->throwCharge));
    scene.Run(1);
    EXPECT_EQ(crate->throwCharge, 0.0);
    EXPECT_EQ(crate->GetBody()->PhysicsActorName, "PROP");
    scene.Run(1);
    EXPECT_EQ(crate->GetBody()->PhysicsActorName, "NULL");
    EXPECT_TRUE(std::isfinite(crate->GetBody()->GetPosition().x));
}

TEST_F(GrabDeviceTest, AWallBetweenStopsThePullAndDropsAHeldProp) {
    // The wall stands at x 350, between the player at 300 and the crate at 400, which is otherwise
    // straight ahead and in range.
    scene.AddWallSegment({350.0, 200.0}, {350.0, 400.0});
    Crate* behind = AddCrate({400.0, 300.0});
    scene.Hold(VK_RBUTTON);
    scene.Run(60);
    EXPECT_LT(SpeedOf(behind->GetBody()), 1e-6);
    EXPECT_FALSE(behind->IsHeld());
    // Removed so that it cannot be pulled in the second half; its pointer must not be used after
    // this.
    scene.Remove(behind);

    // 300 px further down the first wall, which ends at y 400, is out of the way.
    scene.PlacePlayer({300.0, 600.0});
    Crate* crate = AddCrate({360.0, 600.0});
    ASSERT_TRUE(PullUntilHeld(crate));
    scene.Run(10);
    // A wall appears between the player's edge and the crate's.
    scene.AddWallSegment({312.0, 550.0}, {312.0, 650.0});
    // A single pass is enough: the line to a held prop is tested on each tick, not just when it is
    // caught.
    scene.Run(1);
    EXPECT_FALSE(crate->IsHeld());
    EXPECT_EQ(player().grabState, GrabIdle);
    // Losing the prop to a wall starts the cooldown just as a drop by hand does.
    EXPECT_EQ(crate->grabCooldown, 19.0);
}

TEST_F(GrabDeviceTest, ARightClickDropsAndTheCooldownStopsAnImmediateRecatch) {
    Crate* crate = AddCrate({360.0, 300.0});
    ASSERT_TRUE(PullUntilHeld(crate));
    // The press that caught the crate does not drop it. Letting go keeps it held, and only the
    // next press lets it fall.
    scene.Hold(VK_RBUTTON, false);
    scene.Run(5);
    ASSERT_TRUE(crate->IsHeld());
    ASSERT_EQ(player().grabState, GrabHolding);

    scene.Hold(VK_RBUTTON);
    scene.Run(1);
    EXPECT_FALSE(crate->IsHeld());
    // The press that dropped the crate starts no pull.
    EXPECT_EQ(player().grabState, GrabIdle);
    EXPECT_EQ(crate->grabCooldown, 19.0);

    // Release and new press take one pass each, so pulling starts again on the second tick after
    // the drop.
    scene.Hold(VK_RBUTTON, false);
    scene.Run(1);
    scene.Hold(VK_RBUTTON);
    scene.Run(1);
    ASSERT_EQ(player().grabState, GrabPulling);
    // The crate still lies within catching distance, so the cooldown alone is what holds off the
    // catch.
    EXPECT_LT(DistanceBetween(CentreOf(crate), PlayerCentre()), 35.0);
    // The count goes on from the two passes above; the crate stays free through tick 19 and is
    // caught on tick 20.
    for (int pass = 3; pass <= 19; ++pass) {
        scene.Run(1);
        ASSERT_FALSE(crate->IsHeld()) << "caught again " << pass << " ticks after the drop";
    }
    scene.Run(1);
    EXPECT_TRUE(crate->IsHeld());
}

TEST_F(GrabDeviceTest, ALeftClickDuringTheDropTickStillLaunches) {
    Crate* crate = AddCrate({360.0, 300.0});
    ASSERT_TRUE(PullUntilHeld(crate));
    scene.Hold(VK_RBUTTON, false);
    scene.Run(5);
    scene.Hold(VK_RBUTTON);
    scene.Hold(VK_LBUTTON);
    // Both buttons go down in the same pass. The right press alone would drop the crate, but the
    // launch has to win and give it full charge and speed.
    scene.Run(1);
    EXPECT_EQ(crate->throwCharge, 100.0);
    EXPECT_EQ(player().grabState, GrabLaunching);
    EXPECT_NEAR(VelocityOf(crate->GetBody()).x, 1500.0, 3.0);
}

TEST_F(GrabDeviceTest, AMedkitHealsAHurtPlayerAndLeavesTheLevel) {
    player().Hit({1.0, 0.0});
    // One hit costs 25 health, which gives the medkit something to heal.
    ASSERT_EQ(player().health, 75);
    auto* medkit =
        scene.Add(std::make_unique<Medkit>(&player(), scene.Outline(), Vector2d(380.0, 300.0), 0.0));
    scene.Hold(VK_RBUTTON);
    int passes = scene.RunUntil([&] { return player().health == 100; }, 240);
    ASSERT_GT(passes, 0);
    EXPECT_FALSE(medkit->IsHeld());
    // The right button is still down and the medkit is gone, so the device goes back to pulling
    // instead of holding nothing.
    EXPECT_EQ(player().grabState, GrabPulling);
    // Off the level (it drifts on with the speed the pull gave it).
    EXPECT_NEAR(medkit->GetBody()->GetPosition().x, -500.0, 10.0);
    EXPECT_NEAR(medkit->GetBody()->GetPosition().y, -500.0, 10.0);

    // The used medkit is only parked outside the level and still exists, so a reset can bring it
    // back to its starting place.
    medkit->Reset();
    EXPECT_NEAR(medkit->GetBody()->GetPosition().x, 380.0, 1e-3);
}

TEST_F(GrabDeviceTest, AMedkitCaughtAtFullHealthStaysHeld) {
    auto* medkit =
        scene.Add(std::make_unique<Medkit>(&player(), scene.Outline(), Vector2d(380.0, 300.0), 0.0));
    ASSERT_TRUE(PullUntilHeld(medkit));
    scene.Run(30);
    // With nothing to heal the medkit is not used up and behaves like any other held prop.
    EXPECT_TRUE(medkit->IsHeld());
    EXPECT_EQ(player().health, 100);
    EXPECT_EQ(player().grabState, GrabHolding);
    EXPECT_NEAR(DistanceBetween(medkit->GetBody()->GetPosition(), PlayerCentre()), 25.0, 0.5);
}

TEST_F(GrabDeviceTest, ALaunchedBarrelBlowsUpOnceOnAWallAndAgainAfterReset) {
    // Stands in for the level's explosions and writes down each request, so the blasts can be
    // counted and located without acting on the scene.
    RecordingExplosions explosions;
    scene.AddWallSegment({600.0, 100.0}, {600.0, 500.0});
    auto* barrel = scene.Add(
        std::make_unique<Barrel>(&player(), scene.Outline(), Barrel::kExplosive, Vector2d(360.0, 300.0)));
    barrel->SetExplosions(&explosions);
    ASSERT_TRUE(PullUntilHeld(barrel));
    scene.Hold(VK_RBUTTON, false);
    scene.Run(10);
    EXPECT_TRUE(explosions.requests.empty()) << "a held barrel never explodes";
    ClickLeft();
    // At 25 px a tick the barrel needs about 11 ticks to the wall; the rest of the 60 passes would
    // show a second explosion.
    scene.Run(60);
    ASSERT_EQ(explosions.requests.size(), 1u);
    // The blast is asked for at the barrel's centre, which lies about one radius in front of the
    // wall at x 600.
    EXPECT_NEAR(explosions.requests[0].x, 590.0, 12.0);
    EXPECT_NEAR(explosions.requests[0].y, 300.0, 12.0);
    EXPECT_EQ(barrel->GetKind(), Barrel::kExploded);
    EXPECT_EQ(barrel->frameRect.top, 60);

    // Exploded barrels stay quiet however hard they are hit.
    barrel->GetBody()->SetLinearVelocity(-1500.0, 0.0);
    // The new wall stands in the barrel's way back, so it gets a second hard hit.
    scene.AddWallSegment({450.0, 100.0}, {450.0, 500.0});
    scene.Run(30);
    EXPECT_EQ(explosions.requests.size(), 1u);

    barrel->Reset();
    EXPECT_EQ(barrel->GetKind(), Barrel::kExplosive);
    EXPECT_EQ(barrel->frameRect.top, 0);
    // The reset put the barrel back at x 360, on the far side of the wall at 450, so it is moved
    // between the two walls to have a free run at the one at 600.
    barrel->GetBody()->GetBody()->SetTransform(PixelsToMetres(520.0, 300.0), 0.0f);
    barrel->GetBody()->SetLinearVelocity(1500.0, 0.0);
    scene.Run(30);
    // This time the barrel was not launched by the player; the hard hit alone sets it off.
    EXPECT_EQ(explosions.requests.size(), 2u);
}

TEST_F(GrabDeviceTest, ABarrelDestroyedBeforeItsContactsAreDeliveredHearsNothing) {
    RecordingExplosions explosions;
    scene.AddWallSegment({600.0, 100.0}, {600.0, 500.0});
    auto* barrel = scene.Add(
        std::make_unique<Barrel>(&player(), scene.Outline(), Barrel::kExplosive, Vector2d(560.0, 300.0)));
    barrel->SetExplosions(&explosions);
    barrel->GetBody()->SetLinearVelocity(1500.0, 0.0);
    bool removed = false;
    // The hook runs right after a physics step, between the moment a contact arises and its
    // delivery to the actors.
    scene.afterStep = [&] {
        // removed is tested first because the barrel no longer exists once it is true. Box2D lists
        // a contact as soon as the bounding boxes overlap, so the list may fill just before the
        // two really touch.
        if (!removed && barrel->GetBody()->GetBody()->GetContactList()) {
            scene.Remove(barrel);
            removed = true;
        }
    };
    // The passes after the removal are the real test: a contact still waiting for the destroyed
    // barrel would be delivered here.
    scene.Run(20);
    EXPECT_TRUE(removed);
    EXPECT_TRUE(explosions.requests.empty());
}

TEST_F(GrabDeviceTest, TheHashChangesWithTheThrowState) {
    Crate* crate = AddCrate({360.0, 300.0});
    StateHash idle;
    crate->AddStateToHash(idle);
    ASSERT_TRUE(PullUntilHeld(crate));
    StateHash held;
    crate->AddStateToHash(held);
    EXPECT_NE(idle.Value(), held.Value());
}

/// A short scripted play: walk, pull a crate and a barrel, launch, take a hit.
uint64_t HashOfAScriptedPlay() {
    // A new scene for each call, so nothing is carried over from one replay to the next.
    ActorScene scene;
    Player& player = scene.ThePlayer();
    scene.Run(1);
    auto* crate =
        scene.Add(std::make_unique<Crate>(&player, scene.Outline(), 1, Vector2d(380.0, 310.0), 0.3));
    auto* barrel = scene.Add(std::make_unique<Barrel>(&player, scene.Outline(), 0, Vector2d(300.0, 420.0)));
    scene.Hold('D');
    scene.Hold(VK_RBUTTON);
    scene.Run(40);
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    // Makes sure the script still does what it is meant to; if the crate were missed, the hashes
    // could agree without covering a throw.
    EXPECT_EQ(crate->throwCharge, 100.0) << "the script's crate was not launched";
    scene.Hold(VK_LBUTTON, false);
    scene.Hold(VK_RBUTTON, false);
    scene.AimAlong({-0.2, 1.0});
    scene.Hold(VK_LSHIFT);
    scene.Run(30);
    scene.Hold(VK_RBUTTON);
    player.Hit({0.0, 1.0});
    scene.Run(40);
    StateHash hash;
    player.AddStateToHash(hash);
    crate->AddStateToHash(hash);
    barrel->AddStateToHash(hash);
    Vector2d at = crate->GetBody()->GetPosition();
    // The position is added as well, so that a difference in the physics shows up and not just one
    // in the game state.
    hash.Add(at.x);
    hash.Add(at.y);
    return hash.Value();
}

TEST(ActorReplayTest, TheSameScriptedPlayEndsInTheSameState) {
    uint64_t first = HashOfAScriptedPlay();
    // The two runs are compared with each other and not with a stored number, so changed tuning
    // values do not break the test, but anything random or left uninitialised can.
    EXPECT_EQ(HashOfAScriptedPlay(), first);
}

}  // namespace
