#pragma once
#include <array>
#include <memory>

#include "engine/Vector2d.h"

class Bitmap;
class PhysicsActor;
class PhysicsRevoluteJoint;
class StateHash;

/// The body a dead enemy, antlion or player leaves: head, torso, two arms and two legs on
/// revolute joints, and the item it dropped, thrown along the killing direction. It slows to
/// rest and, once settled, touches only walls (and for a while the player). An explosion
/// death tears joints off at random. Owned by the particle manager.
class Ragdoll {
public:
    /// Kinds 0-5 are the enemy kinds, 6 the player, 7 the antlion.
    static constexpr int kAntlionKind = 7;
    /// The death cause that tears joints.
    static constexpr int kBlastCause = 1;
    /// Seconds before an ordinary ragdoll touches only walls.
    static constexpr double kSettleSeconds = 5.0;

    /// A ragdoll of `kind` centred at `originPx`, turned by `angle` radians, its torso
    /// moving at `velocityPx` (pixels per second). `texture` ("std_ragdolls") is not owned
    /// and may be null (nothing drawn). A ragdoll that is not `independent` keeps its first
    /// filter for good, and its torso is meant to be taken over by a prop (`TakeTorso`).
    Ragdoll(int kind, int cause, Bitmap* texture, bool independent, const Vector2d& originPx,
            const Vector2d& velocityPx, double angle);
    virtual ~Ragdoll();
    Ragdoll(const Ragdoll&) = delete;
    Ragdoll& operator=(const Ragdoll&) = delete;

    /// One step of `step` seconds: the parts slow down; the filters change as time passes.
    void Tick(double step);
    /// The seven parts from the kind's column of the texture.
    void Paint();
    void AddStateToHash(StateHash& hash) const;

    /// Hands the torso body to a new owner (a grabbable ragdoll's prop); the ragdoll keeps
    /// using it and must be destroyed first. Null when already taken.
    std::unique_ptr<PhysicsActor> TakeTorso();

    /// The parts, never null while the ragdoll lives (the torso may be owned elsewhere).
    PhysicsActor* GetHead() const { return m_Head.get(); }
    PhysicsActor* GetTorso() const { return m_Torso; }
    PhysicsActor* GetFirstArm() const { return m_FirstArm.get(); }
    PhysicsActor* GetSecondArm() const { return m_SecondArm.get(); }
    PhysicsActor* GetFirstLeg() const { return m_FirstLeg.get(); }
    PhysicsActor* GetSecondLeg() const { return m_SecondLeg.get(); }
    PhysicsActor* GetItem() const { return m_Item.get(); }
    /// The five joints that still hold (neck, shoulders, hips), 0-5.
    int CountJoints() const;
    /// The neck, or null once it was torn off.
    PhysicsRevoluteJoint* GetNeck() const { return m_Neck.get(); }
    double GetTimer() const { return timer; }
    bool IsIndependent() const { return independent; }
    int GetKind() const { return m_Kind; }

    int column = 0;
    double timer = kSettleSeconds;
    bool independent = true;

private:
    std::unique_ptr<PhysicsActor> MakePart(const Vector2d& originPx, double angle, const Vector2d& localPx);
    void Join();
    void SpinLimbs();
    void TearJoints();
    void SetFilterOfAll(uint16_t category, uint16_t mask);
    /// The seven bodies in drawing order: torso, head, arms, legs, item.
    std::array<PhysicsActor*, 7> Parts() const;

    std::unique_ptr<PhysicsActor> m_Head;
    std::unique_ptr<PhysicsRevoluteJoint> m_Neck;
    std::unique_ptr<PhysicsActor> m_OwnedTorso;
    PhysicsActor* m_Torso = nullptr;
    std::unique_ptr<PhysicsActor> m_FirstArm;
    std::unique_ptr<PhysicsRevoluteJoint> m_FirstShoulder;
    std::unique_ptr<PhysicsActor> m_SecondArm;
    std::unique_ptr<PhysicsRevoluteJoint> m_SecondShoulder;
    std::unique_ptr<PhysicsActor> m_FirstLeg;
    std::unique_ptr<PhysicsRevoluteJoint> m_FirstHip;
    std::unique_ptr<PhysicsActor> m_SecondLeg;
    std::unique_ptr<PhysicsRevoluteJoint> m_SecondHip;
    std::unique_ptr<PhysicsActor> m_Item;
    Bitmap* m_Texture = nullptr;
    int m_Kind = 0;
};
