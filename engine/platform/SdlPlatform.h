/*
 * Turns SDL's events into engine events and key states. PollEvent and WaitEvent both pass SDL
 * events to Translate, which appends to m_Pending, changes m_Keys, or does both. One SDL event can
 * yield several engine events or none, so PollEvent empties m_Pending before asking SDL for more.
 * The window must be open before CreateRenderDevice, which fails without one.
 */
#pragma once
#include <deque>

#include "engine/platform/KeyTapLatch.h"
#include "engine/platform/Platform.h"

struct SDL_Window;

/// The desktop backend: one SDL window, SDL's event queue, keyboard, mouse and timers.
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    MediaLibrary StartMediaLibraries() override;
    bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) override;
    void SetWindowed(int x, int y, int width, int height) override;
    void EnterFullScreen() override;
    void GetClientSize(int& width, int& height) override;
    std::unique_ptr<SdlRenderDevice> CreateRenderDevice(int backBufferWidth, int backBufferHeight, bool vsync,
                                                        std::string& error) override;
    std::unique_ptr<AudioOutput> CreateAudioOutput() override;

    bool PollEvent(PlatformEvent& event) override;
    // Blocks until SDL has an event; whatever it translates to waits in m_Pending for the next
    // PollEvent.
    void WaitEvent() override;
    void PostQuit(int code) override;

    void GetKeyboardState(uint8_t keys[256]) override;
    bool GetCursorPosition(int& x, int& y) override;
    void SetCursorVisible(bool visible) override;
    void SetCursorClipped(bool clipped) override;
    void WarpCursor(int x, int y) override;

    void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon) override;
    [[noreturn]] void Exit(int code) override;
    void WriteOutput(const std::string& text) override;

    int64_t GetCounter() override;
    int64_t GetCounterFrequency() override;
    uint32_t GetTickCountMs() override;

private:
    /// Turns one SDL event into engine events (queued) or key-table changes.
    void Translate(const union SDL_Event& sdlEvent);

    SDL_Window* m_Window = nullptr;
    KeyTapLatch m_Keys;
    std::deque<PlatformEvent> m_Pending;
    // Set by CreateRenderDevice for GetCursorPosition: with 800x600 here and a 1600x1200 window,
    // cursor (400, 300) becomes (200, 150).
    int m_BackBufferWidth = 0, m_BackBufferHeight = 0;
};
