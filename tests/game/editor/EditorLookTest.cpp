/*
 * Draws the editor without a window and checks single pixels of the frame: the bars and their
 * shadows, the red selection marker and the gizmo at two zoom levels. A pixel read sees what was
 * last drawn, so a change to the zoom, camera or selection needs a run of the scene before it is
 * sampled. The last test takes the editor through its placing and dragging modes, mainly to give
 * pictures that a person can judge.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EditorScene.h"
#include "engine/Keys.h"
#include "engine/platform/SdlRenderDevice.h"

namespace {

const Vector2d kCrate{220, 300};

bool IsSelectionRed(uint32_t argb) {
    return RedOf(argb) > 180 && GreenOf(argb) < 60 && BlueOf(argb) < 60;
}

class EditorLookTest : public ::testing::Test {
protected:
    /// Saves the frame where KORVEL_SCREENSHOT_DIR points, for a person to look at.
    void SaveForALook(const std::string& name) const {
        // Without the variable getenv returns null and no picture is written, so ordinary runs
        // leave no files. With it, a screenshot that can't be saved fails the test.
        if (const char* folder = std::getenv("KORVEL_SCREENSHOT_DIR")) {
            EXPECT_TRUE(
                scene.Engine().GetRenderDevice()->SaveScreenshot(std::string(folder) + "/" + name + ".png"));
        }
    }
    uint32_t Pixel(double x, double y) const {
        return scene.Headless().ReadPixel(static_cast<int>(x), static_cast<int>(y));
    }

    EditorScene scene;
};

TEST_F(EditorLookTest, TheEmptyEditorShowsItsBarsOverTheDarkBackground) {
    SaveForALook("editor_open");
    uint32_t background = Pixel(800, 600);
    EXPECT_EQ(RedOf(background), 20);
    EXPECT_EQ(GreenOf(background), 20);
    EXPECT_EQ(BlueOf(background), 20);
    // The last grey point and the first shadow point, x = 1622 and x = 1618, lie just either side
    // of the panel's left edge, so a panel shifted by a few pixels is noticed.
    for (Vector2d grey : {Vector2d(900, 30), Vector2d(1700, 1000), Vector2d(1622, 400)}) {
        uint32_t p = Pixel(grey.x, grey.y);
        EXPECT_EQ(RedOf(p), 45) << grey.x << "," << grey.y;
        EXPECT_EQ(BlueOf(p), 45) << grey.x << "," << grey.y;
    }
    // The translucent shadows: left of the side panel and under the top bar.
    for (Vector2d shadow : {Vector2d(1618, 500), Vector2d(800, 61)}) {
        uint32_t p = Pixel(shadow.x, shadow.y);
        EXPECT_LT(RedOf(p), 15) << shadow.x << "," << shadow.y;
    }
}

TEST_F(EditorLookTest, TheSelectionMarkerScalesWithTheZoomAndTheGizmoDoesNot) {
    scene.Load(EditorScene::kWorkshop);
    scene.Select(kCrate);
    scene.Run(1);
    SaveForALook("editor_selected");
    Vector2d centre = scene.ScreenOf(kCrate);
    // Left of the object, where the gizmo picture is clear.
    EXPECT_TRUE(IsSelectionRed(Pixel(centre.x - 10, centre.y - 1)));
    EXPECT_FALSE(IsSelectionRed(Pixel(centre.x - 20, centre.y - 1)));
    // The middle of the picture's both-axes square, 54 x 32 px from its corner.
    uint32_t gizmoAtOne = Pixel(centre.x - 33 + 54, centre.y - 53 + 32);

    scene.TheEditor().zoom = 2.0;
    scene.TheEditor().cameraCentre = kCrate;
    scene.Run(2);
    SaveForALook("editor_selected_zoom2");
    centre = scene.ScreenOf(kCrate);
    EXPECT_TRUE(IsSelectionRed(Pixel(centre.x - 20, centre.y - 1)));
    EXPECT_FALSE(IsSelectionRed(Pixel(centre.x - 10, centre.y - 1)));
    EXPECT_EQ(Pixel(centre.x - 33 + 54, centre.y - 53 + 32), gizmoAtOne);
}

TEST_F(EditorLookTest, FramesOfEveryModeForALook) {
    scene.Load(EditorScene::kWorkshop);
    scene.TheEditor().cameraCentre = Vector2d(420, 330);
    scene.Settle({700, 500});
    SaveForALook("editor_level");
    struct Shot {
        EditorMode mode;
        const char* name;
    };
    const Shot shots[] = {
        {ModePlaceCrate, "editor_placing_crate"},
        {ModePlaceCustomProp, "editor_placing_custom"},
        {ModePlaceFadingBitmap, "editor_placing_fading"},
        {ModePlaceAntlion, "editor_placing_antlion"},
    };
    for (const Shot& shot : shots) {
        scene.ClickButton(*scene.Panel().PlacingButtonFor(shot.mode));
        scene.Settle({760, 560});
        EXPECT_EQ(scene.TheEditor().mode, shot.mode);
        SaveForALook(shot.name);
    }
    scene.Select(kCrate);
    Vector2d handle = scene.ScreenOf(kCrate) + EditorScene::XHandle();
    scene.Settle(handle);
    // The press has to be seen in a frame while the mouse is still on the handle, since that frame
    // starts the drag. Only then may the mouse move on.
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    scene.Settle(handle + Vector2d(60, 0));
    EXPECT_EQ(scene.TheEditor().mode, ModeTranslateX);
    SaveForALook("editor_dragging");
    scene.Hold(VK_LBUTTON, false);
    scene.Run(1);
    // The drag has moved the crate away from kCrate, so its handle is found from the selection's
    // present centre.
    Vector2d turn = scene.ScreenOf(scene.SelectionCentre()) + EditorScene::RotationHandle();
    scene.Settle(turn);
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    scene.Settle(turn + Vector2d(40, 10));
    EXPECT_EQ(scene.TheEditor().mode, ModeRotate);
    SaveForALook("editor_rotating");
    scene.Hold(VK_LBUTTON, false);
    scene.Run(1);
    scene.Press('G');
    scene.Run(1);
    SaveForALook("editor_grid_unsaved");
    scene.ClickButton(*scene.Panel().debugDrawButton);
    scene.Press(VK_SPACE);
    scene.Run(1);
    SaveForALook("editor_physics_debug");
    EXPECT_TRUE(scene.TheEditor().debugDrawEnabled);
    EXPECT_TRUE(scene.TheEditor().physicsEnabled);
}

}  // namespace
