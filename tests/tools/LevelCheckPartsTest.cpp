// The level checker's own geometry: outlines read as their author drew them, and the
// walkable space a player's body fits through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_check/OutlineLoops.h"
#include "level_check/WalkableGrid.h"

namespace {
// One path and what its reading must give. `pointCounts` and `closed` run in parallel, one entry
// for each loop in reading order, so both lists need the same length.
struct LoopCase {
    const char* name;
    const char* pathData;
    std::vector<size_t> pointCounts;
    std::vector<bool> closed;
};

class OutlineLoopsRead : public testing::TestWithParam<LoopCase> {};

TEST_P(OutlineLoopsRead, KeepsEveryLoopShortOnesToo) {
    std::vector<OutlineLoops::Loop> loops = OutlineLoops::Read(GetParam().pathData);
    // The sizes must agree before the loop below uses its index on the expected lists, so a
    // mismatch ends the test here.
    ASSERT_EQ(loops.size(), GetParam().pointCounts.size());
    for (size_t i = 0; i < loops.size(); ++i) {
        EXPECT_EQ(loops[i].pointsPx.size(), GetParam().pointCounts[i]) << "loop " << i;
        EXPECT_EQ(loops[i].closed, GetParam().closed[i]) << "loop " << i;
    }
}

// The third path visits (10,10), (30,10), (30,30) and (10,30), so it counts 4 points. In the last,
// the curve adds nothing: its loop keeps only the point it moved to and stays open.
INSTANTIATE_TEST_SUITE_P(
    Paths, OutlineLoopsRead,
    testing::Values(
        LoopCase{"TwoSquares", "M 0,0 L 10,0 L 10,10 Z M 20,20 L 30,20 L 30,30 Z", {3, 3}, {true, true}},
        LoopCase{"TwoPointsAndAnOpenEnd", "M 0,0 L 10,0 Z M 5,5 L 9,9 L 5,9", {2, 3}, {true, false}},
        LoopCase{"RelativeAndAxisLines", "m 10,10 h 20 v 20 l -20,0 z", {4}, {true}},
        LoopCase{"AMoveInsideAnOpenLoopContinuesIt", "M 0,0 L 10,0 M 20,0 L 30,0 Z", {4}, {true}},
        LoopCase{
            "ACurveEndsTheReading", "M 0,0 L 10,0 L 10,10 Z M 0,0 C 1,1 2,2 3,3", {3, 1}, {true, false}}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(OutlineLoops, FindsThePathDataAndItsLine) {
    std::string pathData;
    int line = 0;
    ASSERT_TRUE(
        OutlineLoops::FindPathData("<svg>\n<g>\n  <path id=\"a\"\n d=\"M 1,2\nL 3,4 Z\" />", pathData, line));
    // The line break inside the attribute is dropped, not turned into a space.
    EXPECT_EQ(pathData, "M 1,2L 3,4 Z");
    EXPECT_EQ(line, 4);
    EXPECT_FALSE(OutlineLoops::FindPathData("<svg><rect d=\"M 0,0\" /></svg>", pathData, line));
}

// A room 400 x 300 split by a wall at x 200..220 with a door of the given height.
WalkableGrid::Loops RoomWithDoor(double doorPx) {
    // The gap is centred on y 150: a door of 30 runs from 135 to 165. The wall pieces reach 10 px
    // past the room, so no way round is left at its edges.
    double top = 150 - doorPx / 2, bottom = 150 + doorPx / 2;
    return {{{0, 0}, {400, 0}, {400, 300}, {0, 300}},
            {{200, -10}, {220, -10}, {220, top}, {200, top}},
            {{200, bottom}, {220, bottom}, {220, 310}, {200, 310}}};
}

TEST(WalkableGrid, APlayerFitsThroughADoorWiderThanItsBodyOnly) {
    struct DoorCase {
        double doorPx;
        bool passes;
    } cases[] = {{14, false}, {18, false}, {30, true}, {60, true}};
    // With 10 px kept from each wall a door must exceed 20 px: 18 leaves its middle only 9 px from
    // each side, 30 leaves 15.
    for (const DoorCase& c : cases) {
        WalkableGrid grid(RoomWithDoor(c.doorPx), 10.0);
        EXPECT_EQ(grid.CanReach({60, 150}, {340, 150}, 30.0), c.passes) << "door " << c.doorPx;
    }
}

TEST(WalkableGrid, InsideIsEvenOddAndWallsKeepTheirDistance) {
    WalkableGrid::Loops room = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                                {{40, 40}, {60, 40}, {60, 60}, {40, 60}}};
    EXPECT_TRUE(WalkableGrid::IsInside(room, {20, 20}));
    // Two loops surround this point, an even number, so it counts as outside.
    EXPECT_FALSE(WalkableGrid::IsInside(room, {50, 50}));  // inside the pillar
    EXPECT_FALSE(WalkableGrid::IsInside(room, {150, 50}));
    // The outer wall at x 0 and the pillar at x 40 are both 20 px away.
    EXPECT_NEAR(WalkableGrid::DistanceToWalls(room, {20, 50}), 20.0, 1e-9);
    WalkableGrid grid(room, 10.0);
    EXPECT_TRUE(grid.IsFree({20, 20}));
    EXPECT_FALSE(grid.IsFree({5, 50}));   // the body would touch the outer wall
    EXPECT_FALSE(grid.IsFree({35, 50}));  // or the pillar
}
}  // namespace
