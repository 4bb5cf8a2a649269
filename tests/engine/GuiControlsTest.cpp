/*
 * Drives buttons and text boxes through the headless engine and checks clicks, focus, typing, the
 * caret and fitted text. A mouse step sets the cursor, queues one key table and runs one tick,
 * while typed characters go in as events that are drained at once. A click lives only until the
 * end of the next paint, so tests that look for one ask from the game's tick callback, which runs
 * before that paint. Controls are not handed to the engine by the tests; constructing one is
 * enough for it to receive input and be painted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Keys.h"
#include "engine/Font.h"
#include "engine/TextBox.h"
#include "engine/platform/SdlRenderDevice.h"
#include "support/HeadlessEngine.h"

namespace {
class CallbackGame : public AbstractGame {
public:
    // May be empty, in which case ticks do nothing; tests set it when they must look at a control
    // before the frame is painted.
    std::function<void()> tick;
    void Tick(double) override {
        if (tick) tick();
    }
};

struct GuiFixture : ::testing::Test {
    CallbackGame* game = new CallbackGame;
    HeadlessEngine headless{game};
    HeadlessPlatform& platform = headless.Platform();
    GameEngine& engine = headless.Engine();

    HeadlessPlatform::KeyTable Mouse(bool leftDown) {
        HeadlessPlatform::KeyTable table{};
        // A zeroed table with just this entry means that every other key reads as up during the
        // tick.
        table[VK_LBUTTON] = leftDown ? 0x80 : 0;
        return table;
    }
    // One tick with the cursor at (x, y) and the left button as given.
    void TickWithMouse(int x, int y, bool leftDown) {
        platform.SetMousePosition(x, y);
        platform.QueueKeyTable(Mouse(leftDown));
        headless.RunTicks(1);
    }
    void Type(std::initializer_list<int> characters) {
        for (int c : characters) platform.QueueEvent(PlatformEventType::Character, c);
        // Draining delivers the characters without running a tick, so the text can be checked
        // straight away.
        headless.DrainEvents();
    }
};
}  // namespace

TEST_F(GuiFixture, AClickLatchedBeforeAPaintIsSeenByEveryTickUntilThePaintEnds) {
    Button button(String("Go"));
    button.SetBounds(10, 10, 60, 30);
    std::vector<bool> seen;
    game->tick = [&] { seen.push_back(button.IsPressed()); };
    TickWithMouse(20, 20, true);
    platform.QueueKeyTable(Mouse(false));
    platform.QueueKeyTable(Mouse(false));
    // The release is read by the first of the two ticks, so both see the click. The paint then
    // ends it and the last tick sees false, which gives the sequence false, true, true, false.
    headless.RunFrame(2 * engine.GetPhysicsTimeStep());  // two ticks, then one paint
    TickWithMouse(20, 20, false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false}));
}

TEST_F(GuiFixture, DraggingOffAButtonGivesNoClickAndDraggingBackReArmsIt) {
    Button button(String("Go"));
    button.SetBounds(10, 10, 60, 30);
    TickWithMouse(20, 20, true);
    EXPECT_TRUE(button.IsArmed());
    TickWithMouse(200, 200, true);
    EXPECT_FALSE(button.IsArmed());
    // Letting go outside the button must not count, although the press began on it.
    TickWithMouse(200, 200, false);
    EXPECT_FALSE(button.IsPressed());

    TickWithMouse(200, 200, true);  // a press that began elsewhere...
    // The bounds run from (10, 10) to (60, 30), and the bottom right corner still counts as
    // inside.
    TickWithMouse(60, 30, true);    // ...arms it on the edge while held
    EXPECT_TRUE(button.IsArmed());
    bool clicked = false;
    // Asked inside the tick, because the paint in the same frame ends the click before
    // TickWithMouse returns.
    game->tick = [&] { clicked = clicked || button.IsPressed(); };
    TickWithMouse(60, 30, false);
    EXPECT_TRUE(clicked);
}

TEST_F(GuiFixture, ADisabledButtonIgnoresTheMouse) {
    Button button(String("Go"));
    button.SetBounds(10, 10, 60, 30);
    button.SetEnabled(false);
    TickWithMouse(20, 20, true);
    EXPECT_FALSE(button.IsArmed());
}

TEST_F(GuiFixture, ControlsAreHitTestedUnderTheTransformOfTheLastPaint) {
    Button button(String("Go"));
    button.SetBounds(0, 0, 10, 10);
    engine.SetViewMatrix(Matrix2x3::CreateTranslationMatrix(100, 50));
    // The view moves the button by (100, 50), so the cursor at (105, 55) corresponds to (5, 5) in
    // the button's own coordinates, inside its 10x10 bounds.
    TickWithMouse(105, 55, true);
    EXPECT_TRUE(button.IsArmed());
    engine.SetViewMatrix(Matrix2x3());
}

TEST_F(GuiFixture, TextBoxIsTwentyHighWithItsTextInsideTheBorder) {
    TextBox box(String("Name"));
    // The third value is a width: 30 + 100 gives the right edge at 130. The text keeps 2 pixels
    // from the left and top and 4 from the right and bottom, so it spans 32 to 126 and 42 to 56.
    box.SetBounds(30, 40, 100);
    auto bounds = box.GetBounds();
    auto text = box.GetTextRect();
    EXPECT_EQ(bounds.bottom - bounds.top, 20);
    EXPECT_EQ(bounds.right, 130);
    EXPECT_EQ(text.left, 32);
    EXPECT_EQ(text.top, 42);
    EXPECT_EQ(text.right, 126);
    EXPECT_EQ(text.bottom, 56);
}

TEST_F(GuiFixture, TypingGoesToTheFocusedBoxOnly) {
    TextBox box(String("Name"));
    box.SetBounds(10, 10, 100);
    Type({'x'});
    EXPECT_EQ(box.GetText(), String(""));  // not focused yet

    // Pressing is enough to take the focus; the button has not been released yet.
    TickWithMouse(20, 15, true);
    EXPECT_TRUE(box.IsFocused());
    Type({VK_BACK});  // on an empty text: nothing
    // The backspace removes only the "c" before "d" is added, leaving "abd".
    Type({'a', 'b', 'c', VK_BACK, 'd'});
    EXPECT_EQ(box.GetText(), String("abd"));

    bool entered = false;
    // Enter sets a flag that a tick can read and adds nothing to the text.
    game->tick = [&] { entered = entered || box.IsEntered(); };
    Type({VK_RETURN});
    headless.RunTicks(1);
    EXPECT_TRUE(entered);
    EXPECT_EQ(box.GetText(), String("abd"));

    TickWithMouse(300, 300, true);  // pressing elsewhere takes the focus away
    EXPECT_FALSE(box.IsFocused());
}

TEST_F(GuiFixture, TheCaretBlinksTwiceASecond) {
    TextBox box;
    box.SetBounds(10, 10, 100);
    std::vector<bool> visible;
    for (int i = 0; i < 70; ++i) {
        headless.RunTicks(1);
        visible.push_back(box.IsCaretVisible());
    }
    int flips = 0;
    // Each comparison of neighbouring ticks adds 1 where they differ, so this counts changes
    // whichever state the caret begins in.
    for (size_t i = 1; i < visible.size(); ++i) flips += visible[i] != visible[i - 1];
    EXPECT_EQ(flips, 2);  // 70 ticks are a little over a second
}

TEST_F(GuiFixture, ControlsWithoutBoundsEndTheProgramWhenPainted) {
    // Having no bounds is accepted at construction; the error comes with the first paint.
    auto button = std::make_unique<Button>(String("Go"));
    EXPECT_THROW(headless.RunTicks(1), PlatformExit);
    ASSERT_FALSE(headless.MessageBoxes().empty());
    EXPECT_EQ(headless.MessageBoxes().back().text, "Impossible to draw the Button, it has no valid bounds!");
    EXPECT_EQ(headless.MessageBoxes().back().caption, "GameEngine says NO");
}

TEST_F(GuiFixture, ALongTextShowsTheLongestPrefixThatFitsOnOneLine) {
    TextBox box;
    box.SetBounds(10, 10, 100);  // a 92-pixel text rectangle
    String longText("the quick brown fox jumps over the lazy dog");
    box.SetText(longText);
    // Only the displayed text is shortened; the full text stays in the box.
    const String& shown = box.GetDisplayedText();
    EXPECT_EQ(box.GetText(), longText);
    ASSERT_GT(shown.GetLength(), 0);
    // The text must really be cut, or the check one character further on would prove nothing.
    ASSERT_LT(shown.GetLength(), longText.GetLength());
    EXPECT_EQ(longText.SubString(0, shown.GetLength()), shown);

    SdlRenderDevice* device = engine.GetRenderDevice();
    Font font(14.0, String("Consolas"));
    double width = box.GetTextRect().right - box.GetTextRect().left;
    // Repeats the fitting rule with the device's own measurement: one line at most, with trailing
    // spaces counted in the width, so a prefix ending in a space can be too wide because of it.
    auto fits = [&](const String& text) {
        TextLayoutMetrics m = device->MeasureText(text.ToUtf8(), font.GetDeviceFont(), width);
        return m.lineCount <= 1 && m.widthIncludingTrailingWhitespace <= width;
    };
    EXPECT_TRUE(fits(shown));
    // Together with the check above this pins the length exactly: the shown prefix fits and one
    // more character does not.
    EXPECT_FALSE(fits(longText.SubString(0, shown.GetLength() + 1)));  // the longest that fits

    // An empty text must also clear the prefix kept from the long one.
    box.SetText(String(""));
    EXPECT_EQ(box.GetDisplayedText(), String(""));
}
