/*
 * Checks what the game does when its settings file cannot be read, cannot be written, is missing
 * or was changed by another copy. The parameterised test runs the whole game once for each
 * Obstacle: it starts, opens and closes the options, and must leave the obstacle as it was. The
 * other tests call Load, Save and Merge directly. Save gets the flags from before and after a
 * change and applies the difference to what is on disk. The headless engine's log and message
 * boxes show what the player is told.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "MenuTestFolder.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "game/screens/Korvel.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Options.h"
#include "game/screens/SettingsFile.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessEngine.h"

namespace {
using Flags = SettingsFile::Flags;
// In Flags false means music on, effects on and QWERTY; the defaults used without a readable file
// are all true.
constexpr Flags kAllOn{false, false, false};
const char* const kPath = "Resources/settings.txt";

/// Something in the settings file's place that exists but cannot be read as one.
struct Obstacle {
    const char* name;
    // Runs in a folder that has no settings.txt yet and puts the obstacle there.
    std::function<void(const MenuTestFolder&)> make;
    // The words expected after "is" in both log messages, so they must match the game's text
    // exactly.
    const char* problem;
};

const Obstacle kObstacles[] = {
    {"Folder",
     [](const MenuTestFolder& folder) {
         std::filesystem::create_directory(folder.ResourcePath("settings.txt"));
         // A file inside shows later that the folder was not emptied or replaced.
         folder.WriteResource("settings.txt/keep", "x");
     },
     "not a regular file"},
    {"Fifo", [](const MenuTestFolder& folder) { mkfifo(folder.ResourcePath("settings.txt").c_str(), 0600); },
     "not a regular file"},
    {"DevZero",
     [](const MenuTestFolder& folder) {
         // Reading through this link would never come to an end, so the kind of file has to be
         // checked before its content.
         std::filesystem::create_symlink("/dev/zero", folder.ResourcePath("settings.txt"));
     },
     "not a regular file"},
    {"Huge",
     [](const MenuTestFolder& folder) {
         // The first 16 bytes are valid settings with everything on, and the line ends after them
         // push the size 16 bytes over the limit. The test expects the defaults, so a partial read
         // would be noticed.
         folder.WriteResource("settings.txt",
                              "music\nfx\nqwerty\n" + std::string(SettingsFile::kMaxFileBytes, '\n'));
     },
     "too large"},
};

std::string ObstacleName(const ::testing::TestParamInfo<Obstacle>& info) {
    // GoogleTest puts this into the test's name, so names in the table must be unique and made of
    // letters and digits.
    return info.param.name;
}

/// The file's kind and size: what must not change when the game leaves it alone.
std::string Fingerprint(const std::filesystem::path& path) {
    std::error_code error;
    // Does not follow links, so the /dev/zero case is seen as a link, and replacing it with a
    // regular file would show. The size is added for regular files alone, since file_size fails
    // for a folder.
    auto status = std::filesystem::symlink_status(path, error);
    std::string print = std::to_string(static_cast<int>(status.type()));
    if (status.type() == std::filesystem::file_type::regular)
        print += ":" + std::to_string(std::filesystem::file_size(path));
    return print;
}

class UnreadableSettingsTest : public ::testing::TestWithParam<Obstacle> {};

// The shell runs one screen at a time: it opens the options from the menu and closes them.
void OpenAndCloseTheOptions(Korvel& game, HeadlessEngine& headless) {
    auto press = [&headless](int key) {
        HeadlessPlatform::KeyTable keys{};
        keys[key] = 0x80;
        headless.Platform().QueueKeyTable(keys);
        headless.RunTicks(2);
    };
    // Entry 3 opens the options; setting it directly saves the presses down to it.
    game.GetMainMenu()->selectedEntry = 3;
    press(VK_RETURN);
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_NE(game.GetOptions(), nullptr);
    // Waits until the options accept a confirm; without it the next press would be ignored.
    headless.RunTicks(15);
    press(VK_RETURN);  // music off
    // Closing the screen is what makes the game try to save.
    press(VK_ESCAPE);
    ASSERT_EQ(game.GetOptions(), nullptr);
}
}  // namespace

TEST_P(UnreadableSettingsTest, TheGameRunsWithDefaultsSaysSoAndLeavesTheFileAlone) {
    MenuTestFolder folder;
    folder.WriteResource("maxlevel.txt", "1");
    GetParam().make(folder);
    const std::string before = Fingerprint(folder.ResourcePath("settings.txt"));

    Korvel* game = new Korvel();
    HeadlessEngine headless(game);  // would hang here on a FIFO read the usual way
    GameEngine& engine = headless.Engine();
    EXPECT_EQ(SettingsFile::FromEngine(), (Flags{true, true, true}));
    EXPECT_NE(
        headless.Log().find(std::string(kPath) + " is " + GetParam().problem +
                            ": the game runs with the default settings and leaves the file as it is.\n"),
        std::string::npos)
        << headless.Log();

    OpenAndCloseTheOptions(*game, headless);
    // The run began with the default flags, music muted, so the one confirm on the music item has
    // cleared the flag.
    EXPECT_FALSE(engine.m_MusicMuted);  // the switch works for this run
    EXPECT_NE(headless.Log().find(std::string(kPath) + " is " + GetParam().problem +
                                  ": the settings were not saved and the file is left as it is.\n"),
              std::string::npos)
        << headless.Log();
    // Two problems were logged, one at the start and one at saving, but there is one box in the
    // whole run.
    ASSERT_EQ(headless.MessageBoxes().size(), 1u);
    EXPECT_EQ(headless.MessageBoxes()[0].icon, MessageBoxIcon::Warning);
    EXPECT_EQ(Fingerprint(folder.ResourcePath("settings.txt")), before);
    // For a folder the fingerprint holds just its kind, so the content is checked separately.
    if (std::string(GetParam().name) == "Folder") {
        EXPECT_EQ(folder.ReadResource("settings.txt/keep"), "x");
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, UnreadableSettingsTest, ::testing::ValuesIn(kObstacles), ObstacleName);

TEST(UnreadableSettings, AFileWithoutReadPermissionKeepsItsContents) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    MenuTestFolder folder;
    folder.WriteResource("settings.txt", "music\nfx\nqwerty\n");
    ASSERT_EQ(chmod(folder.ResourcePath("settings.txt").c_str(), 0), 0);
    HeadlessEngine headless(HeadlessEngine::NotStarted{});
    SettingsFile file(kPath);
    EXPECT_EQ(file.Load(), (Flags{true, true, true}));
    // Saving is refused too: with the file unreadable, its other settings could not be kept.
    EXPECT_FALSE(file.Save({true, true, true}, kAllOn));
    // Read permission has to come back before the test can look at the content itself.
    ASSERT_EQ(chmod(folder.ResourcePath("settings.txt").c_str(), 0600), 0);
    EXPECT_EQ(folder.ReadResource("settings.txt"), "music\nfx\nqwerty\n");
    EXPECT_NE(headless.Log().find("settings.txt is unreadable"), std::string::npos);
}

TEST(SettingsSaving, AFailedSaveIsReportedEveryTimeAndWithABoxOnce) {
    MenuTestFolder folder;
    folder.WriteResource("settings.txt", "music\nfx\nqwerty\n");
    HeadlessEngine headless;
    SettingsFile file(kPath);
    {
        // With a limit of 0 bytes the write fails with the system error "File too large", the text
        // expected in the message below.
        FileSizeLimit full(0);
        EXPECT_FALSE(file.Save(kAllOn, {true, false, false}));
        EXPECT_FALSE(file.Save(kAllOn, {true, true, false}));
    }
    const std::string line = std::string(kPath) +
                             " could not be saved (File too large): the changed settings " +
                             "last until the game ends.\n";
    size_t first = headless.Log().find(line);
    ASSERT_NE(first, std::string::npos) << headless.Log();
    // Searching from just after the first match finds the second report, so both failed saves were
    // logged.
    EXPECT_NE(headless.Log().find(line, first + 1), std::string::npos);
    ASSERT_EQ(headless.MessageBoxes().size(), 1u);
    EXPECT_EQ(headless.MessageBoxes()[0].caption, headless.Engine().GetTitle().ToUtf8());
    // The box shows the log line without its line end.
    EXPECT_EQ(headless.MessageBoxes()[0].text + "\n", line);
    EXPECT_EQ(headless.MessageBoxes()[0].icon, MessageBoxIcon::Warning);
    EXPECT_EQ(folder.ReadResource("settings.txt"), "music\nfx\nqwerty\n");

    // Once the disk has room again, saving works and says nothing.
    EXPECT_TRUE(file.Save(kAllOn, {true, false, false}));
    EXPECT_EQ(folder.ReadResource("settings.txt"), "\nfx\nqwerty\n");
    // The count is still the one from the failed saves.
    EXPECT_EQ(headless.MessageBoxes().size(), 1u);
}

TEST(SettingsSaving, ASecondCopyOfTheGameDoesNotRevertTheFirstsChange) {
    MenuTestFolder folder;
    folder.WriteResource("settings.txt", "music\nfx\nqwerty\n");
    HeadlessEngine headless;
    // Both copies started from the same file.
    SettingsFile first(kPath), second(kPath);
    ASSERT_EQ(first.Load(), kAllOn);
    ASSERT_EQ(second.Load(), kAllOn);

    // The file is still as both copies loaded it, so this save has nothing to say about another
    // copy.
    ASSERT_TRUE(first.Save(kAllOn, {true, false, false}));  // music off
    EXPECT_EQ(headless.Log().find("another copy"), std::string::npos);
    // The second copy changed the layout alone. The music it believes to be on is taken from disk,
    // where the first copy has switched it off.
    ASSERT_TRUE(second.Save(kAllOn, {false, false, true}));  // AZERTY, music untouched
    EXPECT_EQ(folder.ReadResource("settings.txt"), "\nfx\nazerty\n");
    EXPECT_NE(headless.Log().find(std::string(kPath) +
                                  " was changed by another copy of the game: its other settings are kept.\n"),
              std::string::npos);
    // A switch both changed ends as the last saver set it.
    ASSERT_TRUE(first.Save({true, false, false}, {false, false, false}));
    // The first copy changed the music back on, so that line is replaced, while the AZERTY it
    // never touched stays.
    EXPECT_EQ(folder.ReadResource("settings.txt"), "music\nfx\nazerty\n");
}

TEST(SettingsSaving, MergeTakesTheChangedSwitchesOnly) {
    const Flags disk{true, false, true};
    // The arguments are the flags on disk, those before the change and those after it. With no
    // change the disk wins everywhere.
    EXPECT_EQ(SettingsFile::Merge(disk, kAllOn, kAllOn), disk);
    // Just the effects differ between before and after, so {true, false, true} on disk becomes
    // {true, true, true}.
    EXPECT_EQ(SettingsFile::Merge(disk, kAllOn, Flags{false, true, false}), (Flags{true, true, true}));
    // All three switches changed, so nothing of the disk's flags remains.
    EXPECT_EQ(SettingsFile::Merge(disk, Flags{true, true, true}, Flags{false, false, false}), kAllOn);
}

TEST(SettingsSaving, AMissingFileIsWrittenWithoutAWord) {
    MenuTestFolder folder;
    HeadlessEngine headless;
    SettingsFile file(kPath);
    // A missing file gives the defaults like an unreadable one, but it is a normal first start and
    // is not logged.
    EXPECT_EQ(file.Load(), (Flags{true, true, true}));
    EXPECT_TRUE(file.Save({true, true, true}, {false, true, false}));
    // The effects were muted before and after, so their line stays empty while music and layout
    // are written.
    EXPECT_EQ(folder.ReadResource("settings.txt"), "music\n\nqwerty\n");
    EXPECT_EQ(headless.Log().find(kPath), std::string::npos);
    EXPECT_TRUE(headless.MessageBoxes().empty());
}
