#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelsTestFolder.h"
#include "ScreenHost.h"
#include "ScreenPixels.h"
#include "ScreenshotFiles.h"
#include "ScriptedKeys.h"
#include "game/screens/LevelBrowser.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;
// Past the opening sand fade, and long enough for the camera to settle on the selection.
constexpr int kTicks = 80;

struct Region {
    int x, y, width, height;
};
// At this size a card is 512 px apart from the next and the selected one sits in the middle.
// The titles of the small cards start 179 px left of their card's centre, 706 px down.
constexpr int kSmallTitleTop = 706;
constexpr int kSmallTitleLeftOfCentre = 179;
// The lower rows of three title glyphs under the middle card, below the reach of a
// highlighted card's swaying frame: where the dots of "???" fall.
constexpr Region kQuestionMarkDots{kWidth / 2 - kSmallTitleLeftOfCentre, 724, 72, 10};
// The title place of the card right of the middle one.
constexpr Region kRightTitle{kWidth / 2 + 512 - kSmallTitleLeftOfCentre, kSmallTitleTop, 200, 28};

/// The frame the browser shows over a Levels/ the test fills, opened at full size with
/// `rightPresses` D presses and run for kTicks ticks in all. Only one engine lives at a time, so the
/// run keeps the pixels and lets its engine go.
class BrowserRun {
public:
    BrowserRun(const std::function<void(const LevelsTestFolder&)>& fill, int rightPresses,
               const std::string& screenshot = "") {
        LevelsTestFolder folder;
        fill(folder);
        auto* host =
            new ScreenHost<LevelBrowser>([] { return std::make_unique<LevelBrowser>(); }, kWidth, kHeight);
        HeadlessEngine headless(host);
        // Presses go through engine ticks (which paint); the rest are the browser's own ticks,
        // and one last paint shows where they led.
        for (int i = 0; i < rightPresses; ++i) {
            QueuePress(headless.Platform(), {'D'});
            headless.RunTicks(2);
        }
        for (int i = 2 * rightPresses; i < kTicks - 1; ++i)
            host->screen->Tick(headless.Engine().GetPhysicsTimeStep());
        headless.RunTicks(1);
        if (!screenshot.empty()) SaveScreenshotIfAsked(screenshot);
        m_Frame = RegionPixels(0, 0, kWidth, kHeight);
        m_MessageBoxCount = headless.MessageBoxes().size();
    }
    std::vector<uint32_t> Pixels(const Region& r) const {
        std::vector<uint32_t> pixels;
        for (int y = r.y; y < r.y + r.height; ++y)
            pixels.insert(pixels.end(), m_Frame.begin() + y * kWidth + r.x,
                          m_Frame.begin() + y * kWidth + r.x + r.width);
        return pixels;
    }
    const std::vector<uint32_t>& Frame() const { return m_Frame; }
    size_t MessageBoxCount() const { return m_MessageBoxCount; }

private:
    std::vector<uint32_t> m_Frame;
    size_t m_MessageBoxCount = 0;
};

size_t DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
}

void ThreeLevels(const LevelsTestFolder& folder, const char* maxLevel, bool lockedTitles) {
    folder.SetProgress(maxLevel, "9");
    folder.AddLevel("1", "ONE");
    folder.AddLevel("2", lockedTitles ? "SECRET" : nullptr);
    folder.AddLevel("3", lockedTitles ? "HIDDEN" : nullptr);
}
}  // namespace

TEST(LevelBrowserScreenshotTest, OnlyTheSelectedLockedCardShowsQuestionMarks) {
    // Level 2 selected and locked; level 3 locked too.
    BrowserRun locked([](const LevelsTestFolder& f) { ThreeLevels(f, "1", true); }, 1,
                      "browser_locked_selected");
    // The same without the locked levels' own titles: not a pixel changes, so they never show.
    BrowserRun untitled([](const LevelsTestFolder& f) { ThreeLevels(f, "1", false); }, 1);
    EXPECT_EQ(locked.Frame(), untitled.Frame());

    // Level 2 unlocked: its card is the big swaying one, with no title of its own.
    BrowserRun open([](const LevelsTestFolder& f) { ThreeLevels(f, "2", false); }, 1,
                    "browser_unlocked_selected");
    EXPECT_GT(DifferingPixels(locked.Pixels(kQuestionMarkDots), open.Pixels(kQuestionMarkDots)), 30u);

    // Without level 3 the place under where its card would be is plain background: the locked
    // card that is not selected leaves it so.
    BrowserRun twoLevels(
        [](const LevelsTestFolder& f) {
            f.SetProgress("1", "9");
            f.AddLevel("1", "ONE");
            f.AddLevel("2");
        },
        1);
    EXPECT_EQ(locked.Pixels(kRightTitle), twoLevels.Pixels(kRightTitle));
    EXPECT_EQ(locked.MessageBoxCount(), 0u);
}

TEST(LevelBrowserScreenshotTest, TitlesOfOpenCardsAreDrawnUnderThem) {
    auto fill = [](const char* secondTitle) {
        return [secondTitle](const LevelsTestFolder& f) {
            f.SetProgress("9", "9");
            f.AddLevel("1", "ONE");
            f.AddLevel("2", secondTitle);
            f.AddLevel("mine", "A LEVEL OF MY OWN", false);
        };
    };
    BrowserRun titled(fill("TWO"), 0, "browser_titles");
    BrowserRun untitled(fill(nullptr), 0);
    // Level 2 is the small card right of the selected one; only its title differs.
    EXPECT_GT(DifferingPixels(titled.Pixels(kRightTitle), untitled.Pixels(kRightTitle)), 100u);
    EXPECT_GT(DistinctColours(titled.Frame()), 200u);
}

TEST(LevelBrowserScreenshotTest, OpensInSand) {
    LevelsTestFolder folder;
    folder.SetProgress("3", "9");
    folder.AddCampaign(5, true);
    HeadlessEngine headless(
        new ScreenHost<LevelBrowser>([] { return std::make_unique<LevelBrowser>(); }, kWidth, kHeight));
    headless.RunTicks(20);
    SaveScreenshotIfAsked("browser_opening");
    // A third of a second in, the sand still covers most of the screen.
    uint32_t middle = headless.ReadPixel(kWidth / 2, 250);
    EXPECT_GT(RedOf(middle), 150);
    EXPECT_GT(GreenOf(middle), 120);
}
