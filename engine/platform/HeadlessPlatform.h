#pragma once
#include <array>
#include <deque>

#include "engine/platform/KeyTapLatch.h"
#include "engine/platform/Platform.h"

struct SDL_Window;
class NullAudioOutput;

/// The backend for tests and tools: a virtual clock, scripted keys and mouse, recorded
/// message boxes and exits, captured standard output, and SDL's GL renderer on the
/// offscreen video driver, whose back buffer tests read back.
class HeadlessPlatform : public Platform {
public:
    struct MessageBoxRecord {
        std::string caption;
        std::string text;
        MessageBoxIcon icon;
    };
    using KeyTable = std::array<uint8_t, 256>;

    HeadlessPlatform();
    ~HeadlessPlatform() override;

    MediaLibrary StartMediaLibraries() override;
    bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) override;
    void SetWindowed(int x, int y, int width, int height) override;
    void EnterFullScreen() override { m_FullScreen = true; }
    void GetClientSize(int& width, int& height) override;
    std::unique_ptr<SdlRenderDevice> CreateRenderDevice(int backBufferWidth, int backBufferHeight, bool vsync,
                                                        std::string& error) override;
    std::unique_ptr<AudioOutput> CreateAudioOutput() override;

    bool PollEvent(PlatformEvent& event) override;
    void WaitEvent() override {}
    void PostQuit(int code) override;

    void GetKeyboardState(uint8_t keys[256]) override;
    bool GetCursorPosition(int& x, int& y) override;
    void SetCursorVisible(bool visible) override { m_CursorVisible = visible; }
    void SetCursorClipped(bool clipped) override { m_CursorClipped = clipped; }
    void WarpCursor(int x, int y) override;

    void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon) override;
    /// Records the code and throws PlatformExit, so the test goes on.
    [[noreturn]] void Exit(int code) override;
    void WriteOutput(const std::string& text) override;

    int64_t GetCounter() override;
    int64_t GetCounterFrequency() override { return kCountsPerSecond; }
    uint32_t GetTickCountMs() override { return static_cast<uint32_t>(m_Now / 1000000); }

    // What tests script and read.
    static constexpr int64_t kCountsPerSecond = 1000000000;
    /// Moves the virtual clock forward.
    void AdvanceTime(double seconds);
    /// Every read of the clock moves it forward by this much (0: the clock only moves when told).
    void SetClockAutoAdvance(double seconds);
    void QueueEvent(PlatformEventType type, int value = 0) { m_Events.push_back({type, value}); }
    bool HasPendingEvents() const { return !m_Events.empty(); }
    /// A key (or mouse button, codes 1, 2, 4) event, as a desktop sends it: a press and
    /// release before the next tick still read down for one tick, then up. F11 and F12
    /// become the engine's events, as on the desktop.
    void SetKeyDown(int virtualKey, bool down);
    void ReleaseAllKeys();
    /// Key tables used by the next reads, one per read (one per tick), exactly as given;
    /// then the live keys again.
    void QueueKeyTable(const KeyTable& table) { m_ScriptedKeys.push_back(table); }
    void SetMousePosition(int x, int y);
    void SetFailWindowOpen(bool fail) { m_FailWindowOpen = fail; }
    void SetFailRenderDevice(bool fail) { m_FailRenderDevice = fail; }
    /// Makes StartMediaLibraries report `library` as failed (the engine's construction fails).
    void SetFailingMediaLibrary(MediaLibrary library) { m_FailingLibrary = library; }

    const std::vector<MessageBoxRecord>& GetMessageBoxes() const { return m_MessageBoxes; }
    const std::string& GetOutput() const { return m_Output; }
    void ClearOutput() { m_Output.clear(); }
    const std::vector<int>& GetExitCodes() const { return m_ExitCodes; }
    NullAudioOutput* GetAudioOutput() const { return m_AudioOutput; }
    bool IsCursorVisible() const { return m_CursorVisible; }
    bool IsCursorClipped() const { return m_CursorClipped; }
    bool WasOpenedFullScreen() const { return m_OpenedFullScreen; }
    bool IsFullScreen() const { return m_FullScreen; }
    /// Where screenshots go ("Screenshots/" inside it); the executable's folder until set.
    void SetExecutableFolder(const std::string& folder) { m_ExecutableFolder = folder; }
    std::string GetExecutableFolder() override;

private:
    SDL_Window* m_Window = nullptr;
    bool m_VideoStarted = false;
    bool m_TextStarted = false;
    int64_t m_Now = 0;
    int64_t m_AutoAdvance = 0;
    std::deque<PlatformEvent> m_Events;
    KeyTapLatch m_Keys;
    std::deque<KeyTable> m_ScriptedKeys;
    int m_MouseX = 0, m_MouseY = 0;
    bool m_CursorVisible = true, m_CursorClipped = false;
    bool m_FailWindowOpen = false;
    bool m_FailRenderDevice = false;
    MediaLibrary m_FailingLibrary = MediaLibrary::None;
    bool m_OpenedFullScreen = false;
    bool m_FullScreen = false;
    std::string m_ExecutableFolder;
    int m_ClientWidth = 0, m_ClientHeight = 0;
    std::vector<MessageBoxRecord> m_MessageBoxes;
    std::string m_Output;
    std::vector<int> m_ExitCodes;
    NullAudioOutput* m_AudioOutput = nullptr;
};
