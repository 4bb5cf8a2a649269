#pragma once
#include "engine/String.h"

/// What the game asks of the engine in its Initialize; read once by the engine.
class GameSettings {
public:
    virtual ~GameSettings() = default;

    void SetWindowTitle(const String& title) { m_WindowTitle = title; }
    String GetWindowTitle() const { return m_WindowTitle; }

    int m_WindowWidth = 853;
    int m_WindowHeight = 480;
    bool m_EnableConsole = false;
    bool m_EnableVSync = true;
    bool m_EnableAntiAliasing = false;

private:
    String m_WindowTitle = String("Game Engine");
};
