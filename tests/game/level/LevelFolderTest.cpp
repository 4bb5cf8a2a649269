/*
 * Checks how a level's name becomes paths below Levels/, which names are refused, and how the next
 * level and the high score are kept in small text files there. The tests write raw content through
 * the scratch folder, call the level object, and compare its answer or what then lies on disk.
 * Paths are relative, so both sides must share one working directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchFolder.h"
#include "game/level/LevelFolder.h"

namespace {

class LevelFolderTest : public ::testing::Test {
protected:
    ScratchFolder scratch;
    LevelFolder level{String("3")};
};

TEST_F(LevelFolderTest, NamesThatWouldLeaveTheFolderAreUnsafe) {
    // The rule is broader than climbing out: "x..y" and "..hidden" stay inside, yet two dots in a
    // row are refused anywhere, while single dots pass.
    for (const char* name : {"", ".", "..", "../4", "a/b", "/etc", "a\\b", "x..y", "..hidden"}) {
        EXPECT_FALSE(LevelFolder::IsSafeName(String(name))) << name;
    }
    for (const char* name : {"4", "crate_big", "roof.1", "Mes niveaux", ".hidden"}) {
        EXPECT_TRUE(LevelFolder::IsSafeName(String(name))) << name;
    }
}

TEST_F(LevelFolderTest, PathsAreBuiltInsideTheLevelsFolder) {
    EXPECT_EQ(level.FilePath(String("ground.png")), String("Levels/3/ground.png"));
    EXPECT_EQ(level.SystemPath(String("hit.svg")), "Levels/3/hit.svg");
}

TEST_F(LevelFolderTest, HasFileRefusesNamesOutsideTheFolderEvenWhenTheFileExists) {
    scratch.Write("Levels/3/rock.png", "x");
    scratch.Write("Levels/4/secret.png", "x");
    EXPECT_TRUE(level.HasFile(String("rock.png")));
    EXPECT_FALSE(level.HasFile(String("missing.png")));
    // This file exists, so the refusal comes from the name and not from a failed lookup.
    EXPECT_FALSE(level.HasFile(String("../4/secret.png")));
    EXPECT_FALSE(LevelFolder(String("../Levels/3")).HasFile(String("rock.png")));
}

TEST_F(LevelFolderTest, AMissingNextLevelFileReadsNone) {
    EXPECT_EQ(level.ReadNextLevel(), String("NONE"));
}

TEST_F(LevelFolderTest, NextLevelIsTheFirstLineUnchanged) {
    scratch.Write("Levels/3/nextLevel.txt", "4\nignored\n");
    EXPECT_EQ(level.ReadNextLevel(), String("4"));
    scratch.Write("Levels/3/nextLevel.txt", "My Level  \r\n");
    EXPECT_EQ(level.ReadNextLevel(), String("My Level  "));
    scratch.Write("Levels/3/nextLevel.txt", "NONE");
    EXPECT_EQ(level.ReadNextLevel(), String("NONE"));
}

TEST_F(LevelFolderTest, ANextLevelOutsideTheLevelsFolderReadsNone) {
    for (const char* line : {"../../home", "sub/level", "a\\b", "..", ""}) {
        scratch.Write("Levels/3/nextLevel.txt", std::string(line) + "\n");
        EXPECT_EQ(level.ReadNextLevel(), String("NONE")) << line;
    }
    // The length 7 keeps the zero byte and the rest; without it the string would end at "4", a
    // valid name.
    scratch.Write("Levels/3/nextLevel.txt", std::string("4\0/../x", 7));
    EXPECT_EQ(level.ReadNextLevel(), String("NONE"));
}

// /dev/zero has no end and no line break, so a reader that opened it would never finish its first
// line.
TEST_F(LevelFolderTest, ANextLevelFileThatIsADeviceIsNotRead) {
    std::filesystem::create_directories("Levels/3");
    std::filesystem::create_symlink("/dev/zero", "Levels/3/nextLevel.txt");
    EXPECT_EQ(level.ReadNextLevel(), String("NONE"));
}

TEST_F(LevelFolderTest, HighScoreReadsTheLeadingIntegerOrZero) {
    EXPECT_EQ(level.ReadHighScore(), 0);
    // "\n77" gives 0 because the number must stand on the first line.
    const std::pair<const char*, int> cases[] = {
        {"1234", 1234}, {"  56 points\n", 56}, {"-3", -3}, {"abc", 0}, {"", 0}, {"\n77", 0}};
    for (const auto& [content, expected] : cases) {
        scratch.Write("Levels/3/highScore.txt", content);
        EXPECT_EQ(level.ReadHighScore(), expected) << content;
    }
}

TEST_F(LevelFolderTest, HighScoreIsWrittenWithoutALineBreak) {
    scratch.Write("Levels/3/highScore.txt", "100\n");
    ASSERT_TRUE(level.WriteHighScore(2500));
    EXPECT_EQ(scratch.Read("Levels/3/highScore.txt"), "2500");
    EXPECT_EQ(level.ReadHighScore(), 2500);
    // Nothing but the score may remain, so a write through a helper file has to remove it.
    EXPECT_EQ(scratch.ListFolder("Levels/3"), "highScore.txt");
}

TEST_F(LevelFolderTest, ABetterScoreSavedByAnotherCopyIsKept) {
    scratch.Write("Levels/3/highScore.txt", "5000");
    // True means the stored score is at least the given one, even when nothing was written.
    EXPECT_TRUE(level.WriteHighScore(3000));
    EXPECT_EQ(scratch.Read("Levels/3/highScore.txt"), "5000");
    EXPECT_TRUE(level.WriteHighScore(5001));
    EXPECT_EQ(scratch.Read("Levels/3/highScore.txt"), "5001");
}

TEST_F(LevelFolderTest, HighScoreOfAMissingFolderIsNotWritten) {
    EXPECT_FALSE(level.WriteHighScore(10));
    EXPECT_FALSE(scratch.Exists("Levels"));
}

}  // namespace
