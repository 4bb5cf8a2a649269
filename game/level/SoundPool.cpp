/*
 * Loads a level's sound files into per-effect lists and plays them by list, enemy kind or id. The
 * constructor logs a heading and calls LoadAll, which sends each file through AddSound; that
 * creates the copies, stores them in `all` and hands plain pointers to the list. Playback by
 * number first picks a list from a table, then lets the list advance its own rotation. The lists'
 * pointers stay valid only as long as `all` keeps its sounds.
 */
#include "game/level/SoundPool.h"

#include "engine/GameEngine.h"
#include "engine/Sound.h"

SoundPool::SoundPool() {
    GameEngine::GetSingleton()->Print(String("LOADING SOUNDS:\n"));
    LoadAll();
}

// Defined where Sound is complete, because the owning pointers in `all` delete their sounds here.
SoundPool::~SoundPool() = default;

void SoundPool::LoadAll() {
    // The order files load in, which is also the order of the log lines.
    AddSound("Enemies/Antlion/digup.wav", antlionDigUp, 3);
    AddSound("Enemies/Antlion/fly.wav", antlionFly, 1);
    AddSound("Enemies/Antlion/die.wav", antlionDie, 3);
    AddSound("Enemies/Antlion/attack.wav", antlionAttack, 3);
    AddSound("Enemies/pistol.wav", pistol, 5);
    AddSound("Enemies/shotgun.wav", shotgun, 3);
    // Files given the same list accumulate: these three with two copies each leave six entries in
    // `smg`.
    AddSound("Enemies/smg2.wav", smg, 2);
    AddSound("Enemies/smg3.wav", smg, 2);
    AddSound("Enemies/smg1.wav", smg, 2);
    AddSound("Enemies/stunstick.wav", stunstick, 5);
    AddSound("Enemies/die1.wav", die, 1);
    AddSound("Enemies/die2.wav", die, 1);
    AddSound("Enemies/die3.wav", die, 1);
    AddSound("Enemies/diez.wav", dieZombie, 2);
    AddSound("Enemies/chatter_z_1.wav", chatterZombie, 1);
    AddSound("Enemies/chatter_z_2.wav", chatterZombie, 1);
    AddSound("Enemies/chatter_z_3.wav", chatterZombie, 1);
    AddSound("Enemies/chatter_z_4.wav", chatterZombie, 1);
    AddSound("Enemies/chatter_1.wav", chatter, 1);
    AddSound("Enemies/chatter_2.wav", chatter, 1);
    AddSound("Enemies/chatter_3.wav", chatter, 1);
    AddSound("Enemies/chatter_4.wav", chatter, 1);
    AddSound("Enemies/zombie1.wav", zombie, 2);
    AddSound("Enemies/zombie2.wav", zombie, 2);
    AddSound("Enemies/zombie3.wav", zombie, 2);
    AddSound("Physics/bullet_impact_2.wav", bulletImpact, 1);
    AddSound("Physics/bullet_impact_1.wav", bulletImpact, 1);
    AddSound("Physics/bullet_impact_3.wav", bulletImpact, 1);
    AddSound("Physics/bullet_impact_4.wav", bulletImpact, 1);
    AddSound("Enemies/alert_f.wav", alertFast, 2);
    AddSound("Enemies/chatter_f_1.wav", chatterFast, 1);
    AddSound("Physics/saw_stick.wav", sawStick, 1);
    AddSound("Enemies/alert1.wav", alert, 1);
    AddSound("Enemies/alert2.wav", alert, 1);
    AddSound("Enemies/alert3.wav", alert, 1);
    AddSound("Enemies/alert_z.wav", alertZombie, 1);
}

void SoundPool::AddSound(const char* file, SoundList& list, int copies) {
    // Read before the loop, since adding copies changes the count and the test below asks whether
    // an earlier file filled the list.
    bool wasEmpty = list.count == 0;
    for (int copy = 0; copy < copies; ++copy) {
        all.push_back(std::make_unique<Sound>(String("Resources/") + file));
        // The list gets the address of the Sound itself, which stays put when `all` grows and
        // moves its owning pointers.
        list.Add(all.back().get());
    }
    GameEngine* engine = GameEngine::GetSingleton();
    if (wasEmpty) {
        engine->Print(String("\t Sound Loaded: ") + file + "\n");
    } else {
        // Mixes the whole list again, earlier files included. A list with a single file is never
        // shuffled, as its entries are identical copies. Each shuffle draws from the shared
        // generator: `smg` takes 3 numbers at four entries and 5 more at six, so changing files or
        // copies shifts what later users of the generator draw.
        list.Shuffle();
        engine->Print(String("\t Sound added to previous: ") + file + "\n");
    }
}

Sound* SoundPool::PlayNext(SoundList& list) {
    return list.PlayNext();
}

SoundList* SoundPool::AttackList(int enemyKind) {
    SoundList* lists[] = {&pistol, &shotgun, &smg, &stunstick, &zombie};
    // The bound must match the number of table entries; a null result makes PlayAttackSound play
    // nothing.
    return enemyKind >= 0 && enemyKind < 5 ? lists[enemyKind] : nullptr;
}

SoundList* SoundPool::ListOfId(int id) {
    // The position in this table is the id callers pass, so reordering it changes which effect
    // each id plays.
    SoundList* lists[] = {&chatter,      &chatterZombie, &chatterFast, &die,
                          &dieZombie,    &alert,         &alertZombie, &alertFast,
                          &antlionDigUp, &antlionFly,    &antlionDie,  &antlionAttack};
    return id >= 0 && id < 12 ? lists[id] : nullptr;
}

Sound* SoundPool::PlayAttackSound(int enemyKind) {
    SoundList* list = AttackList(enemyKind);
    return list ? PlayNext(*list) : nullptr;
}

Sound* SoundPool::PlaySound(int id) {
    SoundList* list = ListOfId(id);
    return list ? PlayNext(*list) : nullptr;
}

void SoundPool::PlayAntlionFly(bool stop) {
    if (GameEngine::GetSingleton()->m_SoundEffectsMuted || antlionFly.count == 0) return;
    if (stop) {
        // Entry 0 is addressed directly, so a stop reaches the same sound that the start call
        // played, wherever the list's cursor stands.
        antlionFly.sounds[0]->Stop();
    } else {
        antlionFly.sounds[0]->Play();
    }
}
