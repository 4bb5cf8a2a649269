#pragma once
#include <memory>
#include <vector>

#include "engine/AbstractGame.h"
#include "engine/String.h"
#include "engine/Vector2d.h"

class Bitmap;
class Font;
class Level;
class LevelActorFactory;
class Player;
class ScoreSystem;
class Sound;
class StateHash;
struct Matrix2x3;

/// The screen that plays levels: owns the current level, the player and the score for a
/// whole run, steps the physics world, moves the camera, and draws the crosshair, the death
/// and stage-clear banners and a pause menu styled as a video tape (PLAY / REWIND / EJECT).
/// Loads the next level when one is finished, raises the unlocked campaign level, and
/// hides a cheat menu behind a key sequence.
class LevelManager {
public:
    /// Words the cheat keys type: Up, Down, Left and Right arrows, B and A.
    static constexpr int kCheatWordCount = 10;
    /// Ticks between StartLevel and the load.
    static constexpr int kLoadDelayTicks = 2;

    /// Loads the screen's pictures, sounds and font and makes the player and the score.
    /// `factory` (not owned; null for the default) is handed to every level.
    explicit LevelManager(LevelActorFactory* factory = nullptr);
    virtual ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    /// Plays the level folder `name` from a later tick; "NONE" returns to the main menu and
    /// "0" plays the ending. The live level stops receiving contacts at once.
    void StartLevel(const String& name);
    /// One step of `step` seconds: loading, level end and progression, pause menu, cheats,
    /// then (unless paused) the level, the score, the physics world and the player.
    void Tick(double step);
    /// The camera, the level, and the play or pause overlay. Eases the camera once.
    void Paint();
    /// Adds the screen's state, the level's, the player's and the score's to a replay's hash.
    void AddStateToHash(StateHash& hash) const;

    Level* GetLevel() const { return level.get(); }
    Player* GetPlayer() const { return player.get(); }
    ScoreSystem* GetScore() const { return score.get(); }
    /// The ten words that unlock the cheats, in order.
    static const std::vector<String>& UnlockSequence();
    /// The view matrix that paint would set now (without the paused jitter), for tests.
    Matrix2x3 ViewMatrix() const;

    std::unique_ptr<Level> level;
    bool paused = false;
    bool debugDraw = false;
    double zoom = 3.0;
    Vector2d screenCentre;
    Vector2d mousePosition;
    Vector2d cameraPosition;
    std::unique_ptr<Player> player;
    Rect pausePanel;
    std::vector<String> menuEntries;
    int pauseSelection = 0;
    int flashAlpha = 255;
    double noiseFrame = 0.0;
    double timeInLevel = 0.0;
    std::vector<String> cheatKeys;
    bool cheatsUnlocked = false;
    String levelName;
    int loadCountdown = 0;
    int exitRequest = 0;
    std::unique_ptr<ScoreSystem> score;

private:
    /// Ends the run on "NONE" or "0"; false when no level was made.
    bool LoadLevel();
    void AdvanceToNextLevel();
    void RunMenu();
    void ActOnMenuEntry();
    void ReadCheatKeys();
    void CheckCheatSequence();
    void TogglePause();
    void TickWorld(double step);
    void RestartSound(Sound& sound);

    void MoveCamera();
    void PaintPlayOverlay();
    void PaintCrosshair();
    void PaintStageClear();
    void PaintStartEffect();
    void PaintDeathBanner();
    void PaintPauseOverlay();
    void PaintTapeStill();
    void PaintPauseMenu();

    LevelActorFactory* m_Factory = nullptr;
    std::unique_ptr<Font> m_TitleFont;
    std::unique_ptr<Bitmap> m_CaptureBitmap;
    std::unique_ptr<Bitmap> m_DeathBanner;
    std::unique_ptr<Bitmap> m_PauseFont;
    std::unique_ptr<Bitmap> m_NoiseTiles;
    std::unique_ptr<Bitmap> m_Splodge;
    std::unique_ptr<Bitmap> m_StageClear;
    std::unique_ptr<Sound> m_NoiseSound;
    std::unique_ptr<Sound> m_ClickSound;
    std::unique_ptr<Sound> m_RewindSound;
};
