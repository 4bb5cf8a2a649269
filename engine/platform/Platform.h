#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioOutput;
class SdlRenderDevice;

/// What the window and the system tell the engine between ticks.
enum class PlatformEventType {
    Quit,           // the loop ends; `value` is the quit code
    Close,          // the user closed the window (the engine posts a quit)
    Activate,       // the window gained focus or was restored
    Deactivate,     // the window lost focus or was minimised
    EnterSizeMove,  // the window is being moved or sized: game time stops
    ExitSizeMove,
    Paint,      // the window needs repainting
    Character,  // a typed character; `value` is its code (8 Backspace, 13 Enter)
    Wheel,      // mouse wheel; `value` is the signed movement, 120 per notch
    // F11 was pressed: full screen or window.
    ToggleFullScreen,
    // F12 was pressed: a screenshot.
    SaveScreenshot,
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Paint;
    int value = 0;
};

/// F11 and F12: handled by the engine for whoever sits at the window, never by the game.
inline bool IsViewerEvent(const PlatformEvent& event) {
    return event.type == PlatformEventType::ToggleFullScreen ||
           event.type == PlatformEventType::SaveScreenshot;
}

struct DirectoryEntry {
    std::string name;
    bool isDirectory = false;
};

enum class MessageBoxIcon { None, Warning, Error };

/// The engine's only window onto the operating system. SdlPlatform runs the game on a
/// desktop; HeadlessPlatform runs it in tests with a virtual clock and scripted input.
class Platform {
public:
    virtual ~Platform() = default;

    /// The media libraries behind windows, pictures and text. Returns what failed first.
    enum class MediaLibrary { None, Video, Images, Text };
    virtual MediaLibrary StartMediaLibraries() = 0;

    /// Opens the one window. Full screen covers the display; otherwise the client area is
    /// width x height, centred. False when no window could be made.
    virtual bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) = 0;
    /// Leaves full screen: a captioned window of width x height at (x, y).
    virtual void SetWindowed(int x, int y, int width, int height) = 0;
    /// Makes the window cover its display again (the back buffer stays letterboxed).
    virtual void EnterFullScreen() {}
    /// The window's client size in pixels.
    virtual void GetClientSize(int& width, int& height) = 0;
    /// The drawing device for the open window, with a back buffer of the given size.
    /// Null with `error` set when no renderer could be created.
    virtual std::unique_ptr<SdlRenderDevice> CreateRenderDevice(int backBufferWidth, int backBufferHeight,
                                                                bool vsync, std::string& error) = 0;
    /// The sound output; a silent one when no device exists.
    virtual std::unique_ptr<AudioOutput> CreateAudioOutput() = 0;

    /// Takes the next waiting event; false when none waits.
    virtual bool PollEvent(PlatformEvent& event) = 0;
    /// Blocks until an event waits.
    virtual void WaitEvent() = 0;
    /// Queues a quit event carrying `code`.
    virtual void PostQuit(int code) = 0;

    /// The 256-byte key table by virtual-key code, mouse buttons in 1, 2 and 4; 0x80 = down.
    virtual void GetKeyboardState(uint8_t keys[256]) = 0;
    /// Cursor position in client-area pixels; false when it could not be read.
    virtual bool GetCursorPosition(int& x, int& y) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    /// Keeps the cursor inside the window while set.
    virtual void SetCursorClipped(bool clipped) = 0;
    virtual void WarpCursor(int x, int y) = 0;

    /// A modal message box; the desktop backend also writes it to standard error, the
    /// headless one records it.
    virtual void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon) = 0;
    /// Ends the process with `code`. The headless backend throws `PlatformExit` instead.
    [[noreturn]] virtual void Exit(int code) = 0;
    /// The console log: standard output, unbuffered.
    virtual void WriteOutput(const std::string& text) = 0;

    virtual int64_t GetCounter() = 0;
    virtual int64_t GetCounterFrequency() = 0;
    virtual uint32_t GetTickCountMs() = 0;

    /// True when a regular file exists there and opens for reading (never waits on a FIFO).
    virtual bool CanOpenFile(const std::string& path);
    /// The entries of a folder (not "." or ".."), sorted by name; empty when it cannot be read.
    virtual std::vector<DirectoryEntry> ListDirectory(const std::string& path);
    /// Makes the folder holding the executable the working directory, so "Resources/..."
    /// resolves next to the program wherever it was started from.
    virtual void ChangeToExecutableFolder();
    /// The folder holding the executable (ending in a separator); empty when unknown.
    virtual std::string GetExecutableFolder();
};

/// Thrown by HeadlessPlatform::Exit so a test sees the exit code and the process lives on.
struct PlatformExit {
    int code;
};
