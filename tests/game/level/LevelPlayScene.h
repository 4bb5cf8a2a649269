#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"
#include "game/level/Level.h"
#include "game/level/LevelTestFolder.h"
#include "game/screens/LevelManager.h"
#include "game/screens/ScoreSystem.h"
#include "game/screens/ScreenHost.h"
#include "game/screens/ScriptedKeys.h"
#include "support/HeadlessEngine.h"

/// A level played headless through the real level play screen: its own runtime folder,
/// the engine on the headless platform, and one LevelManager that has loaded `levelName`
/// (the loading pass has run, so the level has ticked once).
class LevelPlayScene {
public:
    explicit LevelPlayScene(const std::string& levelName, LevelActorFactory* factory = nullptr,
                            int width = 1920, int height = 1080)
        : m_Folder(std::make_unique<LevelTestFolder>()) {
        m_Host = new ScreenHost<LevelManager>([factory] { return std::make_unique<LevelManager>(factory); },
                                              width, height);
        m_Engine = std::make_unique<HeadlessEngine>(m_Host);
        if (!levelName.empty()) {
            Play().StartLevel(String(levelName.c_str()));
            Run(1);
        }
    }
    ~LevelPlayScene() {
        // The engine (and the screen with it) goes before the folder it reads.
        m_Engine.reset();
        m_Folder.reset();
    }
    LevelPlayScene(const LevelPlayScene&) = delete;
    LevelPlayScene& operator=(const LevelPlayScene&) = delete;

    LevelManager& Play() const { return *m_Host->screen; }
    Level& TheLevel() const { return *Play().GetLevel(); }
    Player& ThePlayer() const { return *Play().GetPlayer(); }
    ScoreSystem& Score() const { return *Play().GetScore(); }
    HeadlessEngine& Headless() const { return *m_Engine; }
    HeadlessPlatform& Platform() const { return m_Engine->Platform(); }
    GameEngine& Engine() const { return m_Engine->Engine(); }
    const LevelTestFolder& Folder() const { return *m_Folder; }

    /// Loop passes of one tick and one paint each.
    void Run(int passes) { m_Engine->RunTicks(passes); }
    /// Puts the player's body at rest at `positionPx`, without shake.
    void PlacePlayer(const Vector2d& positionPx) const {
        b2Body* body = ThePlayer().GetBody()->GetBody();
        body->SetTransform(PixelsToMetres(positionPx.x, positionPx.y), body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0, 0));
        ThePlayer().shake = 0.0;
    }
    /// The player's body centre in pixels (no shake).
    Vector2d PlayerCentre() const {
        b2Vec2 p = ThePlayer().GetBody()->GetBody()->GetPosition();
        return Vector2d(p.x * PixelsPerMetre, p.y * PixelsPerMetre);
    }
    /// One press: a pass with the keys down, then a pass with every key up.
    void Press(const std::vector<int>& keys) {
        QueuePress(Platform(), keys);
        Run(2);
    }

private:
    std::unique_ptr<LevelTestFolder> m_Folder;
    ScreenHost<LevelManager>* m_Host = nullptr;
    std::unique_ptr<HeadlessEngine> m_Engine;
};
