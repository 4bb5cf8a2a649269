/*
 * Runs a level's blasts and grenades through one cycle per step. AddExplosion queues a blast with
 * its scorch mark; Tick lets each new blast push props and kill enemies, counts the blasts down
 * and then steps the grenades, which queue blasts of their own through the same AddExplosion.
 * ShakeAt and Paint read the blast counters, so they depend on what the latest Tick left behind.
 * Grenades borrow the beep and the manager itself and must not outlive either.
 */
#include "game/actors/Explosions.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Grenade.h"
#include "game/actors/Prop.h"
#include "game/level/LevelEnemy.h"

namespace {
const char* const kScorchTexture = "Resources/Textures/scorchmark.png";
const char* const kExplosionTexture = "Resources/Textures/explosion.png";
const char* const kExplosionSound = "Resources/Physics/explosion.wav";
const char* const kBeepSound = "Resources/Enemies/beep.wav";
// A blast pushes a prop with this over its distance (at least 1 px), times its mass.
constexpr double kPushStrength = 5000.0;
// The blast counts from 18 to 0; the shake is read right after the first tick.
constexpr double kShakeCounter = 17.0;
constexpr double kShakeRangePx = 200.0;
constexpr double kShakePerDistance = 10.0;
// Reached at 50 px, where 10 / 50 = 0.2; a nearer blast shakes no harder.
constexpr double kShakeCap = 0.2;
constexpr double kShakeScale = 5.0;
constexpr double kShortest = 0.001;
// A grenade leaves the thrower's centre this far along the throw.
constexpr double kThrowOffsetPx = 30.0;
// The explosion sheet: 70 x 70 frames, 6 in a row; the scorch mark is 120 x 120.
constexpr int kFrameSize = 70;
constexpr int kFramesPerRow = 6;
constexpr int kScorchHalfPx = 60;

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vector2d UnitOrZero(const Vector2d& v) {
    double length = v.Length();
    if (length < kShortest) return {0.0, 0.0};
    return v * (1.0 / length);
}

// Stopping first makes a sound that is still playing start over, as one Sound object serves every
// blast. When muted, the old sound is still cut.
void Restart(Sound& sound) {
    sound.Stop();
    if (!GameEngine::GetSingleton()->m_SoundEffectsMuted) sound.Play();
}
}  // namespace

Explosions::Explosions(PhysicsActor* levelOutline, Bitmap* grenadeTexture)
    : m_ScorchTexture(std::make_unique<Bitmap>(String(kScorchTexture))),
      m_ExplosionTexture(std::make_unique<Bitmap>(String(kExplosionTexture))),
      m_GrenadeTexture(grenadeTexture),
      m_ExplosionSound(std::make_unique<Sound>(String(kExplosionSound))),
      m_LevelOutline(levelOutline),
      m_BeepSound(std::make_unique<Sound>(String(kBeepSound))) {}

// Members are destroyed in reverse order of declaration, which would free m_BeepSound before
// m_Grenades and leave the grenades with a dangling pointer.
Explosions::~Explosions() {
    // The grenades share the beep: they go first.
    m_Grenades.clear();
}

// The blast acts when Tick's loop next reaches it: in the same step if added while that loop runs,
// in the next one if a grenade adds it, as grenades tick after the loop.
void Explosions::AddExplosion(double x, double y) {
    Restart(*m_ExplosionSound);
    m_Blasts.push_back({Vector2d(x, y), kFirstTickCounter});
    m_ScorchMarks.push_back(Vector2d(x, y));
}

void Explosions::Tick(const std::vector<std::unique_ptr<Prop>>& props,
                      const std::vector<std::unique_ptr<LevelEnemy>>& enemies) {
    // By index: a dying enemy's handlers may add to the list while it is walked.
    for (size_t i = 0; i < m_Blasts.size(); ++i) {
        // The exact comparison works because the counter starts at 18 and drops by whole ones, so
        // a blast acts on a single tick.
        if (m_Blasts[i].counter == kFirstTickCounter) ApplyBlast(m_Blasts[i].positionPx, props, enemies);
        m_Blasts[i].counter -= 1.0;
    }
    // A counter of 0 still shows; the blast goes on its 19th tick.
    std::erase_if(m_Blasts, [](const Blast& blast) { return blast.counter < 0.0; });
    TickGrenades(enemies);
}

void Explosions::ApplyBlast(const Vector2d& centrePx, const std::vector<std::unique_ptr<Prop>>& props,
                            const std::vector<std::unique_ptr<LevelEnemy>>& enemies) {
    for (const auto& prop : props) {
        if (prop && prop->GetBody() && prop->GetBody()->GetBody()) PushProp(centrePx, *prop);
    }
    // Indexing rereads the size, so the walk stays valid if a kill makes the list grow; a range
    // loop's iterators would not.
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i] && !enemies[i]->IsDead()) KillEnemy(centrePx, *enemies[i]);
    }
}

