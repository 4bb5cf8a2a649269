/*
 * Paints the options screen in a headless engine and checks pixels of the last frame. Each
 * OptionsRun starts its own engine, feeds scripted presses and then runs for about a second, and
 * regions are read while that run is still alive. One test looks at a whole frame, the other
 * compares the cursor column of two separate runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MenuTestFolder.h"
#include "ScreenHost.h"
#include "ScreenPixels.h"
#include "ScriptedKeys.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "game/screens/Options.h"
#include "game/screens/SettingsFile.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

/// Runs the options screen past its opening flash, with `downPresses` Down presses first;
/// keeps the frame's pixels.
class OptionsRun {
public:
    explicit OptionsRun(int downPresses) {
        auto* host = new ScreenHost<Options>(
            [this] {
                // Music starts muted, so the opening screen does not play the song.
                SettingsFile::ApplyToEngine({true, false, false});
                return std::make_unique<Options>(&song);
            },
            kWidth, kHeight);
        headless = std::make_unique<HeadlessEngine>(host);
        // One press fills two ticks, so the four ticks below take in the single press used here.
        for (int i = 0; i < downPresses; ++i) QueuePress(headless->Platform(), {VK_DOWN});
        headless->RunTicks(4);
        for (int i = 0; i < 4; ++i) headless->RunFrame(0.25);  // four paints for a second
    }
    /// The cursor's place beside item `item`.
    std::vector<uint32_t> CursorSlot(int item) const { return RegionPixels(160, 430 + 80 * item, 36, 56); }

    // Members are destroyed in reverse order, so the engine and its screen go before the song and
    // the folder.
    MenuTestFolder folder;
    Sound song{String("Resources/no_song.ogg")};
    std::unique_ptr<HeadlessEngine> headless;
};

std::vector<std::vector<uint32_t>> CursorSlotsAfterDownPresses(int downPresses) {
    OptionsRun run(downPresses);
    std::vector<std::vector<uint32_t>> slots;
    for (int item = 0; item < Options::kItemCount; ++item) slots.push_back(run.CursorSlot(item));
    return slots;
}
}  // namespace

TEST(OptionsScreenshotTest, TheFrameIsAPictureNotAClear) {
    OptionsRun run(0);
    ASSERT_GT(run.headless->Engine().GetTickCount(), 60);
    std::vector<uint32_t> frame = RegionPixels(0, 0, kWidth, kHeight);
    EXPECT_GT(DistinctColours(frame), 100u);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xFFFFFFFFu), 0);
    // Well inside the blue panel, left of the cursor column.
    uint32_t panel = RegionPixels(152, 700, 1, 1)[0];
    EXPECT_GT(BlueOf(panel), RedOf(panel) + 100);
    EXPECT_TRUE(run.headless->MessageBoxes().empty());
}

TEST(OptionsScreenshotTest, TheCursorStandsBesideTheSelectedItem) {
    std::vector<std::vector<uint32_t>> first = CursorSlotsAfterDownPresses(0);
    std::vector<std::vector<uint32_t>> second = CursorSlotsAfterDownPresses(1);
    // One press moves the cursor from item 0 to item 1: both of those slots change, while slot 2
    // looks the same in both runs.
    EXPECT_NE(first[0], second[0]);
    EXPECT_NE(first[1], second[1]);
    EXPECT_EQ(first[2], second[2]);
}
