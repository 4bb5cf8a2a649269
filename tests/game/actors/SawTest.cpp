/*
 * Drives a thrown saw blade through its whole life: caught, launched, cutting, stuck, pulled out
 * again, reset and saved. Most tests load the "sawline" hall, move the player, gunners and blade
 * to chosen spots, then press mouse buttons and run passes until a state is reached. Two tests use
 * the barer ActorScene instead, where the contact position can be controlled exactly. The checks
 * lean on two pieces of saw state: throwCharge, which is above zero after a launch and decides
 * whether the blade kills, and the stuck state, in which the blade stops dead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ActorScene.h"
#include "SawsScene.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/physics/CollisionCategories.h"
#include "game/level/SoundPool.h"

namespace {
constexpr int kPistolPoints = 15;
const Vector2d kStart{200.0, 900.0};

// Looks at the first `count` enemies only, so gunners with a higher index may still be alive. A
// count of zero gives true.
bool AllDead(SawsScene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        if (!scene.EnemyAt(i).IsDead()) return false;
    }
    return true;
}

// The player at `from` aiming along `direction`, the level's saw caught on the device.
Saw& SawInHand(SawsScene& scene, const Vector2d& from, const Vector2d& direction) {
    // Has to return a reference, so it checks with EXPECT, as ASSERT works only in void functions.
    // A failed catch is reported, but the calling test carries on.
    scene.ThePlayer().godMode = true;
    scene.PlacePlayer(from);
    scene.AimAlong(direction);
    Saw& saw = scene.SawAt(0);
    double length = direction.Length();
    // Dividing by the length puts the blade 45 px from the player whatever the length of
    // `direction`, which must not be zero. From (200, 900) along (1, 0) it lies at (245, 900).
    SawsScene::PlaceBody(saw.GetBody(), from + direction * (45.0 / length));
    EXPECT_TRUE(scene.PullIn());
    EXPECT_TRUE(saw.IsHeld());
    return saw;
}
}  // namespace

TEST(Saw, IsABladeOnlyTheLevelAndThePlayerTouch) {
    SawsScene scene("sawline");
    ASSERT_EQ(scene.TheLevel().saws.size(), 1u);
    Saw& saw = scene.SawAt(0);
    b2Body* body = saw.GetBody()->GetBody();
    EXPECT_TRUE(body->IsBullet());
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // Box2D keeps the radius in metres, so it is scaled back to the 10 px the other tests rely on.
    EXPECT_NEAR(body->GetFixtureList()->GetShape()->m_radius * PixelsPerMetre, 10.0, 1e-4);
    b2Filter filter = body->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, CollisionCategory::Prop);
    EXPECT_EQ(filter.maskBits, CollisionMask::Saw);
    EXPECT_EQ(saw.GetRecordPrefix(), String("<Saw id=[0"));
    EXPECT_EQ(saw.spawnPosition, Vector2d(300.0, 1100.0));
    EXPECT_FALSE(saw.IsBloody());
}

TEST(Saw, ALaunchedSawCutsThreeEnemiesInALineAndOnlyWhileItsChargeLasts) {
    SawsScene scene("sawline");
    for (int i = 0; i < 3; ++i)
        SawsScene::PlaceEnemy(scene.EnemyAt(i), kStart + Vector2d(150.0 + 50.0 * i, 0.0));
    // Far down the hall, where the blade arrives after its charge has run out.
    Enemy& beyond = scene.EnemyAt(3);
    SawsScene::PlaceEnemy(beyond, kStart + Vector2d(4000.0, 0.0));
    Saw& saw = SawInHand(scene, kStart, {1.0, 0.0});
    scene.Launch();
    EXPECT_GT(saw.throwCharge, 0.0);

    ASSERT_GT(scene.RunUntil([&] { return AllDead(scene, 3); }, 20), 0);
    EXPECT_TRUE(saw.IsBloody());
    EXPECT_NEAR(SpeedOfActor(saw.GetBody()), 1500.0, 30.0) << "it cuts through and keeps flying";
    ASSERT_EQ(scene.Score().pendingKills.size(), 3u);
    // A saw kill pays double the pistol's points: 2 * 15 = 30.
    for (const auto& kill : scene.Score().pendingKills) EXPECT_EQ(kill.points, 2 * kPistolPoints);
    ASSERT_EQ(scene.Particles().GetRagdolls().size(), 3u);
    Vector2d thrown = VelocityOf(scene.Particles().GetRagdolls()[0]->GetTorso());
    EXPECT_GT(thrown.x, 0.0) << "a cut throws the body down and to the right";
    // A ratio near 1 is a slope of 45 degrees. With x positive, y must be positive too, which is
    // downwards on screen.
    EXPECT_NEAR(thrown.y / thrown.x, 1.0, 0.2);

    double chargeGoneAtX = 0.0;
    ASSERT_GT(scene.RunUntil(
                  [&] {
                      // Notes the blade's x on the first pass with no charge left; 0.0 means "not
                      // yet". If the charge never ran out, the value stays 0.0 and the lower bound
                      // below fails.
                      if (saw.throwCharge <= 0 && chargeGoneAtX == 0.0)
                          chargeGoneAtX = CentreOf(saw.GetBody()).x;
                      // Going 30 px past the gunner's centre, to x = 4230, makes sure the spent
                      // blade has really crossed him.
                      return CentreOf(saw.GetBody()).x > beyond.GetPosition().x + 30.0;
                  },
                  400),
              0)
        << "the spent blade still slides past the last gunner";
    EXPECT_GT(chargeGoneAtX, kStart.x + 3000.0);
    EXPECT_LT(chargeGoneAtX, beyond.GetPosition().x);
    EXPECT_FALSE(beyond.IsDead());
}

namespace {
// `name` becomes the end of the test's name, so it may hold only letters, digits and underscores.
struct HarmlessSawCase {
    const char* name;
    bool dropped;  // else pushed along the ground
};

class HarmlessSaw : public ::testing::TestWithParam<HarmlessSawCase> {};
}  // namespace

TEST_P(HarmlessSaw, ASawThatWasNotLaunchedKillsNobody) {
    SawsScene scene("sawline");
    Saw& saw = scene.SawAt(0);
    Enemy& gunner = scene.EnemyAt(0);
    if (GetParam().dropped) {
        SawInHand(scene, kStart, {1.0, 0.0});
        scene.Run(2);
        // The gunner stands right where the blade is held, and it is let go there.
        SawsScene::PlaceEnemy(gunner, CentreOf(saw.GetBody()));
        scene.Run(2);
        // A fresh press of the right button while something is held lets it go, the same button
        // that PullIn uses to catch. One pass is enough for the release.
        scene.Hold(VK_RBUTTON);
        scene.Run(1);
        scene.Hold(VK_RBUTTON, false);
        EXPECT_FALSE(saw.IsHeld());
        SawsScene::PlaceEnemy(gunner, CentreOf(saw.GetBody()));
    } else {
        // Far from the player; the blade slides through the dozing gunner.
        SawsScene::PlaceEnemy(gunner, kStart + Vector2d(1500.0, 0.0));
        // The blade starts at x = 1640, 60 px short of the gunner at 1700, and is given its speed
        // directly, so it moves without ever gaining a charge.
        SawsScene::PlaceBody(saw.GetBody(), kStart + Vector2d(1440.0, 0.0));
        saw.GetBody()->SetLinearVelocity(600.0, 0.0);
    }
    scene.Run(30);
    EXPECT_EQ(saw.throwCharge, 0.0);
    EXPECT_FALSE(gunner.IsDead());
    EXPECT_FALSE(saw.IsBloody());
    EXPECT_TRUE(scene.Score().pendingKills.empty());
}

INSTANTIATE_TEST_SUITE_P(Saw, HarmlessSaw,
                         ::testing::Values(HarmlessSawCase{"Dropped", true},
                                           HarmlessSawCase{"Pushed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Saw, ItSticksInTheWallItStrikesWithItsSound) {
    SawsScene scene("sawline");
    // Sound effects have to be on before the blade strikes, since the check for a voice below
    // needs a sound that was started.
    GameEngine::GetSingleton()->m_SoundEffectsMuted = false;
    Saw& saw = SawInHand(scene, {700.0, 500.0}, {1.0, 0.0});
    scene.Launch();
    ASSERT_GT(scene.RunUntil([&] { return saw.IsStuck(); }, 30), 0);
    EXPECT_EQ(saw.throwCharge, 0.0);
    EXPECT_EQ(SpeedOfActor(saw.GetBody()), 0.0);
    EXPECT_EQ(saw.GetBody()->GetBody()->GetAngularVelocity(), 0.0f);
    // A blade of radius 10 first touches the face with its centre near x = 870, then sinks ten
    // more to about 880, which the range below allows for.
    Vector2d stuck = CentreOf(saw.GetBody());
    // The block's face is at x = 880: half the blade is in it.
    EXPECT_GT(stuck.x, 875.0);
    EXPECT_LT(stuck.x, 881.0);
    EXPECT_NEAR(stuck.y, 500.0, 1.0);
    ASSERT_EQ(scene.TheLevel().sounds->sawStick.sounds.size(), 1u);
    EXPECT_NE(scene.TheLevel().sounds->sawStick.sounds[0]->GetVoice(), nullptr) << "the stick sound plays";
    scene.Run(60);
    EXPECT_NEAR((CentreOf(saw.GetBody()) - stuck).Length(), 0.0, 1e-3) << "it stays in the wall";
}

// The slanted aim shows that the blade sinks along the line from the player and not straight into
// the wall.
TEST(Saw, ItSinksTenPixelsDeeperAlongTheLineFromThePlayer) {
    ActorScene scene;
    const Vector2d from{300.0, 300.0};
    const Vector2d aim{1.0, 0.5};
    scene.PlacePlayer(from);
    scene.AimAlong(aim);
    scene.AddWallSegment({620.0, 0.0}, {620.0, 1000.0});
    Saw* saw = scene.Add(
        std::make_unique<Saw>(&scene.ThePlayer(), scene.Outline(), from + aim * (40.0 / aim.Length())));
    Vector2d struckAt;
    // Overwritten after each step, so once the blade is stuck this holds the centre at the strike,
    // before the saw moved itself deeper.
    scene.afterStep = [&] { struckAt = CentreOf(saw->GetBody()); };
    scene.Hold(VK_RBUTTON);
    ASSERT_GT(scene.RunUntil([&] { return saw->IsHeld(); }, 60), 0);
    scene.Hold(VK_RBUTTON, false);
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    scene.Hold(VK_LBUTTON, false);
    ASSERT_GT(scene.RunUntil([&] { return saw->IsStuck(); }, 40), 0);
    Vector2d player = CentreOf(scene.ThePlayer().GetBody());
    Vector2d away = struckAt - player;
    // Scales the player-to-blade vector to the stick depth. With a depth of 10, an offset of (300,
    // 150), about 335.4 long, adds roughly (8.9, 4.5).
    Vector2d expected = struckAt + away * (Saw::kStickDepthPx / away.Length());
    Vector2d stuck = CentreOf(saw->GetBody());
    EXPECT_NEAR(stuck.x, expected.x, 1e-3);
    EXPECT_NEAR(stuck.y, expected.y, 1e-3);
    EXPECT_EQ(MaskOf(saw->GetBody()), CollisionMask::Nothing);
}

TEST(Saw, ASawOnThePlayersCentreStopsWithoutADirection) {
    ActorScene scene;
    Saw* saw = scene.Add(std::make_unique<Saw>(&scene.ThePlayer(), scene.Outline(), Vector2d(300.0, 300.0)));
    // Sets up a flying saw by hand and delivers the contact directly, so no physics step can shift
    // it off the player's centre. There the direction has zero length, and dividing by it would
    // give coordinates that are not finite.
    saw->throwCharge = 50.0;
    saw->GetBody()->SetLinearVelocity(900.0, 0.0);
    saw->BeginContact(saw->GetBody(), scene.Outline());
    Vector2d stuck = CentreOf(saw->GetBody());
    EXPECT_TRUE(std::isfinite(stuck.x) && std::isfinite(stuck.y));
    EXPECT_NEAR((stuck - Vector2d(300.0, 300.0)).Length(), 0.0, 1e-3);
    EXPECT_TRUE(saw->IsStuck());
}

TEST(Saw, AStuckSawCanBePulledOutAndThrownAgain) {
    SawsScene scene("sawline");
    Saw& saw = SawInHand(scene, {700.0, 500.0}, {1.0, 0.0});
    scene.Launch();
    ASSERT_GT(scene.RunUntil([&] { return saw.IsStuck(); }, 30), 0);
    scene.Run(20);
    ASSERT_TRUE(scene.PullIn());
    EXPECT_EQ(MaskOf(saw.GetBody()), CollisionMask::Saw) << "once caught it touches the world again";
    EXPECT_LT(CentreOf(saw.GetBody()).x, 760.0);
    // Thrown the other way it flies and sticks again.
    scene.AimAlong({-1.0, 0.0});
    // Gives the held blade time to swing round to the west side of the player before it is thrown.
    scene.Run(10);
    scene.Launch();
    EXPECT_GT(saw.throwCharge, 0.0);
    ASSERT_GT(scene.RunUntil([&] { return saw.IsStuck(); }, 60), 0);
    EXPECT_LT(CentreOf(saw.GetBody()).x, 10.0) << "in the hall's west wall";
}

TEST(Saw, ResetBringsItBackCleanToItsMarker) {
    SawsScene scene("sawline");
    // Three gunners before the block's face at x = 880.
    for (int i = 0; i < 3; ++i) SawsScene::PlaceEnemy(scene.EnemyAt(i), {790.0 + 30.0 * i, 500.0});
    // The player at 700 holds the blade near 745, so it meets the gunners at 790, 820 and 850
    // before the wall at 880. It is therefore both bloody and stuck when the level is reset.
    Saw& saw = SawInHand(scene, {700.0, 500.0}, {1.0, 0.0});
    scene.Launch();
    ASSERT_GT(scene.RunUntil([&] { return saw.IsStuck(); }, 30), 0);
    ASSERT_TRUE(saw.IsBloody());
    scene.TheLevel().Reset();
    EXPECT_FALSE(saw.IsBloody());
    EXPECT_FALSE(saw.IsStuck());
    EXPECT_EQ(MaskOf(saw.GetBody()), CollisionMask::Saw);
    EXPECT_NEAR((CentreOf(saw.GetBody()) - Vector2d(300.0, 1100.0)).Length(), 0.0, 1e-3);
    EXPECT_EQ(SpeedOfActor(saw.GetBody()), 0.0);
    // A few passes after the reset show that no leftover charge or speed comes back.
    scene.Run(5);
    EXPECT_EQ(saw.throwCharge, 0.0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(scene.EnemyAt(i).IsDead());

    // A held saw is let go of.
    SawInHand(scene, kStart, {1.0, 0.0});
    scene.TheLevel().Reset();
    EXPECT_FALSE(saw.IsHeld());
}

TEST(Saw, ALevelSavedInPlayKeepsItsSawWhereItLies) {
    SawsScene scene("sawline");
    Saw& saw = scene.SawAt(0);
    SawsScene::PlaceBody(saw.GetBody(), {1234.5, 678.25});
    ASSERT_TRUE(scene.TheLevel().SaveObjects());
    std::string saved = scene.Play().Folder().Read("Levels/sawline/levelData.txt");
    // Coordinates are written with two decimals, which is why the reloaded position is compared to
    // within 0.01 px.
    EXPECT_NE(saved.find("<Saw id=[0] x=[1234.50] y=[678.25] rot=[0.00] />"), std::string::npos) << saved;
    Player player;
    // Loads the same level folder a second time, so `scene` must still be alive here.
    Level again(String("sawline"), &player, false, nullptr);
    ASSERT_EQ(again.saws.size(), 1u);
    EXPECT_NEAR((CentreOf(again.saws[0]->AsProp().GetBody()) - Vector2d(1234.5, 678.25)).Length(), 0.0, 0.01);
    // Must come before `again` is destroyed at the end of the test, as in the destructor of
    // DirectSawsLevel.
    again.DetachContactListeners();
}
