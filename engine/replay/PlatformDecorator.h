/*
 * Presents the Platform interface and answers by calling the same method on m_Inner, passing
 * arguments and results through unchanged. A derived class overrides a call to see or replace it
 * and can still reach the backend through m_Inner. Bodies are inline except for the two factories
 * and Exit. The owned backend is the only state.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

/// A Platform that hands every call on to the backend it wraps. The replay recorder and
/// player derive from it and override only what they intercept, so a call added to
/// Platform reaches the backend through both without either naming it.
class PlatformDecorator : public Platform {
public:
    /// Owns `inner`, which must not be null.
    explicit PlatformDecorator(std::unique_ptr<Platform> inner) : m_Inner(std::move(inner)) {}

    MediaLibrary StartMediaLibraries() override { return m_Inner->StartMediaLibraries(); }
    bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) override {
        return m_Inner->OpenWindow(title, width, height, fullScreen);
    }
    void SetWindowed(int x, int y, int width, int height) override {
        m_Inner->SetWindowed(x, y, width, height);
    }
    void EnterFullScreen() override { m_Inner->EnterFullScreen(); }
    void GetClientSize(int& width, int& height) override { m_Inner->GetClientSize(width, height); }
    std::unique_ptr<SdlRenderDevice> CreateRenderDevice(int backBufferWidth, int backBufferHeight, bool vsync,
                                                        std::string& error) override;
    std::unique_ptr<AudioOutput> CreateAudioOutput() override;

    // An override that replaces the events must still poll m_Inner itself if it wants the
    // backend's own, as ReplayPlayer does.
    bool PollEvent(PlatformEvent& event) override { return m_Inner->PollEvent(event); }
    void WaitEvent() override { m_Inner->WaitEvent(); }
    void PostQuit(int code) override { m_Inner->PostQuit(code); }

    // The array parameter is really a pointer, so the compiler does not check its size; callers
    // must supply all 256 bytes.
    void GetKeyboardState(uint8_t keys[256]) override { m_Inner->GetKeyboardState(keys); }
    bool GetCursorPosition(int& x, int& y) override { return m_Inner->GetCursorPosition(x, y); }
    void SetCursorVisible(bool visible) override { m_Inner->SetCursorVisible(visible); }
    void SetCursorClipped(bool clipped) override { m_Inner->SetCursorClipped(clipped); }
    void WarpCursor(int x, int y) override { m_Inner->WarpCursor(x, y); }

    void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon) override {
        m_Inner->ShowMessageBox(caption, text, icon);
    }
    // Overrides must not return either: returning from a noreturn function is undefined behaviour.
    [[noreturn]] void Exit(int code) override;
    void WriteOutput(const std::string& text) override { m_Inner->WriteOutput(text); }

    // Counts become seconds only when divided by the matching frequency, so override these two
    // together.
    int64_t GetCounter() override { return m_Inner->GetCounter(); }
    int64_t GetCounterFrequency() override { return m_Inner->GetCounterFrequency(); }
    uint32_t GetTickCountMs() override { return m_Inner->GetTickCountMs(); }

    bool CanOpenFile(const std::string& path) override { return m_Inner->CanOpenFile(path); }
    std::vector<DirectoryEntry> ListDirectory(const std::string& path) override {
        return m_Inner->ListDirectory(path);
    }
    void ChangeToExecutableFolder() override { m_Inner->ChangeToExecutableFolder(); }
    std::string GetExecutableFolder() override { return m_Inner->GetExecutableFolder(); }

protected:
    // Destroyed after the members of a derived class, so those may still use the backend while
    // they go.
    std::unique_ptr<Platform> m_Inner;
};
