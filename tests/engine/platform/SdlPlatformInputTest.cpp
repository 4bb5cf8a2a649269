// The desktop backend's key table, fed with real SDL events on the offscreen driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Keys.h"
#include "engine/platform/SdlPlatform.h"
#include "support/HeadlessEngine.h"

namespace {
// Press, release and window events are built by static helpers because SDL_PushEvent feeds SDL's
// own queue; they reach the platform when Pump polls it.
struct SdlInputFixture : ::testing::Test {
    SdlPlatform platform;
    void SetUp() override {
        KeepGraphicsDriversLoaded();
        ASSERT_EQ(platform.StartMediaLibraries(), Platform::MediaLibrary::None) << SDL_GetError();
    }

    static void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    static void PushButton(Uint8 button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.button = button;
        SDL_PushEvent(&event);
    }
    static void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        SDL_PushEvent(&event);
    }
    /// Handles every waiting event, as the loop does before its ticks; returns the engine events.
    std::vector<PlatformEventType> Pump() {
        std::vector<PlatformEventType> events;
        PlatformEvent event;
        while (platform.PollEvent(event)) events.push_back(event.type);
        return events;
    }
    /// One snapshot per tick: 'D' where `key` reads down, '.' where it reads up.
    std::string Snapshots(int key, int count) {
        std::string shown;
        // The table is indexed by virtual-key code, with letters under their capital's character
        // code, hence 'S' and 'W' in the tests. It starts uninitialised, so GetKeyboardState has
        // to write the entry that is read.
        uint8_t keys[256];
        for (int i = 0; i < count; ++i) {
            Pump();
            platform.GetKeyboardState(keys);
            shown += keys[key] ? 'D' : '.';
        }
        return shown;
    }
};
}  // namespace

TEST_F(SdlInputFixture, ATapBetweenTwoSnapshotsReadsDownThenUp) {
    PushKey(SDLK_s, true);
    PushKey(SDLK_s, false);
    // The first Pump drains both the press and the release, yet the first snapshot must still show
    // the key down. The release has to wait for the second snapshot, or a quick tap would be lost.
    EXPECT_EQ(Snapshots('S', 3), "D..");
}

TEST_F(SdlInputFixture, TwoTapsBetweenTwoSnapshotsAreTwoPresses) {
    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_RETURN, false);
    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_RETURN, false);
    // Four events drained at once are spread over four snapshots: down, up, down, up. The fifth
    // shows that nothing is left over.
    EXPECT_EQ(Snapshots(VK_RETURN, 5), "D.D..");
}

TEST_F(SdlInputFixture, AHeldKeyReadsDownThroughAutoRepeatUntilReleased) {
    PushKey(SDLK_DOWN, true);
    std::string shown = Snapshots(VK_DOWN, 1);
    // Auto-repeat must not count as a new press, which could show as a gap in the run of D or as a
    // late press after the release.
    PushKey(SDLK_DOWN, true, true);
    PushKey(SDLK_DOWN, true, true);
    shown += Snapshots(VK_DOWN, 2);
    PushKey(SDLK_DOWN, false);
    shown += Snapshots(VK_DOWN, 2);
    EXPECT_EQ(shown, "DDD..");
}

TEST_F(SdlInputFixture, AMouseClickBetweenTwoSnapshotsIsSeen) {
    PushButton(SDL_BUTTON_LEFT, true);
    PushButton(SDL_BUTTON_LEFT, false);
    EXPECT_EQ(Snapshots(VK_LBUTTON, 2), "D.");
}

TEST_F(SdlInputFixture, LosingFocusReleasesEveryKey) {
    PushKey(SDLK_w, true);
    EXPECT_EQ(Snapshots('W', 1), "D");
    // No key-up event is pushed for W, so the loss of focus alone has to clear it.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Snapshots('W', 1), ".");
}

TEST_F(SdlInputFixture, F11AndF12AreEventsAndNeverInTheKeyTable) {
    PushKey(SDLK_F11, true);
    PushKey(SDLK_F11, true, true);  // auto-repeat toggles nothing more
    PushKey(SDLK_F11, false);
    PushKey(SDLK_F12, true);
    PushKey(SDLK_F12, false);
    // Five key events give two engine events, one for each first press; repeats and releases give
    // none.
    EXPECT_EQ(Pump(), (std::vector<PlatformEventType>{PlatformEventType::ToggleFullScreen,
                                                      PlatformEventType::SaveScreenshot}));
    EXPECT_EQ(Snapshots(VK_F11, 2), "..");
    PushKey(SDLK_F12, true);
    // Here the press is polled inside Snapshots, which drops the engine event and looks at the
    // table alone.
    EXPECT_EQ(Snapshots(VK_F12, 2), "..");
}
