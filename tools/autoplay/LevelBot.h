#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/NavGrid.h"
#include "engine/Vector2d.h"

class HeadlessPlatform;
class Level;
class LevelManager;
class Player;
class Prop;

/// A scripted player for recording a level's finishing run: it reads the live game and
/// answers with keys and a cursor, as a person at the keyboard would. It fetches a loose
/// prop with the grab device, carries it to the nearest foe it can see and throws it, heals
/// at medkits when hurt, rewinds after a death, and walks to the exit once the level is
/// cleared. It never types the cheat sequence and never uses a cheat.
class LevelBot {
public:
    /// Steers `platform` (not owned; it must outlive the bot).
    explicit LevelBot(HeadlessPlatform& platform);
    ~LevelBot();

    /// Decides the input of the next loop pass. False once the level has been finished and
    /// the game has moved on (the run can be closed).
    bool Step();
    /// How many levels were seen finished.
    int LevelsFinished() const { return m_LevelsFinished; }
    /// How many times the player died.
    int Deaths() const { return m_Deaths; }
    /// Prints the bot's view every second to stderr when set.
    bool verbose = false;
    int verboseEvery = 60;

private:
    enum class Goal { Prop, Foe, Exit, Heal };
    struct Foe {
        Vector2d positionPx;
        Vector2d velocityPx;
    };
    struct Target {
        Goal goal = Goal::Exit;
        Vector2d positionPx;
        Vector2d velocityPx;
        const Prop* prop = nullptr;
    };

    void ReleaseAll();
    void SetKey(int key, bool down);
    void TapNext(int key);
    bool RunQueuedTaps();
    void PrepareLevel(Level& level);
    void PlayLevel(LevelManager& play, Level& level, Player& player);
    void HandleDeath(Player& player);
    std::vector<Foe> LiveFoes(const Level& level) const;
    /// True when no body but the player and the held prop lies between the player and a foe
    /// (the level outline is the caller's check), or the first one lies beside the foe.
    bool NothingElseInTheWay(const Level& level, const Vector2d& playerPx, const Vector2d& foePx) const;
    bool ClearShot(const Level& level, const Vector2d& fromPx, const Vector2d& toPx) const;
    Target ChooseTarget(const Level& level, const Player& player, const std::vector<Foe>& foes);
    const Prop* ChooseProp(const Level& level, const Vector2d& playerPx, bool medkitsOnly) const;
    void BlockPropsExcept(const Level& level, const Prop* except);
    void WalkTowards(const Vector2d& playerPx, const Vector2d& goalPx);
    void SteerDirection(const Vector2d& direction);
    void AimAt(const Player& player, const Vector2d& playerPx, const Vector2d& pointPx);
    void WatchForStuck(const Vector2d& playerPx);
    /// The prop the player holds, or null.
    static const Prop* HeldProp(const Level& level);
    /// True when the held prop (if any) lies on the aim line and has stopped swinging.
    bool IsSettledOnAim(const Player& player, const Prop* held) const;
    /// True when an awake enemy within its waking distance of the player is chasing.
    bool ChaserComing(const Level& level, const Vector2d& playerPx) const;
    void Log(const Level& level, const Player& player, const Target& target, size_t foes) const;

    HeadlessPlatform& m_Platform;
    std::map<int, bool> m_Down;
    std::vector<int> m_Taps;
    int m_TapPhase = 0;
    const Level* m_Level = nullptr;
    std::unique_ptr<NavGrid> m_Grid;
    std::vector<Vector2d> m_Path;
    Vector2d m_PathGoal;
    int m_PathAge = 1000;
    long m_Tick = 0;
    int m_PullTicks = 0;
    int m_Throws = 0;
    int m_UnsettledTicks = 0;
    int m_BlockedShotTicks = 0;
    int m_FetchTicks = 0;
    int m_AimSteadyTicks = 0;
    Vector2d m_LastAim;
    std::map<const Prop*, long> m_GiveUpUntil;
    const Prop* m_PullTarget = nullptr;
    // Stuck watch: where the player stood a second ago and how long it has hardly moved.
    Vector2d m_StuckAnchor;
    int m_StuckTicks = 0;
    int m_UnstickTicks = 0;
    Vector2d m_UnstickDirection;
    unsigned m_RandomState = 12345;
    int m_DeathTicks = 0;
    int m_WaitTicks = 0;
    bool m_DeathCounted = false;
    int m_AfterFinishTicks = -1;
    int m_LevelsFinished = 0;
    int m_Deaths = 0;
};
