#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MenuTestFolder.h"
#include "ScreenHost.h"
#include "ScreenPixels.h"
#include "ScriptedKeys.h"
#include "engine/Keys.h"
#include "game/screens/MainMenu.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTicks = 10;

// Entry j's label is centred near y = 540 + (43 j - 8.5) x 1920 / 700 at this size; the
// strip sampled stays inside its row whatever the sway and the echo do.
struct Strip {
    int x, y, width, height;
};
Strip EntryStrip(int entry) {
    int centreY = static_cast<int>(kHeight / 2 + (43 * entry - 8.5) * kWidth / 700.0);
    return {kWidth / 2 - 300, centreY - 25, 600, 50};
}

/// Runs the menu for kTicks ticks, with `downPresses` Down presses in its first ticks.
class MenuRun {
public:
    explicit MenuRun(int downPresses) {
        folder.WriteResource("maxlevel.txt", "1");
        headless = std::make_unique<HeadlessEngine>(
            new ScreenHost<MainMenu>([] { return std::make_unique<MainMenu>(); }, kWidth, kHeight));
        for (int i = 0; i < downPresses; ++i) QueuePress(headless->Platform(), {VK_DOWN});
        headless->RunTicks(kTicks);
    }
    /// The sampled strip of every entry's row.
    std::vector<std::vector<uint32_t>> EntryStrips() const {
        std::vector<std::vector<uint32_t>> strips;
        for (int entry = 0; entry < MainMenu::kEntryCount; ++entry) {
            Strip s = EntryStrip(entry);
            strips.push_back(RegionPixels(s.x, s.y, s.width, s.height));
        }
        return strips;
    }

    MenuTestFolder folder;
    std::unique_ptr<HeadlessEngine> headless;
};

std::vector<std::vector<uint32_t>> EntryStripsAfterDownPresses(int downPresses) {
    return MenuRun(downPresses).EntryStrips();
}
}  // namespace

TEST(MainMenuScreenshotTest, TheFrameIsAPictureNotAClear) {
    MenuRun run(0);
    std::vector<uint32_t> frame = RegionPixels(0, 0, kWidth, kHeight);
    EXPECT_GT(DistinctColours(frame), 100u);
    // The doubled half-size scene covers the whole target: no pixel keeps the clear colour.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xFFFFFFFFu), 0);
    EXPECT_TRUE(run.headless->MessageBoxes().empty());
}

TEST(MainMenuScreenshotTest, TheHighlightFollowsTheSelection) {
    // Two runs alike in all but the selection: only the rows of the two selected entries differ.
    std::vector<std::vector<uint32_t>> first = EntryStripsAfterDownPresses(0);
    std::vector<std::vector<uint32_t>> second = EntryStripsAfterDownPresses(1);
    EXPECT_NE(first[0], second[0]);
    EXPECT_NE(first[1], second[1]);
    EXPECT_EQ(first[2], second[2]);
    EXPECT_EQ(first[3], second[3]);
    EXPECT_EQ(first[4], second[4]);
}
