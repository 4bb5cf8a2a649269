/*
 * Runs the engine without a display by answering from members that a test fills in and by
 * recording what the engine sends out. StartMediaLibraries comes first, then OpenWindow, then
 * CreateRenderDevice, which draws on the window just opened. Events leave in the order they were
 * queued, whether a test, PostQuit or OpenWindow put them there. Time is a plain counter of
 * nanoseconds that moves in GetCounter and AdvanceTime, so real time has no effect on what a test
 * sees.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Keys.h"
#include "engine/platform/NullAudioOutput.h"
#include "engine/platform/SdlRenderDevice.h"

HeadlessPlatform::HeadlessPlatform() {
    // SDL would turn Ctrl+C and SIGTERM into a close request for a window nobody sees, and
    // a headless run reads no SDL events: left as they are, the signals stop it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

// The window goes before the video subsystem it belongs to. The two flags limit the shutdown to
// what did start, so a platform whose start failed halfway can be destroyed too.
HeadlessPlatform::~HeadlessPlatform() {
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (m_TextStarted) TTF_Quit();
}

// A scripted failure is answered before any library is touched, so it shows up even where all of
// them work.
Platform::MediaLibrary HeadlessPlatform::StartMediaLibraries() {
    if (m_FailingLibrary != MediaLibrary::None) return m_FailingLibrary;
    // Video starts with the window, so an engine can be made without a display.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return MediaLibrary::Images;
    if (TTF_Init() != 0) return MediaLibrary::Text;
    m_TextStarted = true;
    return MediaLibrary::None;
}

bool HeadlessPlatform::OpenWindow(const std::string& title, int width, int height, bool fullScreen) {
    // Recorded ahead of the scripted failure, so a test can read the requested mode even when no
    // window opens.
    m_OpenedFullScreen = fullScreen;
    m_FullScreen = fullScreen;
    if (m_FailWindowOpen) return false;
    // No X server in tests: SDL draws into memory through EGL.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The flag outlives a failed SDL_CreateWindow: a second try does not start video again, and
    // the single quit in the destructor still balances the single init.
    if (!m_VideoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        m_VideoStarted = true;
    }
    m_Window = SDL_CreateWindow(title.c_str(), 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (m_Window == nullptr) return false;
    m_ClientWidth = width;
    m_ClientHeight = height;
    // A desktop window is activated when it first appears; so is this one.
    QueueEvent(PlatformEventType::Activate);
    return true;
}

// The hidden SDL window keeps its size and place; just the numbers GetClientSize reports change.
void HeadlessPlatform::SetWindowed(int, int, int width, int height) {
    m_FullScreen = false;
    m_ClientWidth = width;
    m_ClientHeight = height;
}

void HeadlessPlatform::GetClientSize(int& width, int& height) {
    width = m_ClientWidth;
    height = m_ClientHeight;
}

std::unique_ptr<SdlRenderDevice> HeadlessPlatform::CreateRenderDevice(int backBufferWidth,
                                                                      int backBufferHeight, bool,
                                                                      std::string& error) {
    if (m_FailRenderDevice) {
        error = "render device refused by the test";
        return nullptr;
    }
    // Vsync off: presenting must never wait for a display that does not exist.
    return SdlRenderDevice::Create(m_Window, backBufferWidth, backBufferHeight, false, error);
}

std::unique_ptr<AudioOutput> HeadlessPlatform::CreateAudioOutput() {
    auto output = std::make_unique<NullAudioOutput>();
    // A borrowed pointer: the caller owns the output, so GetAudioOutput is valid while the caller
    // keeps it alive.
    m_AudioOutput = output.get();
    return output;
}

bool HeadlessPlatform::PollEvent(PlatformEvent& event) {
    if (m_Events.empty()) return false;
    event = m_Events.front();
    m_Events.pop_front();
    return true;
}

void HeadlessPlatform::PostQuit(int code) {
    QueueEvent(PlatformEventType::Quit, code);
}

// A scripted table bypasses the latch without taking a snapshot, so live key changes stay queued
// until the scripted tables run out.
void HeadlessPlatform::GetKeyboardState(uint8_t keys[256]) {
    if (m_ScriptedKeys.empty()) {
        m_Keys.TakeSnapshot(keys);
        return;
    }
    const KeyTable& scripted = m_ScriptedKeys.front();
    for (int i = 0; i < 256; ++i) keys[i] = scripted[i];
    m_ScriptedKeys.pop_front();
}

bool HeadlessPlatform::GetCursorPosition(int& x, int& y) {
    x = m_MouseX;
    y = m_MouseY;
    return true;
}

void HeadlessPlatform::WarpCursor(int x, int y) {
    SetMousePosition(x, y);
}

void HeadlessPlatform::ShowMessageBox(const std::string& caption, const std::string& text,
                                      MessageBoxIcon icon) {
    m_MessageBoxes.push_back({caption, text, icon});
}

void HeadlessPlatform::Exit(int code) {
    m_ExitCodes.push_back(code);
    throw PlatformExit{code};
}

void HeadlessPlatform::WriteOutput(const std::string& text) {
    m_Output += text;
}

// Returns the time before the step: with an auto-advance of 0.5 s, reads from zero give 0,
// 500000000, 1000000000.
int64_t HeadlessPlatform::GetCounter() {
    int64_t now = m_Now;
    m_Now += m_AutoAdvance;
    return now;
}

// Rounding up keeps a wait from ending a count early: 1/60 s is 16666666.67 counts and moves the
// clock by 16666667.
void HeadlessPlatform::AdvanceTime(double seconds) {
    m_Now += static_cast<int64_t>(std::ceil(seconds * kCountsPerSecond));
}

void HeadlessPlatform::SetClockAutoAdvance(double seconds) {
    m_AutoAdvance = static_cast<int64_t>(std::ceil(seconds * kCountsPerSecond));
}

void HeadlessPlatform::SetKeyDown(int virtualKey, bool down) {
    if (virtualKey == VK_F11 || virtualKey == VK_F12) {
        // The release queues nothing, so one press and release make one event.
        if (down) {
            QueueEvent(virtualKey == VK_F11 ? PlatformEventType::ToggleFullScreen
                                            : PlatformEventType::SaveScreenshot);
        }
        return;
    }
    m_Keys.SetKey(virtualKey, down);
}

std::string HeadlessPlatform::GetExecutableFolder() {
    return m_ExecutableFolder.empty() ? Platform::GetExecutableFolder() : m_ExecutableFolder;
}

// The releases go through the latch, so a press not yet shown still reads down once before it
// reads up. Code 0 is skipped because the latch ignores it.
void HeadlessPlatform::ReleaseAllKeys() {
    for (int key = 1; key < 256; ++key) m_Keys.SetKey(key, false);
}

void HeadlessPlatform::SetMousePosition(int x, int y) {
    m_MouseX = x;
    m_MouseY = y;
}
