/*
 * Runs the editor headless and checks that what it saves is whole and playable. One test forks
 * children that are killed at staggered moments of a save and compares the file left behind with
 * the complete old and new texts. Another builds a level through mouse clicks, checks its records
 * line by line and then starts the game on that text in a fresh folder. The shell fixture goes
 * from the main menu into the editor and back. The last test repeats one editing session and
 * compares state hashes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EditorScene.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "engine/audio/Voice.h"
#include "game/screens/Korvel.h"
#include "game/screens/LevelManager.h"
#include "game/screens/MainMenu.h"

namespace {

// The voice state that SongState() is compared with. It differs from the 0 returned when there is
// no voice, so a missing voice counts as not playing.
constexpr int kPlaying = 2;
const Vector2d kEmptyGround{300, 420};

// Splits on newlines and drops them. A newline at the very end adds no empty last line, so the
// size is the number of written lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Fills the level with a field of crates, so that its object file takes a while to write.
void AddManyCrates(Level& level, int count) {
    // Rows of 100 crates, 25 apart, with rows 45 apart, starting at x 1000. Crate 250 lands at x =
    // 1000 + 50 * 25 = 2250 and y = 2 * 45 = 90.
    for (int i = 0; i < count; ++i)
        level.AddCrate(i % 360, i % 3, Vector2d(1000 + i % 100 * 25, i / 100 * 45));
    level.DetachContactListeners();
}

// Saving is judged by the file alone: after a SIGKILL at any of the tried moments it must equal
// one complete text or the other, since a cut-off or mixed file matches neither.
TEST(EditorSaveTest, AKillDuringASaveLeavesTheOldFileOrTheNewOne) {
    EditorScene scene;
    scene.Load(EditorScene::kWorkshop);
    AddManyCrates(scene.TheLevel(), 20000);
    std::filesystem::path file = scene.Folder().Root() / EditorScene::kWorkshopFile;
    const std::string oldText = EditorScene::WorkshopObjects();

    // One undisturbed save gives the time scale for the kill delays, so they fit slow and fast
    // machines, and it also produces the reference text.
    auto started = std::chrono::steady_clock::now();
    scene.TheEditor().SaveLevel();
    auto saveMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count();
    const std::string newText = scene.Folder().Read(EditorScene::kWorkshopFile);
    // A small file would be written too quickly for a kill to land inside the write.
    ASSERT_GT(newText.size(), 500000u);

    int killed = 0, interruptedWrites = 0, sawOld = 0, sawNew = 0;
    const int kChildren = 40;
    for (int i = 0; i < kChildren; ++i) {
        // Puts the old text back for each round. Otherwise a finished save of an earlier child
        // would leave the new text there, and "old" could no longer be told from "new".
        scene.Folder().Write(EditorScene::kWorkshopFile, oldText);
        // The child gets a copy of the process with the level in memory, so the parent's level is
        // unchanged whatever happens to the child.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child only saves: no drawing, no clean-up of the parent's engine.
            scene.TheEditor().SaveLevel();
            // Skips destructors and exit handlers. A normal exit would run the test program's
            // clean-up a second time, in the child.
            _exit(0);
        }
        // The file is written at the end of a save, after the records are gathered: most
        // kills land in the second half. The first child dies before it starts.
        double share = i == 0 ? 0.0 : 0.3 + 0.9 * i / kChildren;
        // With a save of 100000 microseconds, child 20 gets 0.3 + 0.45 = 0.75 of it, or 75000. The
        // shares end at 1.1775 for child 39, past the measured time, so finished saves are covered
        // too.
        useconds_t delay = static_cast<useconds_t>(saveMicroseconds * share);
        usleep(delay);
        // A child that has already exited stays a zombie until waitpid() collects it, so its
        // process id still belongs to it here.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False when the child reached _exit() before the signal came.
        if (WIFSIGNALED(status)) ++killed;
        interruptedWrites += std::filesystem::exists(file.string() + ".tmp") ? 1 : 0;
        std::string now = scene.Folder().Read(EditorScene::kWorkshopFile);
        bool isOld = now == oldText, isNew = now == newText;
        sawOld += isOld;
        sawNew += isNew;
        EXPECT_TRUE(isOld || isNew) << "child " << i << " left " << now.size() << " bytes";
    }
    EXPECT_GT(killed, 0);
    // These numbers depend on timing, so they go into the test report and are not checked.
    RecordProperty("save_microseconds", static_cast<int>(saveMicroseconds));
    RecordProperty("interrupted_writes", interruptedWrites);
    RecordProperty("old_files", sawOld);
    RecordProperty("new_files", sawNew);
    // The next save clears a temporary file that a killed save left behind.
    scene.TheEditor().SaveLevel();
    EXPECT_EQ(scene.Folder().Read(EditorScene::kWorkshopFile), newText);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

// What an author makes in the editor from a folder with only a ground picture and an
// outline: a crate field, two enemies, a barrel and a saw.
std::string BuildLevelFromEmpty() {
    // Returns the saved text by value, because the scene and its folder are gone when the function
    // ends. The checks are EXPECT_ ones since a fatal ASSERT_ needs a function that returns void.
    EditorScene scene;
    scene.Load("blank");
    EXPECT_TRUE(scene.TheLevel().props.empty());
    // Typed without Enter. The "0" sets the kind of the crates and also of the barrel placed
    // later.
    scene.Retype(*scene.Panel().parameterBox, "0", false);
    scene.ClickButton(*scene.Panel().crateButton);
    // Two rows of three, 30 apart: i = 4 goes to (230, 230). One button click is enough because
    // the mode outlasts a placement.
    for (int i = 0; i < 6; ++i) scene.ClickWorld(Vector2d(200 + i % 3 * 30, 200 + i / 3 * 30));
    scene.PlaceAt(ModePlacePistolEnemy, {600, 150});
    scene.PlaceAt(ModePlaceShotgunEnemy, {650, 450});
    scene.PlaceAt(ModePlaceBarrel, {500, 300});
    scene.PlaceAt(ModePlaceSaw, {250, 450});
    scene.ClickButton(*scene.Panel().saveButton);
    EXPECT_EQ(scene.LastMessage(), "FILE SAVE SUCCESSFUL!");
    EXPECT_FALSE(scene.TheEditor().HasUnsavedChanges());
    return scene.Folder().Read("Levels/blank/levelData.txt");
}

TEST(EditorSaveTest, ALevelMadeFromEmptyIsSavedAndPlaysFromTheCommandLine) {
    std::string objects = BuildLevelFromEmpty();
    std::vector<std::string> lines = Lines(objects);
    // One header line, six crates, two enemies, the barrel and the saw, in the order they were
    // placed.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "//OBJECT TYPE, PARAMETER, X and Y COORDINATE, ROTATION (degree)");
    // rfind() with position 0 matches only at the start of the line. The crate and barrel checks
    // stop before the rotation value, while the Dummy lines are compared whole with rotation 0.00.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(lines[i].rfind("<Crate id=[0] x=[", 0), 0u) << lines[i];
    EXPECT_EQ(lines[1].rfind("<Crate id=[0] x=[200.00] y=[200.00] rot=[", 0), 0u) << lines[1];
    EXPECT_EQ(lines[7], "<Dummy id=[0] x=[600.00] y=[150.00] rot=[0.00] />");
    EXPECT_EQ(lines[8], "<Dummy id=[1] x=[650.00] y=[450.00] rot=[0.00] />");
    EXPECT_EQ(lines[9].rfind("<Barrel id=[0] x=[500.00] y=[300.00] rot=[", 0), 0u) << lines[9];
    EXPECT_EQ(lines[10], "<Dummy id=[9] x=[250.00] y=[450.00] rot=[0.00] />");

    // The game started as with --level blank plays it.
    LevelTestFolder folder;
    std::filesystem::create_directories(folder.Root() / "Levels/blank");
    for (const char* file : {"ground.png", "hit.svg"})
        std::filesystem::copy_file(folder.Root() / "Levels/arena" / file,
                                   folder.Root() / "Levels/blank" / file);
    folder.Write("Levels/blank/levelData.txt", objects);
    auto* game = new Korvel(String("blank"));
    HeadlessEngine headless(game);
    // Runs past the load delay and then 30 ticks of play, so a level that fails just after loading
    // shows up too.
    headless.RunTicks(LevelManager::kLoadDelayTicks + 30);
    ASSERT_NE(game->GetLevelPlay(), nullptr);
    Level* level = game->GetLevelPlay()->GetLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelName, String("blank"));
    // Ten records give seven props: the crates at 0 to 5 and the barrel at 6. The three Dummy
    // records do not remain in this list, unlike in the editor.
    ASSERT_EQ(level->props.size(), 7u);
    EXPECT_EQ(level->props[6]->GetRecordPrefix(), String("<Barrel id=[0"));
    EXPECT_EQ(game->GetLevelPlay()->exitRequest, 0);
}

// The folder is declared first and so destroyed last, after the engine that runs from it.
struct ShellWithEditor : ::testing::Test {
    LevelTestFolder folder;
    Korvel* game = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

    // The settings file and the editor factory have to be in place before the game is constructed
    // and run.
    void SetUp() override {
        folder.Write("Resources/settings.txt", "music\nfx\nqwerty\n");
        Korvel::SetEditorFactory([] { return std::make_unique<Editor>(); });
        game = new Korvel();
        headless = std::make_unique<HeadlessEngine>(game);
    }
    void Press(int key) {
        headless->Platform().SetKeyDown(key, true);
        headless->RunTicks(1);
        headless->Platform().SetKeyDown(key, false);
        headless->RunTicks(1);
    }
    int SongState() const {
        Voice* voice = game->GetMenuSong()->GetVoice();
        return voice ? voice->GetState() : 0;
    }
};

TEST_F(ShellWithEditor, TheMenusEditorEntryOpensTheEditorAndItsExitLeadsBack) {
    ASSERT_NE(game->GetMainMenu(), nullptr);
    ASSERT_EQ(SongState(), kPlaying);
    // Chooses the entry directly, so the test does not depend on moving through the menu by keys.
    game->GetMainMenu()->selectedEntry = 2;
    Press(VK_RETURN);
    ASSERT_NE(game->GetEditor(), nullptr);
    EXPECT_EQ(game->GetMainMenu(), nullptr);
    EXPECT_NE(SongState(), kPlaying);
    EXPECT_TRUE(headless->Platform().IsCursorVisible());

    // A copy of the rectangle, so it does not refer to the editor that the click closes. The cast
    // holds because the factory in SetUp() makes an Editor.
    GUIBase::IntRect exit = static_cast<Editor*>(game->GetEditor())->GetPanel().exitButton->GetBounds();
    headless->Platform().SetMousePosition((exit.left + exit.right) / 2, (exit.top + exit.bottom) / 2);
    Press(VK_LBUTTON);
    EXPECT_EQ(game->GetEditor(), nullptr);
    ASSERT_NE(game->GetMainMenu(), nullptr);
    EXPECT_EQ(SongState(), kPlaying);
    EXPECT_FALSE(headless->Platform().IsCursorVisible());
}

// Both the scene's default seed and the scripted input are the same on each call. The zoom changes
// after the last pass, so it alone can make two results differ.
uint64_t HashAfterAnEditingSession(double extraZoom) {
    EditorScene scene;
    scene.Load(EditorScene::kWorkshop);
    scene.PlaceAt(ModePlaceCrate, kEmptyGround);
    scene.Select({220, 300});
    scene.DragHandle(EditorScene::XHandle(), {30, 0});
    scene.Press(VK_SPACE);
    scene.TheEditor().zoom *= extraZoom;
    StateHash hash;
    scene.TheEditor().AddStateToHash(hash);
    return hash.Value();
}

TEST(EditorReplayHashTest, TheSameSessionEndsInTheSameHashAndAnotherInAnother) {
    uint64_t first = HashAfterAnEditingSession(1.0);
    EXPECT_EQ(HashAfterAnEditingSession(1.0), first);
    // Shows that the hash takes in the zoom; a hash that ignored the state would pass the line
    // above.
    EXPECT_NE(HashAfterAnEditingSession(1.5), first);
}

}  // namespace
