#pragma once

/// One row of the enemy kind table: weapon, timings, speed and worth. Kinds 0-2 are gunners
/// (pistol, shotgun, sub-machine gun), 3 the stunstick fighter, 4 and 5 the slow and fast
/// zombies. Times in seconds, distances in pixels.
struct EnemyKind {
    int magazineSize = 1;
    double fireInterval = 0.0;
    double reloadTime = 0.0;
    double reactionDelay = 0.0;
    /// A chasing enemy stops this close to the player, plus a draw of 0-19 when it varies.
    int keepDistance = 0;
    bool keepDistanceVaries = false;
    /// The move force scale, plus a draw of 0-19.
    double moveStrength = 0.0;
    /// Gunners fire this many bullets a shot, each turned by up to half the spread either way.
    int bulletsPerShot = 0;
    double spread = 0.0;
    /// Fighters instead hit the player this many times a blow, when within reach.
    int meleeHits = 0;
    int points = 0;
    /// Throws one grenade each time it spots the player.
    bool throwsGrenades = false;

    bool IsGunner() const { return bulletsPerShot > 0; }
};

/// The row of `kind`; kinds outside 0-5 get the pistol's.
const EnemyKind& EnemyKindOf(int kind);
