// Every picture the game opens exists in the runtime folder with the size its drawing code
// needs, and every animation has distinct, non-empty frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureFile.h"

namespace {
// One expected picture. With exact set the size must match; otherwise width and height are lower
// bounds.
struct ManifestSize {
    const char* path;
    int width, height;
    bool exact;  // false where the drawing stretches the picture or only needs about that size
};

// Paths are relative to the generated runtime folder. An inexact 1 by 1 entry accepts any size and
// so asks just that the picture opens and has a visible pixel.
const ManifestSize kSizes[] = {
    {"Resources/vessik.png", 52, 66, true},
    {"Resources/vessik_feet.png", 72, 23, true},
    {"Resources/indicator_dir.png", 13, 14, false},
    {"Resources/indicator_pos.png", 12, 12, false},
    {"Resources/dummies.png", 20, 200, true},
    {"Resources/locked.png", 512, 341, true},
    {"Resources/mouse_layout.png", 260, 100, false},
    {"Resources/gizmo.png", 100, 100, false},
    {"Resources/Textures/std_barrel.png", 42, 80, true},
    {"Resources/Textures/std_crate.png", 40, 40, true},
    {"Resources/Textures/std_enemy.png", 56, 240, true},
    {"Resources/Textures/std_enemyfeet.png", 72, 23, true},
    {"Resources/Textures/std_ragdolls.png", 192, 40, true},
    {"Resources/Textures/std_medkit.png", 12, 14, true},
    {"Resources/Textures/std_grenade.png", 14, 11, true},
    {"Resources/Textures/std_saw.png", 40, 20, true},
    {"Resources/Textures/std_antlion.png", 166, 98, true},
    {"Resources/Textures/scorchmark.png", 120, 120, true},
    {"Resources/Textures/explosion.png", 420, 280, true},
    {"Resources/UI/dead.png", 340, 54, true},
    {"Resources/UI/noise.png", 896, 100, true},
    {"Resources/UI/splodge.png", 3840, 240, true},
    {"Resources/UI/stageclear.png", 211, 37, true},
    {"Resources/UI/combo_counter.png", 324, 33, true},
    {"Resources/UI/numbers.png", 200, 20, true},
    {"Resources/UI/numbers_green.png", 200, 20, true},
    {"Resources/UI/smalltext.png", 140, 20, true},
    {"Resources/UI/screenred.png", 1, 1, false},
    {"Resources/Menu/text.png", 786, 215, true},
    {"Resources/Menu/pausefont.png", 544, 424, true},
    {"Resources/Menu/citadel.png", 480, 270, true},
    {"Resources/Menu/citadel2.png", 480, 270, true},
    {"Resources/Menu/clouds.png", 960, 270, true},
    {"Resources/Menu/palm.png", 64, 128, false},
    {"Resources/Menu/logo.png", 240, 80, false},
    {"Resources/Menu/logo_trail.png", 240, 80, false},
    {"Resources/Menu/vignette.png", 1, 1, false},
    {"Resources/Menu/vignette_2.png", 1, 1, false},
    {"Resources/Menu/glare.png", 1, 1, false},
    {"Resources/Menu/credits.png", 220, 20, false},
    {"Resources/Menu/description.png", 220, 20, false},
    {"Resources/Menu/font.png", 640, 40, true},
    {"Resources/Menu/font2.png", 640, 40, true},
    {"Resources/Menu/morelevels.png", 600, 60, false},
    {"Resources/Menu/50.png", 30, 26, true},
    {"Resources/Menu/credits_full.png", 880, 1000, false},
    {"Resources/Menu/options.png", 828, 576, true},
    {"Resources/Intro/quellor.png", 114, 90, true},
    {"Resources/Intro/quellor_b.png", 114, 90, true},
    {"Resources/Intro/reactor.png", 320, 180, true},
    {"Resources/Intro/citadel.png", 320, 180, true},
    {"Resources/Intro/train.png", 320, 180, true},
    {"Resources/Intro/explosion.png", 320, 180, true},
    {"Resources/Intro/door1.png", 320, 180, true},
    {"Resources/Intro/door2.png", 320, 180, true},
};

// Rectangles of one picture that are checked together. A list with a single frame is tested for
// visible pixels alone, since there is no next frame to compare it with.
struct Animation {
    const char* path;
    std::vector<PictureRect> frames;  // in playing order; each must differ from the next
};

// Cuts count cells of w by h, left to right and then down, starting at (left, top). For Grid(0, 0,
// 70, 70, 19, 6), cell 7 has column 7 % 6 = 1 and row 7 / 6 = 1, giving {70, 70, 140, 140}; cell
// 18 starts row 3 and ends at y = 280, the height of explosion.png. A perRow of 1 gives a vertical
// strip, and 0 would divide by zero.
std::vector<PictureRect> Grid(int left, int top, int w, int h, int count, int perRow) {
    std::vector<PictureRect> frames;
    for (int i = 0; i < count; ++i) {
        int x = left + (i % perRow) * w, y = top + (i / perRow) * h;
        frames.push_back({x, y, x + w, y + h});
    }
    return frames;
}

// Builds the list of frame checks. A picture may appear several times with different cuts, because
// comparison happens only between neighbours in one list: a further pairing, such as the same pose
// across enemy kinds, needs a list of its own.
std::vector<Animation> Animations() {
    // The rectangles must agree with the sizes in kSizes, because pixels outside a picture read as
    // transparent and a frame wholly outside would count as empty. Frames of unequal size may
    // share a list, as the last antlion entry does; those neighbours are checked for content but
    // not against each other.
    std::vector<Animation> list = {
        {"Resources/vessik.png", Grid(0, 0, 13, 33, 4, 4)},
        {"Resources/vessik.png", Grid(0, 33, 13, 33, 4, 4)},
        {"Resources/vessik_feet.png", Grid(0, 0, 8, 23, 9, 9)},
        {"Resources/Textures/std_enemyfeet.png", Grid(0, 0, 8, 23, 9, 9)},
        {"Resources/dummies.png", Grid(0, 0, 20, 20, 10, 1)},
        {"Resources/Textures/std_barrel.png", Grid(0, 0, 42, 20, 4, 1)},
        {"Resources/Textures/std_crate.png", {{0, 0, 20, 20}, {0, 20, 20, 40}}},
        {"Resources/Textures/std_crate.png", {{20, 0, 40, 40}}},
        {"Resources/Textures/std_ragdolls.png", Grid(0, 0, 24, 40, 8, 8)},
        {"Resources/Textures/std_medkit.png", {{0, 0, 12, 14}}},
        {"Resources/Textures/std_grenade.png", Grid(0, 0, 7, 11, 2, 2)},
        {"Resources/Textures/std_saw.png", Grid(0, 0, 20, 20, 2, 2)},
        {"Resources/Textures/std_antlion.png", Grid(0, 39, 35, 29, 3, 3)},
        {"Resources/Textures/std_antlion.png", Grid(0, 73, 35, 25, 3, 3)},
        {"Resources/Textures/std_antlion.png", {{0, 0, 37, 40}, {37, 0, 72, 29}, {116, 0, 166, 50}}},
        {"Resources/Textures/explosion.png", Grid(0, 0, 70, 70, 19, 6)},
        {"Resources/UI/noise.png", Grid(0, 0, 128, 100, 7, 7)},
        {"Resources/UI/splodge.png", Grid(0, 0, 320, 240, 12, 12)},
        {"Resources/UI/stageclear.png", {{0, 0, 211, 18}, {0, 19, 211, 37}}},
        {"Resources/UI/combo_counter.png", Grid(0, 0, 36, 33, 9, 9)},
        {"Resources/UI/numbers.png", Grid(0, 0, 20, 20, 10, 10)},
        {"Resources/UI/numbers_green.png", Grid(0, 0, 20, 20, 10, 10)},
        {"Resources/UI/smalltext.png", Grid(0, 0, 140, 10, 2, 1)},
        {"Resources/Menu/text.png", Grid(0, 0, 393, 43, 5, 1)},
        {"Resources/Menu/text.png", Grid(393, 0, 393, 43, 5, 1)},
        {"Resources/Menu/pausefont.png", Grid(0, 0, 272, 48, 6, 1)},
        {"Resources/Menu/pausefont.png", Grid(272, 0, 272, 48, 6, 1)},
        {"Resources/Menu/pausefont.png", {{0, 288, 233, 324}, {0, 336, 272, 372}, {0, 384, 128, 424}}},
        {"Resources/Menu/options.png",
         {{0, 0, 296, 60}, {0, 120, 360, 200}, {420, 120, 780, 200}, {0, 520, 36, 576}}},
        {"Resources/Menu/options.png", {{0, 200, 408, 300}, {420, 200, 828, 300}}},
        {"Resources/Menu/options.png", {{0, 300, 365, 520}, {420, 300, 785, 520}}},
        {"Resources/Intro/quellor.png", Grid(0, 0, 57, 90, 2, 2)},
        {"Resources/Intro/quellor_b.png", Grid(0, 0, 57, 90, 2, 2)},
    };
    // Every enemy kind: its four poses, and each pose against the same pose of the next kind.
    for (int kind = 0; kind < 6; ++kind)
        list.push_back({"Resources/Textures/std_enemy.png", Grid(0, 40 * kind, 14, 40, 4, 4)});
    // Here perRow is 1, so each list walks down one pose column through the six kinds. Pose 2
    // covers x 28 to 42, with y starting at 0, 40, 80, 120, 160 and 200, and the last frame ends
    // at 240, the height of the sheet.
    for (int pose = 0; pose < 4; ++pose)
        list.push_back({"Resources/Textures/std_enemy.png", Grid(14 * pose, 0, 14, 40, 6, 1)});
    // The two device rows and the two menu entry columns differ frame for frame.
    for (int column = 0; column < 4; ++column)
        list.push_back({"Resources/vessik.png",
                        {{13 * column, 0, 13 * column + 13, 33}, {13 * column, 33, 13 * column + 13, 66}}});
    // Pairs the left and right halves of one row. Row 4 spans y 172 to 215, which is the bottom of
    // the 786 by 215 picture.
    for (int row = 0; row < 5; ++row)
        list.push_back({"Resources/Menu/text.png",
                        {{0, 43 * row, 393, 43 * row + 43}, {393, 43 * row, 786, 43 * row + 43}}});
    return list;
}

// Formats a rectangle for failure messages, in the same order as the table's initialisers, so it
// can be searched for there.
std::string Describe(const PictureRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}
}  // namespace

