/*
 * Checks how the editor treats input that could damage a level or its file: texture names that
 * would not read back, numbers outside the world, an object file that can't be read, keys meant
 * for a text box, and a delete or load in the middle of a drag. Each test drives the editor
 * through the scripted scene and then looks at the objects, the last message or the file on disk.
 * The workshop level it starts from holds 11 objects, so placed ones begin at index 11.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "EditorScene.h"
#include "engine/Keys.h"
#include "game/editor/EditorPlacement.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Vector2d kCrate{220, 300};
const Vector2d kEmptyGround{300, 420};

class EditorMendsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load(EditorScene::kWorkshop);
        ASSERT_NE(scene.TheEditor().GetLevel(), nullptr);
    }
    size_t PropCount() const { return scene.TheLevel().props.size(); }

    EditorScene scene;
};

TEST_F(EditorMendsTest, TextureNamesThatWouldNotReadBackAreRefusedWithAWarning) {
    for (const char* name : {"]", "box]", "a//b", "../arena/box", "sub/box", "..", "my\\box", "boxDummy",
                             "Medkit", "OverChargeBox", "HiddenBitmap", "tab\tbox", "caf\xe9"}) {
        for (EditorMode mode : {ModePlaceCustomProp, ModePlaceFadingBitmap}) {
            scene.Retype(*scene.Panel().parameterBox, name, false);
            size_t boxes = scene.MessageCount();
            scene.PlaceAt(mode, kEmptyGround);
            bool fadingMayHoldIt = mode == ModePlaceFadingBitmap && std::string(name) == "HiddenBitmap";
            // A fading bitmap may hold this word, so no warning is demanded for it. The names that
            // follow still expect 11 objects, so this click must not leave one behind either.
            if (fadingMayHoldIt) continue;
            EXPECT_EQ(PropCount(), 11u) << name;
            ASSERT_EQ(scene.MessageCount(), boxes + 1) << name;
            EXPECT_EQ(scene.LastMessage().rfind("Oh no! This texture name can't be used:", 0), 0u) << name;
        }
    }
}

TEST_F(EditorMendsTest, WhichKindWordsATextureNameMayHold) {
    struct Case {
        const char* name;
        bool custom, fading;
    };
    // The object file's reader lets later kind words win: Custom is read after Barrel, Crate
    // and Saw, HiddenBitmap after Custom too.
    const Case cases[] = {
        {"Cratebox", true, true},
        {"BarrelTop", true, true},
        {"Saws", true, true},
        {"CustomRoof", true, true},
        {"HiddenBitmap2", false, true},
        {"Dummy", false, false},
        {"Medkit_big", false, false},
        {"OverCharge", false, false},
        {"plain-name_1", true, true},
        {"", false, false},
        {" ", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorPlacement::IsUsableTextureName(String(c.name), ModePlaceCustomProp), c.custom)
            << c.name;
        EXPECT_EQ(EditorPlacement::IsUsableTextureName(String(c.name), ModePlaceFadingBitmap), c.fading)
            << c.name;
    }
}

TEST_F(EditorMendsTest, ATextureNameHoldingAnEarlierKindWordReadsBackAsItsKind) {
    // The copy gives the new name a picture of its own in the level's folder, as the name stands
    // for a texture file.
    std::filesystem::copy_file(scene.Folder().Root() / "Levels/workshop/box.png",
                               scene.Folder().Root() / "Levels/workshop/Cratebox.png");
    scene.Retype(*scene.Panel().parameterBox, "Cratebox", false);
    scene.PlaceAt(ModePlaceCustomProp, kEmptyGround);
    ASSERT_EQ(PropCount(), 12u);
    scene.ClickButton(*scene.Panel().saveButton);
    // Going to another level and back makes the editor read the workshop from its file again. The
    // save just before lets both loads go through without a question.
    scene.Load("room");
    scene.Load(EditorScene::kWorkshop);
    ASSERT_EQ(PropCount(), 12u);
    EXPECT_EQ(scene.PrefixOf(11), "<Custom id=[Cratebox");
}

TEST_F(EditorMendsTest, TypedValuesOutsideTheWorldLeaveTheObjectAlone) {
    scene.Select(kCrate);
    Prop& crate = *scene.TheLevel().props[2];
    // 1e8 and -10000001 lie outside the limit of 1e7 either way, and 1e400 is too large for a
    // double. Each text goes through all three boxes, so position and rotation have to refuse the
    // same values.
    for (const char* text : {"1e8", "-10000001", "1e400", "nan", "inf", "-inf", "abc", "", "--5"}) {
        for (TextBox* box :
             {scene.Panel().xBox.get(), scene.Panel().yBox.get(), scene.Panel().rotationBox.get()}) {
            scene.Retype(*box, text);
            EXPECT_NEAR(EditorScene::CentreOf(crate).x, 220.0, 1e-4) << text;
            EXPECT_NEAR(EditorScene::CentreOf(crate).y, 300.0, 1e-4) << text;
            EXPECT_DOUBLE_EQ(EditorScene::AngleOf(crate), 0.0) << text;
            EXPECT_DOUBLE_EQ(crate.spawnAngle, 0.0) << text;
            // The box shows the value that stayed.
            EXPECT_EQ(scene.Panel().xBox->GetText(), String("220.00")) << text;
        }
    }
    scene.Retype(*scene.Panel().xBox, "1e7");
    // The limit itself is accepted. Box2D keeps positions as floats in metres, and 1e7 px is 1e5
    // m, where neighbouring floats are about 0.0078 m or 0.78 px apart. That is why the tolerance
    // is a whole pixel here.
    EXPECT_NEAR(EditorScene::CentreOf(crate).x, 1e7, 1.0);
    scene.Retype(*scene.Panel().rotationBox, "-1e7");
    // The angle is not reduced to a single turn: -1e7 degrees is kept as about -174532.9 radians.
    EXPECT_NEAR(crate.spawnAngle, -1e7 * kPi / 180.0, 1e-3);
}

TEST_F(EditorMendsTest, AHugeTypedRotationIsNeverTurnedIntoAnInteger) {
    // 1e300 is a valid double but far outside the range of an int, and C++ leaves such a
    // conversion undefined, as it does for nan. The crate must come out unturned instead.
    for (const char* text : {"1e300", "nan", "abc"}) {
        scene.Retype(*scene.Panel().rotationBox, text, false);
        scene.ClickButton(*scene.Panel().crateButton);
        scene.Hold(VK_LSHIFT);
        scene.ClickWorld(kEmptyGround);
        scene.Hold(VK_LSHIFT, false);
        EXPECT_DOUBLE_EQ(EditorScene::AngleOf(*scene.TheLevel().props.back()), 0.0) << text;
    }
    double value = 5.0;
    // A refused text leaves the output argument as it was, so a caller can put its default there
    // beforehand.
    EXPECT_FALSE(EditorPlacement::ReadTypedValue(String("1e300"), value));
    EXPECT_DOUBLE_EQ(value, 5.0);
}

TEST_F(EditorMendsTest, PlacedObjectsHearNoContactsLikeLoadedOnes) {
    for (const auto& prop : scene.TheLevel().props)
        EXPECT_EQ(PhysicsActor::ListenerOf(prop->GetBody()->GetBody()), nullptr);
    scene.Retype(*scene.Panel().parameterBox, "0", false);
    scene.PlaceAt(ModePlaceBarrel, kEmptyGround);
    scene.PlaceAt(ModePlaceCrate, kEmptyGround + Vector2d(40, 0));
    scene.PlaceAt(ModePlaceSaw, kEmptyGround + Vector2d(80, 0));
    ASSERT_EQ(PropCount(), 14u);
    for (size_t i = 11; i < 14; ++i)
        EXPECT_EQ(PhysicsActor::ListenerOf(scene.TheLevel().props[i]->GetBody()->GetBody()), nullptr) << i;
    // Objects made again by an undo, too.
    scene.Select(kEmptyGround);
    // This removes the barrel, the object placed at kEmptyGround. The undo has to build it anew,
    // which is another path by which a listener could be attached.
    scene.Press(VK_DELETE);
    ASSERT_TRUE(scene.TheEditor().Undo());
    for (const auto& prop : scene.TheLevel().props)
        EXPECT_EQ(PhysicsActor::ListenerOf(prop->GetBody()->GetBody()), nullptr);
}

TEST_F(EditorMendsTest, AnUnreadableObjectFileIsNeverSavedOver) {
    namespace fs = std::filesystem;
    fs::path data = scene.Folder().Root() / "Levels/room/levelData.txt";
    // A directory in place of the file gives a path that exists but can't be read, unlike a
    // missing file, which counts as a new level. The file must go first, since a directory can't
    // be created over it.
    fs::remove(data);
    fs::create_directory(data);
    scene.Load("room");
    ASSERT_EQ(scene.TheLevel().levelName, String("room"));
    EXPECT_EQ(scene.LastMessage().rfind("Could not read Levels/room/levelData.txt!", 0), 0u)
        << scene.LastMessage();
    scene.PlaceAt(ModePlaceCrate, kEmptyGround);
    scene.ClickButton(*scene.Panel().saveButton);
    EXPECT_EQ(scene.LastMessage().rfind("Level not saved! Levels/room/levelData.txt could not be read", 0),
              0u)
        << scene.LastMessage();
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_FALSE(fs::exists(data.string() + ".tmp"));

    // A level without an object file yet is a new level: saving makes the file. (The
    // unsaved crate makes the first load ask.)
    scene.Load("blank");
    scene.Load("blank");
    EXPECT_EQ(scene.Folder().Read("Levels/blank/levelData.txt"), "<missing>");
    scene.PlaceAt(ModePlaceCrate, kEmptyGround);
    scene.ClickButton(*scene.Panel().saveButton);
    EXPECT_EQ(scene.LastMessage(), "FILE SAVE SUCCESSFUL!");
    EXPECT_NE(scene.Folder().Read("Levels/blank/levelData.txt").find("<Crate id=[0] x=[300.00] y=[420.00]"),
              std::string::npos);
}

TEST_F(EditorMendsTest, KeysTypedIntoABoxDoNotActOnTheLevel) {
    scene.Select(kCrate);
    Editor& editor = scene.TheEditor();
    scene.Retype(*scene.Panel().parameterBox, "", false);
    // Passing false to Retype leaves the box focused. Without that focus the keys below would act
    // on the level and the test would check the wrong case.
    ASSERT_TRUE(scene.Panel().IsTyping());
    int64_t revision = editor.GetHistory().Revision();
    // These keys are held over two frames rather than tapped, so a camera or zoom that reacts to a
    // held key would have time to move.
    for (int key : {int('D'), int('W'), VK_OEM_PLUS}) {
        scene.Hold(key);
        scene.Run(2);
        scene.Hold(key, false);
    }
    scene.Press(VK_OEM_MINUS);
    scene.Press('A');
    scene.Press('S');
    scene.Press(VK_DELETE);
    scene.Press(VK_SPACE);
    scene.Press('G');
    scene.Press('Z', {VK_CONTROL});
    EXPECT_DOUBLE_EQ(editor.cameraCentre.x, 512.0);
    EXPECT_DOUBLE_EQ(editor.cameraCentre.y, 512.0);
    EXPECT_DOUBLE_EQ(editor.zoom, 1.0);
    EXPECT_EQ(editor.GetSelection(), scene.TheLevel().props[2].get());
    EXPECT_EQ(PropCount(), 11u);
    EXPECT_FALSE(editor.physicsEnabled);
    EXPECT_FALSE(editor.gridSnap);
    EXPECT_EQ(editor.GetHistory().Revision(), revision);
    // The same keys act once the box has lost the focus.
    scene.Click(VK_LBUTTON, 800, 800);
    scene.Press(VK_SPACE);
    EXPECT_TRUE(editor.physicsEnabled);
}

TEST_F(EditorMendsTest, ADeleteOrALoadDuringADragEndsIt) {
    scene.Select(kCrate);
    Editor& editor = scene.TheEditor();
    scene.Settle(scene.ScreenOf(kCrate) + EditorScene::XHandle());
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    ASSERT_EQ(editor.mode, ModeTranslateX);
    scene.Hold(VK_DELETE);
    scene.Run(1);
    scene.Hold(VK_DELETE, false);
    EXPECT_EQ(editor.mode, ModeNone);
    EXPECT_EQ(editor.stateText, String(""));
    EXPECT_EQ(editor.GetSelection(), nullptr);
    EXPECT_EQ(PropCount(), 10u);
    // The button is still down after the delete. Moving the mouse and letting go must not revive
    // the drag or touch an object that is gone.
    scene.MoveMouse(900, 600);
    scene.Run(2);
    scene.Hold(VK_LBUTTON, false);
    scene.Run(1);
    EXPECT_EQ(editor.mode, ModeNone);

    scene.Select(kCrate + Vector2d(380, 180));  // the big crate
    ASSERT_NE(editor.GetSelection(), nullptr);
    scene.Settle(scene.ScreenOf(scene.SelectionCentre()) + EditorScene::BothHandle());
    scene.Hold(VK_LBUTTON);
    scene.Run(1);
    ASSERT_EQ(editor.mode, ModeTranslateBoth);
    // The delete left changes unsaved: the first load only asks, and the drag goes on.
    editor.LoadLevelByName(String("room"));
    EXPECT_EQ(editor.mode, ModeTranslateBoth);
    editor.LoadLevelByName(String("room"));
    EXPECT_EQ(editor.mode, ModeNone);
    // The selected crate belonged to the level that was replaced, so the selection has to go with
    // it.
    EXPECT_EQ(editor.GetSelection(), nullptr);
    scene.MoveMouse(700, 500);
    scene.Run(2);
    scene.Hold(VK_LBUTTON, false);
    scene.Run(1);
    EXPECT_EQ(editor.GetLevel()->levelName, String("room"));
}

}  // namespace