void Explosions::PushProp(const Vector2d& centrePx, Prop& prop) {
    PhysicsActor* body = prop.GetBody();
    b2Vec2 mass = body->GetBody()->GetWorldCenter();
    Vector2d propCentre(mass.x * PixelsPerMetre, mass.y * PixelsPerMetre);
    Vector2d d = propCentre - centrePx;
    double dist = d.Length();
    if (!(dist < kPushRadiusPx) || IsShielded(centrePx, propCentre)) return;
    if (dist < kShortest) {
        // A prop right on the blast flies off any way (y drawn first).
        double y = GameEngine::Random() % 100 - 50;
        double x = GameEngine::Random() % 100 - 50;
        d = Vector2d(x, y);
    }
    Vector2d u = UnitOrZero(d);
    if (u.x == 0.0 && u.y == 0.0) return;
    // The force falls off with distance: at 50 px it is 100 times the mass, at 1 px or closer 5000
    // times.
    double strength = 1.0 / (std::max(dist, 1.0) + 0.000001) * prop.Mass() * kPushStrength;
    body->ApplyForce(u.x * strength, u.y * strength, 0.0, 0.0);
}

void Explosions::KillEnemy(const Vector2d& centrePx, LevelEnemy& enemy) {
    Vector2d enemyCentre = enemy.GetPosition();
    Vector2d d = enemyCentre - centrePx;
    if (!(d.Length() < kKillRadiusPx) || IsShielded(centrePx, enemyCentre)) return;
    // The enemy gets a vector of length 2 pointing away from the blast, or zero when it stands on
    // the centre.
    enemy.Kill(LevelEnemy::kKilledByBlast, UnitOrZero(d) * 2.0);
}

bool Explosions::IsShielded(const Vector2d& fromPx, const Vector2d& toPx) const {
    if (!m_LevelOutline) return false;
    Vector2d point, normal;
    double fraction = 0.0;
    return m_LevelOutline->Raycast(fromPx, toPx, point, normal, fraction);
}

// The pointers are collected once for all grenades and may include nulls, which ReceiveEnemies
// skips. Each grenade ticks first, so one that explodes in this step no longer scares anyone.
void Explosions::TickGrenades(const std::vector<std::unique_ptr<LevelEnemy>>& enemies) {
    std::vector<LevelEnemy*> scared;
    scared.reserve(enemies.size());
    for (const auto& enemy : enemies) scared.push_back(enemy.get());
    for (size_t i = 0; i < m_Grenades.size(); ++i) {
        m_Grenades[i]->Tick(false);
        m_Grenades[i]->ReceiveEnemies(scared);
    }
}

void Explosions::ThrowGrenade(PhysicsActor* levelOutline, Player* player, const Vector2d& startPx,
                              const Vector2d& direction) {
    // A direction of (0, -4) starts the grenade at startPx plus (0, -30); without a direction it
    // starts at startPx itself.
    Vector2d u = UnitOrZero(direction);
    auto grenade = std::make_unique<Grenade>(player, levelOutline, this, m_BeepSound.get(),
                                             startPx + u * kThrowOffsetPx, direction);
    grenade->SetBitmap(m_GrenadeTexture);
    m_Grenades.push_back(std::move(grenade));
}

double Explosions::ShakeAt(const Vector2d& pointPx) const {
    double shake = 0.0;
    for (const Blast& blast : m_Blasts) {
        // A blast counts only after exactly one tick, so it shakes for one step. One at 100 px
        // gives 10 / 100 * 5 = 0.5; two of them reach the full 1.0.
        if (blast.counter != kShakeCounter) continue;
        double distance = (blast.positionPx - pointPx).Length();
        if (!(distance < kShakeRangePx)) continue;
        // Right on the blast the shake is as strong as it gets.
        shake += distance < kShortest ? kShakeCap : kShakePerDistance / distance;
    }
    return std::min(shake, kShakeCap) * kShakeScale;
}

void Explosions::PaintScorchMarks() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    for (const Vector2d& mark : m_ScorchMarks) {
        engine->DrawBitmap(m_ScorchTexture.get(), static_cast<int>(mark.x) - kScorchHalfPx,
                           static_cast<int>(mark.y) - kScorchHalfPx);
    }
}

void Explosions::Paint() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    for (const Blast& blast : m_Blasts) {
        // A counter of 11 gives frame 7, column 1 of row 1, so the source rectangle starts at (70,
        // 70).
        int frame = static_cast<int>(kFirstTickCounter) - static_cast<int>(blast.counter);
        double left = kFrameSize * (frame % kFramesPerRow);
        double top = kFrameSize * (frame / kFramesPerRow);
        engine->DrawBitmap(m_ExplosionTexture.get(), blast.positionPx.x - kFrameSize / 2,
                           blast.positionPx.y - kFrameSize / 2, left, top, left + kFrameSize,
                           top + kFrameSize);
    }
    for (const auto& grenade : m_Grenades) grenade->Paint();
}

void Explosions::Clear() {
    m_Blasts.clear();
    m_ScorchMarks.clear();
    m_Grenades.clear();
}

void Explosions::AddStateToHash(StateHash& hash) const {
    hash.Add(static_cast<int>(m_Blasts.size()));
    for (const Blast& blast : m_Blasts) {
        hash.Add(blast.positionPx);
        hash.Add(blast.counter);
    }
    // Scorch marks enter by number alone, without their positions.
    hash.Add(static_cast<int>(m_ScorchMarks.size()));
    hash.Add(static_cast<int>(m_Grenades.size()));
    for (const auto& grenade : m_Grenades) grenade->AddStateToHash(hash);
}
