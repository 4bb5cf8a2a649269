#pragma once

class StateHash;

/// A level's fading overlay (a roof, a tree top): it fades out while the player is under it.
class LevelOverlay {
public:
    virtual ~LevelOverlay() = default;
    /// One step of `step` seconds of fading and animation.
    virtual void UpdateFade(double step) = 0;
    /// Draws the overlay over everything below it.
    virtual void Paint() = 0;
    /// Adds the overlay's opacity and clock to a replay's hash.
    virtual void AddStateToHash(StateHash& hash) const = 0;
};
