#pragma once
#include <functional>

#include "engine/AbstractGame.h"

/// A game whose Tick and Paint run whatever the test hands them, so a test can draw
/// inside the engine's paint or act inside a tick.
class CallbackGame : public AbstractGame {
public:
    std::function<void()> tick;
    std::function<void()> paint;
    void Tick(double) override {
        if (tick) tick();
    }
    void Paint(Rect) override {
        if (paint) paint();
    }
};
