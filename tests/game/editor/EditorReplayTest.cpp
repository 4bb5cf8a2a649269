// A level made in the editor from an empty object file is saved, started as
// `korvel --record run --level built` would start it, played to its exit, and the recorded
// run plays back to the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "EditorScene.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/level/LevelTestFolder.h"
#include "game/screens/Korvel.h"
#include "game/screens/ReplaySession.h"
#include "support/TempFolder.h"

namespace {
// A crate field and a barrel on the arena's outline, placed with the editor. With no
// markers the player starts at the level's default start and the exit lies in the corner at
// (0, 0); with no foes the level is cleared at once.
std::string BuildLevelFromEmpty() {
    EditorScene scene;
    scene.Load("blank");
    EXPECT_TRUE(scene.TheLevel().props.empty());
    scene.Retype(*scene.Panel().parameterBox, "1", false);
    scene.ClickButton(*scene.Panel().crateButton);
    for (int i = 0; i < 6; ++i) scene.ClickWorld(Vector2d(200 + i % 3 * 30, 300 + i / 3 * 30));
    scene.PlaceAt(ModePlaceBarrel, {500, 300});
    scene.ClickButton(*scene.Panel().saveButton);
    EXPECT_EQ(scene.LastMessage(), "FILE SAVE SUCCESSFUL!");
    return scene.Folder().Read("Levels/blank/levelData.txt");
}

Korvel* TheGame() {
    return static_cast<Korvel*>(GameEngine::GetSingleton()->GetGame());
}
}  // namespace

TEST(EditorReplayTest, ALevelMadeFromEmptyIsPlayedToItsExitAndReplaysToItsHash) {
    std::string objects = BuildLevelFromEmpty();
    ASSERT_NE(objects.find("<Barrel id=[1] x=[500.00] y=[300.00]"), std::string::npos) << objects;

    LevelTestFolder folder;
    folder.Write("Resources/settings.txt", "music\nfx\nqwerty\n");
    std::filesystem::create_directories(folder.Root() / "Levels/built");
    for (const char* file : {"ground.png", "hit.svg"})
        std::filesystem::copy_file(folder.Root() / "Levels/arena" / file,
                                   folder.Root() / "Levels/built" / file);
    folder.Write("Levels/built/levelData.txt", objects);
    TempFolder replays("korvel-editor-replay");
    std::string replayPath = replays.File("built.krp");

    // Up and to the left, into the corner where the exit is; the level has no next level, so
    // finishing it returns to the main menu. Nothing else leads there without Escape.
    auto platform = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform* headless = platform.get();
    headless->SetClockAutoAdvance(1.0 / 60.0);
    headless->SetMousePosition(960, 300);
    headless->SetKeyDown('A', true);
    headless->SetKeyDown('W', true);
    int pass = 0, finishedAtPass = 0;
    std::ostringstream errors;
    int code = ReplaySession::Record(
        std::move(platform), replayPath, errors,
        [&] {
            ++pass;
            Korvel* game = TheGame();
            if (!finishedAtPass && game && game->GetMainMenu() && !game->GetLevelPlay()) {
                finishedAtPass = pass;
                headless->SetKeyDown('A', false);
                headless->SetKeyDown('W', false);
            }
            if (finishedAtPass && pass == finishedAtPass + 30) headless->QueueEvent(PlatformEventType::Close);
            if (pass == 1200) headless->QueueEvent(PlatformEventType::Close);  // never reached the exit
        },
        "built");
    ASSERT_EQ(code, 0) << errors.str();
    EXPECT_GT(finishedAtPass, 0) << "the level was never finished";
    EXPECT_LT(finishedAtPass, 600);

    std::ostringstream out, playbackErrors;
    ReplayPlayer::Options options;
    options.smallBackBuffer = true;
    EXPECT_EQ(ReplaySession::PlayFile(std::make_unique<HeadlessPlatform>(), replayPath, options, out,
                                      playbackErrors),
              0)
        << out.str() << playbackErrors.str();
    EXPECT_NE(out.str().find("replay matches"), std::string::npos) << out.str();
    // Playback names the finished level once, before its verdict.
    EXPECT_EQ(out.str().find("level finished: built\n"), 0u) << out.str();
    EXPECT_EQ(out.str().find("level finished", 1), std::string::npos) << out.str();
}
