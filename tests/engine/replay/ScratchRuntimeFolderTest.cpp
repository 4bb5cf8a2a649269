/*
 * Checks the temporary runtime folder that a replay runs in, built from a source folder, the
 * replay's stored files and rules for the game's own files. Player files come from the replay
 * alone, files the game may write are copied, and the rest is linked. The tests look at the
 * resulting folder, then write into it and destroy it to see that the source is unchanged. The
 * last test covers the pattern matching that the rules are written in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/replay/ScratchRuntimeFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
void Write(const fs::path& path, const std::string& text) {
    // Parent folders are made on demand, so a test can write to a folder that does not exist yet.
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text can be read
    // back at once. Opening a path that is a link would overwrite the link's target.
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty string, so tests for absence use fs::exists instead.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ScratchRuntimeFolder::FileRules GameRules() {
    ScratchRuntimeFolder::FileRules rules;
    // Files matching these are not taken from the source, even if the replay does not mention
    // them. A star stands for one whole part of the path.
    rules.player = {"Resources/settings.txt", "Resources/maxlevel.txt", "Levels/*/highScore.txt"};
    rules.copied = {"Levels/*/levelData.txt"};
    return rules;
}

// A runtime folder as the build makes it, with the player's own files in it.
struct ScratchFolderTest : ::testing::Test {
    TempFolder source{"korvel-runtime"};
    // Must stay declared after source, because members are initialised in that order.
    fs::path root = source.Path();

    // Runs before each test, so what one test writes does not carry over. There is no Levels/2
    // here, although Stored names a file in it.
    void SetUp() override {
        Write(root / "korvel", "program");
        Write(root / "Resources/settings.txt", "players own settings\n");
        Write(root / "Resources/maxlevel.txt", "7");
        Write(root / "Resources/welcome.txt", "hello\n");
        Write(root / "Resources/Menu/logo.png", "logo");
        Write(root / "Resources/Menu/deep/frame.png", "frame");
        Write(root / "Levels/1/highScore.txt", "5000");
        Write(root / "Levels/1/levelData.txt", "objects");
        Write(root / "Levels/1/ground.png", "ground");
    }

    // The contents differ from the source's on purpose, so a file taken from the wrong side is
    // noticed.
    std::vector<ReplayStoredFile> Stored() const {
        return {{"Resources/settings.txt", true, "music\nfx\nqwerty\n"},
                {"Resources/maxlevel.txt", false, ""},
                {"Levels/2/highScore.txt", true, "120"}};
    }
};
}  // namespace

TEST_F(ScratchFolderTest, HoldsTheStoredPlayerFilesCopiesWhatTheGameWritesAndLinksTheRest) {
    std::string error;
    auto scratch = ScratchRuntimeFolder::Create(root, Stored(), GameRules(), error);
    ASSERT_NE(scratch, nullptr) << error;
    const fs::path& copy = scratch->Path();

    EXPECT_EQ(Read(copy / "Resources/settings.txt"), "music\nfx\nqwerty\n");
    EXPECT_FALSE(fs::is_symlink(copy / "Resources/settings.txt"));
    EXPECT_FALSE(fs::exists(copy / "Resources/maxlevel.txt"));  // stored as missing
    EXPECT_FALSE(fs::exists(copy / "Levels/1/highScore.txt"));  // not stored: the run had none
    EXPECT_EQ(Read(copy / "Levels/2/highScore.txt"), "120");
    EXPECT_EQ(Read(copy / "Levels/1/levelData.txt"), "objects");
    EXPECT_FALSE(fs::is_symlink(copy / "Levels/1/levelData.txt"));
    // Menu has to be a real folder for logo.png in it to be a link itself, whereas deep is linked
    // as a whole.
    for (const char* linked : {"korvel", "Resources/welcome.txt", "Resources/Menu/logo.png",
                               "Resources/Menu/deep", "Levels/1/ground.png"}) {
        SCOPED_TRACE(linked);
        EXPECT_TRUE(fs::is_symlink(copy / linked));
    }
    EXPECT_EQ(Read(copy / "Resources/Menu/deep/frame.png"), "frame");
}

