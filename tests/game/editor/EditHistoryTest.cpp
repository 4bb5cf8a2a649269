/*
 * Drives the level editor through a scripted scene and checks that undo, redo, grid snapping and
 * the unsaved-changes mark keep to the real state of the level. Edits are made as a user makes
 * them, with clicks, drags, typed values and keys. Their results are read back from the saved
 * object file, the editor's state or the physics bodies. The fixture loads the workshop level anew
 * for each of its tests, so no edit or history leaks from one test into another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "EditorScene.h"
#include "engine/Keys.h"
#include "game/editor/EditHistory.h"
#include "game/editor/EditorGizmo.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Vector2d kCrate{220, 300};
const Vector2d kEmptyGround{300, 420};
// Nothing lies here, nor any gizmo handle of what does.
const Vector2d kIdleGround{100, 560};
const std::string kUnsavedMarker = "* UNSAVED CHANGES *";

class EditHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load(EditorScene::kWorkshop);
        ASSERT_NE(scene.TheEditor().GetLevel(), nullptr);
    }
    /// Mode 0, nothing selected and no text box focused.
    void Idle() {
        // Shortcut keys pressed while a text box has the focus do not act on the level. A test
        // that has left a box focused therefore needs this before it presses Ctrl+Z, Ctrl+Y or G.
        scene.Select(kIdleGround);
        scene.ClickWorld(kIdleGround);
    }
    // The undo steps survive a save, so tests can save between undos and compare the files as
    // text. A save does move the state that the unsaved mark is measured from, and it shows a
    // message.
    std::string Save() {
        scene.ClickButton(*scene.Panel().saveButton);
        return scene.Folder().Read(EditorScene::kWorkshopFile);
    }
    void UndoKey() { scene.Press('Z', {VK_CONTROL}); }
    void RedoKey() { scene.Press('Y', {VK_CONTROL}); }
    void RedoShiftKey() { scene.Press('Z', {VK_CONTROL, VK_SHIFT}); }
    bool TitleShowsUnsaved() const {
        return scene.TheEditor().TitleLine().ToNarrow().find(kUnsavedMarker) != std::string::npos;
    }
    size_t PropCount() const { return scene.TheLevel().props.size(); }

    void PlaceWith(EditorMode mode, const char* parameter) {
        scene.Retype(*scene.Panel().parameterBox, parameter, false);
        scene.PlaceAt(mode, kEmptyGround);
    }
    // The object is picked at a world position, while the handle is an offset from its centre on
    // the screen and the move is the travel of the mouse. At zoom 1 a travel of 40 px shifts the
    // object by 40 world units.
    void Drag(const Vector2d& at, const Vector2d& handle, const Vector2d& move) {
        if (!SelectOrFail(at)) return;
        scene.DragHandle(handle, move);
    }
    void Type(const Vector2d& at, TextBox& box, const char* text) {
        if (!SelectOrFail(at)) return;
        scene.Retype(box, text);
    }
    void Delete(const Vector2d& at) {
        if (!SelectOrFail(at)) return;
        scene.Press(VK_DELETE);
    }
    // GoogleTest's ASSERT macros need a function that returns void, so a miss is recorded with
    // ADD_FAILURE and passed on as false. The caller drops its edit, and a loop over several edits
    // still goes on.
    bool SelectOrFail(const Vector2d& at) {
        scene.Select(at);
        if (scene.TheEditor().GetSelection()) return true;
        ADD_FAILURE() << "nothing to select at " << at.x << ", " << at.y;
        return false;
    }

    struct Edit {
        const char* name;
        std::function<void()> make;
    };
    // The lambdas run after this function has returned. That works because panel is itself a
    // reference: capturing it by reference binds to the scene's panel and not to a local variable.
    // The list must not outlive the fixture, which the lambdas reach through this.
    std::vector<Edit> EveryKindOfEdit() {
        EditorPanel& panel = scene.Panel();
        return {
            {"place crate", [this] { PlaceWith(ModePlaceCrate, "1"); }},
            {"place barrel", [this] { PlaceWith(ModePlaceBarrel, "2"); }},
            {"place custom prop", [this] { PlaceWith(ModePlaceCustomProp, "box"); }},
            {"place fading bitmap", [this] { PlaceWith(ModePlaceFadingBitmap, "roof"); }},
            {"place medkit", [this] { PlaceWith(ModePlaceMedkit, ""); }},
            {"place saw", [this] { PlaceWith(ModePlaceSaw, ""); }},
            {"place antlion", [this] { PlaceWith(ModePlaceAntlion, ""); }},
            // Each edit below works on an object of its own, so they can follow each other.
            {"drag x",
             [this] {
                 Drag(kCrate, EditorScene::XHandle(), {37, 5});
             }},
            {"drag y",
             [this] {
                 Drag({650, 200}, EditorScene::YHandle(), {5, -23});
             }},
            {"drag both",
             [this] {
                 Drag({650, 400}, EditorScene::BothHandle(), {13, 27});
             }},
            {"rotate",
             [this] {
                 // The crate at 600, 480 and the bitmap at 300, 150 are picked at the same points
                 // again by the delete entries below, so turning an object must not carry it away
                 // from its point.
                 Drag({600, 480}, EditorScene::RotationHandle(), {40, -12});
             }},
            {"typed x",
             [this, &panel] {
                 Type({200, 500}, *panel.xBox, "123.25");
             }},
            {"typed y",
             [this, &panel] {
                 Type({120, 300}, *panel.yBox, "99");
             }},
            {"typed rotation",
             [this, &panel] {
                 Type({300, 150}, *panel.rotationBox, "33.3");
             }},
            {"delete crate",
             [this] {
                 Delete({600, 480});
             }},
            {"delete custom prop",
             [this] {
                 Delete({480, 420});
             }},
            {"delete fading bitmap",
             [this] {
                 Delete({300, 150});
             }},
            {"delete enemy marker",
             [this] {
                 Delete({500, 150});
             }},
            {"delete medkit",
             [this] {
                 Delete({140, 80});
             }},
        };
    }

    EditorScene scene;
};

TEST_F(EditHistoryTest, UndoAndRedoOfEveryKindOfEditGiveBackTheSameFile) {
    std::string original = Save();
    ASSERT_EQ(original, EditorScene::WorkshopObjects());
    for (const Edit& edit : EveryKindOfEdit()) {
        edit.make();
        Idle();
        std::string edited = Save();
        // An edit that did nothing would let the undo check below pass without proving anything,
        // so the file has to differ first.
        EXPECT_NE(edited, original) << edit.name;
        UndoKey();
        EXPECT_EQ(Save(), original) << edit.name;
        RedoKey();
        EXPECT_EQ(Save(), edited) << edit.name;
        UndoKey();
        EXPECT_EQ(Save(), original) << edit.name;
    }
}

TEST_F(EditHistoryTest, AllEditsUndoneInTurnAndRedoneWithEitherKey) {
    std::string original = Save();
    // states[i] is the file after i edits, with the untouched level at 0. Undoing step i must give
    // states[i - 1], and redoing it must give states[i].
    std::vector<std::string> states{original};
    for (const Edit& edit : EveryKindOfEdit()) {
        edit.make();
        Idle();
        states.push_back(Save());
    }
    size_t steps = scene.TheEditor().GetHistory().UndoSteps();
    // An edit makes exactly one step. A drag that recorded a step for each mouse tick would break
    // this count.
    ASSERT_EQ(steps, states.size() - 1);
    for (size_t i = steps; i > 0; --i) {
        UndoKey();
        EXPECT_EQ(Save(), states[i - 1]) << i;
    }
    EXPECT_FALSE(scene.TheEditor().Undo());
    for (size_t i = 1; i <= steps; ++i) {
        if (i % 2)
            RedoKey();
        else
            RedoShiftKey();
        EXPECT_EQ(Save(), states[i]) << i;
    }
    EXPECT_FALSE(scene.TheEditor().Redo());
}

TEST_F(EditHistoryTest, AHundredAndTwentyPlacementsAreUndoneOneByOne) {
    std::string original = Save();
    scene.ClickButton(*scene.Panel().crateButton);
    // The crates fill 12 columns and 10 rows, 25 apart: i = 13 gives the offset (25, 25) and i =
    // 119 gives (275, 225). One click on the button is enough for all of them, as the placing mode
    // stays on between clicks.
    for (int i = 0; i < 120; ++i) scene.ClickWorld(kEmptyGround + Vector2d(i % 12 * 25, i / 12 * 25));
    ASSERT_EQ(PropCount(), 131u);
    Idle();
    for (int i = 0; i < 3; ++i) UndoKey();
    for (int i = 3; i < 120; ++i) ASSERT_TRUE(scene.TheEditor().Undo()) << i;
    EXPECT_EQ(PropCount(), 11u);
    EXPECT_EQ(Save(), original);
}

TEST_F(EditHistoryTest, TheHistoryKeepsItsDeepestStepsAndForgetsOlderOnes) {
    Level& level = scene.TheLevel();
    b2Body* crate = level.props[2]->GetBody()->GetBody();
    EditHistory history;
    for (size_t i = 0; i < EditHistory::kMaxSteps + 5; ++i) {
        // The pose has to be taken before SetTransform moves the body, since RecordChange is
        // handed only the old pose.
        PropPose before = PropPose::Of(*level.props[2]);
        // A move of 0.01 m is 1 px. With n steps kept, n + 5 moves take the crate from 220 to 225
        // + n, and n undos bring it back to 225.
        crate->SetTransform(crate->GetPosition() + b2Vec2(0.01f, 0.0f), 0.0f);
        history.RecordChange(level, 2, before);
    }
    EXPECT_EQ(history.UndoSteps(), EditHistory::kMaxSteps);
    while (history.Undo(level).done) {
    }
    // The five oldest moves are forgotten: the crate stays five steps from its start.
    EXPECT_NEAR(EditorScene::CentreOf(*level.props[2]).x, 225.0, 0.01);
}

TEST_F(EditHistoryTest, LoadingForgetsTheEditsAndANewEditForgetsTheRedo) {
    scene.PlaceAt(ModePlaceCrate, kEmptyGround);
    scene.PlaceAt(ModePlaceCrate, kEmptyGround + Vector2d(30, 0));
    Idle();
    UndoKey();
    EXPECT_TRUE(scene.TheEditor().GetHistory().CanRedo());
    scene.PlaceAt(ModePlaceBarrel, kEmptyGround + Vector2d(60, 0));
    EXPECT_FALSE(scene.TheEditor().GetHistory().CanRedo());
    // A load with unsaved changes only asks and keeps the level, so the save has to come first.
    Save();
    scene.Load("room");
    EXPECT_FALSE(scene.TheEditor().GetHistory().CanUndo());
    EXPECT_FALSE(scene.TheEditor().Undo());
}

TEST_F(EditHistoryTest, UndoingThePlacementOfTheSelectionClearsTheSelection) {
    scene.PlaceAt(ModePlaceCrate, kEmptyGround);
    scene.Select(kEmptyGround);
    ASSERT_EQ(scene.TheEditor().GetSelection(), scene.TheLevel().props.back().get());
    UndoKey();
    EXPECT_EQ(scene.TheEditor().GetSelection(), nullptr);
    EXPECT_EQ(PropCount(), 11u);
    // An undone move of the selection shows in its boxes.
    Drag(kCrate, EditorScene::XHandle(), {40, 0});
    EXPECT_EQ(scene.Panel().xBox->GetText(), String("260.00"));
    UndoKey();
    EXPECT_EQ(scene.Panel().xBox->GetText(), String("220.00"));
    EXPECT_EQ(scene.TheEditor().GetSelection(), scene.TheLevel().props[2].get());
}

TEST_F(EditHistoryTest, GTogglesTheGridAndSnappedDragsLandOnIt) {
    Editor& editor = scene.TheEditor();
    Prop& crate = *scene.TheLevel().props[2];
    // Starting off the grid shows that the resulting position is rounded and not the distance:
    // 223.4 + 4 = 227.4 lands on 230, whereas a distance of 4 rounded to 0 would leave the crate
    // at 223.4.
    Type(kCrate, *scene.Panel().xBox, "223.4");
    Idle();
    scene.Press('G');
    ASSERT_TRUE(editor.gridSnap);
    Drag({223.4, 300}, EditorScene::XHandle(), {4, 3});
    EXPECT_NEAR(EditorScene::CentreOf(crate).x, 230.0, 1e-4);
    EXPECT_NEAR(EditorScene::CentreOf(crate).y, 300.0, 1e-4);
    Drag({230, 300}, EditorScene::BothHandle(), {23, 36});
    EXPECT_NEAR(EditorScene::CentreOf(crate).x, 250.0, 1e-4);
    EXPECT_NEAR(EditorScene::CentreOf(crate).y, 340.0, 1e-4);
    // Small moves add up: four ticks of 3 px land one grid step further.
    Drag({250, 340}, EditorScene::YHandle(), {0, 12});
    // Rounding each tick on its own would turn 343 back into 340 every time, and the crate would
    // never leave its row.
    EXPECT_NEAR(EditorScene::CentreOf(crate).y, 350.0, 1e-4);

    Drag({250, 350}, EditorScene::RotationHandle(), {45, -10});
    // The angle is in radians and the step in degrees, so the step is converted first. A whole
    // quotient means that the angle lies on a step, and the check against 0 rules out a crate that
    // never turned.
    double steps = EditorScene::AngleOf(crate) / (EditorGizmo::kAngleStepDegrees * kPi / 180.0);
    EXPECT_NEAR(steps, std::round(steps), 1e-5);
    EXPECT_NE(std::round(steps), 0.0);

    Idle();
    scene.Press('G');
    ASSERT_FALSE(editor.gridSnap);
    Drag({250, 350}, EditorScene::XHandle(), {23, 0});
    EXPECT_NEAR(EditorScene::CentreOf(crate).x, 273.0, 1e-4);
}

TEST(EditorGizmoSnapTest, SnapToStepRoundsToTheNearestMultiple) {
    EXPECT_DOUBLE_EQ(EditorGizmo::SnapToStep(14.9, 10), 10.0);
    EXPECT_DOUBLE_EQ(EditorGizmo::SnapToStep(15.1, 10), 20.0);
    EXPECT_DOUBLE_EQ(EditorGizmo::SnapToStep(-14.9, 10), -10.0);
    EXPECT_DOUBLE_EQ(EditorGizmo::SnapToStep(-26, 10), -30.0);
    EXPECT_DOUBLE_EQ(EditorGizmo::SnapToStep(0.3, 0.25), 0.25);
}

TEST_F(EditHistoryTest, TheTitleLineShowsUnsavedChangesUntilSavedOrUndone) {
    EXPECT_FALSE(scene.TheEditor().HasUnsavedChanges());
    EXPECT_FALSE(TitleShowsUnsaved());
    EXPECT_NE(scene.TheEditor().TitleLine().ToNarrow().find("workshop"), std::string::npos);
    scene.PlaceAt(ModePlaceCrate, kEmptyGround);
    EXPECT_TRUE(TitleShowsUnsaved());
    Idle();
    UndoKey();
    EXPECT_FALSE(TitleShowsUnsaved());
    RedoKey();
    EXPECT_TRUE(TitleShowsUnsaved());
    // From here on the state with the crate is the saved one. The undo leaves it and the redo
    // comes back to it, so the mark depends on the distance from the saved state and not on
    // whether an edit took place.
    Save();
    EXPECT_FALSE(TitleShowsUnsaved());
    UndoKey();
    EXPECT_TRUE(TitleShowsUnsaved());
    RedoKey();
    EXPECT_FALSE(TitleShowsUnsaved());
    // What the simulation moves counts as a change too.
    scene.TheLevel().props[2]->GetBody()->GetBody()->SetLinearVelocity(b2Vec2(0.5f, 0.0f));
    scene.Press(VK_SPACE);
    EXPECT_TRUE(TitleShowsUnsaved());
}

TEST_F(EditHistoryTest, LoadingOrLeavingWithUnsavedChangesAsksOnce) {
    scene.PlaceAt(ModePlaceCrate, kEmptyGround);
    size_t boxes = scene.MessageCount();
    scene.Load("room");
    EXPECT_EQ(scene.TheLevel().levelName, String("workshop"));
    ASSERT_EQ(scene.MessageCount(), boxes + 1);
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the text.
    EXPECT_EQ(scene.LastMessage().rfind("This level has unsaved changes!", 0), 0u);
    // A new edit asks again.
    scene.ClickWorld(kEmptyGround + Vector2d(30, 0));
    scene.Load("room");
    EXPECT_EQ(scene.TheLevel().levelName, String("workshop"));
    EXPECT_EQ(scene.MessageCount(), boxes + 2);
    scene.Load("room");
    EXPECT_EQ(scene.TheLevel().levelName, String("room"));
    EXPECT_EQ(scene.MessageCount(), boxes + 2);

    scene.PlaceAt(ModePlaceCrate, {100, 100});
    scene.ClickButton(*scene.Panel().exitButton);
    EXPECT_FALSE(scene.TheEditor().exitRequested);
    EXPECT_EQ(scene.LastMessage().rfind("This level has unsaved changes!", 0), 0u);
    scene.ClickButton(*scene.Panel().exitButton);
    EXPECT_TRUE(scene.TheEditor().exitRequested);
}

TEST_F(EditHistoryTest, ASavedLevelLoadsAndLeavesWithoutAsking) {
    scene.PlaceAt(ModePlaceCrate, kEmptyGround);
    Save();
    // The messages are counted after the save, because a successful save shows one of its own.
    size_t boxes = scene.MessageCount();
    scene.Load("room");
    EXPECT_EQ(scene.TheLevel().levelName, String("room"));
    scene.ClickButton(*scene.Panel().exitButton);
    EXPECT_TRUE(scene.TheEditor().exitRequested);
    EXPECT_EQ(scene.MessageCount(), boxes);
}

}  // namespace
