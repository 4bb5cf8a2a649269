#pragma once

class GameSettings;
class StateHash;
/// A rectangle in pixels (left, top, right, bottom).
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// The game the engine runs. The engine calls these at fixed points of its run.
class AbstractGame {
public:
    virtual ~AbstractGame() = default;
    /// Once, before the window exists: fill in the settings.
    virtual void Initialize(GameSettings& /*settings*/) {}
    /// Once, after the window, drawing device and physics world exist.
    virtual void Start() {}
    /// Once, after the loop has stopped and before the physics world is destroyed.
    virtual void End() {}
    /// Once per frame with (0, 0, window width, window height).
    virtual void Paint(Rect /*rect*/) {}
    /// Once per fixed step; `deltaTime` in seconds.
    virtual void Tick(double /*deltaTime*/) {}
    /// Adds the game's own state (current screen, player, score, actors) to a replay's hash.
    /// Called between ticks; must not change any state.
    virtual void AddStateToHash(StateHash& /*hash*/) const {}
};
