#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "ExplosionsScene.h"
#include "engine/Keys.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlRenderDevice.h"
#include "game/actors/Antlion.h"
#include "game/actors/Enemy.h"
#include "game/actors/HiddenBitmap.h"
#include "game/actors/ParticleManager.h"
#include "game/actors/Ragdoll.h"
#include "game/actors/Saw.h"
#include "game/level/Level.h"
#include "game/level/LevelPlayScene.h"
#include "support/CallbackGame.h"

/// A fixture level of tests/fixtures/saws played headless through the real level play
/// screen, with every real actor and manager of a level and real physics. The fixtures:
/// "sawline" a 4600 x 1200 hall with a wall block at x 880-920, y 300-700, a saw and four
/// dozing gunners; "antlions" a 1600 x 1000 room with the same block and an antlion buried
/// at (790, 500); "roof" an 800 x 600 yard with a roof at (400, 300) and an animated sign at
/// (600, 120); "yard" all of them together. Tests place the player and the actors.
class SawsScene {
public:
    /// A small window keeps the many frames cheap; pass 1920 x 1080 to look.
    /// `prepare` may change the copied level folder (its files are under "Levels/" +
    /// fixture) before the level is made.
    explicit SawsScene(const std::string& fixture, int width = 640, int height = 360,
                       const std::function<void(const LevelTestFolder&)>& prepare = {})
        : m_Play("", nullptr, width, height) {
        CopyFixture(m_Play.Folder(), fixture, fixture);
        if (prepare) prepare(m_Play.Folder());
        m_Play.Play().StartLevel(String(fixture.c_str()));
        m_Play.Run(1);
    }
    /// Copies the fixture `fixture` to Levels/`name` of a runtime folder.
    static void CopyFixture(const LevelTestFolder& folder, const std::string& fixture,
                            const std::string& name) {
        namespace fs = std::filesystem;
        fs::copy(fs::path(KORVEL_FIXTURES_DIR) / "saws" / fixture, folder.Root() / "Levels" / name,
                 fs::copy_options::recursive);
    }

    LevelPlayScene& Play() { return m_Play; }
    Level& TheLevel() { return m_Play.TheLevel(); }
    Player& ThePlayer() { return m_Play.ThePlayer(); }
    ScoreSystem& Score() { return m_Play.Score(); }
    HeadlessPlatform& Platform() { return m_Play.Platform(); }
    Saw& SawAt(size_t index) { return dynamic_cast<Saw&>(TheLevel().saws.at(index)->AsProp()); }
    Antlion& AntlionAt(size_t index) { return dynamic_cast<Antlion&>(*TheLevel().antlions.at(index)); }
    Enemy& EnemyAt(size_t index) { return dynamic_cast<Enemy&>(*TheLevel().enemies.at(index)); }
    HiddenBitmap& OverlayAt(size_t index) {
        return dynamic_cast<HiddenBitmap&>(*TheLevel().fadingBitmaps.at(index));
    }
    ParticleManager& Particles() { return dynamic_cast<ParticleManager&>(*TheLevel().particles); }

    void Run(int passes) { m_Play.Run(passes); }
    /// Runs passes until `done` holds (checked after each); the passes run, or -1.
    template <typename Condition>
    int RunUntil(Condition done, int limit) {
        for (int pass = 1; pass <= limit; ++pass) {
            Run(1);
            if (done()) return pass;
        }
        return -1;
    }

    /// The player at rest at `positionPx`, without shake.
    void PlacePlayer(const Vector2d& positionPx) { m_Play.PlacePlayer(positionPx); }
    Vector2d PlayerCentre() const { return m_Play.PlayerCentre(); }
    /// A body at rest at `positionPx`, keeping its angle.
    static void PlaceBody(PhysicsActor* actor, const Vector2d& positionPx) {
        ExplosionsScene::PlaceBody(actor, positionPx);
    }
    /// The enemy at rest at `positionPx`, which becomes its spawn point and target.
    static void PlaceEnemy(Enemy& enemy, const Vector2d& positionPx) {
        ExplosionsScene::PlaceEnemy(enemy, positionPx);
    }
    /// Puts the cursor so the player aims along `direction` from the screen centre.
    void AimAlong(const Vector2d& direction) {
        double length = direction.Length();
        Vector2d centre = ThePlayer().screenCentre;
        Platform().SetMousePosition(static_cast<int>(centre.x + direction.x / length * 200.0),
                                    static_cast<int>(centre.y + direction.y / length * 200.0));
    }
    void Hold(int key, bool down = true) { Platform().SetKeyDown(key, down); }
    /// Holds the right button until the device holds something (at most `limit` passes),
    /// then lets go of it; true when something is held.
    bool PullIn(int limit = 90) {
        Hold(VK_RBUTTON);
        bool caught = RunUntil([&] { return ThePlayer().grabState == GrabHolding; }, limit) > 0;
        Hold(VK_RBUTTON, false);
        return caught;
    }
    /// One left click: what is held flies off along the aim.
    void Launch() {
        Hold(VK_LBUTTON);
        Run(1);
        Hold(VK_LBUTTON, false);
    }

    /// How often `text` was logged.
    int LogCount(const std::string& text) const {
        const std::string& log = m_Play.Headless().Log();
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }
    /// The hash of the whole level play screen: player, score, camera and level.
    uint64_t GameHash() {
        StateHash hash;
        m_Play.Play().AddStateToHash(hash);
        return hash.Value();
    }
    bool SaveFrame(const std::string& path) {
        return m_Play.Engine().GetRenderDevice()->SaveScreenshot(path);
    }
    /// The colour of the last frame at the world point `worldPx`.
    uint32_t PixelAtWorld(const Vector2d& worldPx) {
        Vector2d screen = m_Play.Engine().GetViewMatrix().TransformPoint(worldPx);
        return m_Play.Headless().ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

private:
    LevelPlayScene m_Play;
};

/// A saws fixture level made directly with the default actors, without the level play screen
/// around it and without a score system.
struct DirectSawsLevel {
    explicit DirectSawsLevel(const std::string& name) : engine(new CallbackGame) {
        SawsScene::CopyFixture(folder, name, name);
        player = std::make_unique<Player>();
        level = std::make_unique<Level>(String(name.c_str()), player.get(), false, nullptr);
    }
    ~DirectSawsLevel() {
        level->DetachContactListeners();
        level.reset();
        player.reset();
    }
    /// One level tick and one physics step (contacts are not delivered).
    void Step() {
        level->Tick(1.0 / 60);
        engine.Engine().GetWorld()->Step(1.0f / 60, 6, 2);
    }
    LevelTestFolder folder;
    HeadlessEngine engine;
    std::unique_ptr<Player> player;
    std::unique_ptr<Level> level;
};

/// The speed of a physics body in pixels per second.
inline double SpeedOfActor(const PhysicsActor* body) {
    b2Vec2 v = body->GetBody()->GetLinearVelocity();
    return v.Length() * PixelsPerMetre;
}

/// The body centre in pixels.
inline Vector2d CentreOf(const PhysicsActor* body) {
    b2Vec2 p = body->GetBody()->GetWorldCenter();
    return Vector2d(p.x * PixelsPerMetre, p.y * PixelsPerMetre);
}

/// The mask bits of the body's first fixture.
inline uint16_t MaskOf(const PhysicsActor* body) {
    return body->GetBody()->GetFixtureList()->GetFilterData().maskBits;
}
