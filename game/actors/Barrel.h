#pragma once
#include "game/actors/Prop.h"

/// A barrel that rolls when it moves: kind 0 explodes on a hard hit, 1 is blue, 2 white.
class Barrel : public Prop {
public:
    static constexpr int kExplosive = 0;
    static constexpr int kBlue = 1;
    static constexpr int kWhite = 2;
    static constexpr int kExploded = 3;

    /// A barrel of `barrelKind` (kinds outside 0-2 become blue) standing at `positionPx`.
    Barrel(Player* player, PhysicsActor* levelOutline, int barrelKind, const Vector2d& positionPx);
    ~Barrel() override;

    /// An explosive barrel struck harder than 0.12, while not held, asks for one blast.
    void ContactImpulse(PhysicsActor* own, double impulse) override;
    /// The prop's step, then rolling: the strip scrolls and the barrel turns into its motion.
    void Tick(bool overcharged) override;
    /// Back to the spawn pose; an exploded barrel is whole again.
    void Reset() override;
    /// A black border, then the current window of the rolling strip.
    void Paint() override;
    void SetExplosions(ExplosionRequests* explosions) override;
    void AddStateToHash(StateHash& hash) const override;

    /// 0-2, or 3 once exploded.
    int GetKind() const { return m_Kind; }
    double GetRollPhase() const { return m_RollPhase; }

private:
    void Roll();
    void TurnIntoMotion();

    int m_Kind = kBlue;
    double m_RollPhase = 0.0;
    ExplosionRequests* m_Explosions = nullptr;
};
