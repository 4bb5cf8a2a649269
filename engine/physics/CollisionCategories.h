#pragma once
#include <cstdint>

/// The category bits of the physics world: two fixtures touch when each one's category is
/// in the other's mask. Owners set them after creating their fixtures.
namespace CollisionCategory {
inline constexpr uint16_t Level = 0x0001;  // also fixtures whose owner sets no filter
inline constexpr uint16_t Grenade = 0x0002;
inline constexpr uint16_t Prop = 0x0004;  // barrels, crates, custom props, saws, fresh ragdoll parts
inline constexpr uint16_t Player = 0x0008;
inline constexpr uint16_t SettledRagdoll = 0x0010;
inline constexpr uint16_t Enemy = 0x0020;  // enemies and dug-up antlions
}  // namespace CollisionCategory

/// The mask each owner pairs with its category.
namespace CollisionMask {
inline constexpr uint16_t Everything = 0xFFFF;
inline constexpr uint16_t Nothing = 0x0000;  // buried antlions, a saw stuck in a wall
inline constexpr uint16_t LevelOutline = 0x003F;
inline constexpr uint16_t Grenade = 0x0003;
inline constexpr uint16_t Prop = 0x002D;
inline constexpr uint16_t FreshRagdoll = 0x000D;
inline constexpr uint16_t Saw = 0x0009;  // the level and the player only
inline constexpr uint16_t Player = 0x003F;
inline constexpr uint16_t SettledRagdoll = 0x0009;
inline constexpr uint16_t RestingRagdoll = 0x0001;
inline constexpr uint16_t Enemy = 0x003F;
}  // namespace CollisionMask
