#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Vector2d.h"
#include "game/actors/Player.h"
#include "game/actors/Prop.h"
#include "support/CallbackGame.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

class PhysicsActor;

/// A small world for actor tests, played the way a level plays it: each tick the props
/// tick, the physics steps, then the player ticks; each frame the props and the player
/// paint. The world is a square arena outline with one player in it. The working folder
/// is a fresh folder whose Resources/ is the built game's and whose Levels/ is the test's.
class ActorScene {
public:
    /// The arena's inner corners, in pixels.
    static constexpr double kArenaMin = 0.0;
    static constexpr double kArenaMax = 10000.0;

    ActorScene();
    ~ActorScene();
    ActorScene(const ActorScene&) = delete;
    ActorScene& operator=(const ActorScene&) = delete;

    GameEngine& Engine() const { return m_Engine->Engine(); }
    HeadlessEngine& Headless() const { return *m_Engine; }
    HeadlessPlatform& Platform() const { return m_Engine->Platform(); }
    Player& ThePlayer() const { return *m_Player; }
    PhysicsActor* Outline() const { return m_Outline.get(); }

    /// Adds a prop the scene ticks and paints; returns it (owned by the scene).
    template <typename Kind>
    Kind* Add(std::unique_ptr<Kind> prop) {
        Kind* raw = prop.get();
        m_Props.push_back(std::move(prop));
        return raw;
    }
    /// Destroys one prop now.
    void Remove(Prop* prop);
    /// Adds a closed wall loop to the level outline (pixel points).
    void AddWall(const std::vector<Vector2d>& points);
    /// A thin wall along the segment from `a` to `b`.
    void AddWallSegment(const Vector2d& a, const Vector2d& b);

    /// Puts the player's body at rest at `positionPx` (also its spawn point).
    void PlacePlayer(const Vector2d& positionPx);
    /// Puts the cursor so the player aims along `direction` (from the screen centre).
    void AimAlong(const Vector2d& direction);
    /// Holds or lets go of a key or mouse button (codes 1 left, 2 right).
    void Hold(int key, bool down = true);
    /// Runs loop passes of one tick and one paint each.
    void Run(int passes = 1);
    /// Runs passes until `done` holds (checked after each) or `limit` passes ran; the passes run.
    template <typename Condition>
    int RunUntil(Condition done, int limit) {
        for (int pass = 1; pass <= limit; ++pass) {
            Run(1);
            if (done()) return pass;
        }
        return -1;
    }
    /// Sets the camera so the world point `centrePx` appears at the screen centre, magnified
    /// `zoom` times.
    void LookAt(const Vector2d& centrePx, double zoom = 1.0);
    /// Where the camera shows a world point, in window pixels.
    Vector2d ToScreen(const Vector2d& worldPx) const;
    /// Writes the last painted frame to `path` as a PNG.
    bool SaveFrame(const std::string& path) const;

    /// The working folder (Levels/ is empty until a test writes into it).
    const std::filesystem::path& Root() const { return m_Folder.Path(); }

    /// Whether props tick in the overcharged mode.
    bool overcharged = false;
    /// Runs right after each physics step, before the player's tick and contact delivery.
    std::function<void()> afterStep;

private:
    void TickWorld();
    void PaintWorld();

    TempFolder m_Folder{"korvel-actors"};
    std::filesystem::path m_PreviousWorkingFolder;
    CallbackGame* m_Game = nullptr;
    std::unique_ptr<HeadlessEngine> m_Engine;
    std::unique_ptr<PhysicsActor> m_Outline;
    std::unique_ptr<Player> m_Player;
    std::vector<std::unique_ptr<Prop>> m_Props;
    Vector2d m_Camera;
    double m_Zoom = 1.0;
};

/// The speed of a physics body in pixels per second.
double SpeedOf(const PhysicsActor* body);
/// The velocity of a physics body in pixels per second.
Vector2d VelocityOf(const PhysicsActor* body);
/// The distance between two points.
double DistanceBetween(const Vector2d& a, const Vector2d& b);
