#pragma once
#include <memory>
#include <vector>

#include "engine/AbstractGame.h"
#include "engine/Matrix2x3.h"
#include "engine/String.h"
#include "engine/Vector2d.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsPrismaticJoint.h"

class Bitmap;
class PhysicsActor;
class Player;
class StateHash;
class ExplosionRequests;
class LevelEnemy;

/// Base of every loose object of a level: owns its body (whose contact listener it is),
/// draws its sprite, returns to where it was placed on a restart, and carries out the grab
/// device against the player's device state: pulling props in the aim cone, catching one in
/// front of the player, dropping it and launching it. A launched prop is named "PROP" while
/// its throw charge lasts, "NULL" otherwise.
class Prop : public ContactListener {
public:
    ~Prop() override;
    Prop(const Prop&) = delete;
    Prop& operator=(const Prop&) = delete;

    void BeginContact(PhysicsActor* own, PhysicsActor* other) override;
    void EndContact(PhysicsActor* own, PhysicsActor* other) override;
    void ContactImpulse(PhysicsActor* own, double impulse) override;
    /// One step: throw state and ground friction, then the grab device (drop, launch, pull).
    /// `overcharged` makes pulls four and launches six times as strong.
    virtual void Tick(bool overcharged);
    /// Lets the prop fall over into its second shape when it moves fast (custom props only).
    virtual void EnableFalling();
    /// Back to the spawn pose, at rest; lets go of the player.
    virtual void Reset();
    /// The flight shadow while thrown, then the sprite.
    virtual void Paint();
    /// The sprite (not owned; the level's texture cache keeps it).
    virtual void SetBitmap(Bitmap* bitmap);
    /// Where a barrel asks for its blast (not owned; may be null).
    virtual void SetExplosions(ExplosionRequests* explosions);
    /// The level's current enemies, not owned (grenades push them away).
    virtual void ReceiveEnemies(const std::vector<LevelEnemy*>& enemies);
    /// Adds the prop's game state (charges, timers, whether held) to a replay's hash.
    virtual void AddStateToHash(StateHash& hash) const;

    /// The start of the prop's object-file record, e.g. "<Crate id=[1".
    const String& GetRecordPrefix() const { return m_RecordPrefix; }
    /// The prop's body, owned by the prop (a custom prop replaces it when it falls over).
    PhysicsActor* GetBody() const { return m_Body.get(); }
    /// True while the player holds this prop.
    bool IsHeld() const { return holdJoint != nullptr; }
    /// True when the level outline lies between the prop and the player.
    bool IsBlockedFromPlayer() const;
    /// The body's mass in the pixel scale (kilograms x 10000).
    double Mass() const;
    /// The body's speed in pixels per second.
    double Speed() const;
    /// The speed (px/s) at the prop's last tick, before the physics step: what it struck
    /// with, since contacts are delivered after the step has already slowed it.
    double SpeedBeforeStep() const { return m_SpeedBeforeStep; }

    Rect frameRect;
    Matrix2x3 spriteOffset;
    std::unique_ptr<PhysicsPrismaticJoint> holdJoint;
    double grabCooldown = 0.0;
    double throwCharge = 0.0;
    Vector2d spawnPosition;
    double spawnAngle = 0.0;
    double pullCone = 0.6;
    double innerPullCone = 0.4;

protected:
    /// `player` and `levelOutline` are not owned and must outlive the prop.
    Prop(Player* player, PhysicsActor* levelOutline, const String& recordPrefix);
    /// Makes the prop's body with one centred box and listens to its contacts; remembers
    /// the position and angle as the spawn pose.
    void CreateBoxBody(const Vector2d& positionPx, double angle, b2BodyType type, double widthPx,
                       double heightPx, double restitution, double friction, double density,
                       bool sensor = false);
    /// Takes over an existing body and listens to its contacts.
    void AdoptBody(std::unique_ptr<PhysicsActor> body);
    /// Deletes the old body (and the hold joint on it) and puts `body` in its place.
    void ReplaceBody(std::unique_ptr<PhysicsActor> body);
    /// Lets go of the player: the joint goes, the device idles, the drop sound plays.
    void Drop(bool byRightClick);
    /// Launches the prop along the player's aim.
    void Launch(bool overcharged);
    /// Pulls the prop towards the player while it lies in the aim cone; catches it close by.
    void Pull(bool overcharged);
    void Catch();
    void UpdateThrowState();
    Vector2d BodyCentre() const;
    /// Sets the sprite's placement to minus half of (width, height).
    void CentreSprite(int width, int height);

    std::unique_ptr<PhysicsActor> m_Body;
    PhysicsActor* m_LevelOutline = nullptr;
    Player* m_Player = nullptr;
    Bitmap* m_Sprite = nullptr;
    String m_RecordPrefix;
    double m_SpeedBeforeStep = 0.0;
};
