#pragma once
#include <functional>
#include <memory>

class StateHash;

/// The level editor as the shell runs it. The editor is the layer above the game, so the
/// shell never names it: the program entry hands the shell a way to make one.
class EditorScreen {
public:
    /// Makes the editor screen; the result is owned by the caller.
    using Factory = std::function<std::unique_ptr<EditorScreen>()>;

    virtual ~EditorScreen() = default;
    /// One step of `step` seconds.
    virtual void Tick(double step) = 0;
    virtual void Paint() = 0;
    /// True once the author asked to leave for the main menu.
    virtual bool ExitRequested() const = 0;
    /// Adds the editor's state to a replay's hash.
    virtual void AddStateToHash(StateHash& hash) const = 0;
};
