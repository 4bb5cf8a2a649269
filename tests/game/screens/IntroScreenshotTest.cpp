#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTestFolder.h"
#include "ScreenHost.h"
#include "ScreenPixels.h"
#include "ScreenshotFiles.h"
#include "ScriptedKeys.h"
#include "engine/Keys.h"
#include "game/screens/Intro.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

bool IsBlack(uint32_t argb) {
    return RedOf(argb) < 8 && GreenOf(argb) < 8 && BlueOf(argb) < 8;
}
int NonBlackPixels(int x, int y, int width, int height) {
    int count = 0;
    for (uint32_t pixel : RegionPixels(x, y, width, height)) count += !IsBlack(pixel);
    return count;
}

// The intro at full size. Its own ticks run without painting, so only the frames looked at
// are drawn; a press goes through one engine tick, which paints.
struct IntroShots : ::testing::Test {
    MenuTestFolder folder;
    ScreenHost<Intro>* host = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

    void Start(bool ending) {
        folder.WriteResource("maxlevel.txt", "9");
        host = new ScreenHost<Intro>([ending] { return std::make_unique<Intro>(ending); }, kWidth, kHeight);
        headless = std::make_unique<HeadlessEngine>(host);
    }
    Intro& Screen() const { return *host->screen; }
    void TickWithoutPainting(int ticks) const {
        for (int i = 0; i < ticks; ++i) Screen().Tick(headless->Engine().GetPhysicsTimeStep());
    }
    /// Runs until line `line` has been shown for `seconds`, then paints it.
    void ShowLine(int line, double seconds) const {
        if (Screen().GetFadeInCountdown() > 0) TickWithoutPainting(Screen().GetFadeInCountdown());
        while (Screen().GetLineIndex() < line) {
            TickWithoutPainting(61);
            QueuePress(headless->Platform(), {VK_SPACE});
            headless->RunTicks(2);
        }
        TickWithoutPainting(static_cast<int>(seconds * 60));
        headless->RunTicks(1);
    }
    /// The letterbox bars are plain black away from the line of text.
    void ExpectLetterbox() const {
        EXPECT_EQ(headless->ReadPixel(40, 40), kOpaqueBlack);
        EXPECT_EQ(headless->ReadPixel(kWidth / 2, kHeight / 5 - 2), kOpaqueBlack);
        EXPECT_EQ(headless->ReadPixel(kWidth / 2, kHeight - 10), kOpaqueBlack);
    }
};
}  // namespace

TEST_F(IntroShots, TheOpeningAsItPlays) {
    Start(false);
    headless->RunTicks(60);
    SaveScreenshotIfAsked("intro_fading_in");
    // A quarter of the way into the fade-in the narrator shows dimly; the top bar stays black.
    EXPECT_EQ(NonBlackPixels(0, 0, kWidth, kHeight / 5), 0);

    ShowLine(0, 0.5);
    SaveScreenshotIfAsked("intro_line_0");
    ExpectLetterbox();
    // The first line is written in the bottom bar; no picture has come in yet.
    EXPECT_GT(NonBlackPixels(100, kHeight - 200, 1600, 80), 2000);
    EXPECT_TRUE(IsBlack(headless->ReadPixel(300, kHeight / 2)));
    // The narrator stands at the right, over the slanted band.
    EXPECT_GT(NonBlackPixels(1400, 300, 300, 500), 10000);

    ShowLine(2, 2.5);
    SaveScreenshotIfAsked("intro_line_2_reactor");
    ExpectLetterbox();
    EXPECT_FALSE(IsBlack(headless->ReadPixel(300, kHeight / 2)));

    ShowLine(6, 2.5);
    SaveScreenshotIfAsked("intro_line_6_train");
    ExpectLetterbox();
    EXPECT_TRUE(Screen().UsesSecondCharacterPicture());
    EXPECT_GT(DistinctColours(RegionPixels(0, kHeight / 5, kWidth * 3 / 5, kHeight * 3 / 5)), 20u);
}

TEST_F(IntroShots, TheEndingAndTheWhiteFade) {
    Start(true);
    ShowLine(6, 2);
    SaveScreenshotIfAsked("ending_last_line");
    ExpectLetterbox();
    EXPECT_GT(NonBlackPixels(100, kHeight - 200, 1600, 80), 2000);

    TickWithoutPainting(1);
    QueuePress(headless->Platform(), {VK_SPACE});
    headless->RunTicks(2);
    ASSERT_TRUE(Screen().IsDone());
    TickWithoutPainting(120);
    headless->RunTicks(1);
    SaveScreenshotIfAsked("ending_whitening");
    uint32_t whitening = headless->ReadPixel(40, 40);
    EXPECT_GT(GreenOf(whitening), 100);
    EXPECT_LT(GreenOf(whitening), 150);
    TickWithoutPainting(200);
    headless->RunTicks(1);
    EXPECT_EQ(headless->ReadPixel(kWidth / 2, kHeight / 2), 0xFFFFFFFFu);
}
