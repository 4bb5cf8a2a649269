// The level painter turns an outline into a ground picture: floor inside, walls outside,
// pillars solid, shadows to the lower right, and a thumbnail of the browser's size.
#include <gtest/gtest.h>

#include "LevelPainter.h"

namespace {
// A 200 x 150 room with a 40 x 40 pillar in it, as a level outline gives it.
LevelPainter::Outline RoomWithPillar() {
    return {{{10, 10}, {190, 10}, {190, 140}, {10, 140}}, {{80, 50}, {120, 50}, {120, 90}, {80, 90}}};
}

double Brightness(Rgba c) {
    return (c.r + c.g + c.b) / 3.0;
}
}  // namespace

TEST(LevelPainterPicture, FloorInsideWallsOutsideAndAroundThePillar) {
    LevelPainter painter(200, 150, 7);
    painter.PaintGround(RoomWithPillar(), LevelPainter::Floor::Tiles);
    struct Probe {
        int x, y;
        bool walkable;
    };
    const Probe probes[] = {
        {3, 3, false}, {50, 120, true}, {100, 70, false}, {150, 30, true}, {195, 145, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(painter.IsWalkable(p.x, p.y), p.walkable);
        EXPECT_EQ(painter.Ground().Get(p.x, p.y).a, 255);
    }
}

TEST(LevelPainterPicture, WallsCastShadowsDownAndRight) {
    LevelPainter painter(200, 150, 7);
    painter.PaintGround(RoomWithPillar(), LevelPainter::Floor::Concrete);
    // Just below-right of the pillar lies in its shadow; the same distance above-left is lit.
    double shaded = 0, lit = 0;
    for (int i = 0; i < 20; ++i) {
        shaded += Brightness(painter.Ground().Get(92 + i, 93));
        lit += Brightness(painter.Ground().Get(84 + i, 46));
    }
    EXPECT_LT(shaded, lit * 0.8);
}

TEST(LevelPainterPicture, DecalsStayOnTheFloor) {
    LevelPainter painter(200, 150, 7);
    painter.PaintGround(RoomWithPillar(), LevelPainter::Floor::Planks);
    Canvas before = painter.Ground();
    painter.AddDecal(LevelPainter::Decal::Blood, 100, 70, 70);  // centred on the pillar
    int changedFloor = 0, changedWall = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (!(before.Get(x, y) == painter.Ground().Get(x, y)))
                (painter.IsWalkable(x, y) ? changedFloor : changedWall)++;
    EXPECT_GT(changedFloor, 0);
    EXPECT_EQ(changedWall, 0);
}

TEST(LevelPainterPicture, SameSeedSamePictureAndThumbnailKeepsBrowserSize) {
    LevelPainter a(200, 150, 3), b(200, 150, 3), c(200, 150, 4);
    for (LevelPainter* painter : {&a, &b, &c})
        painter->PaintGround(RoomWithPillar(), LevelPainter::Floor::Dirt);
    EXPECT_EQ(a.Ground().Pixels(), b.Ground().Pixels());
    EXPECT_NE(a.Ground().Pixels(), c.Ground().Pixels());
    Canvas card = LevelPainter::Thumbnail(a.Ground());
    EXPECT_EQ(card.Width(), 512);
    EXPECT_EQ(card.Height(), 341);
    EXPECT_EQ(card.Get(256, 170).a, 255);
}

TEST(LevelPainterPicture, FanRoofStripAnimates) {
    Canvas strip = LevelPainter::PaintFanRoofStrip(48, 48, 4, 9);
    ASSERT_EQ(strip.Width(), 192);
    for (int f = 0; f + 1 < 4; ++f)
        EXPECT_NE(strip.Crop(48 * f, 0, 48, 48).Pixels(), strip.Crop(48 * (f + 1), 0, 48, 48).Pixels());
}

TEST(LevelPainterPicture, OutlinesComeFromSvgPathData) {
    struct Case {
        const char* data;
        std::vector<size_t> loopSizes;
        PointF lastPointOfFirstLoop;
    };
    const Case cases[] = {
        {"M 10,10 L 190,10 L 190,140 L 10,140 Z", {4}, {10, 140}},
        {"m 10,10 l 20,0 l 0,20 z", {3}, {30, 30}},
        {"M10 10 H 50 V 40 H 10 Z M 20 20 h 5 v 5 h -5 z", {4, 4}, {10, 40}},
        {"M 0,0 30,0 30,30", {3}, {30, 30}},           // implicit lines, left open
        {"M 0,0 L 10,0 C 1,2 3,4 5,6 Z", {}, {0, 0}},  // a curve ends the parse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        LevelPainter::Outline loops = LevelPainter::OutlineFromSvgPath(c.data);
        ASSERT_EQ(loops.size(), c.loopSizes.size());
        for (size_t i = 0; i < loops.size(); ++i) EXPECT_EQ(loops[i].size(), c.loopSizes[i]);
        if (!loops.empty()) {
            EXPECT_DOUBLE_EQ(loops[0].back().x, c.lastPointOfFirstLoop.x);
            EXPECT_DOUBLE_EQ(loops[0].back().y, c.lastPointOfFirstLoop.y);
        }
    }
    // The parsed room paints like the hand-written one.
    LevelPainter fromSvg(200, 150, 7), byHand(200, 150, 7);
    fromSvg.PaintGround(
        LevelPainter::OutlineFromSvgPath("M10,10 L190,10 L190,140 L10,140 Z M80,50 L120,50 L120,90 L80,90 Z"),
        LevelPainter::Floor::Tiles);
    byHand.PaintGround(RoomWithPillar(), LevelPainter::Floor::Tiles);
    EXPECT_EQ(fromSvg.Ground().Pixels(), byHand.Ground().Pixels());
}

TEST(LevelPainterPicture, WallsFacingSouthShowAFaceAboveTheFloor) {
    LevelPainter painter(200, 150, 7);
    painter.PaintGround(RoomWithPillar(), LevelPainter::Floor::Concrete);
    const Canvas& g = painter.Ground();
    // The pillar spans rows 50..89: its last rows are its south face, its middle is its top.
    Rgba top = g.Get(100, 70), foot = g.Get(100, 89), coping = g.Get(100, 85);
    EXPECT_FALSE(painter.IsWalkable(100, 89));
    EXPECT_NE(foot, top);
    EXPECT_NE(coping, top);
    EXPECT_NE(foot, coping);
    // The north side of the pillar has no face: above it lies floor, below it the top.
    EXPECT_NE(g.Get(100, 52), coping);
}
