/*
 * Lists the effects with their paths, loudness targets and recipes, and turns one entry into
 * finished audio. All runs the Add functions in turn, each appending its group to the same vector.
 * Nothing is synthesised at that stage: an entry holds only a callable, which Build runs before
 * levelling the result. The loops flag decides which levelling path Build takes.
 */
#include "EffectCatalog.h"

#include "CreatureSounds.h"
#include "DeviceSounds.h"
#include "EffectKit.h"
#include "ImpactSounds.h"
#include "InterfaceSounds.h"
#include "PlayerSounds.h"
#include "VoiceSounds.h"
#include "WeaponSounds.h"

namespace {
using Effect = EffectCatalog::Effect;
// Targets across families follow the mix of a fight: explosions on top, then gunshots (whose
// transients read louder than their RMS), voices and creatures under them, impacts and the
// interface quietest.

void AddWeapons(std::vector<Effect>& all) {
    // One target for all the guns and the stunstick, so changing it moves them together; the beep
    // below has its own.
    const double db = -17.0;
    all.push_back({"Resources/Enemies/pistol.wav", "weapons", db, false, WeaponSounds::Pistol});
    all.push_back({"Resources/Enemies/shotgun.wav", "weapons", db, false, WeaponSounds::Shotgun});
    // The lambda captures i by value because it runs long after the loop has ended; a reference
    // would dangle. File names count from 1 but SubMachineGun from 0, so smg1.wav is made by
    // SubMachineGun(0).
    for (int i = 1; i <= 3; ++i)
        all.push_back({"Resources/Enemies/smg" + std::to_string(i) + ".wav", "weapons", db, false,
                       [i] { return WeaponSounds::SubMachineGun(i - 1); }});
    all.push_back({"Resources/Enemies/stunstick.wav", "weapons", db, false, WeaponSounds::Stunstick});
    all.push_back({"Resources/Enemies/beep.wav", "beep", -14.0, false, WeaponSounds::GrenadeBeep});
}

// Here the recipes count from 1 like the file names, so i is passed unchanged, unlike the
// submachine gun.
void AddVoices(std::vector<Effect>& all) {
    const double db = -16.0;
    for (int i = 1; i <= 4; ++i)
        all.push_back({"Resources/Enemies/chatter_" + std::to_string(i) + ".wav", "voices", db, false,
                       [i] { return VoiceSounds::Chatter(i); }});
    for (int i = 1; i <= 3; ++i)
        all.push_back({"Resources/Enemies/alert" + std::to_string(i) + ".wav", "voices", db, false,
                       [i] { return VoiceSounds::Alert(i); }});
    for (int i = 1; i <= 3; ++i)
        all.push_back({"Resources/Enemies/die" + std::to_string(i) + ".wav", "voices", db, false,
                       [i] { return VoiceSounds::DeathCry(i); }});
    all.push_back({"Resources/Enemies/oshit.wav", "voices", db, false, VoiceSounds::OverchargeExclamation});
}

// The numbered recipes accept 1 to 3 for attacks and 1 to 4 for chatter, and these loop limits
// match the sizes of their vowel tables. Adding a variant means extending the table as well, or
// the new one repeats an earlier vowel sequence.
void AddCreatures(std::vector<Effect>& all) {
    const double db = -15.0;
    for (int i = 1; i <= 3; ++i)
        all.push_back({"Resources/Enemies/zombie" + std::to_string(i) + ".wav", "zombies", db, false,
                       [i] { return CreatureSounds::ZombieAttack(i); }});
    for (int i = 1; i <= 4; ++i)
        all.push_back({"Resources/Enemies/chatter_z_" + std::to_string(i) + ".wav", "zombies", db, false,
                       [i] { return CreatureSounds::ZombieChatter(i); }});
    all.push_back({"Resources/Enemies/diez.wav", "zombies", db, false, CreatureSounds::ZombieDeath});
    all.push_back({"Resources/Enemies/alert_z.wav", "zombies", db, false, CreatureSounds::ZombieAlert});
    all.push_back(
        {"Resources/Enemies/chatter_f_1.wav", "zombies", db, false, CreatureSounds::FastZombieChatter});
    all.push_back({"Resources/Enemies/alert_f.wav", "zombies", db, false, CreatureSounds::FastZombieAlert});
    // Equal to the zombie target but kept as a separate constant, so the antlion can be tuned on
    // its own.
    const double antlion = -15.0;
    all.push_back(
        {"Resources/Enemies/Antlion/digup.wav", "antlion", antlion, false, CreatureSounds::AntlionDigUp});
    all.push_back(
        {"Resources/Enemies/Antlion/fly.wav", "antlion", antlion, true, CreatureSounds::AntlionFlyLoop});
    all.push_back(
        {"Resources/Enemies/Antlion/die.wav", "antlion", antlion, false, CreatureSounds::AntlionDeath});
    all.push_back(
        {"Resources/Enemies/Antlion/attack.wav", "antlion", antlion, false, CreatureSounds::AntlionBite});
}

// The explosion sits 8.5 dB above the impacts, in a family of its own, so it stands out over them.
void AddWorld(std::vector<Effect>& all) {
    const double db = -18.5;
    for (int i = 1; i <= 4; ++i)
        all.push_back({"Resources/Physics/bullet_impact_" + std::to_string(i) + ".wav", "impacts", db, false,
                       [i] { return ImpactSounds::BulletImpact(i); }});
    all.push_back({"Resources/Physics/saw_stick.wav", "impacts", db, false, ImpactSounds::SawStick});
    all.push_back({"Resources/Physics/explosion.wav", "explosion", -10.0, false, ImpactSounds::Explosion});
}

// The hold hum is the one loop in this group; marking it as a one-shot would give it fades and an
// audible gap at each repeat.
void AddPlayer(std::vector<Effect>& all) {
    const double device = -16.0;
    all.push_back({"Resources/Phys/phys_hold.wav", "device", device, true, DeviceSounds::HoldLoop});
    all.push_back({"Resources/Phys/phys_launch.wav", "device", device, false, DeviceSounds::Launch});
    all.push_back({"Resources/Phys/phys_pull.wav", "device", device, false, DeviceSounds::Pull});
    all.push_back({"Resources/Phys/phys_pickup.wav", "device", device, false, DeviceSounds::Pickup});
    all.push_back({"Resources/Phys/phys_drop.wav", "device", device, false, DeviceSounds::Drop});
    const double body = -16.0;
    all.push_back({"Resources/Player/sprint.wav", "player", body, false, PlayerSounds::SprintBreath});
    all.push_back({"Resources/Player/hurt.wav", "player", body, false, PlayerSounds::Hurt});
    all.push_back(
        {"Resources/Player/near_death.wav", "player", body, false, PlayerSounds::NearDeathHeartbeat});
    all.push_back({"Resources/Player/heal.wav", "player", body, false, PlayerSounds::Heal});
}

// The target belongs to the entry, not to the family name: both tape sounds share a family, yet
// the rewind is levelled 4 dB above the hiss.
void AddInterface(std::vector<Effect>& all) {
    all.push_back({"Resources/UI/noise.wav", "tape", -22.0, true, InterfaceSounds::TapeHissLoop});
    all.push_back({"Resources/UI/click.wav", "click", -22.0, false, InterfaceSounds::Click});
    all.push_back({"Resources/UI/rewind.wav", "tape", -18.0, false, InterfaceSounds::Rewind});
    all.push_back({"Resources/Intro/horn.wav", "horn", -12.0, false, InterfaceSounds::Horn});
}
}  // namespace

// Builds a new list on each call. Entries appear in the order of these calls.
std::vector<Effect> EffectCatalog::All() {
    std::vector<Effect> all;
    AddWeapons(all);
    AddVoices(all);
    AddCreatures(all);
    AddWorld(all);
    AddPlayer(all);
    AddInterface(all);
    return all;
}

// Runs the recipe afresh each time, so nothing is cached between calls. An entry whose make is
// empty throws std::bad_function_call.
AudioBuffer EffectCatalog::Build(const Effect& effect) {
    AudioBuffer sound = effect.make();
    if (effect.loops) {
        // Loops get a single constant gain and no fades, because anything that varies over time
        // could make the end differ from the start.
        EffectKit::LevelLoop(sound, effect.loudnessDb, kPeakCeiling);
    } else {
        // The offset has to go before levelling: it would count towards the measured RMS and use
        // up room below the ceiling without being heard.
        sound.RemoveDc();
        EffectKit::LevelOneShot(sound, effect.loudnessDb, kPeakCeiling);
    }
    return sound;
}
