#pragma once
#include "game/actors/Prop.h"

/// A wooden crate: kinds 0 and 1 are small (two looks), kind 2 is big and lighter.
class Crate : public Prop {
public:
    /// A crate of `crateKind` (kinds outside 0-2 become 0) at `positionPx`, turned by
    /// `angle` radians.
    Crate(Player* player, PhysicsActor* levelOutline, int crateKind, const Vector2d& positionPx,
          double angle);
    ~Crate() override;

    /// 0, 1 or 2.
    int GetKind() const { return m_Kind; }

private:
    int m_Kind = 0;
};