// Walks the size table and opens each picture afresh. Several frames of one sheet share a single
// entry here; their contents are the concern of the animation test.
TEST(PictureManifest, EveryPictureOpensWithItsSize) {
    for (const ManifestSize& entry : kSizes) {
        SCOPED_TRACE(entry.path);
        PictureFile picture(GeneratedPath(entry.path));
        // A fatal check: a picture that does not open ends the whole test, so the entries after it
        // are not reported in that run.
        ASSERT_TRUE(picture.Loaded());
        if (entry.exact) {
            EXPECT_EQ(picture.Width(), entry.width);
            EXPECT_EQ(picture.Height(), entry.height);
        } else {
            EXPECT_GE(picture.Width(), entry.width);
            EXPECT_GE(picture.Height(), entry.height);
        }
        // A picture of the right size can still be blank, so at least one pixel must have a
        // non-zero alpha.
        EXPECT_GT(picture.VisibleCount({0, 0, picture.Width(), picture.Height()}), 0);
    }
}

// Checks each frame for visible pixels and against the frame after it. The last frame is not
// compared with the first, and frames further apart may be equal.
TEST(PictureManifest, AnimationFramesAreFilledAndDistinct) {
    for (const Animation& animation : Animations()) {
        SCOPED_TRACE(animation.path);
        PictureFile picture(GeneratedPath(animation.path));
        ASSERT_TRUE(picture.Loaded());
        for (size_t i = 0; i < animation.frames.size(); ++i) {
            const PictureRect& frame = animation.frames[i];
            SCOPED_TRACE(Describe(frame));
            EXPECT_GT(picture.VisibleCount(frame), 0) << "empty frame";
            if (i + 1 < animation.frames.size()) {
                const PictureRect& next = animation.frames[i + 1];
                // SamePixels takes its extent from the first rectangle, so comparing unequal
                // frames would look at a region that is not the second frame. Antlion frames of 37
                // by 40 and 35 by 29 are therefore skipped here.
                bool sameSize = frame.right - frame.left == next.right - next.left &&
                                frame.bottom - frame.top == next.bottom - next.top;
                if (sameSize) {
                    EXPECT_FALSE(picture.SamePixels(frame, next)) << "same as " << Describe(next);
                }
            }
        }
    }
}

