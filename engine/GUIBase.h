#pragma once

/// Base of the engine's immediate-mode controls. Each registers with the engine when made
/// and is ticked before the game, painted after it, handed typed characters, and has its
/// one-frame latch cleared after every paint.
class GUIBase {
public:
    virtual ~GUIBase() = default;
    virtual void Paint() = 0;
    virtual void Tick(double deltaTime) = 0;
    virtual void HandleChar(wchar_t /*character*/) {}
    virtual void EndFrame() = 0;
};
