/*
 * Builds a headless engine with a walled arena and one player, and drives both through two
 * callbacks, one for the tick and one for the frame. Tests change the scene between passes by
 * moving the cursor, keys, camera or bodies, and the next pass picks the change up. The camera
 * fields are shared by the painting and by the world-to-screen mapping, which have to stay in
 * step. Construction and teardown order matters, because bodies need the engine's world and
 * relative paths need the temporary working folder.
 */
#include "ActorScene.h"

#include <algorithm>
#include <cmath>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/platform/SdlRenderDevice.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kGroundColour = 0xFF304030;
}

ActorScene::ActorScene() {
    fs::create_directory_symlink(fs::path(KORVEL_GAME_DIR) / "Resources", m_Folder.Path() / "Resources");
    fs::create_directory(m_Folder.Path() / "Levels");
    m_PreviousWorkingFolder = fs::current_path();
    // Done before the engine is built, so relative paths such as Resources/Textures resolve inside
    // the temporary folder from then on.
    fs::current_path(m_Folder.Path());

    m_Game = new CallbackGame;
    m_Game->tick = [this] { TickWorld(); };
    m_Game->paint = [this] { PaintWorld(); };
    m_Engine = std::make_unique<HeadlessEngine>(m_Game);

    // The outline and the player come after the engine, whose physics world holds their bodies;
    // PlacePlayer and AimAlong in turn need the player.
    m_Outline = std::make_unique<PhysicsActor>(Vector2d(0.0, 0.0), 0.0, b2_staticBody);
    m_Outline->SetName(String("LEVEL"));
    AddWall({{kArenaMin, kArenaMin}, {kArenaMax, kArenaMin}, {kArenaMax, kArenaMax}, {kArenaMin, kArenaMax}});
    m_Player = std::make_unique<Player>();
    PlacePlayer({300.0, 300.0});
    AimAlong({1.0, 0.0});
}

ActorScene::~ActorScene() {
    // Everything with a body goes before the engine that owns the physics world.
    m_Props.clear();
    m_Player.reset();
    m_Outline.reset();
    m_Engine.reset();
    std::error_code ignored;
    // Leaves the temporary folder before the m_Folder member is destroyed, which happens after
    // this body. The error_code overload keeps a failure from throwing out of a destructor.
    fs::current_path(m_PreviousWorkingFolder, ignored);
}

void ActorScene::Remove(Prop* prop) {
    // Matches by address, so a prop the scene does not hold changes nothing. Not for use from
    // within a prop's tick or paint, as those loops are walking m_Props.
    std::erase_if(m_Props, [prop](const std::unique_ptr<Prop>& p) { return p.get() == prop; });
}

void ActorScene::AddWall(const std::vector<Vector2d>& points) {
    m_Outline->AddChainFixture(0.0, points, 0.0, 1.0);
    // Box2D keeps filters per fixture, so the filter is applied again after each added chain.
    m_Outline->SetCollisionFilter(CollisionCategory::Level, CollisionMask::LevelOutline, 0);
}

void ActorScene::AddWallSegment(const Vector2d& a, const Vector2d& b) {
    Vector2d along = b - a;
    double length = along.Length();
    // The unit normal of the segment, making a wall 2 px thick: from (0, 0) to (10, 0) the corners
    // are (0, 1), (10, 1), (10, -1) and (0, -1). The two ends must differ, since the length is a
    // divisor.
    Vector2d side(-along.y / length, along.x / length);
    AddWall({a + side, b + side, b - side * 1.0, a - side * 1.0});
}

void ActorScene::PlacePlayer(const Vector2d& positionPx) {
    b2Body* body = m_Player->GetBody()->GetBody();
    // Box2D takes metres, while spawnPosition and the camera below stay in pixels.
    body->SetTransform(PixelsToMetres(positionPx.x, positionPx.y), body->GetAngle());
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    m_Player->spawnPosition = positionPx;
    LookAt(positionPx, m_Zoom);
}

void ActorScene::AimAlong(const Vector2d& direction) {
    double length = direction.Length();
    Vector2d centre = m_Player->screenCentre;
    // The cursor lands 200 px from the player's screen centre whatever the direction's length:
    // {1.0, 0.4} gives an offset of (186, 74). A zero direction has no length to divide by and
    // must not be passed.
    Platform().SetMousePosition(static_cast<int>(std::lround(centre.x + direction.x / length * 200.0)),
                                static_cast<int>(std::lround(centre.y + direction.y / length * 200.0)));
}

void ActorScene::Hold(int key, bool down) {
    Platform().SetKeyDown(key, down);
}

void ActorScene::Run(int passes) {
    m_Engine->RunTicks(passes);
}

void ActorScene::LookAt(const Vector2d& centrePx, double zoom) {
    // ToScreen follows at once but the picture changes with the next pass, so run one before
    // reading pixels.
    m_Camera = centrePx;
    m_Zoom = zoom;
}

Vector2d ActorScene::ToScreen(const Vector2d& worldPx) const {
    return Vector2d(Engine().GetWidth() / 2, Engine().GetHeight() / 2) + (worldPx - m_Camera) * m_Zoom;
}

bool ActorScene::SaveFrame(const std::string& path) const {
    return Engine().GetRenderDevice()->SaveScreenshot(path);
}

void ActorScene::TickWorld() {
    // The callbacks are installed before the player exists and outlive it in the destructor; a
    // tick at such a time does nothing.
    if (!m_Player) return;
    for (const std::unique_ptr<Prop>& prop : m_Props) prop->Tick(overcharged);
    GameEngine& engine = Engine();
    engine.GetWorld()->Step(static_cast<float>(engine.GetPhysicsTimeStep()), 6, 2);
    if (afterStep) afterStep();
    m_Player->Tick(engine.GetMousePosition());
}

void ActorScene::PaintWorld() {
    if (!m_Player) return;
    GameEngine& engine = Engine();
    engine.ClearBackground(kGroundColour);
    // Factors apply from left to right: the camera point moves to the origin, the world is scaled
    // about it, then shifted to the screen centre. ToScreen repeats this arithmetic and must
    // change with it.
    engine.SetViewMatrix(Matrix2x3::CreateTranslationMatrix(-m_Camera.x, -m_Camera.y) *
                         Matrix2x3::CreateScalingMatrix(m_Zoom) *
                         Matrix2x3::CreateTranslationMatrix(engine.GetWidth() / 2, engine.GetHeight() / 2));
    for (const std::unique_ptr<Prop>& prop : m_Props) prop->Paint();
    m_Player->Paint(false);
    // Drawing may leave its own world matrix behind, so both are reset before anything else is
    // drawn.
    engine.SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    engine.SetViewMatrix(Matrix2x3::CreateIdentityMatrix());
}

double SpeedOf(const PhysicsActor* body) {
    return VelocityOf(body).Length();
}

Vector2d VelocityOf(const PhysicsActor* body) {
    b2Vec2 v = body->GetBody()->GetLinearVelocity();
    return {v.x * PixelsPerMetre, v.y * PixelsPerMetre};
}

double DistanceBetween(const Vector2d& a, const Vector2d& b) {
    return (a - b).Length();
}
