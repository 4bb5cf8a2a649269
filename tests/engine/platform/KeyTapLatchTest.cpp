/*
 * Feeds key events to a KeyTapLatch and checks what the following snapshots show. SetKey takes the
 * changes as they come and TakeSnapshot fills a table of 256 bytes, 0x80 for down and 0 for up,
 * showing quick changes one snapshot at a time so that a short tap is not lost. ShownStates turns
 * a script of events into a string of such states; the other tests call the latch directly for
 * floods, clearing, modifier keys and codes out of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Keys.h"
#include "engine/platform/KeyTapLatch.h"

namespace {
// One step of a script: key events ('d' down, 'u' up) for 'S', then one snapshot.
struct Step {
    std::string events;
};

// What the snapshots show of 'S', one character per snapshot: 'D' down, '.' up.
std::string ShownStates(const std::vector<Step>& steps) {
    KeyTapLatch latch;
    std::string shown;
    uint8_t keys[256];
    for (const Step& step : steps) {
        // All events of a step arrive before its snapshot; an empty step takes a snapshot with
        // nothing new.
        for (char event : step.events) latch.SetKey('S', event == 'd');
        latch.TakeSnapshot(keys);
        // A value other than 0x80 or 0 shows as '?', which no case expects.
        shown += keys['S'] == 0x80 ? 'D' : keys['S'] == 0 ? '.' : '?';
    }
    return shown;
}

struct LatchCase {
    const char* name;
    std::vector<Step> steps;
    const char* shown;
};
}  // namespace

TEST(KeyTapLatchTest, EveryChangeShowsForOneSnapshot) {
    // "dudu" before the first snapshot gives D, then '.', D and '.' from the changes still
    // waiting. "dud" ends held, so its last state repeats: "D.DD".
    const LatchCase cases[] = {
        {"a held key reads down until its release", {{"d"}, {""}, {""}, {"u"}, {""}}, "DDD.."},
        {"a tap between two snapshots reads down, then up", {{"du"}, {""}, {""}}, "D.."},
        {"two taps read as two presses", {{"dudu"}, {""}, {""}, {""}, {""}}, "D.D.."},
        {"three taps read as three presses", {{"dududu"}, {""}, {""}, {""}, {""}, {""}, {""}}, "D.D.D.."},
        {"a release and a new press while held show the gap", {{"d"}, {"ud"}, {""}, {"u"}}, "D.D."},
        {"auto-repeat adds nothing", {{"dddd"}, {"d"}, {"u"}, {""}}, "DD.."},
        {"a release of a key that is up adds nothing", {{"uu"}, {"d"}, {"u"}}, ".D."},
        {"a tap and a hold end down", {{"dud"}, {""}, {""}, {""}}, "D.DD"},
    };
    for (const LatchCase& c : cases) EXPECT_EQ(ShownStates(c.steps), c.shown) << c.name;
}

TEST(KeyTapLatchTest, AFloodOfTapsIsBoundedAndEndsInTheLiveState) {
    KeyTapLatch latch;
    // These are 2001 changes with the final press; shown one per snapshot they would far outlast
    // the 20 snapshots below, so the latch has to drop some and still end down.
    for (int i = 0; i < 1000; ++i) {
        latch.SetKey('A', true);
        latch.SetKey('A', false);
    }
    latch.SetKey('A', true);
    uint8_t keys[256];
    int presses = 0;
    bool wasDown = false;
    for (int i = 0; i < 20; ++i) {
        latch.TakeSnapshot(keys);
        bool down = keys['A'] != 0;
        // Counts changes from up to down, so a key held over several snapshots is one press.
        presses += down && !wasDown;
        wasDown = down;
    }
    EXPECT_LE(presses, 8);
    EXPECT_GE(presses, 1);
    EXPECT_TRUE(wasDown) << "the key is still held";
}

TEST(KeyTapLatchTest, ClearForgetsHeldKeysAndUnshownTaps) {
    KeyTapLatch latch;
    uint8_t keys[256];
    latch.SetKey('W', true);
    latch.TakeSnapshot(keys);
    // W has already been shown as held, while this tap is still waiting; Clear must drop both
    // kinds of state.
    latch.SetKey(VK_LBUTTON, true);
    latch.SetKey(VK_LBUTTON, false);
    latch.Clear();
    latch.TakeSnapshot(keys);
    EXPECT_EQ(keys['W'], 0);
    EXPECT_EQ(keys[VK_LBUTTON], 0);
}

TEST(KeyTapLatchTest, GenericModifiersFollowEitherSide) {
    KeyTapLatch latch;
    uint8_t keys[256];
    // Just the sided codes are set, so the generic entries must be derived from them, including
    // the tap that is over before the snapshot.
    latch.SetKey(VK_RSHIFT, true);
    latch.SetKey(VK_LCONTROL, true);
    latch.SetKey(VK_LCONTROL, false);
    latch.TakeSnapshot(keys);
    EXPECT_EQ(keys[VK_SHIFT], 0x80);
    EXPECT_EQ(keys[VK_CONTROL], 0x80) << "a tapped control key reads down for a snapshot";
    EXPECT_EQ(keys[VK_MENU], 0);
    latch.TakeSnapshot(keys);
    EXPECT_EQ(keys[VK_SHIFT], 0x80);
    EXPECT_EQ(keys[VK_CONTROL], 0);
}

TEST(KeyTapLatchTest, CodesOutsideTheTableAreIgnored) {
    KeyTapLatch latch;
    uint8_t keys[256];
    // Code 0 would fit the table but is ignored as well. The array starts uninitialised, so the
    // loop also relies on TakeSnapshot writing all 256 entries.
    latch.SetKey(0, true);
    latch.SetKey(256, true);
    latch.SetKey(-1, true);
    latch.TakeSnapshot(keys);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i], 0) << i;
}
