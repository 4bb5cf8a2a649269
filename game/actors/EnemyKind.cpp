#include "game/actors/EnemyKind.h"

namespace {
// magazine, interval, reload, reaction, keep distance, varies, strength, bullets, spread,
// melee hits, points, grenades
constexpr EnemyKind kKinds[] = {
    {7, 0.4, 1.2, 0.1, 190, true, 120.0, 1, 0.2, 0, 15, false},  // pistol
    {6, 0.5, 1.0, 0.1, 190, true, 80.0, 5, 0.5, 0, 30, true},    // shotgun
    {30, 0.1, 2.0, 0.1, 190, true, 100.0, 1, 0.3, 0, 40, true},  // sub-machine gun
    {1, 0.8, 0.0, 0.1, 5, false, 120.0, 0, 0.0, 1, 5, false},    // stunstick
    {1, 0.8, 0.0, 0.0, 5, false, 120.0, 0, 0.0, 2, 5, false},    // zombie
    {1, 0.4, 0.0, 0.0, 5, false, 280.0, 0, 0.0, 2, 15, false},   // fast zombie
};
}  // namespace

const EnemyKind& EnemyKindOf(int kind) {
    constexpr int count = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds[kind >= 0 && kind < count ? kind : 0];
}
