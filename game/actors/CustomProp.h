#pragma once
#include "game/actors/Prop.h"

/// A level's own loose object, drawn with one of its textures. With a fallen-over texture
/// it falls over into that shape the first time it moves faster than 300 px/s. The particle
/// manager also builds one on a ragdoll's torso so the grab device can hurl the ragdoll.
class CustomProp : public Prop {
public:
    /// A prop shaped like `texture` (not owned) at `positionPx`, turned by `angle` radians.
    CustomProp(Player* player, PhysicsActor* levelOutline, Bitmap* texture, const String& textureName,
               const Vector2d& positionPx, double angle);
    /// A prop on an existing body (a ragdoll part), which it takes over; it has no sprite.
    CustomProp(Player* player, PhysicsActor* levelOutline, std::unique_ptr<PhysicsActor> existingBody);
    ~CustomProp() override;

    /// The prop's step (overcharged passed on), then falling over when due.
    void Tick(bool overcharged) override;
    void EnableFalling() override;
    /// Upright again at the spawn pose, on a fresh body; may fall over again.
    void Reset() override;
    /// Sets the fallen-over texture (not owned).
    void SetBitmap(Bitmap* bitmap) override;
    void AddStateToHash(StateHash& hash) const override;

    const String& GetTextureName() const { return m_TextureName; }
    bool CanFall() const { return m_CanFall; }
    bool HasFallen() const { return m_HasFallen; }

    /// Faster than this (pixels per second) a prop that can fall over does.
    static constexpr double kFallSpeed = 300.0;

private:
    void FallOver();
    /// A new body of the texture's size at the pose, with the props' filter and this prop as
    /// its listener.
    std::unique_ptr<PhysicsActor> MakeBody(const Bitmap* texture, double density, const Vector2d& positionPx,
                                           double angle);
    void ShowTexture(Bitmap* texture);

    Bitmap* m_NormalTexture = nullptr;
    Bitmap* m_FallenTexture = nullptr;
    String m_TextureName;
    bool m_CanFall = false;
    bool m_HasFallen = false;
};
