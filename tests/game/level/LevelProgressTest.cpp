/*
 * Checks the campaign progress kept in two text files under Resources/: the highest level reached
 * and the number of levels. Reading takes the leading integer of the first line, while writing
 * takes text and compares it with what is stored. The calls are static and keep no object between
 * them, so the files written by each test carry the state.
 */
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "game/level/LevelProgress.h"

namespace {

class LevelProgressTest : public ::testing::Test {
protected:
    ScratchFolder scratch;
};

TEST_F(LevelProgressTest, MissingFilesReadAsNoProgressOfTheShippedCampaign) {
    EXPECT_EQ(LevelProgress::ReadMaxLevel(), 0);
    // The fallback differs from an unreadable file: no file gives 9, an empty one gives 0.
    EXPECT_EQ(LevelProgress::ReadAllLevels(), 9);
}

TEST_F(LevelProgressTest, FirstLinesReadByTheIntegerRule) {
    const std::pair<const char*, int> cases[] = {{"5", 5}, {"  7abc", 7}, {"\t+8\r\n", 8}, {"12\n3", 12},
                                                 {"x", 0}, {"", 0},       {"\n4", 0}};
    for (const auto& [content, expected] : cases) {
        scratch.Write("Resources/maxlevel.txt", content);
        scratch.Write("Resources/alllevels.txt", content);
        EXPECT_EQ(LevelProgress::ReadMaxLevel(), expected) << content;
        EXPECT_EQ(LevelProgress::ReadAllLevels(), expected) << content;
    }
}

TEST_F(LevelProgressTest, MaxLevelIsReplacedByExactlyTheText) {
    scratch.Write("Resources/maxlevel.txt", "2\n");
    ASSERT_TRUE(LevelProgress::WriteMaxLevel(String("4")));
    EXPECT_EQ(scratch.Read("Resources/maxlevel.txt"), "4");
    EXPECT_EQ(LevelProgress::ReadMaxLevel(), 4);
    EXPECT_EQ(scratch.ListFolder("Resources"), "maxlevel.txt");
}

TEST_F(LevelProgressTest, ProgressAnotherCopyMadeIsKept) {
    scratch.Write("Resources/maxlevel.txt", "6");
    // The lower 4 leaves the 6 in place and still reports success.
    EXPECT_TRUE(LevelProgress::WriteMaxLevel(String("4")));
    EXPECT_EQ(scratch.Read("Resources/maxlevel.txt"), "6");
    EXPECT_TRUE(LevelProgress::WriteMaxLevel(String("9")));
    EXPECT_EQ(scratch.Read("Resources/maxlevel.txt"), "9");
}

// The write fails instead of creating the folder.
TEST_F(LevelProgressTest, MaxLevelWithoutAResourcesFolderIsNotWritten) {
    EXPECT_FALSE(LevelProgress::WriteMaxLevel(String("9")));
    EXPECT_FALSE(scratch.Exists("Resources"));
}

}  // namespace
