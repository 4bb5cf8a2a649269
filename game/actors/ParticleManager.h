#pragma once
#include <memory>
#include <vector>

#include "game/level/LevelEffects.h"

class Bitmap;
class BulletCasing;
class BulletHit;
class CustomProp;
class Ragdoll;
class ResourceManager;

/// The level's owner of what the object file does not hold: spent casings, bullet-impact
/// sparks, the ragdolls of the dead and, in an overcharged level, the props built on their
/// torsos so the grab device can hurl them. Casings and ragdolls stay until `Clear`;
/// impacts go after ten ticks.
class ParticleManager : public LevelEffects {
public:
    /// `textures` (the level's cache, for "std_ragdolls") is not owned and must outlive the
    /// manager.
    explicit ParticleManager(ResourceManager& textures);
    /// Deletes everything as `Clear` does.
    ~ParticleManager() override;
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    /// Ragdolls, then impacts (the spent ones removed), then the ragdoll props (overcharged).
    void Tick(double step) override;
    /// Casings, ragdolls, impacts.
    void Paint() override;
    /// Ragdolls (with their joints) go before the props that own their torsos.
    void Clear() override;
    void AddRagdoll(int kind, int cause, const Vector2d& positionPx, const Vector2d& velocityPx,
                    double angle) override;
    void AddGrabbableRagdoll(int kind, int cause, Player* player, PhysicsActor* levelOutline,
                             const Vector2d& positionPx, const Vector2d& velocityPx, double angle) override;
    /// The casing's far end lies up to 16 px from (x, y) on each axis; it points right and down.
    void AddCasing(double xPx, double yPx) override;
    void AddBulletHit(const Vector2d& positionPx, const Vector2d& normal) override;
    void AddStateToHash(StateHash& hash) const override;

    /// What the manager holds, in the order it was added (owned by the manager).
    const std::vector<std::unique_ptr<Ragdoll>>& GetRagdolls() const { return m_Ragdolls; }
    const std::vector<std::unique_ptr<BulletCasing>>& GetCasings() const { return m_Casings; }
    const std::vector<std::unique_ptr<BulletHit>>& GetImpacts() const { return m_Impacts; }
    const std::vector<std::unique_ptr<CustomProp>>& GetRagdollProps() const { return m_RagdollProps; }

private:
    ResourceManager* m_Textures = nullptr;
    Bitmap* m_RagdollTexture = nullptr;
    std::vector<std::unique_ptr<Ragdoll>> m_Ragdolls;
    std::vector<std::unique_ptr<BulletCasing>> m_Casings;
    std::vector<std::unique_ptr<BulletHit>> m_Impacts;
    std::vector<std::unique_ptr<CustomProp>> m_RagdollProps;
};
