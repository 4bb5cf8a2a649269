#pragma once
#include <string>

class Korvel;

/// Notices each level of a run being finished (the player at the exit of a cleared level):
/// looked at once per loop pass, it names a level the first pass it is seen finished.
class LevelFinishWatcher {
public:
    /// The name of the live level of `game` when it has become finished since the last
    /// call; empty otherwise (no level play, no level, or not finished).
    std::string Check(const Korvel& game);

private:
    bool m_InFinish = false;
};
