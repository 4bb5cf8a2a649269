/*
 * Drives LevelBrowser in a headless engine, over a Levels/ folder that the tests fill themselves.
 * A test writes levels and progress first, then calls Open, presses keys and runs ticks, and at
 * last reads the browser's getters, the log, the message boxes or single pixels. The tests cover
 * which folders become cards and in what order, which cards are locked, how the selection and the
 * camera move, what a card shows, and that the state hash repeats for the same input. Tests that
 * open the browser more than once drop the old engine before the next Open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "LevelsTestFolder.h"
#include "ScreenHost.h"
#include "ScreenPixels.h"
#include "ScreenshotFiles.h"
#include "ScriptedKeys.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/StateHash.h"
#include "game/screens/LevelBrowser.h"
#include "support/HeadlessEngine.h"

namespace {
using Keys = std::vector<int>;

// The folder comes first so the browser is made and destroyed inside it.
struct BrowserFixture : ::testing::Test {
    LevelsTestFolder folder;
    // Nothing in the fixture deletes this pointer: Open hands it to the engine, and it is set anew
    // on each Open. After headless.reset() it must not be used until then.
    ScreenHost<LevelBrowser>* host = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

    // The small default size serves tests that read only state. Tests that sample pixels ask for
    // 960 x 540, where (480, 270) is the middle of the selected card.
    void Open(int width = 480, int height = 270) {
        host = new ScreenHost<LevelBrowser>([] { return std::make_unique<LevelBrowser>(); }, width, height);
        headless = std::make_unique<HeadlessEngine>(host);
    }
    // Valid once Open has returned, even before the first tick, since the engine has made the
    // screen by then.
    LevelBrowser& Browser() const { return *host->screen; }
    // Keys of one entry go down together, and each entry gets two ticks, so the same key in two
    // entries counts as two presses: {{'D'}, {'D'}} moves from card 0 to card 2.
    void PressPerTick(std::initializer_list<Keys> ticks) const {
        for (const Keys& keys : ticks) QueuePress(headless->Platform(), keys);
        headless->RunTicks(2 * static_cast<int>(ticks.size()));
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < Browser().GetCardCount(); ++i)
            names.push_back(Browser().GetFolderName(i).ToUtf8());
        return names;
    }
    // Gives zero-based card positions, not level numbers: in a plain campaign, position 3 is level
    // "4".
    std::vector<int> LockedPositions() const {
        std::vector<int> locked;
        for (int i = 0; i < Browser().GetCardCount(); ++i)
            if (Browser().IsLocked(i)) locked.push_back(i);
        return locked;
    }
};
}  // namespace

TEST_F(BrowserFixture, ListsCampaignLevelsFirstAndLeavesOutTheGuideAndPlainFiles) {
    folder.SetProgress("9", "9");
    for (const char* name : {"10", "2", "1", "For_Map_Makers", "3", "Zed", "a..b"}) folder.AddLevel(name);
    std::ofstream(folder.LevelsPath() / "notes.txt") << "not a level";
    Open();
    // With a campaign of nine, "1", "2" and "3" come first by number, then "10" and "Zed" in byte
    // order. "a..b" is a real folder but is refused for its name, and notes.txt is no folder.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"1", "2", "3", "10", "Zed"}));
    // "10" is not part of a nine-level campaign: open, like any level of a player's own.
    EXPECT_TRUE(LockedPositions().empty());
    EXPECT_TRUE(headless->MessageBoxes().empty());
    EXPECT_FALSE(headless->Platform().IsCursorVisible());
}

// The locked positions run from the unlocked count, taken as at least 1, up to the campaign
// length. "3" of "9" locks positions 3 to 8, levels 4 to 9; "2" of "6" locks only 2 to 5, because
// levels 7 to 9 are then outside the campaign and stay open.
TEST_F(BrowserFixture, LocksTheCampaignLevelsPastTheUnlockedCount) {
    struct {
        const char* name;
        const char* maxLevel;   // null: no file
        const char* allLevels;  // null: no file
        std::vector<int> locked;
    } cases[] = {
        {"nothing unlocked still opens level 1", "0", "9", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"no progress file opens level 1", nullptr, "9", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a negative count opens level 1", "-3", "9", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"three unlocked", "3", "9", {3, 4, 5, 6, 7, 8}},
        {"the whole campaign", "9", "9", {}},
        {"no campaign length file means the nine shipped levels", "3", nullptr, {3, 4, 5, 6, 7, 8}},
        {"a shorter campaign leaves later numbers open", "2", "6", {2, 3, 4, 5}},
        {"more unlocked than the campaign holds", "9", "6", {}},
        {"a length that is no number: no campaign", "1", "many", {}},
    };
    // The folders stay the same for all cases; only the two progress files change. "custom" sorts
    // behind the digits, so it is the last card even when there is no campaign.
    folder.AddCampaign(9);
    folder.AddLevel("custom");
    for (const auto& c : cases) {
        folder.SetProgress(c.maxLevel, c.allLevels);
        Open();
        EXPECT_EQ(LockedPositions(), c.locked) << c.name;
        // The custom level after the campaign is never locked.
        EXPECT_FALSE(Browser().IsLocked(Browser().GetCardCount() - 1)) << c.name;
        // The engine has to go before the next Open: make_unique would build the second one before
        // the assignment destroyed the first, and only one may live at a time.
        headless.reset();
    }
}

// A locked card can be selected but not opened. With two levels unlocked, the second D moves
// GetSelected to 2, level "3", while GetSelectedLevel answers the word "NULL", an ordinary string
// and not a null pointer.
TEST_F(BrowserFixture, ConfirmOnALockedCardSelectsNothing) {
    folder.SetProgress("2", "9");
    folder.AddCampaign(3);
    Open();
    EXPECT_EQ(Browser().GetSelectedLevel(), String("1"));
    PressPerTick({{'D'}});
    EXPECT_EQ(Browser().GetSelectedLevel(), String("2"));
    PressPerTick({{'D'}});
    EXPECT_EQ(Browser().GetSelected(), 2);
    EXPECT_EQ(Browser().GetSelectedLevel(), String("NULL"));
}

// Each case starts on card 0 of four and wraps at four: A from 0 gives 3, and D from 3 gives 0.
// Keys that cancel out or belong to the other layout leave the selection where it was.
TEST_F(BrowserFixture, AAndDWrapAtBothEndsAndFollowTheLayout) {
    struct {
        const char* name;
        bool azerty;
        std::initializer_list<Keys> ticks;
        int expected;
    } cases[] = {
        {"A on the first card selects the last", false, {{'A'}}, 3},
        {"D on the last card selects the first", false, {{'A'}, {'D'}}, 0},
        {"D walks right", false, {{'D'}, {'D'}}, 2},
        {"D three times then once more wraps", false, {{'D'}, {'D'}, {'D'}, {'D'}}, 0},
        {"A and D in one tick cancel", false, {{'D'}, {'A', 'D'}}, 1},
        {"Q does nothing with QWERTY", false, {{'Q'}}, 0},
        {"Q moves left with AZERTY", true, {{'Q'}}, 3},
        {"A does nothing with AZERTY", true, {{'A'}}, 0},
        {"D moves right with AZERTY", true, {{'D'}}, 1},
        {"arrows are not the browser's keys", false, {{VK_LEFT}, {VK_RIGHT}}, 0},
    };
    folder.SetProgress("9", "9");
    folder.AddCampaign(4);
    Open();
    for (const auto& c : cases) {
        // D moves right in both layouts and wraps, so the loop below reaches card 0 after at most
        // three presses, whatever card the case before ended on.
        headless->Engine().m_AzertyLayout = c.azerty;
        // Back to the first card with the keys of the layout used before.
        while (Browser().GetSelected() != 0) PressPerTick({{'D'}});
        headless->Engine().m_AzertyLayout = c.azerty;
        PressPerTick(c.ticks);
        EXPECT_EQ(Browser().GetSelected(), c.expected) << c.name;
        headless->Engine().m_AzertyLayout = false;
    }
}

TEST_F(BrowserFixture, TheCameraEasesAFifthOfTheWayEachTick) {
    folder.SetProgress("9", "9");
    folder.AddCampaign(3);
    Open();
    // One key table and single ticks are used here instead of PressPerTick, which runs two ticks
    // and would hide the first step of the easing.
    headless->Platform().QueueKeyTable(KeyTableWith({'D'}));
    headless->RunTicks(1);
    EXPECT_DOUBLE_EQ(Browser().GetScroll(), 512.0 / 5);
    headless->RunTicks(1);
    // Each tick covers a fifth of what is left of the 512 between two cards: 102.4 first, then
    // 409.6 / 5 = 81.92 more, which makes 184.32.
    EXPECT_DOUBLE_EQ(Browser().GetScroll(), 512.0 / 5 + (512.0 - 512.0 / 5) / 5);
    headless->RunTicks(120);
    // After 122 ticks the rest is 512 * 0.8^122, far below the tolerance.
    EXPECT_NEAR(Browser().GetScroll(), 512.0, 1e-6);
    EXPECT_NEAR(Browser().GetTime(), 122 * headless->Engine().GetPhysicsTimeStep(), 1e-9);
}

TEST_F(BrowserFixture, OnlyTheSelectedLockedCardSaysQuestionMarks) {
    folder.SetProgress("1", "9");
    folder.AddLevel("1", "ONE");
    folder.AddLevel("2", "SECRET");
    folder.AddLevel("3", "HIDDEN");
    Open();
    EXPECT_EQ(Browser().TitleShownFor(0), String("ONE"));
    EXPECT_EQ(Browser().TitleShownFor(1), String());
    EXPECT_EQ(Browser().TitleShownFor(2), String());
    PressPerTick({{'D'}});
    EXPECT_EQ(Browser().TitleShownFor(0), String("ONE"));
    EXPECT_EQ(Browser().TitleShownFor(1), String("???"));
    EXPECT_EQ(Browser().TitleShownFor(2), String());
    EXPECT_EQ(Browser().GetTitle(1), String("SECRET"));  // kept, only never shown
}

TEST_F(BrowserFixture, AFolderWithoutThumbnailGetsABlankFrameAndALogLine) {
    folder.SetProgress("9", "9");
    folder.AddLevel("1", "HALF MADE", false);
    folder.AddLevel("2", "DONE");
    folder.AddLevel("3", "COPIED HALF WAY", false);
    // This file exists but holds no bytes, so it covers an image that can't be loaded, next to the
    // missing file of level 1. Both must end in the same blank frame and log line.
    std::ofstream(folder.LevelsPath() / "3" / "thumbnail.png");  // empty
    Open(960, 540);
    // Long enough for the opening sand to clear, which would otherwise tint the pixel read below.
    headless->RunTicks(70);
    EXPECT_FALSE(Browser().HasThumbnail(0));
    EXPECT_TRUE(Browser().HasThumbnail(1));
    EXPECT_EQ(Browser().GetTitle(0), String("HALF MADE"));
    EXPECT_NE(headless->Log().find("NO THUMBNAIL: Levels/1/thumbnail.png"), std::string::npos);
    EXPECT_EQ(headless->Log().find("Levels/2/thumbnail.png"), std::string::npos);
    EXPECT_FALSE(Browser().HasThumbnail(2));
    EXPECT_NE(headless->Log().find("NO THUMBNAIL: Levels/3/thumbnail.png"), std::string::npos);
    EXPECT_TRUE(headless->MessageBoxes().empty());
    EXPECT_TRUE(headless->Platform().GetExitCodes().empty());
    SaveScreenshotIfAsked("browser_blank_frame");
    // The selected card's middle is the blank frame's slate, not the fixture's teal.
    uint32_t blank = headless->ReadPixel(480, 270);
    EXPECT_LT(GreenOf(blank), 90);
    // Red may lie between 40 below blue and 8 above it, which keeps the slate's slight blue cast.
    EXPECT_NEAR(RedOf(blank), BlueOf(blank) - 16, 24);
    PressPerTick({{'D'}});
    // The camera has to arrive before the same pixel shows card 1: after 60 ticks about 0.8^60, or
    // two millionths, of the way is left.
    headless->RunTicks(60);
    uint32_t thumbnail = headless->ReadPixel(480, 270);
    EXPECT_GT(GreenOf(thumbnail), 120);
    EXPECT_GT(GreenOf(thumbnail), RedOf(thumbnail) + 60);
}

TEST_F(BrowserFixture, AnEmptyLevelsFolderShowsNoCardsAndSelectsNothing) {
    for (bool levelsFolderExists : {true, false}) {
        if (!levelsFolderExists) std::filesystem::remove_all(folder.LevelsPath());
        folder.AddLevel("For_Map_Makers");  // the guide alone is no level
        folder.SetProgress("9", "9");
        Open();
        EXPECT_EQ(Browser().GetCardCount(), 0);
        // With no cards there is nothing to wrap around, so the keys must leave both the selection
        // and the scroll at 0.
        PressPerTick({{'A'}, {'D'}, {'A', 'D'}});
        headless->RunTicks(10);
        EXPECT_EQ(Browser().GetSelected(), 0);
        EXPECT_EQ(Browser().GetScroll(), 0.0);
        // The same word as for a locked card, so a caller has one answer to check for "no level to
        // open".
        EXPECT_EQ(Browser().GetSelectedLevel(), String("NULL"));
        EXPECT_TRUE(headless->MessageBoxes().empty());
        headless.reset();
        std::filesystem::remove_all(folder.LevelsPath());
    }
}

TEST_F(BrowserFixture, OpensInSandThatClearsWithinTheFirstSecond) {
    folder.SetProgress("9", "9");
    folder.AddCampaign(2);
    Open(960, 540);
    // Above the cards and below the banner: only the background and the overlays.
    auto sample = [&] { return headless->ReadPixel(480, 130); };
    headless->RunTicks(1);
    uint32_t first = sample();
    EXPECT_GT(RedOf(first), 170);
    EXPECT_GT(GreenOf(first), 150);
    // Red well above blue tells sand from a plain white or grey flash.
    EXPECT_GT(RedOf(first), BlueOf(first) + 60);
    int previousGreen = GreenOf(first);
    // The loop counts steps of 15 ticks, not seconds: it samples after ticks 16, 31, 46 and 61.
    // Green must fall at every step, so the fade may neither stall nor finish before the last
    // sample.
    for (int second = 0; second < 4; ++second) {
        headless->RunTicks(15);
        int green = GreenOf(sample());
        EXPECT_LT(green, previousGreen) << "after " << (second + 1) * 15 << " more ticks";
        previousGreen = green;
    }
    headless->RunTicks(10);
    uint32_t clear = sample();
    EXPECT_LT(GreenOf(clear), 90);
    EXPECT_GE(Browser().GetTime(), 1.0);
}

TEST_F(BrowserFixture, TheHashFollowsTheSelectionAndTheClock) {
    folder.SetProgress("9", "9");
    folder.AddCampaign(3);
    // The hash after two ticks, with D pressed in the first when `moveRight`.
    auto hashAfterTwoTicks = [&](bool moveRight) {
        Open();
        StateHash opened;
        Browser().AddStateToHash(opened);
        // The run without a key still queues a table, an empty one, so both runs differ only in
        // the key.
        headless->Platform().QueueKeyTable(KeyTableWith(moveRight ? Keys{'D'} : Keys{}));
        headless->RunTicks(2);
        StateHash hash;
        Browser().AddStateToHash(hash);
        // Holds without a key press too, since the clock alone has to change the hash.
        EXPECT_NE(hash.Value(), opened.Value());
        headless.reset();
        return hash.Value();
    };
    uint64_t still = hashAfterTwoTicks(false);
    EXPECT_EQ(hashAfterTwoTicks(false), still);
    EXPECT_NE(hashAfterTwoTicks(true), still);
}
