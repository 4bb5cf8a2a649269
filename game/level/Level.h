#pragma once
#include <memory>
#include <vector>

#include "engine/String.h"
#include "engine/Vector2d.h"
#include "game/level/LevelFolder.h"
#include "game/level/ObjectFileHandler.h"

class Bitmap;
class LevelActorFactory;
class LevelAntlion;
class LevelEffects;
class LevelEnemy;
class LevelExplosions;
class LevelOverlay;
class LevelSaw;
class PhysicsActor;
class Player;
class Prop;
class ResourceManager;
class ScoreSystem;
class Sound;
class SoundPool;
class StateHash;

/// One level folder turned into a running world: the collision outline, the ground, every
/// object of the object file, the texture and sound caches, the effect and explosion
/// managers and the music; it decides when the level is cleared (no foe left) and
/// finished (the player at the exit). Made by the level play and by the editor, which
/// keeps markers and fading overlays as editable placeholder props.
class Level : public ObjectFileHandler {
public:
    /// Where the player starts when the object file has no start marker, in pixels.
    static constexpr double kDefaultStartX = 350.0;
    static constexpr double kDefaultStartY = 110.0;
    /// The player finishes a cleared level closer than this to the exit, in pixels.
    static constexpr double kExitRadius = 30.0;

    /// Builds "Levels/" + levelName in the fixed order: outline, ground, player start,
    /// music, managers, objects, best score. `player` is not owned and must outlive the
    /// level; `scoreSystem` may be null. `factory` (not owned; null for the default) makes
    /// the actors whose classes live outside the level.
    Level(const String& levelName, Player* player, bool editorMode, ScoreSystem* scoreSystem,
          LevelActorFactory* factory = nullptr);
    ~Level() override;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    /// Reads "levelData.txt" and creates its objects; false when it cannot be read.
    bool LoadObjects();
    /// Writes "levelData.txt" from the props and saws where their bodies lie now, and shows
    /// the outcome in a warning box. False when it could not be written.
    bool SaveObjects();
    /// The folder of the following level, or "NONE".
    String ReadNextLevel() const;

    // The object file's records (also the editor's placing).
    void AddBarrel(double rotationDegrees, int barrelKind, const Vector2d& positionPx) override;
    void AddCrate(double rotationDegrees, int crateKind, const Vector2d& positionPx) override;
    void AddCustomProp(const String& textureName, const Vector2d& positionPx,
                       double rotationDegrees) override;
    void AddFadingBitmap(const String& textureName, const Vector2d& positionPx,
                         double rotationDegrees) override;
    void AddMedkit(double angleRadians, const Vector2d& positionPx) override;
    void SpawnMarker(int markerId, const Vector2d& positionPx) override;
    /// The "<OverCharge>" line; a second one changes nothing more.
    void EnableOverCharge() override;

    /// The editor's delete: destroys the prop, except the player start and the exit, which
    /// stay with a warning box. A prop not in the list is ignored.
    void RemoveProp(Prop* prop);
    /// The first prop, in list order, whose body contains the pixel point; null if none.
    Prop* FindPropAt(double x, double y) const;
    /// No contact event reaches the level's actors any more; call right before deleting it.
    void DetachContactListeners();

    /// One step of `step` seconds: every actor in order, the music, clearing and finishing.
    void Tick(double step);
    /// Draws the level under the caller's view matrix; a finished level fades to black and
    /// leaves the view matrix at identity.
    void Paint();
    /// The arrow towards a far exit or the marker bobbing over a near one.
    void DrawExitIndicator();
    /// The end check: once the finish fade has run out, writes a beaten best score, zeroes
    /// the score's level numbers and returns true. False while the level goes on.
    bool SaveHighScore();
    /// Rewinds the level: every actor back to its spawn state, effects cleared, the song
    /// from the start; logs "RESETTING LEVEL!".
    void Reset();
    /// Pauses the song (stops it when music is muted).
    void PauseMusic();
    /// Resumes the song (stops it when music is muted).
    void ResumeMusic();
    /// The cheat: freezes every enemy and antlion (their bodies leave the simulation) or
    /// thaws them; a dead one's body stays out.
    void ToggleEnemiesFrozen();
    /// Adds the level's state and that of every actor in it to a replay's hash.
    void AddStateToHash(StateHash& hash) const;

    /// Living enemies and antlions.
    int CountAliveFoes() const;
    const LevelFolder& GetFolder() const { return m_Folder; }

    std::unique_ptr<PhysicsActor> levelBody;
    std::unique_ptr<Bitmap> ground;
    std::unique_ptr<Bitmap> indicatorDir;
    std::unique_ptr<Bitmap> indicatorPos;
    Player* player = nullptr;
    std::unique_ptr<LevelEffects> particles;
    std::unique_ptr<SoundPool> sounds;
    std::vector<std::unique_ptr<Prop>> props;
    std::vector<std::unique_ptr<LevelSaw>> saws;
    std::vector<std::unique_ptr<LevelOverlay>> fadingBitmaps;
    std::vector<std::unique_ptr<LevelEnemy>> enemies;
    std::vector<std::unique_ptr<LevelAntlion>> antlions;
    std::unique_ptr<Sound> music;
    String levelName;
    bool cleared = false;
    bool finished = false;
    double finishCountdown = 0.0;
    bool editorMode = false;
    std::unique_ptr<ResourceManager> textures;
    Vector2d exitPosition;
    double time = 0.0;
    bool deathHandled = false;
    ScoreSystem* scoreSystem = nullptr;
    int highScore = 0;
    std::unique_ptr<LevelExplosions> explosions;
    bool OverCharge = false;
    std::unique_ptr<Sound> overchargeSound;
    std::unique_ptr<Sound> clearedMusic;
    bool overchargeSoundPlayed = false;

private:
    void CentreSystemCursor();
    void CreateLevelBody();
    void LoadGround();
    void PlacePlayer(const Vector2d& positionPx);
    void CreateMusic();
    void SpawnEnemy(int kind, const Vector2d& positionPx);
    void SpawnAntlion(const Vector2d& positionPx);
    void SpawnSaw(const Vector2d& positionPx);
    /// Turns a new prop to its angle, keeps that as its spawn angle and adds it to the list.
    Prop* AppendProp(std::unique_ptr<Prop> prop, double angleRadians);
    LevelEnemy* LastEnemy() const;

    void TickOverCharge();
    void TickActors(double step);
    void UpdateMusicAndClearing(int alive);
    void CheckExit();
    void TickFinishFade(double step);
    void HandlePlayerDeath();
    void PaintFinishFade();

    LevelFolder m_Folder;
    LevelActorFactory* m_Factory = nullptr;
};
