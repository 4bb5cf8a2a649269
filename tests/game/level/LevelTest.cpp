/*
 * Follows a level through its life: records become props, foes, a start and an exit, then it is
 * cleared, finished, scored, reset, edited, saved and destroyed. LevelPlayScene runs it inside the
 * real play screen with a score, while the directly built levels get a null score and advance only
 * when the test ticks them. The scripted factory hands the level foes that die on command and
 * recorders for effects and explosions, so a test can steer the fight and read what the level
 * asked for. Changes to foes or the player show in the level's flags after the next tick.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Sound.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/actors/Crate.h"
#include "game/actors/Prop.h"
#include "game/level/LevelPlayScene.h"
#include "game/level/ResourceManager.h"
#include "game/level/ScriptedActors.h"
#include "support/CallbackGame.h"

namespace {
constexpr int kKeyR = 'R';

// The level's fields read right after it loaded, through a direct construction inside a
// started engine (the editor's way, or play without the screen around it).
struct DirectLevel {
    explicit DirectLevel(const std::string& name, bool editor = false) : engine(new CallbackGame) {
        player = std::make_unique<Player>();
        level = std::make_unique<Level>(String(name.c_str()), player.get(), editor, nullptr, &factory);
    }
    // The level was given the player's raw pointer, so it has to go first.
    ~DirectLevel() {
        level.reset();
        player.reset();
    }
    // Members are built in this order: the files and the engine must be there before the player
    // and the level, which create bodies in the engine's world.
    LevelTestFolder folder;
    HeadlessEngine engine;
    ScriptedFactory factory;
    std::unique_ptr<Player> player;
    std::unique_ptr<Level> level;
};

uint32_t PixelAt(LevelPlayScene& scene, int x, int y) {
    return scene.Headless().ReadPixel(x, y);
}

// Walks Box2D's linked list of fixtures. A count of 0 on the level's body means that no walls were
// loaded.
int FixtureCount(const PhysicsActor& actor) {
    int count = 0;
    for (const b2Fixture* f = actor.GetBody()->GetFixtureList(); f; f = f->GetNext()) ++count;
    return count;
}
}  // namespace

// No Run is needed, since the scene's loading pass has already ticked the level once.
TEST(LevelClearing, ALevelWithoutFoesIsClearedOnItsFirstTick) {
    LevelPlayScene scene("room");
    EXPECT_TRUE(scene.TheLevel().cleared);
    EXPECT_FALSE(scene.TheLevel().finished);
    EXPECT_EQ(scene.Score().foesLeft, 0);
}

TEST(LevelClearing, FoesKeepTheLevelOpenUntilTheLastDies) {
    ScriptedFactory factory;
    LevelPlayScene scene("markers", &factory);
    ASSERT_EQ(factory.enemies.size(), 6u);
    EXPECT_FALSE(scene.TheLevel().cleared);
    EXPECT_EQ(scene.Score().foesLeft, 7);  // six enemies and the antlion
    for (ScriptedEnemy* enemy : factory.enemies) enemy->Kill();
    // Clearing is decided in the tick, so a pass has to run between the last death and the check.
    scene.Run(1);
    EXPECT_FALSE(scene.TheLevel().cleared);
    // The antlion counts as a foe too: with six enemies dead, it alone still holds the level open.
    factory.antlions[0]->dead = true;
    scene.Run(1);
    EXPECT_TRUE(scene.TheLevel().cleared);
    EXPECT_EQ(scene.Score().foesLeft, 0);
}

struct ExitCase {
    const char* name;
    double distance;
    bool finishes;
};

class LevelExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(LevelExit, FinishesOnlyCloserThanThirtyPixels) {
    LevelPlayScene scene("room");
    Vector2d exit = scene.TheLevel().exitPosition;
    ASSERT_EQ(exit, Vector2d(300, 150));
    // The room has no foes and is already cleared, so distance alone decides. The cases lie one
    // pixel to either side of the limit of 30.
    scene.PlacePlayer(exit + Vector2d(GetParam().distance, 0));
    scene.Run(1);
    EXPECT_EQ(scene.TheLevel().finished, GetParam().finishes);
}

INSTANTIATE_TEST_SUITE_P(Distances, LevelExit,
                         ::testing::Values(ExitCase{"At29", 29.0, true}, ExitCase{"At31", 31.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFinish, TheScreenIsDarkenedBy63After30TicksOfTheFade) {
    ScriptedFactory factory;
    LevelPlayScene scene("overcharge", &factory);
    Level& level = scene.TheLevel();
    ASSERT_EQ(factory.enemies.size(), 2u);
    // Stand at the exit while a foe still lives, so the camera has settled.
    scene.PlacePlayer(Vector2d(100, 150));
    scene.Run(50);
    ASSERT_FALSE(level.cleared);
    // The exit is moved to the player instead of the player to the exit, so the camera stays put
    // and both readings of pixel (300, 300) show the same spot.
    level.exitPosition = scene.PlayerCentre();
    uint32_t before = PixelAt(scene, 300, 300);
    // Killing the last enemy of an overcharged level clears it, and the exit is underfoot.
    factory.enemies.back()->Kill();
    // With the flag off and both foes dead, the level clears by the ordinary count of the living.
    level.OverCharge = false;
    factory.enemies.front()->Kill();
    scene.Run(30);
    ASSERT_TRUE(level.finished);
    EXPECT_NEAR(level.finishCountdown, 0.75, 1e-6);
    uint32_t after = PixelAt(scene, 300, 300);
    // With 0.75 of the countdown left, a quarter of 255 is 63.75, cut to 63 as the strength of the
    // black. Each channel keeps 192/255, so a red of 200 falls to about 151. The tolerance of 1.5
    // absorbs rounding in the blend.
    const double kept = (255.0 - 63.0) / 255.0;
    EXPECT_NEAR(RedOf(after), RedOf(before) * kept, 1.5);
    EXPECT_NEAR(GreenOf(after), GreenOf(before) * kept, 1.5);
}

struct HighScoreCase {
    const char* name;
    int score;
    const char* stored;
};

class LevelHighScore : public ::testing::TestWithParam<HighScoreCase> {};

// The room's file holds 100. The end of the fade is set by hand, so no ticks are needed to reach
// it.
TEST_P(LevelHighScore, IsWrittenOnlyWhenBeaten) {
    LevelPlayScene scene("room");
    Level& level = scene.TheLevel();
    ASSERT_EQ(level.highScore, 100);
    ASSERT_EQ(scene.Score().highScore, 100);
    level.finished = true;
    level.finishCountdown = 0.1;
    scene.Score().score = GetParam().score;
    EXPECT_FALSE(level.SaveHighScore()) << "the fade has not run out";
    level.finishCountdown = 0.0;
    // True says that the fade is over and the end was handled, not that the file changed: a score
    // of 40 also returns true and leaves "100". The running score is zeroed in each case.
    EXPECT_TRUE(level.SaveHighScore());
    EXPECT_EQ(scene.Folder().Read("Levels/room/highScore.txt"), GetParam().stored);
    EXPECT_EQ(scene.Score().score, 0);
    EXPECT_EQ(scene.Score().displayedScore, 0);
}

INSTANTIATE_TEST_SUITE_P(Scores, LevelHighScore,
                         ::testing::Values(HighScoreCase{"Beaten", 150, "150"},
                                           HighScoreCase{"Equal", 100, "100"},
                                           HighScoreCase{"Lower", 40, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDeath, RAfterDeathRewindsTheLevelAndRAliveDoesNothing) {
    ScriptedFactory factory;
    LevelPlayScene scene("room", &factory);
    scene.Press({kKeyR});
    EXPECT_EQ(scene.Headless().Log().find("RESETTING LEVEL!"), std::string::npos);

    scene.ThePlayer().lastHitDirection = Vector2d(-3, 0);
    scene.ThePlayer().health = 0;
    // Three passes with a dead player show that death is handled once and not again on each tick.
    scene.Run(3);
    ASSERT_EQ(factory.effects->ragdolls.size(), 1u) << "one death ragdoll, made once";
    const RecordingEffects::Ragdoll& ragdoll = factory.effects->ragdolls[0];
    EXPECT_EQ(ragdoll.kind, LevelEffects::kPlayerRagdoll);
    EXPECT_EQ(ragdoll.cause, 0);
    EXPECT_EQ(ragdoll.velocity, Vector2d(-150, 0));
    // The hit points along negative x, which is an angle of pi; the body's angle is a quarter turn
    // less, pi/2.
    EXPECT_NEAR(ragdoll.angle, 3.14159265358979 / 2, 1e-9);  // lying towards the hit

    scene.Press({kKeyR});
    EXPECT_NE(scene.Headless().Log().find("\nRESETTING LEVEL!\n\n"), std::string::npos);
    EXPECT_EQ(scene.ThePlayer().health, 100);
    // The flag must be down again after the rewind, so that the next death counts as a new one.
    EXPECT_FALSE(scene.TheLevel().deathHandled);
    EXPECT_EQ(factory.effects->clears, 1);
    EXPECT_EQ(factory.explosions->clears, 1);
}

TEST(LevelMusic, AFolderWithoutASongPlaysABuiltInLevelsSong) {
    // Several seeds, so that the result does not hang on one random choice of song.
    for (uint32_t seed : {1u, 2u, 3u}) {
        LevelTestFolder folder;
        HeadlessEngine engine(new CallbackGame, seed);
        Player player;
        Level level(String("room"), &player, false, nullptr);
        // If the room had a song of its own, the checks below would prove nothing about the
        // fallback.
        ASSERT_FALSE(std::filesystem::exists("Levels/room/song.ogg"));
        EXPECT_TRUE(level.music->HasData()) << "seed " << seed;
        EXPECT_NE(level.music->GetVoice(), nullptr) << "it plays at once";
    }
}

TEST(LevelMarkers, EachMarkerIdMakesItsObjectAndTheLaterStartWins) {
    DirectLevel made("markers");
    Level& level = *made.level;
    std::vector<int> kinds;
    for (ScriptedEnemy* enemy : made.factory.enemies) kinds.push_back(enemy->kind);
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(made.factory.antlions.size(), 1u);
    ASSERT_EQ(made.factory.sawPositions.size(), 1u);
    EXPECT_EQ(made.factory.sawPositions[0], Vector2d(240, 40));
    EXPECT_EQ(level.exitPosition, Vector2d(300, 200));
    // The file also has a start at (50, 60), which the editor tests find; the later record
    // overrides it.
    EXPECT_EQ(made.player->spawnPosition, Vector2d(150, 250));
    b2Vec2 body = made.player->GetBody()->GetBody()->GetPosition();
    // 100 pixels make a metre, so the body should lie at 1.5 by 2.5 metres. The body stores
    // floats, hence the tolerance.
    EXPECT_NEAR(body.x * 100, 150, 1e-3);
    EXPECT_NEAR(body.y * 100, 250, 1e-3);
    EXPECT_TRUE(level.props.empty()) << "ids 12 and -1 make nothing";
}

TEST(LevelMarkers, WithoutAStartMarkerThePlayerStartsAt350By110) {
    LevelTestFolder folder;
    folder.CopyLevel("room", "nostart");
    // The one marker left is not a start, so the player falls back to the built-in position.
    folder.Write("Levels/nostart/levelData.txt", "<Dummy id=[5] x=[10] y=[10] rot=[0] />\n");
    HeadlessEngine engine(new CallbackGame);
    Player player;
    Level level(String("nostart"), &player, false, nullptr);
    EXPECT_EQ(player.spawnPosition, Vector2d(350, 110));
}

TEST(LevelMarkers, InTheEditorEveryMarkerStaysAProp) {
    DirectLevel made("markers", true);
    // Six enemies, an antlion, a saw, an exit, two starts and the two ids that make nothing in
    // play add up to 13.
    EXPECT_EQ(made.level->props.size(), 13u);
    EXPECT_TRUE(made.level->enemies.empty());
    EXPECT_TRUE(made.factory.enemies.empty());
}

TEST(LevelEditing, FindPropAtReturnsTheEarlierPropAndTheStartCannotBeRemoved) {
    DirectLevel made("markers", true);
    Level& level = *made.level;
    Prop* start = level.FindPropAt(50, 60);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetRecordPrefix(), String("<Dummy id=[4"));
    EXPECT_EQ(level.FindPropAt(5, 5), nullptr);
    // The refusal is a message box and an unchanged list; the start's pointer stays valid.
    level.RemoveProp(start);
    EXPECT_EQ(level.props.size(), 13u);
    ASSERT_EQ(made.engine.MessageBoxes().size(), 1u);
    EXPECT_EQ(made.engine.MessageBoxes()[0].text, "Don't remove these objects, dummy!");
    Prop* enemyMarker = level.FindPropAt(100, 40);
    ASSERT_NE(enemyMarker, nullptr);
    level.RemoveProp(enemyMarker);
    EXPECT_EQ(level.props.size(), 12u);
    // Removal has to close the gap by shifting. Moving the last prop into it would change which of
    // two overlapping props FindPropAt returns.
    EXPECT_EQ(level.props[0]->GetRecordPrefix(), String("<Dummy id=[4")) << "the others keep their order";
    EXPECT_EQ(level.props[1]->GetRecordPrefix(), String("<Dummy id=[1"));
}

TEST(LevelLoading, PropsGetTheirAnglesTexturesAndFallenOverTextures) {
    DirectLevel made("arena");
    Level& level = *made.level;
    // The editor keeps 15 props of this same level; in play two of the records become something
    // other than props.
    ASSERT_EQ(level.props.size(), 13u);
    const Prop& tilted = *level.props[1];  // the crate at 15 degrees
    EXPECT_NEAR(tilted.spawnAngle, 15 * 3.14159265358979 / 180, 1e-9);
    // Looser than the check above because Box2D keeps the angle as a float, while spawnAngle is a
    // double.
    EXPECT_NEAR(tilted.GetBody()->GetBody()->GetAngle(), tilted.spawnAngle, 1e-6);
    EXPECT_EQ(tilted.spawnPosition, Vector2d(250, 180));
    EXPECT_NE(made.engine.Log().find("and a fallen over alternative"), std::string::npos);
    EXPECT_EQ(level.levelBody->PhysicsActorName, "LEVEL");
    EXPECT_NE(level.ground, nullptr);
    EXPECT_EQ(level.highScore, 120);
}

TEST(LevelLoading, AMissingGroundWarnsAndTheLevelPlaysWithoutOne) {
    DirectLevel made("markers");
    EXPECT_EQ(made.level->ground, nullptr);
    EXPECT_NE(made.engine.Log().find("ground.png is missing"), std::string::npos);
    // A missing ground is only a warning, unlike a missing custom texture, which ends the program.
    EXPECT_TRUE(made.engine.Platform().GetExitCodes().empty());
}

TEST(LevelLoading, ASecondOverChargeLineMakesNoSecondSound) {
    DirectLevel made("overcharge");
    Level& level = *made.level;
    EXPECT_TRUE(level.OverCharge);
    Sound* first = level.overchargeSound.get();
    ASSERT_NE(first, nullptr);
    // Loading has already switched overcharge on, so this call stands for the second line. The
    // same pointer must remain, or the sound in use would be replaced.
    level.EnableOverCharge();
    EXPECT_EQ(level.overchargeSound.get(), first);
}

TEST(LevelSafety, AnUnsafeLevelNameReadsNothingOutsideTheLevelsFolder) {
    LevelTestFolder folder;
    // A complete level lying outside "Levels/": nothing of it may be used.
    folder.CopyLevel("arena", "../outside");
    HeadlessEngine engine(new CallbackGame);
    Player player;
    Level level(String("../outside"), &player, false, nullptr);
    EXPECT_EQ(level.ground, nullptr);
    EXPECT_EQ(FixtureCount(*level.levelBody), 0);
    EXPECT_TRUE(level.props.empty());
    EXPECT_TRUE(level.music->HasData()) << "a built-in song instead of ../outside/song.ogg";
    // The copied level carries a high score of 120, so 0 shows that its file was not read.
    EXPECT_EQ(level.highScore, 0);
    EXPECT_EQ(level.ReadNextLevel(), String("NONE"));
}

TEST(LevelSafety, ACustomTextureNameThatLeavesTheFolderCountsAsMissing) {
    LevelTestFolder folder;
    folder.CopyLevel("room", "sneaky");
    folder.Write("Levels/sneaky/levelData.txt", "<Custom id=[../arena/box] x=[50] y=[50] rot=[0] />\n");
    HeadlessEngine engine(new CallbackGame);
    Player player;
    // A missing texture is fatal: the message box comes first, then the headless platform turns
    // the exit into an exception that leaves the constructor.
    EXPECT_THROW(Level(String("sneaky"), &player, false, nullptr), PlatformExit);
    ASSERT_FALSE(engine.MessageBoxes().empty());
    EXPECT_EQ(engine.MessageBoxes().back().text, "IMAGE LOADING ERROR File Levels/sneaky/../arena/box.png");
    // Loading stops before a fallen over variant is reported for the refused name.
    EXPECT_EQ(engine.Log().find("fallen over"), std::string::npos);
}

TEST(LevelOverCharge, TheLastEnemyOfTheListEndsTheLevelAndItsLoneSurvivorKeepsTheSongOff) {
    ScriptedFactory factory;
    LevelPlayScene scene("overcharge", &factory);
    Level& level = scene.TheLevel();
    ASSERT_EQ(factory.enemies.size(), 2u);
    EXPECT_NE(level.music->GetVoice(), nullptr);
    EXPECT_NEAR(level.exitPosition.x, 250, 1e-3) << "the exit follows the last enemy";
    // The exit is placed 15 pixels above the enemy at y 220, so at 205.
    EXPECT_NEAR(level.exitPosition.y, 220 - 15, 1e-3);

    factory.enemies.front()->Kill();
    scene.Run(1);
    EXPECT_FALSE(level.cleared);
    EXPECT_EQ(level.music->GetVoice(), nullptr) << "one foe left: the clearing music plays";
    EXPECT_NE(level.clearedMusic->GetVoice(), nullptr);
    // More ticks, because a song found silent on a later tick could be started again by mistake.
    scene.Run(5);
    EXPECT_EQ(level.music->GetVoice(), nullptr) << "the song is not restarted under it";

    // Reset revives the first enemy. Without it both would be dead, and the clearing below would
    // not show that the last one of the list decides.
    level.Reset();
    scene.Run(1);
    factory.enemies.back()->Kill();
    scene.Run(1);
    EXPECT_TRUE(level.cleared) << "the last enemy of the list died while the other lives";
}

TEST(LevelFreezing, ThawingBringsBackOnlyTheLivingBodies) {
    ScriptedFactory factory;
    LevelPlayScene scene("overcharge", &factory);
    Level& level = scene.TheLevel();
    ScriptedEnemy& dead = *factory.enemies[0];
    ScriptedEnemy& alive = *factory.enemies[1];
    dead.Kill();
    level.ToggleEnemiesFrozen();
    EXPECT_TRUE(alive.frozen);
    EXPECT_FALSE(alive.GetBody()->GetBody()->IsEnabled());
    // Thawing enables bodies again, so it has to pass over the dead; otherwise a corpse would be
    // back in the physics world and block others.
    level.ToggleEnemiesFrozen();
    EXPECT_FALSE(alive.frozen);
    EXPECT_TRUE(alive.GetBody()->GetBody()->IsEnabled());
    EXPECT_FALSE(dead.frozen);
    EXPECT_FALSE(dead.GetBody()->GetBody()->IsEnabled()) << "a dead body stays out of the world";
}

TEST(LevelLifetime, ALevelDeletedWhileContactsAreQueuedDeliversNothingToIt) {
    LevelTestFolder folder;
    HeadlessEngine engine(new CallbackGame);
    auto player = std::make_unique<Player>();
    auto level = std::make_unique<Level>(String("arena"), player.get(), false, nullptr);
    // Two crates pushed into each other and into a wall: the step queues their contacts.
    b2Body* first = level->props[0]->GetBody()->GetBody();
    b2Body* second = level->props[1]->GetBody()->GetBody();
    // An offset of 0.1 metre, 10 pixels, makes the crates overlap, so the first step already finds
    // a contact.
    second->SetTransform(first->GetPosition() + b2Vec2(0.1f, 0), 0);
    first->SetLinearVelocity(b2Vec2(-50, 0));
    b2World* world = engine.Engine().GetWorld();
    // The world is stepped directly, without an engine pass, so that the contacts stay queued
    // until the explicit delivery below.
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60.0f, 6, 2);
    ContactDispatcher* contacts = engine.Engine().GetContactDispatcher();
    ASSERT_FALSE(contacts->GetBeginQueue().empty());
    // Must come before the level is destroyed: the queued contacts concern its bodies, and
    // delivery would otherwise call into freed objects. The queues are still emptied afterwards.
    level->DetachContactListeners();
    level.reset();
    engine.Engine().DeliverContacts();
    EXPECT_TRUE(contacts->GetBeginQueue().empty());
    EXPECT_TRUE(contacts->GetImpulseQueue().empty());
}

TEST(LevelSaving, SavedObjectsLoadBackWhereTheyLay) {
    LevelTestFolder folder;
    HeadlessEngine engine(new CallbackGame);
    Player player;
    std::vector<std::string> prefixes;
    {
        // The editor flag matters, since in play the markers leave the prop list. The inner scope
        // destroys this level before the second one loads into the same engine.
        Level level(String("arena"), &player, true, nullptr);
        ASSERT_EQ(level.props.size(), 15u);
        EXPECT_TRUE(level.SaveObjects());
        for (const auto& prop : level.props) prefixes.push_back(prop->GetRecordPrefix().ToUtf8());
    }
    Level again(String("arena"), &player, true, nullptr);
    ASSERT_EQ(again.props.size(), prefixes.size());
    for (size_t i = 0; i < prefixes.size(); ++i)
        EXPECT_EQ(again.props[i]->GetRecordPrefix().ToUtf8(), prefixes[i]);
    EXPECT_EQ(engine.MessageBoxes().back().text, "FILE SAVE SUCCESSFUL!");
}

TEST(LevelExplosionRequests, AnExplosiveBarrelSlammedIntoAWallAsksTheLevelsExplosionsForOneBlast) {
    ScriptedFactory factory;
    LevelPlayScene scene("arena", &factory, 640, 360);
    Prop* barrel = nullptr;
    for (const auto& prop : scene.TheLevel().props) {
        // The loop does not stop at a match, so with several such barrels the last one is used.
        if (prop->GetRecordPrefix() == String("<Barrel id=[0")) barrel = prop.get();
    }
    ASSERT_NE(barrel, nullptr);
    b2Body* body = barrel->GetBody()->GetBody();
    body->SetTransform(PixelsToMetres(650, 40), 0);
    // 20 metres a second is 2000 pixels, about 33 per tick. From y 40 the barrel reaches the wall
    // near the top within a couple of ticks, and the rest of the ten passes would reveal a second
    // blast.
    body->SetLinearVelocity(b2Vec2(0, -20));
    scene.Run(10);
    ASSERT_EQ(factory.explosions->blasts.size(), 1u);
    EXPECT_NEAR(factory.explosions->blasts[0].y, 10, 10);
}

TEST(LevelWithoutScore, ALevelWithoutAScoreSystemStillClearsFinishesAndEnds) {
    LevelTestFolder folder;
    HeadlessEngine engine(new CallbackGame);
    Player player;
    Level level(String("room"), &player, false, nullptr);
    b2Body* body = player.GetBody()->GetBody();
    body->SetTransform(PixelsToMetres(300, 150), 0);
    const double step = 1.0 / 60.0;
    level.Tick(step);
    EXPECT_TRUE(level.cleared);
    EXPECT_TRUE(level.finished);
    // The fade loses 0.25 in 30 ticks, so from 1 it runs out after about 120. The bound of 130
    // keeps the loop from running forever if it never ends.
    for (int i = 0; i < 130 && !level.SaveHighScore(); ++i) level.Tick(step);
    // Asking again after the end still gives true. With no score to compare, the stored 100 stays.
    EXPECT_TRUE(level.SaveHighScore());
    EXPECT_EQ(folder.Read("Levels/room/highScore.txt"), "100");
    // Rewinding also has to cope with the null score; reaching the end without a crash is the
    // check.
    level.Reset();
}

// DirectLevel passes a null score, so the level must count its living foes itself and not through
// the score's foesLeft.
TEST(LevelWithoutScore, LivingFoesKeepItOpenWithoutAScoreToCountThem) {
    DirectLevel made("overcharge");
    made.level->Tick(1.0 / 60.0);
    EXPECT_FALSE(made.level->cleared);
    for (ScriptedEnemy* enemy : made.factory.enemies) enemy->Kill();
    made.level->Tick(1.0 / 60.0);
    EXPECT_TRUE(made.level->cleared);
}
