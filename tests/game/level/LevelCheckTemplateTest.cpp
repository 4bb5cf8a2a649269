// The map makers' template is a level that loads and plays: copied into Levels/ as the
// guide says, it is walked from its start to its exit and finishes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Keys.h"
#include "game/level/LevelActorFactory.h"
#include "game/level/LevelAntlion.h"
#include "game/level/LevelEnemy.h"
#include "game/level/LevelPlayScene.h"

namespace {
namespace fs = std::filesystem;

// Foes are not the template's lesson: its enemies and antlions are left out.
class NoFoes : public LevelActorFactory {
public:
    std::unique_ptr<LevelEnemy> CreateEnemy(const EnemySpawn&) override { return nullptr; }
    std::unique_ptr<LevelAntlion> CreateAntlion(const AntlionSpawn&) override { return nullptr; }
};

TEST(LevelCheckTemplate, CopiedAsTheGuideSaysItLoadsAndWalksToItsExit) {
    NoFoes noFoes;
    LevelPlayScene scene("", &noFoes);
    fs::copy(fs::path(KORVEL_GAME_DIR) / "Levels/For_Map_Makers/template", "Levels/template",
             fs::copy_options::recursive);
    scene.Play().StartLevel(String("template"));
    scene.Run(1);
    Level& level = scene.TheLevel();
    EXPECT_TRUE(scene.Headless().MessageBoxes().empty()) << scene.Headless().MessageBoxes().front().text;
    EXPECT_NEAR(scene.PlayerCentre().x, 160, 1);
    EXPECT_NEAR(scene.PlayerCentre().y, 480, 1);
    EXPECT_EQ(level.exitPosition.x, 1060);
    EXPECT_EQ(level.props.size(), 6u);  // two crates, two barrels, the medkit and the desk

    // The exit lies straight east of the start, through the corridor.
    scene.Platform().SetKeyDown('D', true);
    int passes = 0;
    while (!level.finished && passes < 1200) {
        scene.Run(1);
        ++passes;
    }
    scene.Platform().SetKeyDown('D', false);
    EXPECT_TRUE(level.cleared);
    EXPECT_TRUE(level.finished) << "the player stopped at x " << scene.PlayerCentre().x;
}
}  // namespace
