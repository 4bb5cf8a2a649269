/*
 * Drives the menu with scripted keys and ticks, then reads its selection, clock and picture name
 * straight from the screen object. In the fixture tests StartMenu has to come first, because until
 * then host and headless are null and Menu() has nothing to return. One test builds the engine by
 * hand on SdlPlatform instead, so that the same three taps pass through SDL's own event queue. The
 * last two tests call static functions with tables of values and start no engine.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "MenuTestFolder.h"
#include "ScreenHost.h"
#include "ScriptedKeys.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/platform/SdlPlatform.h"
#include "game/level/LevelProgress.h"
#include "game/screens/MainMenu.h"
#include "support/HeadlessEngine.h"

namespace {
using Keys = std::vector<int>;

// The folder comes first so the menu is made and destroyed inside it. The logic does not
// depend on the window's size, so a small one keeps the frames cheap.
struct MainMenuFixture : ::testing::Test {
    MenuTestFolder folder;
    ScreenHost<MainMenu>* host = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

    void StartMenu(const std::string& maxLevel = "1") {
        // The progress file is written before the menu exists, so the menu finds this value
        // whenever it reads the file.
        folder.WriteResource("maxlevel.txt", maxLevel);
        host = new ScreenHost<MainMenu>([] { return std::make_unique<MainMenu>(); }, 480, 270);
        headless = std::make_unique<HeadlessEngine>(host);
    }
    MainMenu& Menu() const { return *host->screen; }
    /// One tick per entry, each with those keys down and every other key up.
    void PressPerTick(std::initializer_list<Keys> ticks) const {
        for (const Keys& keys : ticks) QueuePress(headless->Platform(), keys);
        // The run is twice as long as the list: five entries give ten ticks. Cases such as S, S
        // count as two presses only if the key comes up again in between, as a held key moves
        // once.
        headless->RunTicks(2 * static_cast<int>(ticks.size()));
    }
};

struct NavigationCase {
    const char* name;
    bool azerty;
    // An initializer_list does not own its elements. They live as long as the array whose braces
    // created them, so a case copied out of that array must not outlive it.
    std::initializer_list<Keys> ticks;
    int expected;
};
}  // namespace

TEST_F(MainMenuFixture, NavigationWrapsAndFollowsTheLayout) {
    // The entries run from 0 to 4. Several cases first press S to reach entry 1, where a wrong
    // move either way would show as 0 or 2. In the wrapping case four downs reach 4 and the S
    // after them returns to 0.
    const NavigationCase cases[] = {
        {"up on the first entry selects the last", false, {{VK_UP}}, 4},
        {"W on the first entry selects the last", false, {{'W'}}, 4},
        {"down from the last entry selects the first",
         false,
         {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {'S'}},
         0},
        {"S and W in one tick cancel", false, {{'S'}, {'S', 'W'}}, 1},
        {"down and up arrows in one tick cancel", false, {{VK_DOWN, VK_UP}}, 0},
        {"Z does nothing with QWERTY", false, {{'S'}, {'Z'}}, 1},
        {"W does nothing with AZERTY", true, {{'S'}, {'W'}}, 1},
        {"Z moves up with AZERTY", true, {{'Z'}}, 4},
        {"S and Z in one tick cancel with AZERTY", true, {{'S', 'Z'}}, 0},
        {"the up arrow works with AZERTY", true, {{'S'}, {'S'}, {VK_UP}}, 1},
    };
    StartMenu();
    for (const NavigationCase& c : cases) {
        // All cases share one menu, so the selection and the layout are set again before each;
        // otherwise a case would start where the last one ended.
        Menu().selectedEntry = 0;
        headless->Engine().m_AzertyLayout = c.azerty;
        PressPerTick(c.ticks);
        EXPECT_EQ(Menu().selectedEntry, c.expected) << c.name;
    }
}

TEST_F(MainMenuFixture, HeldKeysMoveOncePerPress) {
    StartMenu();
    // The key is never released. Ten ticks with it down still give one move, so it is the press
    // that counts and not the state.
    headless->Platform().SetKeyDown(VK_DOWN, true);
    headless->RunTicks(10);
    EXPECT_EQ(Menu().selectedEntry, 1);
}

TEST_F(MainMenuFixture, ThreeQuickTapsOfSMoveThreeEntries) {
    StartMenu();
    // All six key changes are made before a tick runs. If the menu saw only the final state, S
    // would be up and the selection would stay at 0.
    for (int i = 0; i < 3; ++i) {
        headless->Platform().SetKeyDown('S', true);
        headless->Platform().SetKeyDown('S', false);
    }
    headless->RunTicks(7);
    EXPECT_EQ(Menu().selectedEntry, 3);
}

TEST(MainMenuDesktopTest, ThreeQuickTapsOfSMoveThreeEntries) {
    KeepGraphicsDriversLoaded();
    MenuTestFolder folder;
    folder.WriteResource("maxlevel.txt", "1");
    auto* host = new ScreenHost<MainMenu>([] { return std::make_unique<MainMenu>(); }, 480, 270);
    // The order matters: the old engine goes first, then the platform is chosen, and only then
    // does GetSingleton fetch the engine that is to run on it.
    GameEngine::DestroySingleton();
    GameEngine::UsePlatform(std::make_unique<SdlPlatform>());
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetGame(host);
    ASSERT_TRUE(engine->StartUp());
    // Three taps, each released at once, all before the loop next looks at the keys.
    for (int i = 0; i < 6; ++i) {
        SDL_Event event{};
        event.type = i % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = SDLK_s;
        SDL_PushEvent(&event);
    }
    int64_t firstTick = engine->GetTickCount();
    // This loop runs on the real clock, where a pass need not bring a tick. The deadline turns a
    // stalled engine into a failed tick count below instead of an endless loop.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (engine->GetTickCount() < firstTick + 7 && std::chrono::steady_clock::now() < deadline) {
        engine->SetSleep(false);  // the offscreen window may never be told it has focus
        engine->RunLoopPass();
    }
    EXPECT_GE(engine->GetTickCount(), firstTick + 7);
    EXPECT_EQ(host->screen->selectedEntry, 3);
    engine->ShutDown();
    GameEngine::DestroySingleton();
}

TEST_F(MainMenuFixture, TheSecondCitadelShowsOnceTheCampaignIsWon) {
    StartMenu("9");
    EXPECT_EQ(Menu().GetCitadelFileName(), String("Resources/Menu/citadel2.png"));
}

TEST_F(MainMenuFixture, TickHidesTheCursorAndRunsAtAFifthOfTheStep) {
    StartMenu();
    headless->Engine().SetCursorVisible(true);
    headless->RunTicks(60);
    EXPECT_FALSE(headless->Platform().IsCursorVisible());
    // Each tick adds a fifth of the physics step, so 60 ticks add up to twelve steps of menu time.
    EXPECT_NEAR(Menu().GetTime(), 60 * headless->Engine().GetPhysicsTimeStep() / 5, 1e-9);
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST(MainMenuCitadelTest, OnlyNineSelectsTheSecondPicture) {
    MenuTestFolder folder;
    struct {
        const char* content;  // null: no file
        int value;
        const char* picture;
    } cases[] = {
        {"9", 9, "citadel2"},    {"9\n", 9, "citadel2"}, {"9\r\n", 9, "citadel2"}, {"8", 8, "citadel"},
        {"10", 10, "citadel"},   {"19", 19, "citadel"},  {"", 0, "citadel"},       {"abc", 0, "citadel"},
        {nullptr, 0, "citadel"}, {"\n9", 0, "citadel"},  {"-9", -9, "citadel"},
    };
    for (const auto& c : cases) {
        // Removing the file each time keeps the null case from reading the text of the case before
        // it. Removing a file that is not there is no error.
        std::filesystem::remove(folder.ResourcePath("maxlevel.txt"));
        if (c.content) folder.WriteResource("maxlevel.txt", c.content);
        int value = LevelProgress::ReadMaxLevel();
        EXPECT_EQ(value, c.value) << (c.content ? c.content : "(missing)");
        EXPECT_EQ(MainMenu::CitadelPictureFor(value),
                  String("Resources/Menu/") + String(c.picture) + String(".png"));
    }
}

TEST(MainMenuPixelScaleTest, HalvesTheWholeScaleThatCoversTheWindow) {
    struct {
        // One pixel beyond 1920 takes the scale from 2 to 3, and 480 x 270 still gives 1, so
        // halves round up and the scale does not drop to 0.
        int width, height, scale;
    } cases[] = {{1920, 1080, 2}, {1280, 720, 2},  {853, 480, 1},
                 {480, 270, 1},   {3840, 2160, 4}, {1921, 1080, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(MainMenu::PixelScaleFor(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}
