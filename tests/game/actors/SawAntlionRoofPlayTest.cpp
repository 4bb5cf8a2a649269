#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SawsScene.h"

namespace {
// One stretch of the script: keys held and where the cursor aims, for some passes.
struct Stretch {
    int passes;
    std::vector<int> keys;
    Vector2d aim;
};

// The "yard": the player starts at (100, 520); a saw lies at (140, 100) before three
// gunners at (300-380, 100); a roof covers a crate at (250, 420); three antlions lie buried
// around (650, 520), east of a block at x 500-540, y 200-450.
const std::vector<Stretch> kScript = {
    {20, {}, {0.0, -1.0}},
    {95, {'W'}, {0.0, -1.0}},         // up the west side to the saw
    {30, {VK_RBUTTON}, {1.0, -1.0}},  // pull it in
    {15, {}, {1.0, 0.0}},             // turn to the gunners coming down
    {1, {VK_LBUTTON}, {1.0, 0.0}},    // and throw
    {60, {}, {1.0, 0.0}},
    {70, {'S', 'D'}, {1.0, 1.0}},  // down to the roof
    {60, {'S'}, {1.0, 0.0}},       // under it
    {60, {}, {1.0, 0.0}},
    {80, {'D'}, {1.0, 0.0}},  // out east, past the block, to the antlions
    {30, {'S', 'D'}, {1.0, 0.5}},
    {120, {}, {1.0, 0.0}},     // bitten
    {90, {'A'}, {-1.0, 0.0}},  // back west
    {60, {}, {-1.0, 0.0}},
};

struct PlayOutcome {
    std::vector<uint64_t> hashes;  // every 60 passes and at the end
    bool sawFlew = false;
    int enemiesCut = 0;
    int antlionsWoken = 0;
    double faintestRoof = 1.0;
};

PlayOutcome PlayTheYard(const std::vector<Stretch>& script) {
    SawsScene scene("yard");
    scene.ThePlayer().godMode = true;
    PlayOutcome outcome;
    int pass = 0;
    for (const Stretch& stretch : script) {
        for (int key : stretch.keys) scene.Hold(key);
        scene.AimAlong(stretch.aim);
        for (int i = 0; i < stretch.passes; ++i) {
            scene.Run(1);
            if (++pass % 60 == 0) outcome.hashes.push_back(scene.GameHash());
            outcome.sawFlew = outcome.sawFlew || scene.SawAt(0).throwCharge > 0;
            outcome.faintestRoof = std::min(outcome.faintestRoof, scene.OverlayAt(0).opacity);
        }
        for (int key : stretch.keys) scene.Hold(key, false);
    }
    outcome.hashes.push_back(scene.GameHash());
    for (const auto& enemy : scene.TheLevel().enemies) outcome.enemiesCut += enemy->IsDead() ? 1 : 0;
    for (size_t i = 0; i < scene.TheLevel().antlions.size(); ++i)
        outcome.antlionsWoken += scene.AntlionAt(i).state != Antlion::kBuried ? 1 : 0;
    return outcome;
}
}  // namespace

// Two plays of one input script stand in for recording a replay and playing it back: the
// same seed and the same input must give the same state at every check.
TEST(SawAntlionRoofPlay, TheSamePlayThroughTheYardGivesTheSameHashes) {
    PlayOutcome first = PlayTheYard(kScript);
    EXPECT_TRUE(first.sawFlew);
    EXPECT_GE(first.enemiesCut, 1) << "the blade went through the gunners";
    EXPECT_GE(first.antlionsWoken, 1);
    EXPECT_LT(first.faintestRoof, 0.5) << "the roof faded over the player";

    PlayOutcome again = PlayTheYard(kScript);
    EXPECT_EQ(again.hashes, first.hashes);

    // Throwing the other way changes where the play ends.
    std::vector<Stretch> otherThrow = kScript;
    otherThrow[3].aim = Vector2d(1.0, -0.5);
    PlayOutcome other = PlayTheYard(otherThrow);
    EXPECT_NE(other.hashes.back(), first.hashes.back());
}
