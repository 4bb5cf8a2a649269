#pragma once
#include <vector>

#include "game/actors/Prop.h"

class ExplosionRequests;
class Sound;

/// An enemy's grenade: a small prop that flies off, beeps faster and faster, scares the
/// enemies near it away and explodes after three seconds, hurting the player by distance.
/// The grab device can catch it and throw it back. Once exploded it stays, inert, out of
/// the world until its manager is cleared.
class Grenade : public Prop {
public:
    /// Seconds from the throw to the blast.
    static constexpr double kFuseSeconds = 3.0;
    /// Enemies closer than this (pixels) are pushed away from a live grenade.
    static constexpr double kScareRadiusPx = 100.0;
    /// The player closer than this (pixels) is hurt by the blast.
    static constexpr double kHurtRadiusPx = 100.0;

    /// A grenade at `positionPx` sent along `direction` (any length; none: it stays put).
    /// `player`, `levelOutline`, `explosions` and the shared `beep` are not owned and must
    /// outlive it; `beep` may be null.
    Grenade(Player* player, PhysicsActor* levelOutline, ExplosionRequests* explosions, Sound* beep,
            const Vector2d& positionPx, const Vector2d& direction);
    ~Grenade() override;

    /// The prop's step twice (once after exploding), the fuse, the blinking and the trail.
    void Tick(bool overcharged) override;
    /// The shadow, sprite and red trail while live; the blinking speeds up with each frame.
    void Paint() override;
    /// Pushes every enemy closer than 100 px away (only the first grenade of a step does).
    void ReceiveEnemies(const std::vector<LevelEnemy*>& enemies) override;
    void AddStateToHash(StateHash& hash) const override;

    /// The blast: hurts the player by distance, asks for the explosion, lets go of the
    /// player's device and leaves the world.
    void Explode();

    bool IsExploded() const { return exploded; }
    const std::vector<Vector2d>& GetTrail() const { return trail; }

    double fuse = kFuseSeconds;
    bool exploded = false;
    std::vector<Vector2d> trail;
    double blinkSpeed = 0.0;
    double blinkCounter = 0.0;

private:
    void HurtPlayer();
    void Blink();
    void PaintTrail();

    ExplosionRequests* m_Explosions = nullptr;
    Sound* m_Beep = nullptr;
};
