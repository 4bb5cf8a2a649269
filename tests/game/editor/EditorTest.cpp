/*
 * Drives the level editor through real mouse, wheel and key input and checks the level, the panel
 * and the view after each step. Each test gets its own EditorScene, which starts with no level, so
 * tests that touch objects call LoadWorkshop() first. Input takes effect only when the scene runs
 * passes, which its helpers do. Object positions are world pixels, while clicks and drags are
 * window pixels; the scene converts between them with the editor's current view. At zoom 1 the two
 * differ only by a shift. Many expected counts and indices build on the fixture's 11 props, with
 * new objects appended behind them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EditorScene.h"
#include "engine/Keys.h"
#include "game/actors/DummyObject.h"
#include "game/editor/EditorGizmo.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// World positions, converted through the current view at each click, so they still hit when a test
// has moved the camera. kCrate is the centre of props[2].
const Vector2d kCrate{220, 300};
const Vector2d kEmptyGround{300, 420};
const Vector2d kMarker4{120, 300};
const Vector2d kMarker5{720, 300};

class EditorTest : public ::testing::Test {
protected:
    // Goes through the name box and Enter as a user would. The check matters because TheLevel()
    // dereferences the level pointer.
    void LoadWorkshop() {
        scene.Load(EditorScene::kWorkshop);
        ASSERT_NE(scene.TheEditor().GetLevel(), nullptr);
    }
    // Needs a loaded level. New objects go to the end, so PropCount() - 1 is the index of the one
    // placed last.
    size_t PropCount() const { return scene.TheLevel().props.size(); }

    EditorScene scene;
};

// The scene's constructor has already run one pass, so this is the state after the first tick and
// paint. The screen centre (960, 540) is half of a 1920 by 1080 window.
TEST_F(EditorTest, OpensWithNoLevelAndThePhysicsSwitchedOff) {
    Editor& editor = scene.TheEditor();
    EXPECT_EQ(editor.GetLevel(), nullptr);
    EXPECT_EQ(editor.mode, ModeNone);
    EXPECT_FALSE(editor.physicsEnabled);
    EXPECT_FALSE(editor.debugDrawEnabled);
    EXPECT_DOUBLE_EQ(editor.cameraCentre.x, 512.0);
    EXPECT_DOUBLE_EQ(editor.cameraCentre.y, 512.0);
    EXPECT_DOUBLE_EQ(editor.zoom, 1.0);
    EXPECT_DOUBLE_EQ(editor.screenCentre.x, 960.0);
    EXPECT_DOUBLE_EQ(editor.screenCentre.y, 540.0);
    EXPECT_TRUE(scene.Platform().IsCursorVisible());
    std::string dashes(62, '-');
    EXPECT_NE(scene.Headless().Log().find("\n" + dashes + "\n     OPENED EDITOR\n" + dashes + "\n\n"),
              std::string::npos);
    // From the first frame the physics button offers to enable the physics.
    EXPECT_EQ(scene.Panel().physicsButton->GetText(), String("> Enable Physics"));
}

// Samples edges across the panel. A full-width button spans 1650 to 1880; half-width ones meet in
// the middle at 1765, where the medkit button ends and the antlion button starts.
TEST_F(EditorTest, ControlsSitWhereTheWindowWidthPutsThem) {
    EditorPanel& panel = scene.Panel();
    EXPECT_EQ(panel.barrelButton->GetBounds().left, 1650);
    EXPECT_EQ(panel.barrelButton->GetBounds().right, 1880);
    EXPECT_EQ(panel.medkitButton->GetBounds().right, 1765);
    EXPECT_EQ(panel.antlionButton->GetBounds().left, 1765);
    EXPECT_EQ(panel.fastZombieButton->GetBounds().top, 270);
    EXPECT_EQ(panel.levelNameBox->GetBounds().left, 240);
    EXPECT_EQ(panel.levelNameBox->GetBounds().bottom, 50);
    EXPECT_EQ(panel.rotationBox->GetBounds().top, 660);
    EXPECT_EQ(panel.physicsButton->GetBounds().top, 750);
    EXPECT_EQ(panel.exitButton->GetBounds().bottom, 35);
}

// A refused name must leave things as they were: no level if none was open, or else the level
// already loaded.
TEST_F(EditorTest, LoadsALevelByNameAndRefusesOthersWithTheInvalidMapMessage) {
    scene.Load("nowhere");
    EXPECT_EQ(scene.TheEditor().GetLevel(), nullptr);
    EXPECT_EQ(scene.LastMessage(), "INVALID MAP! BAD USER BAD!");
    LoadWorkshop();
    // The fixture's prop count, which other tests here start from.
    EXPECT_EQ(PropCount(), 11u);
    EXPECT_FALSE(scene.Panel().levelNameBox->IsFocused());
    // Markers stay editable placeholders in the editor: no enemy, saw or antlion is made.
    EXPECT_TRUE(scene.TheLevel().enemies.empty());
    EXPECT_NE(dynamic_cast<DummyObject*>(scene.TheLevel().props[8].get()), nullptr);
    // Names with path parts, dots alone and the empty name are refused, even where the path would
    // lead to an existing level folder.
    for (const char* name : {"../workshop", "workshop/", "..", ".", "Levels/../workshop", ""}) {
        // The message text is the same each time, so only the count proves that this name raised
        // its own message.
        size_t before = scene.MessageCount();
        scene.Load(name);
        EXPECT_EQ(scene.LastMessage(), "INVALID MAP! BAD USER BAD!") << name;
        EXPECT_EQ(scene.MessageCount(), before + 1) << name;
        EXPECT_EQ(scene.TheLevel().levelName, String("workshop")) << name;
    }
}

// The selection stays while a placing mode is on, so a left click could either place a crate or
// grab a gizmo handle. On the bars it must do neither.
TEST_F(EditorTest, ClicksOnTheBarsPlaceNothingAndStartNoDrag) {
    LoadWorkshop();
    scene.Select(kCrate);
    ASSERT_NE(scene.TheEditor().GetSelection(), nullptr);
    scene.ClickButton(*scene.Panel().crateButton);
    // Put the selected crate under the top bar, then under the side panel, so its gizmo
    // handles lie there too.
    struct Case {
        const char* name;
        Vector2d cameraCentre;
        Vector2d click;
    };
    // At zoom 1, window = world - camera + (960, 540). The first camera, (-280, 812), puts the
    // crate at window (1460, 28), and the second, (-480, 300), at (1660, 540).
    const Case cases[] = {
        {"top bar", {220 - 500, 300 + 512}, {0, 0}},
        {"side panel", {220 - 700, 300}, {0, 0}},
    };
    for (const Case& c : cases) {
        scene.TheEditor().cameraCentre = c.cameraCentre;
        scene.Run(1);
        Vector2d handle = scene.ScreenOf(kCrate) + EditorScene::XHandle();
        size_t before = PropCount();
        // The handle under the bar, then points on the bars: y = 60 is still top bar and x = 1620
        // is already side panel. The click at (1619, 61) further down is the nearest one that
        // counts as level.
        for (Vector2d point : {handle, Vector2d(500, 60), Vector2d(1620, 500), Vector2d(1700, 900)}) {
            scene.Click(VK_LBUTTON, point.x, point.y);
            EXPECT_EQ(PropCount(), before) << c.name << " " << point.x << "," << point.y;
            // A grabbed handle would have replaced the placing mode, and its release would have
            // left ModeNone.
            EXPECT_EQ(scene.TheEditor().mode, ModePlaceCrate) << c.name;
        }
    }
    // Just inside the level a click places.
    scene.Click(VK_LBUTTON, 1619, 61);
    EXPECT_EQ(PropCount(), 12u);
}

// Empty text and text that is no number give kind 0, and 0 to 2 are taken as typed. Numbers
// outside that range, such as 7, -1 or one too large for a 32-bit integer, end up as one of the
// three kinds.
TEST_F(EditorTest, CrateAndBarrelKindsComeFromTheExtraParameter) {
    LoadWorkshop();
    struct Case {
        EditorMode mode;
        const char* parameter;
        const char* prefix;  // empty: any kind 0-2
    };
    const Case cases[] = {
        {ModePlaceCrate, "", "<Crate id=[0"},
        {ModePlaceCrate, "abc", "<Crate id=[0"},
        {ModePlaceCrate, "1", "<Crate id=[1"},
        {ModePlaceCrate, "2", "<Crate id=[2"},
        {ModePlaceCrate, "7", ""},
        {ModePlaceCrate, "-1", ""},
        {ModePlaceBarrel, "2", "<Barrel id=[2"},
        {ModePlaceBarrel, "x", "<Barrel id=[0"},
        {ModePlaceBarrel, "99999999999", ""},
    };
    for (const Case& c : cases) {
        // Without Enter: the box is read when the object is placed, not when its text is
        // confirmed.
        scene.Retype(*scene.Panel().parameterBox, c.parameter, false);
        scene.PlaceAt(c.mode, kEmptyGround);
        std::string prefix = scene.PrefixOf(PropCount() - 1);
        // True when the expected prefix is not empty. For an empty one, any of the three kinds
        // passes.
        if (*c.prefix) {
            EXPECT_EQ(prefix, c.prefix) << c.parameter;
        } else {
            std::string kind = c.mode == ModePlaceCrate ? "<Crate id=[" : "<Barrel id=[";
            EXPECT_TRUE(prefix == kind + "0" || prefix == kind + "1" || prefix == kind + "2") << prefix;
        }
    }
}

// Enemies, the saw and the antlion are stored as Dummy records that differ only in their id, such
// as 9 for the saw. Only the medkit in this table has a record type of its own.
TEST_F(EditorTest, TheModeStaysAfterPlacingAndEachKindPlacesItsRecord) {
    LoadWorkshop();
    struct Case {
        EditorMode mode;
        const char* prefix;
        const char* stateText;
    };
    const Case cases[] = {
        {ModePlaceSaw, "<Dummy id=[9", "Placing saw"},
        {ModePlaceMedkit, "<Medkit id=[0", "Placing medkit"},
        {ModePlaceStunstickEnemy, "<Dummy id=[3", "Placing stunstick enemy"},
        {ModePlacePistolEnemy, "<Dummy id=[0", "Placing pistol enemy"},
        {ModePlaceShotgunEnemy, "<Dummy id=[1", "Placing shotgun enemy"},
        {ModePlaceMachinegunEnemy, "<Dummy id=[2", "Placing machinegun enemy"},
        {ModePlaceZombie, "<Dummy id=[6", "Placing headcrab zombie"},
        {ModePlaceFastZombie, "<Dummy id=[7", "Placing fast headcrab zombie"},
        {ModePlaceAntlion, "<Dummy id=[8", "Placing Antion"},
    };
    for (const Case& c : cases) {
        scene.PlaceAt(c.mode, kEmptyGround);
        EXPECT_EQ(scene.PrefixOf(PropCount() - 1), c.prefix);
        EXPECT_EQ(scene.TheEditor().mode, c.mode);
        EXPECT_EQ(scene.TheEditor().stateText, String(c.stateText));
        size_t count = PropCount();
        // A second click without pressing the button again. It lands close to the first object,
        // which shows that a left click places even where objects already crowd.
        scene.ClickWorld(kEmptyGround + Vector2d(30, 0));
        EXPECT_EQ(PropCount(), count + 1) << c.stateText;
    }
    // A medkit ignores the random and the typed rotation.
    scene.Hold(VK_LSHIFT);
    scene.Retype(*scene.Panel().rotationBox, "45", false);
    scene.PlaceAt(ModePlaceMedkit, kEmptyGround);
    scene.Hold(VK_LSHIFT, false);
    // Shift with 45 in the rotation box would turn a crate by 45 degrees; the medkit must stay at
    // exactly 0.
    EXPECT_DOUBLE_EQ(EditorScene::AngleOf(*scene.TheLevel().props.back()), 0.0);
}

// Three outcomes: an empty name is ignored silently, a name without a picture gives a message with
// the path that was tried, and a name with a picture places the object.
TEST_F(EditorTest, CustomPropsAndFadingBitmapsNeedTheirTexture) {
    LoadWorkshop();
    size_t boxes = scene.MessageCount();
    scene.Retype(*scene.Panel().parameterBox, "", false);
    scene.PlaceAt(ModePlaceCustomProp, kEmptyGround);
    EXPECT_EQ(PropCount(), 11u);
    // Counts messages since the level was loaded, as an empty name must not raise one.
    EXPECT_EQ(scene.MessageCount(), boxes);

    scene.Retype(*scene.Panel().parameterBox, "nothere", false);
    scene.PlaceAt(ModePlaceFadingBitmap, kEmptyGround);
    EXPECT_EQ(PropCount(), 11u);
    EXPECT_EQ(scene.LastMessage(),
              "Oh no! Bitmap not found:\n\nLevels/workshop/nothere.png\n\nMake sure the file exists, has the "
              "right name, and is in the right folder.");

    scene.Retype(*scene.Panel().parameterBox, "box", false);
    scene.PlaceAt(ModePlaceCustomProp, kEmptyGround);
    // Index 11 is the first place behind the fixture's props, so this also proves that the two
    // refused attempts added nothing.
    EXPECT_EQ(scene.PrefixOf(11), "<Custom id=[box");
    scene.Retype(*scene.Panel().parameterBox, "roof", false);
    scene.PlaceAt(ModePlaceFadingBitmap, kEmptyGround + Vector2d(40, 0));
    EXPECT_EQ(scene.PrefixOf(12), "<HiddenBitmap id=[roof");
}

// Shift cuts off the fraction instead of rounding: (100.9, -20.7) becomes (100, -20), where
// rounding would give (101, -21) and rounding down (100, -21). The typed 45.8 becomes 45 degrees
// in the same way.
TEST_F(EditorTest, ShiftPlacesOnWholePixelsWithTheTypedRotation) {
    LoadWorkshop();
    Editor& editor = scene.TheEditor();
    // World = window + (0.9 - 448, -108.7): window (548, 88) is world (100.9, -20.7).
    editor.cameraCentre = Vector2d(512.9, 431.3);
    scene.Retype(*scene.Panel().rotationBox, "45.8", false);
    scene.ClickButton(*scene.Panel().crateButton);
    scene.Run(1);
    scene.Hold(VK_LSHIFT);
    scene.Click(VK_LBUTTON, 548, 88);
    scene.Hold(VK_LSHIFT, false);
    const Prop& crate = *scene.TheLevel().props.back();
    // The tolerance allows for the physics body keeping its position in metres as single-precision
    // floats.
    EXPECT_NEAR(EditorScene::CentreOf(crate).x, 100.0, 1e-4);
    EXPECT_NEAR(EditorScene::CentreOf(crate).y, -20.0, 1e-4);
    EXPECT_NEAR(EditorScene::AngleOf(crate), 45.0 * kPi / 180.0, 1e-6);
    // Without Shift the position is the mouse's as it is.
    scene.Click(VK_LBUTTON, 548, 88);
    EXPECT_NEAR(EditorScene::CentreOf(*scene.TheLevel().props.back()).x, 100.9, 1e-4);
    EXPECT_NEAR(EditorScene::CentreOf(*scene.TheLevel().props.back()).y, -20.7, 1e-4);
}

// The click lands off the crate's centre, yet the boxes show the centre itself, 220.00 and 300.00,
// so selecting does not depend on where the object was hit.
TEST_F(EditorTest, RightClickSelectsAndEmptyGroundClearsTheSelection) {
    LoadWorkshop();
    scene.Select(kCrate + Vector2d(5.5, -6.5));
    ASSERT_EQ(scene.TheEditor().GetSelection(), scene.TheLevel().props[2].get());
    EXPECT_EQ(scene.Panel().xBox->GetText(), String("220.00"));
    EXPECT_EQ(scene.Panel().yBox->GetText(), String("300.00"));
    EXPECT_EQ(scene.Panel().rotationBox->GetText(), String("0.00"));
    // Turns a placing mode on first. Otherwise the later checks for ModeNone and an empty state
    // text would hold without the right click doing anything.
    scene.ClickButton(*scene.Panel().barrelButton);
    scene.Select(kEmptyGround);
    EXPECT_EQ(scene.TheEditor().GetSelection(), nullptr);
    EXPECT_EQ(scene.TheEditor().mode, ModeNone);
    EXPECT_EQ(scene.TheEditor().stateText, String(""));
    EXPECT_EQ(scene.Panel().xBox->GetText(), String(""));
    EXPECT_EQ(scene.Panel().yBox->GetText(), String(""));
    EXPECT_EQ(scene.Panel().rotationBox->GetText(), String(""));
}

// Each box changes only its own value: x and y are typed after the rotation, and the quarter turn
// must survive both moves.
TEST_F(EditorTest, TypedValuesMoveAndTurnTheSelection) {
    LoadWorkshop();
    // Nothing selected: typing changes nothing.
    scene.Retype(*scene.Panel().xBox, "50");
    EXPECT_NEAR(EditorScene::CentreOf(*scene.TheLevel().props[2]).x, 220.0, 1e-4);

    scene.Select(kCrate);
    Prop& crate = *scene.TheLevel().props[2];
    scene.Retype(*scene.Panel().rotationBox, "90");
    EXPECT_NEAR(EditorScene::AngleOf(crate), kPi / 2, 1e-6);
    // A typed rotation is stored as the spawn angle too, in radians. Dragging the rotation handle
    // leaves the spawn angle alone.
    EXPECT_NEAR(crate.spawnAngle, kPi / 2, 1e-12);
    scene.Retype(*scene.Panel().xBox, "250.5");
    scene.Retype(*scene.Panel().yBox, "-12");
    EXPECT_NEAR(EditorScene::CentreOf(crate).x, 250.5, 1e-4);
    EXPECT_NEAR(EditorScene::CentreOf(crate).y, -12.0, 1e-4);
    EXPECT_NEAR(EditorScene::AngleOf(crate), kPi / 2, 1e-6);
}

// The mouse makes the same diagonal move of (40, 40) in each case, so the handle alone decides
// which axis follows. With Shift a move of 40 becomes 20.
TEST_F(EditorTest, GizmoHandlesDragAlongTheirAxesAndShiftHalvesTheMove) {
    LoadWorkshop();
    scene.Select(kCrate);
    Editor& editor = scene.TheEditor();
    Prop& crate = *scene.TheLevel().props[2];
    struct Case {
        const char* name;
        Vector2d handle;
        bool fine;
        Vector2d expected;
    };
    const Case cases[] = {
        {"x", EditorScene::XHandle(), false, {40, 0}},
        {"y", EditorScene::YHandle(), false, {0, 40}},
        {"both", EditorScene::BothHandle(), false, {40, 40}},
        {"x with shift", EditorScene::XHandle(), true, {20, 0}},
        {"both with shift", EditorScene::BothHandle(), true, {20, 20}},
    };
    for (const Case& c : cases) {
        // Read again for each case because the crate is never put back. It has moved by (120, 100)
        // in total when the loop ends.
        Vector2d start = EditorScene::CentreOf(crate);
        if (c.fine) scene.Hold(VK_LSHIFT);
        // Four steps of 10 pixels on each axis. At zoom 1 a window pixel is a world pixel, so the
        // expected values need no scaling.
        scene.DragHandle(c.handle, Vector2d(40, 40));
        scene.Hold(VK_LSHIFT, false);
        Vector2d moved = EditorScene::CentreOf(crate) - start;
        EXPECT_NEAR(moved.x, c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(moved.y, c.expected.y, 1e-3) << c.name;
        EXPECT_DOUBLE_EQ(EditorScene::AngleOf(crate), 0.0) << c.name;
        EXPECT_EQ(editor.mode, ModeNone) << c.name;
        // Compares through the same number-to-text conversion, so both sides are rounded alike. It
        // shows that the box follows the drag.
        EXPECT_EQ(scene.Panel().xBox->GetText(), String(EditorScene::CentreOf(crate).x)) << c.name;
    }
}

// The mode exists only while the button is held: pressing on a handle sets it, and releasing
// returns to ModeNone.
TEST_F(EditorTest, EachHandleSetsItsModeAndStateText) {
    LoadWorkshop();
    scene.Select(kCrate);
    struct Case {
        Vector2d handle;
        EditorMode mode;
        const char* text;
    };
    const Case cases[] = {
        {EditorScene::XHandle(), ModeTranslateX, "Translating X"},
        {EditorScene::YHandle(), ModeTranslateY, "Translating Y"},
        {EditorScene::BothHandle(), ModeTranslateBoth, "Translating Both Axis"},
        {EditorScene::RotationHandle(), ModeRotate, "Rotating"},
    };
    for (const Case& c : cases) {
        // Brings the mouse to rest on the handle before the button goes down, so the press itself
        // drags nothing and the crate stays where the next case looks for it.
        scene.Settle(scene.ScreenOf(scene.SelectionCentre()) + c.handle);
        scene.Hold(VK_LBUTTON);
        scene.Run(1);
        EXPECT_EQ(scene.TheEditor().mode, c.mode);
        EXPECT_EQ(scene.TheEditor().stateText, String(c.text));
        EXPECT_EQ(EditorPanel::HelpTextFor(c.mode),
                  String(c.mode == ModeRotate ? "Rotating..." : "Translating..."));
        scene.Hold(VK_LBUTTON, false);
        scene.Run(1);
        EXPECT_EQ(scene.TheEditor().mode, ModeNone);
    }
}

TEST_F(EditorTest, TheRotationHandleTurnsTheObjectWithTheMouse) {
    LoadWorkshop();
    scene.Select(kCrate);
    Prop& crate = *scene.TheLevel().props[2];
    // The handle lies below-left of the crate; a quarter turn of the mouse around the
    // crate's centre turns the crate a quarter turn the same way.
    Vector2d centre = scene.ScreenOf(kCrate);
    scene.Settle(centre + EditorScene::RotationHandle());
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    // The length of the handle's offset (-20, 20), so the circle starts exactly on the handle.
    double radius = std::sqrt(800.0);
    for (int i = 1; i <= 8; ++i) {
        // Window y grows downwards, so 135 degrees is down-left and 45 degrees down-right. Eight
        // steps of 11.25 degrees pass below the crate; the first goes to 123.75.
        double a = 3 * kPi / 4 - i * (kPi / 2) / 8;  // from down-left to down-right
        scene.MoveMouse(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
        scene.Run(1);
    }
    scene.Hold(VK_LBUTTON, false);
    scene.Run(1);
    // Window pixels are whole: the angle follows to within a degree.
    EXPECT_NEAR(EditorScene::AngleOf(crate), -kPi / 2, 0.02);
    EXPECT_NEAR(EditorScene::CentreOf(crate).x, 220.0, 1e-4);
    // The drag turns only the body: the stored spawn angle stays.
    EXPECT_DOUBLE_EQ(crate.spawnAngle, 0.0);
    // The body keeps radians, while the box shows degrees.
    EXPECT_EQ(scene.Panel().rotationBox->GetText(), String(EditorScene::AngleOf(crate) * 180.0 / kPi));
}

// Angles are measured from the positive x axis, and up on the screen, which is negative y, counts
// as positive.
TEST_F(EditorTest, TheSignedAngleOfTheGizmo) {
    EXPECT_NEAR(EditorGizmo::SignedAngle({1, 0}), 0.0, 1e-12);
    EXPECT_NEAR(EditorGizmo::SignedAngle({0, -1}), kPi / 2, 1e-12);
    EXPECT_NEAR(EditorGizmo::SignedAngle({0, 1}), -kPi / 2, 1e-12);
    // Just above the negative x axis the result is near +pi; the sign comes from y, however small
    // it is.
    EXPECT_NEAR(EditorGizmo::SignedAngle({-1, -1e-9}), kPi, 1e-6);
    // Shorter than 0.001 counts as zero.
    EXPECT_NEAR(EditorGizmo::SignedAngle({0.0005, 0}), -kPi / 2, 1e-12);
    // The result is a quarter turn whose sign still follows y: y = 0 gives the negative one above,
    // and a slightly negative y gives the positive one.
    EXPECT_NEAR(EditorGizmo::SignedAngle({0.0005, -0.0001}), kPi / 2, 1e-12);
}

// Zoom and camera work without a loaded level, so none is loaded here.
TEST_F(EditorTest, WheelAndKeysZoomAndTheZoomStaysInItsBounds) {
    Editor& editor = scene.TheEditor();
    scene.Wheel(240);
    EXPECT_NEAR(editor.zoom, 1.06, 1e-12);
    // Zooming out divides by the factor that zooming in multiplies by, which is why opposite turns
    // cancel. Multiplying by 0.94 instead would end at 0.9964.
    scene.Wheel(-240);
    EXPECT_NEAR(editor.zoom, 1.0, 1e-12);
    scene.Wheel(-240);
    EXPECT_NEAR(editor.zoom, 1.0 / 1.06, 1e-12);
    editor.zoom = 1.0;
    scene.Hold(VK_OEM_PLUS);
    // The keys act once per tick while held: two ticks give 1.01 * 1.01 = 1.0201, and one tick of
    // minus divides by 1.01 again.
    scene.Run(2);
    scene.Hold(VK_OEM_PLUS, false);
    EXPECT_NEAR(editor.zoom, 1.01 * 1.01, 1e-12);
    scene.Hold(VK_OEM_MINUS);
    scene.Run(1);
    scene.Hold(VK_OEM_MINUS, false);
    EXPECT_NEAR(editor.zoom, 1.01, 1e-12);
    // Far more wheel than needed, so the zoom must stop exactly on the bound and stay there when
    // pushed further.
    for (int i = 0; i < 20; ++i) scene.Wheel(120000);
    EXPECT_DOUBLE_EQ(editor.zoom, Editor::kMaxZoom);
    for (int i = 0; i < 20; ++i) scene.Wheel(-120000);
    EXPECT_DOUBLE_EQ(editor.zoom, Editor::kMinZoom);
}

// While the button is down, only the temporary offset changes, in window pixels. The release turns
// it into a camera move and clears it.
TEST_F(EditorTest, TheMiddleButtonDragsTheCamera) {
    Editor& editor = scene.TheEditor();
    editor.zoom = 2.0;
    scene.MoveMouse(800, 500);
    scene.Hold(VK_MBUTTON);
    scene.Run(1);
    scene.MoveMouse(900, 450);
    scene.Run(1);
    // The mouse went from (800, 500) to (900, 450).
    Matrix2x3 offset = Matrix2x3::CreateTranslationMatrix(100, -50);
    EXPECT_EQ(editor.dragOffset, offset);
    EXPECT_DOUBLE_EQ(editor.cameraCentre.x, 512.0);
    scene.Hold(VK_MBUTTON, false);
    scene.Run(1);
    EXPECT_EQ(editor.dragOffset, Matrix2x3());
    // The camera moves against the mouse, divided by the zoom of 2: 100 pixels right becomes -50,
    // and 50 pixels up becomes +25.
    EXPECT_DOUBLE_EQ(editor.cameraCentre.x, 512.0 - 50.0);
    EXPECT_DOUBLE_EQ(editor.cameraCentre.y, 512.0 + 25.0);
}

// Deletion is tried with the key on the two protected markers and with the panel button on a
// crate. A refused deletion drops the selection as well, so each marker has to be selected anew.
TEST_F(EditorTest, ThePlayerStartAndTheExitCannotBeDeleted) {
    LoadWorkshop();
    for (Vector2d marker : {kMarker4, kMarker5}) {
        scene.Select(marker);
        ASSERT_NE(scene.TheEditor().GetSelection(), nullptr);
        scene.Press(VK_DELETE);
        EXPECT_EQ(scene.LastMessage(), "Don't remove these objects, dummy!");
        EXPECT_EQ(PropCount(), 11u);
        EXPECT_EQ(scene.TheEditor().GetSelection(), nullptr);
    }
    scene.Select(kCrate);
    scene.ClickButton(*scene.Panel().deleteButton);
    EXPECT_EQ(PropCount(), 10u);
    // The record behind the deleted crate has moved up to index 2, so the remaining objects keep
    // their order.
    EXPECT_EQ(scene.PrefixOf(2), "<Crate id=[2");
    EXPECT_EQ(scene.TheEditor().GetSelection(), nullptr);
}

// The selection belongs to the old level's objects and cannot outlive them; the mode and the zoom
// belong to the editor and carry over.
TEST_F(EditorTest, LoadingAnotherLevelClearsTheSelectionAndKeepsModeAndCamera) {
    LoadWorkshop();
    scene.Select(kCrate);
    scene.ClickButton(*scene.Panel().sawButton);
    scene.TheEditor().zoom = 1.5;
    scene.Load("room");
    Editor& editor = scene.TheEditor();
    EXPECT_EQ(editor.GetSelection(), nullptr);
    EXPECT_EQ(editor.GetLevel()->levelName, String("room"));
    EXPECT_EQ(editor.mode, ModePlaceSaw);
    EXPECT_DOUBLE_EQ(editor.zoom, 1.5);
}

// Holding Ctrl+S for three ticks saves once, on the press, while S keeps moving the camera by 3
// pixels a tick, 9 in all.
TEST_F(EditorTest, CtrlSSavesAndTheSKeyStillMovesTheCamera) {
    LoadWorkshop();
    scene.Hold(VK_CONTROL);
    scene.Hold('S');
    scene.Run(3);
    scene.Hold('S', false);
    scene.Hold(VK_CONTROL, false);
    scene.Run(1);
    EXPECT_EQ(scene.LastMessage(), "FILE SAVE SUCCESSFUL!");
    size_t saves = 0;
    for (const std::string& text : scene.Messages()) saves += text == "FILE SAVE SUCCESSFUL!";
    EXPECT_EQ(saves, 1u);
    EXPECT_DOUBLE_EQ(scene.TheEditor().cameraCentre.y, 512.0 + 9.0);
    // Loading and saving an untouched level gives back the same text, byte for byte.
    EXPECT_EQ(scene.Folder().Read(EditorScene::kWorkshopFile), EditorScene::WorkshopObjects());
}

// The step is not divided by the zoom. At zoom 4, two ticks of D and W give (+6, -6) and one tick
// of A and S gives (-3, +3), ending at (515, 509).
TEST_F(EditorTest, WasdMovesTheCameraThreeWorldPixelsPerTickAtAnyZoom) {
    Editor& editor = scene.TheEditor();
    editor.zoom = 4.0;
    for (int key : {'D', 'W'}) scene.Hold(key);
    scene.Run(2);
    for (int key : {'D', 'W'}) scene.Hold(key, false);
    scene.Hold('A');
    scene.Hold('S');
    scene.Run(1);
    scene.Hold('A', false);
    scene.Hold('S', false);
    EXPECT_DOUBLE_EQ(editor.cameraCentre.x, 512.0 + 6.0 - 3.0);
    EXPECT_DOUBLE_EQ(editor.cameraCentre.y, 512.0 - 6.0 + 3.0);
}

// Follows a crate with a given speed through off, on and off again, then checks that the save
// writes where it came to rest.
TEST_F(EditorTest, PhysicsRunsOnlyWhileSwitchedOn) {
    LoadWorkshop();
    Editor& editor = scene.TheEditor();
    b2Body* crate = scene.TheLevel().props[2]->GetBody()->GetBody();
    // Set while the physics is off: the speed waits in the body and shows only once stepping
    // starts.
    crate->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    scene.Run(10);
    EXPECT_NEAR(EditorScene::CentreOf(*scene.TheLevel().props[2]).x, 220.0, 1e-4);
    scene.Press(VK_SPACE);
    EXPECT_TRUE(editor.physicsEnabled);
    EXPECT_EQ(scene.Panel().physicsButton->GetText(), String("|| Disable Physics"));
    double moved = EditorScene::CentreOf(*scene.TheLevel().props[2]).x;
    // Press() runs two passes, which is enough for the crate to move more than half a pixel.
    EXPECT_GT(moved, 220.5);
    scene.ClickButton(*scene.Panel().physicsButton);
    EXPECT_FALSE(editor.physicsEnabled);
    // Read again after switching off, because the physics still runs for a moment while the button
    // is being clicked.
    double stopped = EditorScene::CentreOf(*scene.TheLevel().props[2]).x;
    scene.Run(10);
    EXPECT_DOUBLE_EQ(EditorScene::CentreOf(*scene.TheLevel().props[2]).x, stopped);
    EXPECT_EQ(scene.Panel().physicsButton->GetText(), String("> Enable Physics"));
    // What the simulation moved is saved where it lies.
    scene.ClickButton(*scene.Panel().saveButton);
    EXPECT_NE(scene.Folder()
                  .Read(EditorScene::kWorkshopFile)
                  .find("<Crate id=[0] x=[" + String(stopped).ToNarrow() + "]"),
              std::string::npos);
}

TEST_F(EditorTest, TheDebugButtonAndExitButtonSetTheirFlags) {
    scene.ClickButton(*scene.Panel().debugDrawButton);
    EXPECT_TRUE(scene.TheEditor().debugDrawEnabled);
    scene.ClickButton(*scene.Panel().debugDrawButton);
    EXPECT_FALSE(scene.TheEditor().debugDrawEnabled);
    // The physics starts switched off, so it is turned on first; otherwise the last check could
    // not show that leaving the editor stops it.
    scene.Press(VK_SPACE);
    scene.ClickButton(*scene.Panel().exitButton);
    EXPECT_TRUE(scene.TheEditor().exitRequested);
    EXPECT_FALSE(scene.TheEditor().physicsEnabled);
}

// The buttons are clicked in turn without a reset, so each must replace the mode of the one
// before.
TEST_F(EditorTest, PlacingButtonsSetTheirModesAndHelpTexts) {
    EditorPanel& panel = scene.Panel();
    struct Case {
        Button* button;
        EditorMode mode;
        const char* helpStart;
    };
    const Case cases[] = {
        {panel.crateButton.get(), ModePlaceCrate, "Placing crates. \n"},
        {panel.barrelButton.get(), ModePlaceBarrel, "Placing barrels. \n"},
        {panel.customItemButton.get(), ModePlaceCustomProp, "Placing custom prop. \n"},
        {panel.sawButton.get(), ModePlaceSaw,
         "Placing saw. \nNo parameters used\nThis item can slice trough"},
        {panel.medkitButton.get(), ModePlaceMedkit, "Placing medkit. \n"},
        {panel.fadingBitmapButton.get(), ModePlaceFadingBitmap, "Placing fading bitmap. \n"},
        {panel.stunstickButton.get(), ModePlaceStunstickEnemy, "Placing Stunstick (Metropolice) Enemy."},
        {panel.pistolButton.get(), ModePlacePistolEnemy, "Placing Pistol Enemy."},
        {panel.shotgunButton.get(), ModePlaceShotgunEnemy, "Placing Shotgun Enemy."},
        {panel.machinegunButton.get(), ModePlaceMachinegunEnemy, "Placing Sub Machine Gun Enemy."},
        {panel.zombieButton.get(), ModePlaceZombie, "Placing Zombie Enemy."},
        {panel.fastZombieButton.get(), ModePlaceFastZombie, "Placing Fast Zombie Enemy."},
        {panel.antlionButton.get(), ModePlaceAntlion, "Placing Antion.\nThis Enemy will spawn here"},
    };
    for (const Case& c : cases) {
        scene.ClickButton(*c.button);
        EXPECT_EQ(scene.TheEditor().mode, c.mode);
        // The editor's own text has to match the panel's text for that mode, so the two cannot
        // drift apart.
        EXPECT_EQ(scene.TheEditor().stateText, EditorPanel::StateTextFor(c.mode));
        // Only the opening of each help text is compared, so the wording further down can change
        // without touching this table.
        EXPECT_EQ(EditorPanel::HelpTextFor(c.mode).ToNarrow().rfind(c.helpStart, 0), 0u) << c.helpStart;
    }
    EXPECT_EQ(EditorPanel::HelpTextFor(ModeNone).ToNarrow().rfind("Click a button above", 0), 0u);
}

}  // namespace
