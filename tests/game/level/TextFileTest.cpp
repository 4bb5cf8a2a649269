/*
 * Exercises TextFile on real files: Replace must put the new text in place whole or leave the old
 * one, and SplitLines must cut text as a line reader does. The hardest case forks two processes
 * that save over the same path without pause, kills them at varying moments and reads the file in
 * between. It relies on POSIX calls for processes and permissions, and on ScratchFolder making
 * relative paths land in a temporary folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "ScratchFolder.h"
#include "game/level/TextFile.h"
#include "support/FileSizeLimit.h"

namespace {
// The two texts differ in both letter and length, so a truncated or mixed file equals neither.
const std::string kFirst(3000, 'a');
const std::string kSecond(5000, 'b');

/// A child process that saves `content` over `path` again and again until it is killed.
pid_t StartSaver(const std::string& path, const std::string& content) {
    // The child inherits the working folder, so the relative path means the same file in both
    // processes. It never leaves its loop and so cannot run on into the test; the parent goes
    // straight to the return.
    pid_t child = fork();
    if (child == 0) {
        for (;;) TextFile::Replace(path, content);
    }
    return child;
}

void Kill(pid_t child) {
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. Waiting for it guarantees
    // that it has stopped writing before the test goes on.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}
}  // namespace

TEST(TextFileReplace, LeavesOnlyTheNewFileWithTheOldPermissions) {
    ScratchFolder scratch;
    scratch.Write("Resources/maxlevel.txt", "3");
    ASSERT_EQ(chmod("Resources/maxlevel.txt", 0640), 0);
    // A name another copy of the game, or an older version, might have used is no obstacle.
    std::filesystem::create_directory("Resources/maxlevel.txt.tmp");
    ASSERT_TRUE(TextFile::Replace("Resources/maxlevel.txt", "4"));
    EXPECT_EQ(scratch.Read("Resources/maxlevel.txt"), "4");
    EXPECT_EQ(scratch.ListFolder("Resources"), "maxlevel.txt maxlevel.txt.tmp");
    struct stat status {};
    ASSERT_EQ(stat("Resources/maxlevel.txt", &status), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(TextFileReplace, TemporariesLeftByAKilledCopyAreRemovedOnceStale) {
    ScratchFolder scratch;
    scratch.Write("Resources/settings.txt.tmp-Ab12Cd", "left by a killed copy");
    scratch.Write("Resources/settings.txt.tmp-Xy34Zw", "another copy saving right now");
    scratch.Write("Resources/settings.txt.tmp-old", "not one of ours");
    scratch.Write("Resources/settings.txt.backup", "the player's own");
    // Three of the files are dated an hour back, but only tmp-Ab12Cd goes. The other six-character
    // temporary is fresh, "tmp-old" has too short an ending, and the backup has no temporary name
    // at all.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"settings.txt.tmp-Ab12Cd", "settings.txt.tmp-old", "settings.txt.backup"})
        std::filesystem::last_write_time(std::string("Resources/") + name, old);
    ASSERT_TRUE(TextFile::Replace("Resources/settings.txt", "music\n"));
    EXPECT_EQ(scratch.ListFolder("Resources"),
              "settings.txt settings.txt.backup settings.txt.tmp-Xy34Zw settings.txt.tmp-old");
}

TEST(TextFileReplace, AFailureSaysWhyAndLeavesNothingBehind) {
    ScratchFolder scratch;
    scratch.Write("Resources/settings.txt", "music\n");
    std::string reason;
    {
        FileSizeLimit full(0);
        EXPECT_FALSE(TextFile::Replace("Resources/settings.txt", "music\nfx\n", &reason));
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(scratch.Read("Resources/settings.txt"), "music\n");
    EXPECT_EQ(scratch.ListFolder("Resources"), "settings.txt");
    // Emptied so that the text checked below can only come from the second failure.
    reason.clear();
    EXPECT_FALSE(TextFile::Replace("NoSuchFolder/settings.txt", "x", &reason));
    EXPECT_FALSE(reason.empty());
}

TEST(TextFileReplace, TwoSaversKilledAtAnyMomentNeverLeaveAPartFile) {
    ScratchFolder scratch;
    const std::string path = "Resources/settings.txt";
    scratch.Write(path, kFirst);
    std::mt19937 random(7);
    // Microseconds, so a kill falls anywhere in the first 3 ms of saving.
    std::uniform_int_distribution<int> pause(0, 3000);
    for (int trial = 0; trial < 40; ++trial) {
        pid_t first = StartSaver(path, kFirst);
        pid_t second = StartSaver(path, kSecond);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        usleep(static_cast<useconds_t>(pause(random)));
        // Even trials kill the saver of kFirst first and odd ones the saver of kSecond, so each
        // text gets to be the survivor's.
        Kill(trial % 2 == 0 ? first : second);
        // Read while the other one still saves.
        for (int read = 0; read < 20; ++read) {
            std::string text;
            ASSERT_TRUE(TextFile::ReadAll(path, text)) << trial;
            ASSERT_TRUE(text == kFirst || text == kSecond)
                << "trial " << trial << ": " << text.size() << " bytes";
        }
        Kill(trial % 2 == 0 ? second : first);
        std::string text;
        ASSERT_TRUE(TextFile::ReadAll(path, text));
        ASSERT_TRUE(text == kFirst || text == kSecond)
            << "trial " << trial << ": " << text.size() << " bytes";
    }
}

TEST(TextFileLines, SplitAsALineReaderWould) {
    using Lines = std::vector<std::string>;
    // A newline ends a line and does not open another: empty text has no lines and two newlines
    // make two empty ones. A last line without a newline still counts, and a "\r" before the
    // newline is dropped.
    EXPECT_EQ(TextFile::SplitLines(""), Lines{});
    EXPECT_EQ(TextFile::SplitLines("music\nfx\nqwerty\n"), (Lines{"music", "fx", "qwerty"}));
    EXPECT_EQ(TextFile::SplitLines("music\r\n\r\nlast"), (Lines{"music", "", "last"}));
    EXPECT_EQ(TextFile::SplitLines("\n\n"), (Lines{"", ""}));
}
