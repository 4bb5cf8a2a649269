#pragma once

struct SDL_Renderer;

/// Shared by the drawing device and its fonts: SDL_ttf stays initialised while any of
/// them lives, and fonts learn whether the renderer that owns their textures still exists.
class TtfSession {
public:
    TtfSession();
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;

    bool IsInitialised() const { return m_Initialised; }
    /// Null once the device has destroyed its renderer (and with it every texture).
    SDL_Renderer* GetRenderer() const { return m_Renderer; }
    void SetRenderer(SDL_Renderer* renderer) { m_Renderer = renderer; }

private:
    bool m_Initialised = false;
    SDL_Renderer* m_Renderer = nullptr;
};
