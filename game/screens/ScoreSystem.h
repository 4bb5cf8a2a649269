#pragma once
#include <memory>
#include <vector>

#include "engine/Vector2d.h"

class Bitmap;
class Player;
class StateHash;

/// The score of the level being played: kills gather into a combo whose points are
/// multiplied by its length when it runs out, a best score, and the score display (score,
/// high score, foes left, kill pop-ups, combo multiplier, red hit screen). One lives for a
/// whole run of levels; each level writes its foes and best score into it.
class ScoreSystem {
public:
    /// Seconds a combo waits for another kill before it is banked.
    static constexpr double kComboSeconds = 4.0;
    /// The largest multiplier a combo reaches.
    static constexpr int kMaxCombo = 9;

    /// One kill of the running combo, drawn flying to the column at the right edge.
    /// Positions in window pixels.
    struct KillPopup {
        int points = 0;
        Vector2d start;
        Vector2d travel;
        Vector2d current;
        double t = 0.0;
    };

    /// Loads the five pictures (a missing one ends the program). `player` is not owned and
    /// may be null (no red pulse is shown then).
    explicit ScoreSystem(Player* player);
    virtual ~ScoreSystem();
    ScoreSystem(const ScoreSystem&) = delete;
    ScoreSystem& operator=(const ScoreSystem&) = delete;

    /// A dying foe's points; `positionPx` is where it died in the world, placed on screen
    /// through the camera of the last paint.
    void AddKill(int points, const Vector2d& positionPx);
    /// Banks the running combo now: score += its points x comboCount.
    void BankCombo();
    /// Zeroes the numbers of the level: score, displayed score, combo timer, pending kills.
    void ClearLevelNumbers();
    /// One step of `step` seconds: banking, best score, the display catching up, pop-ups.
    void Tick(double step);
    /// The red screen, pop-ups, score, foes left, high score and combo, in window pixels.
    void Paint();
    /// The numbers, the combo and the pop-ups, for replays.
    void AddStateToHash(StateHash& hash) const;

    /// Opacity of the red screen now: the hit flash, or a pulse at one hit from death.
    double RedScreenOpacity() const;

    int score = 0;
    int displayedScore = 0;
    double comboTimer = 0.0;
    double hitFlash = 0.0;
    int comboCount = 0;
    int highScore = 0;
    int foesLeft = 4;
    std::vector<KillPopup> pendingKills;

private:
    void PaintRedScreen();
    void PaintPopups();
    void PaintNumbers();
    void PaintCombo();
    void DrawDigits(Bitmap* digits, int value, const Vector2d& screenPx, double scale);

    std::unique_ptr<Bitmap> m_ComboPicture;
    std::unique_ptr<Bitmap> m_WhiteDigits;
    std::unique_ptr<Bitmap> m_GreenDigits;
    std::unique_ptr<Bitmap> m_Labels;
    std::unique_ptr<Bitmap> m_RedScreen;
    Player* m_Player = nullptr;
    double m_RunningTime = 0.0;
};