TEST_F(ScratchFolderTest, WhatTheGameWritesThereNeverReachesThePlayersFiles) {
    // Declared outside the block because the path is still needed after the scratch folder has
    // been destroyed.
    fs::path copy;
    {
        std::string error;
        auto scratch = ScratchRuntimeFolder::Create(root, Stored(), GameRules(), error);
        ASSERT_NE(scratch, nullptr) << error;
        copy = scratch->Path();
        // These writes cover a stored file, one stored as missing, a copied one, a player file not
        // stored and a new folder. Any of them left as a link would change the source.
        Write(copy / "Resources/settings.txt", "changed");
        Write(copy / "Resources/maxlevel.txt", "9");
        Write(copy / "Levels/1/levelData.txt", "edited");
        Write(copy / "Levels/1/highScore.txt", "99999");
        Write(copy / "Screenshots/shot.png", "png");
    }
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(Read(root / "Resources/settings.txt"), "players own settings\n");
    EXPECT_EQ(Read(root / "Resources/maxlevel.txt"), "7");
    EXPECT_EQ(Read(root / "Levels/1/levelData.txt"), "objects");
    EXPECT_EQ(Read(root / "Levels/1/highScore.txt"), "5000");
    EXPECT_FALSE(fs::exists(root / "Screenshots"));
    // The folder for the stored Levels/2 score was made in the copy, not in the source.
    EXPECT_FALSE(fs::exists(root / "Levels/2"));
    // Removing the copy removed its links, not what they point to.
    EXPECT_EQ(Read(root / "Resources/Menu/deep/frame.png"), "frame");
    EXPECT_EQ(Read(root / "korvel"), "program");
}

TEST_F(ScratchFolderTest, AStoredFileInAFolderSharedWithTheGameIsRefused) {
    // The folder deep is a link, so writing a file inside it would go through to the source.
    // Create returns null instead, with the path in its message.
    std::vector<ReplayStoredFile> stored = {{"Resources/Menu/deep/frame.png", true, "overwritten"}};
    std::string error;
    EXPECT_EQ(ScratchRuntimeFolder::Create(root, stored, GameRules(), error), nullptr);
    EXPECT_NE(error.find("Resources/Menu/deep/frame.png lies in a folder shared with the game"),
              std::string::npos)
        << error;
    EXPECT_EQ(Read(root / "Resources/Menu/deep/frame.png"), "frame");
}

TEST_F(ScratchFolderTest, AStoredFileOverALinkedOneReplacesOnlyTheLink) {
    // No rule names this file, so it would normally be a link. The link has to give way before the
    // stored text is written, or the text would land in the source file.
    std::vector<ReplayStoredFile> stored = {{"Resources/welcome.txt", true, "stored welcome\n"}};
    std::string error;
    auto scratch = ScratchRuntimeFolder::Create(root, stored, GameRules(), error);
    ASSERT_NE(scratch, nullptr) << error;
    EXPECT_EQ(Read(scratch->Path() / "Resources/welcome.txt"), "stored welcome\n");
    EXPECT_EQ(Read(root / "Resources/welcome.txt"), "hello\n");
}

TEST(ScratchFolderRules, APatternMatchesPartByPart) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    };
    // Pattern and path need the same number of parts: the star matches "1" or "My level", but
    // neither nothing nor "1/2". Letter case counts, so highscore.txt does not match
    // highScore.txt.
    const Case cases[] = {
        {"Levels/*/highScore.txt", "Levels/1/highScore.txt", true},
        {"Levels/*/highScore.txt", "Levels/My level/highScore.txt", true},
        {"Levels/*/highScore.txt", "Levels/highScore.txt", false},
        {"Levels/*/highScore.txt", "Levels/1/2/highScore.txt", false},
        {"Levels/*/highScore.txt", "Levels/1/highscore.txt", false},
        {"Resources/settings.txt", "Resources/settings.txt", true},
        {"Resources/settings.txt", "Resources/Menu/settings.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.path);
        EXPECT_EQ(ScratchRuntimeFolder::Matches(c.pattern, c.path), c.matches);
    }
}
