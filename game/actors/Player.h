#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/AbstractGame.h"
#include "engine/Matrix2x3.h"
#include "engine/Vector2d.h"

class Bitmap;
class PhysicsActor;
class Sound;
class StateHash;

/// The states of the grab device; props move the player between them too.
enum GrabState : int32_t { GrabIdle = 0, GrabHolding = 1, GrabLaunching = 2, GrabPulling = 3 };

/// The character the user steers: a round body pushed by the movement keys and turned to
/// the cursor, with health, sprint stamina, a hit shake and the player side of the grab
/// device (its state, pose frames and sounds). Props carry out the pulling and launching.
/// Made after the engine's Start (it loads pictures) and destroyed before the world.
class Player {
public:
    /// Builds the body at (0, 0), loads the sprites and sounds and enters `GrabIdle`.
    Player();
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// One step of input, movement, sprint and device state; `mousePositionPx` in window
    /// pixels. Called after the physics step.
    void Tick(const Vector2d& mousePositionPx);
    /// Aims the body at the cursor, then draws the feet and the body (nothing when dead).
    /// `overcharged` shows the overcharged device.
    void Paint(bool overcharged);
    /// The body centre in pixels plus the hit-shake jitter (a fresh jitter on every call).
    Vector2d GetPosition() const;
    /// One hit (25 points unless in god mode) from `direction`.
    void Hit(const Vector2d& direction);
    /// A medkit: back to full health.
    void Heal();
    /// Back to the spawn point with full health and stamina; the device goes idle.
    void Reset();
    /// Enters `state` (the caller has already written `grabState`): pose frame and sounds.
    void SetGrabState(GrabState state);
    /// Restarts the drop sound (a prop let go).
    void PlayDropSound();
    /// A prop dropped on this tick's right-button press: that press starts no pull.
    void ConsumeRightPress() { m_RightPressConsumed = true; }
    /// The GODMODE cheat: flips `godMode`.
    void ToggleGodMode();
    /// The NOCLIP cheat: flips `noclip` and lets the body pass through everything while set.
    void ToggleNoclip();
    /// The player's body; props attach their hold joint to it. Owned by the player.
    PhysicsActor* GetBody() const { return m_Body.get(); }
    /// Adds health, stamina, device state, timers and cheats to a replay's hash.
    void AddStateToHash(StateHash& hash) const;

    /// Where each foot's frame goes: the first foot, then the second (turned by 180 degrees
    /// about the feet centre). `bodyCentrePx` in pixels, `velocity` the direction of motion
    /// (any length above 0), `facingDirection` the unit aim.
    static std::array<Matrix2x3, 2> FeetTransforms(const Vector2d& bodyCentrePx, const Vector2d& velocity,
                                                   const Vector2d& facingDirection);

    double maxStamina = 100.0;
    double sprintRecoveryTime = 20.0;
    double walkPhase = 0.0;
    Vector2d spawnPosition;
    Vector2d mousePosition;
    Vector2d screenCentre;
    Vector2d facing;
    Rect frameRect;
    GrabState grabState = GrabIdle;
    double launchTimer = 0.0;
    int health = 100;
    double stamina = 100.0;
    double sprintRecovery = 2.0;
    bool sprinting = false;
    bool godMode = false;
    bool noclip = false;
    Vector2d lastHitDirection;
    double shake = 0.0;

private:
    void HandleSprint(double speed, double& force);
    void ApplyMovementForce(double force);
    void HandleDeviceButtons();
    void CountDownLaunchPose();
    void AimAtCursor();
    void PaintFeet();
    void PaintBody(bool overcharged);
    Vector2d BodyCentre() const;
    /// The body's velocity in pixels per second.
    Vector2d Velocity() const;
    void PlaySound(Sound& sound);
    void RestartSound(Sound& sound);

    bool m_RightPressConsumed = false;
    std::unique_ptr<PhysicsActor> m_Body;
    std::unique_ptr<Bitmap> m_BodySprite;
    std::unique_ptr<Bitmap> m_FeetSprite;
    std::unique_ptr<Sound> m_HoldSound;
    std::unique_ptr<Sound> m_LaunchSound;
    std::unique_ptr<Sound> m_PullSound;
    std::unique_ptr<Sound> m_PickupSound;
    std::unique_ptr<Sound> m_DropSound;
    std::unique_ptr<Sound> m_SprintSound;
    std::unique_ptr<Sound> m_HurtSound;
    std::unique_ptr<Sound> m_NearDeathSound;
    std::unique_ptr<Sound> m_HealSound;
};
