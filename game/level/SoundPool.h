#pragma once
#include <memory>
#include <vector>

#include "engine/String.h"
#include "game/level/SoundList.h"

class Sound;

/// A level's enemy and physics sound effects, all loaded at level start. Effects that must
/// overlap get several copies; lists of several files play in an order shuffled per level.
class SoundPool {
public:
    /// Logs "LOADING SOUNDS:" and loads every file under "Resources/" into its list.
    SoundPool();
    virtual ~SoundPool();
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    /// Plays the list's next entry unless sound effects are muted; returns it (or null).
    Sound* PlayNext(SoundList& list);
    /// An enemy's weapon: 0 pistol, 1 shotgun, 2 smg, 3 stunstick, 4 zombie. Other kinds
    /// play nothing.
    Sound* PlayAttackSound(int enemyKind);
    /// 0 chatter, 1 chatterZombie, 2 chatterFast, 3 die, 4 dieZombie, 5 alert, 6 alertZombie,
    /// 7 alertFast, 8 antlionDigUp, 9 antlionFly, 10 antlionDie, 11 antlionAttack. Other ids
    /// play nothing.
    Sound* PlaySound(int id);
    /// Starts the first antlion wing sound, or stops it when `stop`, without advancing its
    /// list. Nothing while sound effects are muted.
    void PlayAntlionFly(bool stop);

    SoundList pistol;
    SoundList shotgun;
    SoundList smg;
    SoundList stunstick;
    SoundList zombie;
    SoundList die;
    SoundList dieZombie;
    SoundList bulletImpact;
    SoundList sawStick;
    SoundList chatterZombie;
    SoundList chatter;
    SoundList chatterFast;
    SoundList alert;
    SoundList alertZombie;
    SoundList alertFast;
    SoundList antlionDigUp;
    SoundList antlionFly;
    SoundList antlionDie;
    SoundList antlionAttack;

private:
    void LoadAll();
    void AddSound(const char* file, SoundList& list, int copies);
    SoundList* AttackList(int enemyKind);
    SoundList* ListOfId(int id);

    // Owns every sound of the lists above.
    std::vector<std::unique_ptr<Sound>> all;
};