// The size table sets just a minimum for this picture, so the test looks at the places where the
// handles are expected.
TEST(PictureManifest, GizmoShowsEveryHandle) {
    PictureFile gizmo(GeneratedPath("Resources/gizmo.png"));
    ASSERT_TRUE(gizmo.Loaded());
    // Handle centres and sizes relative to the picture's top-left corner, clipped to it.
    const PictureRect handles[] = {{36, 51, 86, 71}, {15, 1, 35, 51}, {34, 12, 74, 52}, {0, 53, 33, 93}};
    for (const PictureRect& handle : handles) {
        SCOPED_TRACE(Describe(handle));
        int area = (handle.right - handle.left) * (handle.bottom - handle.top);
        // An eighth of the area leaves room for thin shapes while still rejecting stray pixels.
        // The first handle is 50 by 20, so its area is 1000 and more than 125 pixels must be
        // visible.
        EXPECT_GT(gizmo.VisibleCount(handle), area / 8);
    }
}

TEST(PictureManifest, RepeatingStripsJoinSeamlessly) {
    // The menu scrolls the clouds by half their width; the barrel rolls an 11-wide window
    // over a strip that repeats every 30 columns.
    PictureFile clouds(GeneratedPath("Resources/Menu/clouds.png"));
    ASSERT_TRUE(clouds.Loaded());
    // Both halves are 480 wide and must be equal, so a scroll that jumps back by 480 shows no
    // change.
    EXPECT_TRUE(clouds.SamePixels({0, 0, 480, 270}, {480, 0, 960, 270}));
    PictureFile barrels(GeneratedPath("Resources/Textures/std_barrel.png"));
    ASSERT_TRUE(barrels.Loaded());
    // Columns 0 to 11 must equal columns 30 to 41. An 11-wide window at offset 30 reaches column
    // 40, still inside the 42-wide strip, and shows what it showed at offset 0. The full height of
    // 80 covers all four barrel frames.
    EXPECT_TRUE(barrels.SamePixels({0, 0, 12, 80}, {30, 0, 42, 80}));
}

TEST(PictureManifest, FallenCitadelDiffersFromStandingOne) {
    PictureFile standing(GeneratedPath("Resources/Menu/citadel.png"));
    PictureFile fallen(GeneratedPath("Resources/Menu/citadel2.png"));
    // Both must have loaded before counting: an unopened picture reads as 0 everywhere, so it
    // would seem to differ from the other one at every visible pixel.
    ASSERT_TRUE(standing.Loaded() && fallen.Loaded());
    int differing = 0;
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 480; ++x) differing += standing.Pixel(x, y) != fallen.Pixel(x, y) ? 1 : 0;
    // Out of 480 * 270 = 129600 pixels, more than 2000 must differ, so a few changed specks are
    // not enough.
    EXPECT_GT(differing, 2000);
    // The sky stays open so the menu's own sky shows through.
    EXPECT_EQ(standing.Alpha(40, 20), 0);
}
