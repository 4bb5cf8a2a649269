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
