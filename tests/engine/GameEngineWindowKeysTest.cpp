// F11 and F12 belong to the engine: full screen or window, and screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/ScreenshotFile.h"
#include "support/CallbackGame.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace {
// A full-size game that paints one colour and notes whether it ever saw F11 or F12.
class WatchingGame : public CallbackGame {
public:
    // The size is 1920x1080 so that the screenshot and window tests can compare against it
    // exactly.
    void Initialize(GameSettings& settings) override {
        settings.m_WindowWidth = 1920;
        settings.m_WindowHeight = 1080;
    }
    void Tick(double) override {
        GameEngine* engine = GameEngine::GetSingleton();
        // All three queries are asked, since a key hidden from "down" could still leak through as
        // a press or a release. The flag stays set once any tick saw one.
        for (int key : {VK_F11, VK_F12}) {
            sawKey = sawKey || engine->IsKeyboardKeyDown(key) || engine->IsKeyboardKeyPressed(key) ||
                     engine->IsKeyboardKeyReleased(key);
        }
        ++ticks;
    }
    void Paint(Rect) override { GameEngine::GetSingleton()->ClearBackground(0xFF2040C0); }
    bool sawKey = false;
    int ticks = 0;
};

// The temporary folder is declared before the engine, so it is destroyed after it and exists for
// as long as the engine may write there.
struct WindowKeysFixture : ::testing::Test {
    TempFolder folder{"korvel-screenshots"};
    WatchingGame* game = new WatchingGame;
    HeadlessEngine headless{game};
    // Screenshots go to a "Screenshots" folder beside the executable, so pointing the executable
    // folder here keeps them out of the real one.
    void SetUp() override { headless.Platform().SetExecutableFolder(folder.Path().string()); }
    // Presses and releases with no tick between, so the engine must react to the key event itself;
    // a key state sampled once per tick would miss it.
    void Tap(int key) {
        headless.Platform().SetKeyDown(key, true);
        headless.Platform().SetKeyDown(key, false);
    }
    std::vector<std::filesystem::path> Screenshots() const {
        std::vector<std::filesystem::path> files;
        // With an error code the iterator does not throw when the folder is missing; it starts at
        // the end and the list comes back empty.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "Screenshots", error)) {
            files.push_back(entry.path());
        }
        // Directory order is unspecified, so sorting gives a stable result.
        std::sort(files.begin(), files.end());
        return files;
    }
};

// Date, then the time as six digits, then an optional number for a name already taken, as in
// korvel-2026-12-31-083015-2.png.
const std::regex kScreenshotName(R"(korvel-\d{4}-\d{2}-\d{2}-\d{6}(-\d+)?\.png)");
}  // namespace

TEST_F(WindowKeysFixture, F12SavesTheLastFrameAsAFullSizePngAndLogsItsName) {
    // A frame has to be painted first, as the screenshot shows the last one.
    headless.RunTicks(1);
    Tap(VK_F12);
    headless.RunTicks(1);
    std::vector<std::filesystem::path> files = Screenshots();
    ASSERT_EQ(files.size(), 1u);
    std::string name = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, kScreenshotName)) << name;
    EXPECT_NE(headless.Log().find("Screenshot saved: "), std::string::npos) << headless.Log();
    EXPECT_NE(headless.Log().find(name), std::string::npos) << headless.Log();

    SDL_Surface* picture = IMG_Load(files[0].string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1920);
    EXPECT_EQ(picture->h, 1080);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    // The pitch is the row length in bytes, so it is divided by 4 to count pixels. Row 540, column
    // 960 is the middle of 1920x1080.
    uint32_t centre = static_cast<const uint32_t*>(rgba->pixels)[540 * (rgba->pitch / 4) + 960];
    SDL_FreeSurface(rgba);
    // The paint colour 0xFF2040C0 has blue 0x20, green 0x40 and red 0xC0; in the ARGB order read
    // here that becomes 0xFFC04020.
    EXPECT_EQ(centre, 0xFFC04020u) << "the game's colour, 0xAABBGGRR packed";
}

TEST_F(WindowKeysFixture, TwoScreenshotsNeverShareAFile) {
    headless.RunTicks(1);
    Tap(VK_F12);
    // Both requests will usually fall in the same second and would get the same time in their
    // names, so the second file depends on the numbered suffix.
    Tap(VK_F12);
    headless.RunTicks(1);
    std::vector<std::filesystem::path> files = Screenshots();
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) EXPECT_TRUE(std::regex_match(file.filename().string(), kScreenshotName));
}

TEST_F(WindowKeysFixture, F11TogglesFullScreenAndWindow) {
    HeadlessPlatform& platform = headless.Platform();
    ASSERT_TRUE(platform.IsFullScreen());
    Tap(VK_F11);
    headless.RunTicks(1);
    EXPECT_FALSE(platform.IsFullScreen());
    int width = 0, height = 0;
    platform.GetClientSize(width, height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    // The second press must restore full screen, which proves that the key toggles and does not
    // merely leave it.
    Tap(VK_F11);
    headless.RunTicks(1);
    EXPECT_TRUE(platform.IsFullScreen());
}

TEST_F(WindowKeysFixture, TheGameNeverSeesF11OrF12) {
    HeadlessPlatform& platform = headless.Platform();
    platform.SetKeyDown(VK_F12, true);
    headless.RunTicks(2);
    platform.SetKeyDown(VK_F12, false);
    // Even a scripted table that holds them down keeps them from the game.
    HeadlessPlatform::KeyTable both{};
    both[VK_F11] = both[VK_F12] = 0x80;
    platform.QueueKeyTable(both);
    // Held for two tables and then let go, so down, pressed and released would each get a chance
    // to show.
    platform.QueueKeyTable(both);
    platform.QueueKeyTable({});
    headless.RunTicks(4);
    // Two ticks with F12 down plus four afterwards; this confirms that the game really was asking
    // on each of them.
    EXPECT_EQ(game->ticks, 6);
    EXPECT_FALSE(game->sawKey);
}

TEST(ScreenshotFileTest, NamesByLocalTimeWithASuffixWhenTaken) {
    TempFolder folder("korvel-shotnames");
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // Months count from 0, so 11 is December, just as the year counts from 1900.
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 8;
    local.tm_min = 30;
    local.tm_sec = 15;
    // A negative value lets mktime work out whether daylight saving applies, so the hour stays 8
    // when the time is turned back into local time.
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);
    const char* expected[] = {"korvel-2026-12-31-083015.png", "korvel-2026-12-31-083015-2.png",
                              "korvel-2026-12-31-083015-3.png"};
    // Each claim takes its name at once: the next claim in the same second gets the next.
    for (const char* name : expected) {
        std::filesystem::path path = ScreenshotFile::ClaimFreePath(folder.Path(), when);
        EXPECT_EQ(path, folder.Path() / name);
        // Claiming creates the file, which is what makes the name taken for the next call.
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
    }
    // A folder that does not exist gives an empty path instead of being created.
    EXPECT_EQ(ScreenshotFile::ClaimFreePath(folder.Path() / "missing", when), std::filesystem::path());
}
