/*
 * Checks the engine's main loop from start-up to shutdown: call order, fixed time steps, pausing,
 * quitting, input per tick, and the failures that stop it from starting. A recording game logs
 * each life-cycle call and counts ticks and paints, while the headless platform supplies a clock,
 * events and key tables that the tests control. Most tests use a fixture whose engine has already
 * started; those that need to see start-up itself build the engine with NotStarted and call Run or
 * StartUp. Input is scripted one key table per tick, so the tables must be queued before the ticks
 * that read them.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "support/HeadlessEngine.h"

namespace {
// A game that records what the engine calls, and what it sees of the input.
class RecordingGame : public AbstractGame {
public:
    // Belongs to the test and must outlive the game, because the destructor still writes to it.
    std::vector<std::string>* calls;
    explicit RecordingGame(std::vector<std::string>* record) : calls(record) {}
    ~RecordingGame() override { calls->push_back("destroyed"); }
    void Initialize(GameSettings& settings) override {
        calls->push_back("Initialize");
        settings.SetWindowTitle(String("Loop test"));
        settings.m_WindowWidth = 320;
        settings.m_WindowHeight = 200;
    }
    void Start() override { calls->push_back("Start"); }
    void End() override { calls->push_back("End"); }
    void Tick(double) override {
        ++ticks;
        GameEngine* engine = GameEngine::GetSingleton();
        // Collects whether any drawing call ever succeeded during a tick; once true it stays true.
        drewInTick = drewInTick || engine->FillRect(0, 0, 10, 10) || engine->DrawLine(0, 0, 5, 5);
        // The default of -1 matches no tick count, so the game quits by itself only when a test
        // sets this.
        if (quitAtTick == ticks) engine->PostQuit(7);
    }
    void Paint(Rect rect) override {
        ++paints;
        paintRect = rect;
        // Stores how many ticks ran since the previous paint, which lets a test see how each
        // frame's time was divided into steps.
        ticksBeforeEachPaint.push_back(ticks - ticksAtLastPaint);
        ticksAtLastPaint = ticks;
    }
    int ticks = 0, paints = 0, ticksAtLastPaint = 0, quitAtTick = -1;
    bool drewInTick = false;
    Rect paintRect;
    std::vector<int> ticksBeforeEachPaint;
};

// Declaration order matters here: the call list comes first so that it is destroyed last, after
// the engine and the game that logs into it, and the two references are bound only once the engine
// exists.
struct LoopFixture : ::testing::Test {
    std::vector<std::string> calls;
    RecordingGame* game = new RecordingGame(&calls);
    HeadlessEngine headless{game};
    HeadlessPlatform& platform = headless.Platform();
    GameEngine& engine = headless.Engine();
};
}  // namespace

TEST_F(LoopFixture, StartsInOrderWithTheGamesSettings) {
    // The engine has finished starting by the time the fixture is built, so both calls are already
    // logged and no tick has run.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "Start"}));
    EXPECT_EQ(engine.GetWidth(), 320);
    EXPECT_EQ(engine.GetHeight(), 200);
    EXPECT_EQ(engine.GetTitle(), String("Loop test"));
    EXPECT_TRUE(platform.WasOpenedFullScreen());
    EXPECT_NE(engine.GetWorld(), nullptr);
    EXPECT_EQ(engine.GetWorld()->GetGravity(), b2Vec2(0, 0));
    EXPECT_NE(engine.GetAudioContext(), nullptr);
}

TEST_F(LoopFixture, FirstPassRunsExactlyOneTickBeforeThePaint) {
    // The clock has not been moved by the test, so this tick does not depend on time having
    // passed.
    engine.RunLoopPass();
    EXPECT_EQ(game->ticks, 1);
    EXPECT_EQ(game->paints, 1);
    EXPECT_EQ(game->paintRect.right, 320);
    EXPECT_EQ(game->paintRect.bottom, 200);
}

TEST_F(LoopFixture, StallsAreCappedAtAQuarterSecondWithTheRemainderCarried) {
    headless.RunTicks(1);
    // Counted in steps of a sixtieth: the capped 0.25 s gives 14 ticks and leaves almost one step
    // over. The next 0.25 s makes that almost 16, so 15 run and almost one is left again. Then
    // 0.005 s, about 0.3 of a step, completes it for 1 tick and leaves about 0.3, and another
    // 0.005 s reaches only about 0.6, so none runs.
    headless.RunFrame(2.0);
    EXPECT_EQ(game->ticksBeforeEachPaint.back(), 14);  // 0.25 s is just under 15 steps
    headless.RunFrame(2.0);
    EXPECT_EQ(game->ticksBeforeEachPaint.back(), 15);  // the carried remainder tops it up
    headless.RunFrame(0.005);
    EXPECT_EQ(game->ticksBeforeEachPaint.back(), 1);  // almost a whole step was still carried
    headless.RunFrame(0.005);
    EXPECT_EQ(game->ticksBeforeEachPaint.back(), 0);  // a short frame paints without a tick
}

TEST_F(LoopFixture, NoTicksOrPaintsWhileInactiveAndNoCatchUpAfter) {
    headless.RunTicks(3);
    int ticks = game->ticks, paints = game->paints;
    // Events take effect when they are drained, so the engine is inactive before the clock moves.
    platform.QueueEvent(PlatformEventType::Deactivate);
    headless.DrainEvents();
    for (int i = 0; i < 5; ++i) {
        platform.AdvanceTime(10.0);
        engine.RunLoopPass();
    }
    EXPECT_EQ(game->ticks, ticks);
    EXPECT_EQ(game->paints, paints);
    platform.QueueEvent(PlatformEventType::Activate);
    headless.DrainEvents();
    // One step of time after waking must give exactly one tick; had the sleep been counted, even
    // the capped quarter second would give many more.
    headless.RunFrame(engine.GetPhysicsTimeStep());
    EXPECT_EQ(game->ticks, ticks + 1);  // the 50 s asleep never count
}

TEST_F(LoopFixture, DrawingOutsideThePaintDoesNothing) {
    headless.RunTicks(2);
    EXPECT_FALSE(game->drewInTick);
    EXPECT_FALSE(engine.FillRect(0, 0, 1, 1));
    EXPECT_FALSE(engine.DrawString(String("x"), 0, 0));
}

TEST_F(LoopFixture, QuitEndsTheLoopAndShutsDownInOrder) {
    game->quitAtTick = 3;
    int passes = 0;
    // The third tick posts the quit. The loop below then allows one more pass at most for the
    // engine to notice it, and the tick count must not grow meanwhile.
    headless.RunTicks(3);
    while (engine.RunLoopPass()) ++passes;
    EXPECT_LE(passes, 1);
    EXPECT_EQ(game->ticks, 3);
    EXPECT_EQ(headless.ShutDown(), 7);
    EXPECT_EQ(calls.back(), "End");
    // The physics world is gone after shutdown, so code that runs later must not use it.
    EXPECT_EQ(engine.GetWorld(), nullptr);
}

TEST(GameEngineRunTest, RunReturnsTheQuitCodeAndDestroysTheGameLast) {
    std::vector<std::string> calls;
    auto* game = new RecordingGame(&calls);
    game->quitAtTick = 5;
    HeadlessEngine headless(HeadlessEngine::NotStarted{}, game);
    // Run keeps control until the game quits, so the test cannot step the clock by hand; the clock
    // has to move by itself for the fifth tick to come.
    headless.Platform().SetClockAutoAdvance(1.0 / 60.0);
    EXPECT_EQ(headless.Run(), 7);
    // "End" comes before "destroyed", so the game object is still alive while it handles the end.
    // The log is complete as soon as Run returns, with the headless engine still in scope.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "Start", "End", "destroyed"}));
}

TEST(GameEngineRunTest, AWindowThatCannotOpenEndsRunWithZero) {
    std::vector<std::string> calls;
    HeadlessEngine headless(HeadlessEngine::NotStarted{}, new RecordingGame(&calls));
    HeadlessPlatform& platform = headless.Platform();
    platform.SetFailWindowOpen(true);
    // A failed window is reported in a box and ends Run normally with 0, unlike the media and
    // device failures, which exit with -1.
    EXPECT_EQ(headless.Run(), 0);
    ASSERT_EQ(platform.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(platform.GetMessageBoxes()[0].caption, "error");
    EXPECT_EQ(platform.GetMessageBoxes()[0].text, "Open window failed");
}

namespace {
struct InputFixture : LoopFixture {
    HeadlessPlatform::KeyTable Keys(std::initializer_list<int> down) {
        HeadlessPlatform::KeyTable table{};
        // 0x80 is the high bit, which marks a key as down in a Windows-style key table; the braces
        // above leave the other entries at zero.
        for (int key : down) table[key] = 0x80;
        return table;
    }
};
}  // namespace

TEST_F(InputFixture, QueriesAreFalseBeforeTheFirstTick) {
    // The key is down on the platform, but the queries answer from what a tick has read, and no
    // tick has run yet.
    platform.SetKeyDown('A', true);
    EXPECT_FALSE(engine.IsKeyboardKeyDown('A'));
    EXPECT_FALSE(engine.IsMouseButtonDown(VK_LBUTTON));
}

TEST_F(InputFixture, HeldKeyIsPressedOnceDownThroughoutAndReleasedOnce) {
    std::vector<bool> pressed, down, released;
    // Five tables for five ticks: up, three times down, up. Pressed is true only on the first tick
    // down and released only on the first tick up, so each compares a tick with the one before it.
    platform.QueueKeyTable(Keys({}));
    for (int i = 0; i < 3; ++i) platform.QueueKeyTable(Keys({'W'}));
    platform.QueueKeyTable(Keys({}));
    for (int i = 0; i < 5; ++i) {
        headless.RunTicks(1);
        pressed.push_back(engine.IsKeyboardKeyPressed('W'));
        down.push_back(engine.IsKeyboardKeyDown('W'));
        released.push_back(engine.IsKeyboardKeyReleased('W'));
    }
    EXPECT_EQ(pressed, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(down, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(released, (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(InputFixture, KeyCodesOutsideTheirRangesAreNeverDown) {
    auto everything = Keys({});
    // With every entry down, a false answer can come only from the range check: 8 to 254 is
    // accepted for the keyboard, with 7 and 255 just outside.
    everything.fill(0x80);
    platform.QueueKeyTable(everything);
    platform.QueueKeyTable(everything);
    headless.RunTicks(2);
    EXPECT_FALSE(engine.IsKeyboardKeyDown(7));
    EXPECT_FALSE(engine.IsKeyboardKeyDown(255));
    EXPECT_TRUE(engine.IsKeyboardKeyDown(8));
    EXPECT_TRUE(engine.IsKeyboardKeyDown(254));
    EXPECT_FALSE(engine.IsMouseButtonDown(0));
    EXPECT_FALSE(engine.IsMouseButtonDown(7));
    EXPECT_TRUE(engine.IsMouseButtonDown(VK_MBUTTON));
}

TEST_F(InputFixture, MouseButtonsAndCursorAreReadPerTick) {
    platform.SetMousePosition(100, 40);
    platform.QueueKeyTable(Keys({}));
    platform.QueueKeyTable(Keys({VK_RBUTTON}));
    headless.RunTicks(1);
    // The position is sampled during a tick, so this move stays unseen by the query on the next
    // line.
    platform.SetMousePosition(10, 20);  // moves between ticks: seen at the next one
    EXPECT_EQ(engine.GetMousePosition(), Vector2d(100, 40));
    headless.RunTicks(1);
    EXPECT_TRUE(engine.IsMouseButtonPressed(VK_RBUTTON));
    EXPECT_FALSE(engine.IsMouseButtonDown(VK_LBUTTON));
    EXPECT_EQ(engine.GetMousePosition(), Vector2d(10, 20));
}

TEST_F(InputFixture, TheWheelKeepsOnlyTheLastMovementUntilCleared) {
    platform.QueueEvent(PlatformEventType::Wheel, 120);
    // Adding the two movements would give 0; the expected -120 shows that the later one replaces
    // the earlier.
    platform.QueueEvent(PlatformEventType::Wheel, -120);
    headless.RunTicks(1);
    EXPECT_EQ(engine.m_MouseWheelDelta, -120.0);
    // The engine does not clear the value on its own here, so whoever consumes the movement sets
    // it back to zero.
    engine.m_MouseWheelDelta = 0;
    headless.RunTicks(1);
    EXPECT_EQ(engine.m_MouseWheelDelta, 0.0);
}

TEST(GameEngineRunTest, MediaAndDeviceFailuresShowTheirBoxAndExitWithMinusOne) {
    struct Case {
        Platform::MediaLibrary failing;
        bool failDevice;
        const char* text;
    } cases[] = {
        {Platform::MediaLibrary::Video, false, "Create D2D Factory Failed"},
        {Platform::MediaLibrary::Images, false, "Create WIC Factory Failed"},
        {Platform::MediaLibrary::Text, false, "Create WRITE Factory Failed"},
        {Platform::MediaLibrary::None, true, "Create CreateDeviceResources Failed"},
    };
    // Every case gets a fresh engine, so one failure cannot colour the next.
    for (const Case& c : cases) {
        HeadlessEngine headless(HeadlessEngine::NotStarted{});
        headless.Platform().SetFailingMediaLibrary(c.failing);
        headless.Platform().SetFailRenderDevice(c.failDevice);
        try {
            headless.Engine().StartUp();
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.text << ": start-up went on";
        } catch (const PlatformExit& exit) {
            EXPECT_EQ(exit.code, -1);
        }
        ASSERT_EQ(headless.MessageBoxes().size(), 1u) << c.text;
        EXPECT_EQ(headless.MessageBoxes()[0].text, c.text);
    }
}

TEST_F(LoopFixture, GoWindowedLeavesFullScreenOnce) {
    EXPECT_TRUE(engine.GoWindowed());
    // The start was full screen, so the first call changes something and the second has nothing
    // left to do and says so with false. The client size must still be the size the game asked
    // for.
    EXPECT_FALSE(engine.GoWindowed());
    int width = 0, height = 0;
    platform.GetClientSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
}

TEST(HeadlessRunDeathTest, CtrlCAndSigtermStopAHeadlessRunAsTheyStopAnyProgram) {
    // Tools and tests run headless; SDL's own handlers would leave a request to close a window
    // nobody sees, and the run would go on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGINT, SIGTERM}) {
        EXPECT_EXIT(
            {
                std::vector<std::string> calls;
                HeadlessEngine headless(new RecordingGame(&calls));
                headless.RunTicks(1);
                std::raise(signal);
                std::exit(0);
            },
            ::testing::KilledBySignal(signal), "")
            << "signal " << signal;
    }
}
