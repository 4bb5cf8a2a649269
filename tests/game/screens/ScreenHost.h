#pragma once
#include <functional>
#include <memory>

#include "engine/AbstractGame.h"
#include "engine/GameSettings.h"

/// A game with one screen and nothing else: the screen is made in Start (once the
/// drawing device exists), ticked and painted like the shell does, and destroyed in End.
template <typename Screen>
class ScreenHost : public AbstractGame {
public:
    using Factory = std::function<std::unique_ptr<Screen>()>;
    ScreenHost(Factory factory, int width = 1920, int height = 1080)
        : m_Factory(std::move(factory)), m_Width(width), m_Height(height) {}

    void Initialize(GameSettings& settings) override {
        settings.m_WindowWidth = m_Width;
        settings.m_WindowHeight = m_Height;
    }
    void Start() override { screen = m_Factory(); }
    void End() override { screen.reset(); }
    void Tick(double step) override {
        if (screen) screen->Tick(step);
    }
    void Paint(Rect) override {
        if (screen) screen->Paint();
    }

    std::unique_ptr<Screen> screen;

private:
    Factory m_Factory;
    int m_Width, m_Height;
};
