/*
 * Checks how SoundPool loads its files, spreads copies over its lists and rotates through them
 * when asked to play. The fixture puts five small WAV files into a scratch working folder, and
 * each test that needs a pool then builds its own, which loads through relative paths. Playing
 * moves a list's `next` index, so the tests read that index, the returned Sound and its voice to
 * see what happened. Random order comes from the engine's generator, which is seeded before the
 * pool or the shuffle that draws from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/Sound.h"
#include "engine/audio/SampleData.h"
#include "game/level/SoundPool.h"
#include "support/HeadlessEngine.h"

namespace {

class SoundPoolTest : public ::testing::Test {
protected:
    // Runs after both members are built, so the files are already in the working folder when a
    // test body constructs its pool.
    SoundPoolTest() {
        scratch.WriteWav("Resources/Enemies/pistol.wav", 4410);
        scratch.WriteWav("Resources/Enemies/Antlion/fly.wav", 4410);
        // The three die files have different lengths so that a frame count tells which file a
        // Sound came from; DieOrder relies on this.
        scratch.WriteWav("Resources/Enemies/die1.wav", 100);
        scratch.WriteWav("Resources/Enemies/die2.wav", 200);
        scratch.WriteWav("Resources/Enemies/die3.wav", 300);
    }

    /// Every list's next index, in declaration order.
    static std::vector<int> NextIndices(const SoundPool& pool) {
        std::vector<int> indices;
        for (const SoundList* list : Lists(pool)) indices.push_back(list->next);
        return indices;
    }

    // The order is part of the contract: EachListHoldsItsCopies matches its expected counts to
    // these 19 lists by position. The pointers lead into `p` and are good only while that pool
    // lives.
    static std::vector<const SoundList*> Lists(const SoundPool& p) {
        return {&p.pistol,       &p.shotgun,     &p.smg,          &p.stunstick,    &p.zombie,
                &p.die,          &p.dieZombie,   &p.bulletImpact, &p.sawStick,     &p.chatterZombie,
                &p.chatter,      &p.chatterFast, &p.alert,        &p.alertZombie,  &p.alertFast,
                &p.antlionDigUp, &p.antlionFly,  &p.antlionDie,   &p.antlionAttack};
    }

    /// The die list as the frame counts of its files, in play order.
    static std::vector<int64_t> DieOrder(const SoundPool& pool) {
        std::vector<int64_t> order;
        for (Sound* sound : pool.die.sounds) order.push_back(sound->GetSampleData()->GetFrameCount());
        return order;
    }

    // Declared before the engine, so the working folder is in place when the engine starts, and
    // the engine is gone before the folder is removed.
    ScratchFolder scratch;
    HeadlessEngine engine;
};

TEST_F(SoundPoolTest, FilesLoadInOrderWithOneLogLinePerFile) {
    SoundPool pool;
    // The flag is true for the first file of a list and false for those that join it. The order is
    // exact and not numeric: smg2 comes before smg3 and smg1, and bullet_impact_2 leads its list.
    // Most of these files do not exist in the scratch folder, yet each still gets its line.
    const std::pair<const char*, bool> files[] = {
        {"Enemies/Antlion/digup.wav", true},
        {"Enemies/Antlion/fly.wav", true},
        {"Enemies/Antlion/die.wav", true},
        {"Enemies/Antlion/attack.wav", true},
        {"Enemies/pistol.wav", true},
        {"Enemies/shotgun.wav", true},
        {"Enemies/smg2.wav", true},
        {"Enemies/smg3.wav", false},
        {"Enemies/smg1.wav", false},
        {"Enemies/stunstick.wav", true},
        {"Enemies/die1.wav", true},
        {"Enemies/die2.wav", false},
        {"Enemies/die3.wav", false},
        {"Enemies/diez.wav", true},
        {"Enemies/chatter_z_1.wav", true},
        {"Enemies/chatter_z_2.wav", false},
        {"Enemies/chatter_z_3.wav", false},
        {"Enemies/chatter_z_4.wav", false},
        {"Enemies/chatter_1.wav", true},
        {"Enemies/chatter_2.wav", false},
        {"Enemies/chatter_3.wav", false},
        {"Enemies/chatter_4.wav", false},
        {"Enemies/zombie1.wav", true},
        {"Enemies/zombie2.wav", false},
        {"Enemies/zombie3.wav", false},
        {"Physics/bullet_impact_2.wav", true},
        {"Physics/bullet_impact_1.wav", false},
        {"Physics/bullet_impact_3.wav", false},
        {"Physics/bullet_impact_4.wav", false},
        {"Enemies/alert_f.wav", true},
        {"Enemies/chatter_f_1.wav", true},
        {"Physics/saw_stick.wav", true},
        {"Enemies/alert1.wav", true},
        {"Enemies/alert2.wav", false},
        {"Enemies/alert3.wav", false},
        {"Enemies/alert_z.wav", true},
    };
    std::string expected = "LOADING SOUNDS:\n";
    for (const auto& [file, first] : files) {
        expected += std::string(first ? "\t Sound Loaded: " : "\t Sound added to previous: ") + file + "\n";
    }
    const std::string& log = engine.Log();
    // An assertion that stops the test, because substr would throw if the heading were not found.
    // Cutting there drops whatever the engine logged before the pool was built.
    ASSERT_NE(log.find("LOADING SOUNDS:"), std::string::npos);
    EXPECT_EQ(log.substr(log.find("LOADING SOUNDS:")), expected);
}

TEST_F(SoundPoolTest, EachListHoldsItsCopies) {
    SoundPool pool;
    // In the order of Lists: 5 pistol sounds, 3 shotgun, 6 smg and so on, 60 in total. A count is
    // not a number of files: smg has 6 sounds from three files.
    const std::vector<int> counts = {5, 3, 6, 5, 6, 3, 2, 4, 1, 4, 4, 1, 3, 1, 2, 3, 1, 3, 3};
    std::set<const Sound*> distinct;
    std::vector<int> found;
    for (const SoundList* list : Lists(pool)) {
        found.push_back(list->count);
        EXPECT_EQ(static_cast<int>(list->sounds.size()), list->count);
        distinct.insert(list->sounds.begin(), list->sounds.end());
    }
    EXPECT_EQ(found, counts);
    EXPECT_EQ(distinct.size(), 60u);  // every copy is a sound object of its own
}

TEST_F(SoundPoolTest, FivePistolShotsUseFiveSoundsAndTheSixthReusesTheFirst) {
    SoundPool pool;
    std::vector<Sound*> played;
    // Shots one to five take sounds 0 to 4 and bring `next` back to 0; the sixth plays sound 0
    // again and leaves `next` at 1.
    for (int shot = 0; shot < 6; ++shot) played.push_back(pool.PlayAttackSound(0));
    std::set<Sound*> firstFive(played.begin(), played.begin() + 5);
    EXPECT_EQ(firstFive.size(), 5u);
    // Needed beside the size check, since a single null would also count as a distinct entry.
    EXPECT_EQ(firstFive.count(nullptr), 0u);
    EXPECT_EQ(played[5], played[0]);
    for (Sound* sound : firstFive) EXPECT_NE(sound->GetVoice(), nullptr);
    EXPECT_EQ(pool.pistol.next, 1);
}

TEST_F(SoundPoolTest, KindsAndIdsPlayTheirLists) {
    SoundPool pool;
    // The position in the array is the kind that PlayAttackSound takes. A fresh pool has every
    // `next` at 0, so each first call has to return sounds[0], even for lists whose files are
    // missing here.
    const SoundList* attackLists[] = {&pool.pistol, &pool.shotgun, &pool.smg, &pool.stunstick, &pool.zombie};
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(pool.PlayAttackSound(kind), attackLists[kind]->sounds[0]);
    // Here the position is the id for PlaySound, for example 0 for chatter, 3 for die and 11 for
    // the antlion's attack.
    const SoundList* idLists[] = {&pool.chatter,     &pool.chatterZombie, &pool.chatterFast,
                                  &pool.die,         &pool.dieZombie,     &pool.alert,
                                  &pool.alertZombie, &pool.alertFast,     &pool.antlionDigUp,
                                  &pool.antlionFly,  &pool.antlionDie,    &pool.antlionAttack};
    for (int id = 0; id < 12; ++id) EXPECT_EQ(pool.PlaySound(id), idLists[id]->sounds[0]) << id;
    // Bullet impacts and the saw are in neither table above; they are played by handing the list
    // itself to PlayNext.
    EXPECT_EQ(pool.PlayNext(pool.bulletImpact), pool.bulletImpact.sounds[0]);
    EXPECT_EQ(pool.PlayNext(pool.sawStick), pool.sawStick.sounds[0]);
}

TEST_F(SoundPoolTest, KindsAndIdsOutOfRangePlayNothing) {
    SoundPool pool;
    // Valid kinds are 0 to 4 and valid ids 0 to 11, so 5 and 12 are the first values past the end.
    for (int kind : {-1, 5, 100}) EXPECT_EQ(pool.PlayAttackSound(kind), nullptr) << kind;
    for (int id : {-1, 12, 1000}) EXPECT_EQ(pool.PlaySound(id), nullptr) << id;
    // A refused call must not use up a turn in any of the 19 lists.
    EXPECT_EQ(NextIndices(pool), std::vector<int>(19, 0));
}

TEST_F(SoundPoolTest, WithSoundEffectsMutedNothingPlaysOrAdvances) {
    SoundPool pool;
    // Set after the pool is built: muting is looked at when a sound is asked for, not when it is
    // loaded.
    engine.Engine().m_SoundEffectsMuted = true;
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(pool.PlayAttackSound(kind), nullptr);
    for (int id = 0; id < 12; ++id) EXPECT_EQ(pool.PlaySound(id), nullptr);
    EXPECT_EQ(pool.PlayNext(pool.bulletImpact), nullptr);
    pool.PlayAntlionFly(false);
    EXPECT_EQ(NextIndices(pool), std::vector<int>(19, 0));
    for (const SoundList* list : Lists(pool)) {
        for (Sound* sound : list->sounds) EXPECT_EQ(sound->GetVoice(), nullptr);
    }
}

TEST_F(SoundPoolTest, TheAntlionWingsPlayAndStopWithoutAdvancing) {
    SoundPool pool;
    Sound* wings = pool.antlionFly.sounds[0];
    // False starts the wings and true stops them.
    pool.PlayAntlionFly(false);
    EXPECT_NE(wings->GetVoice(), nullptr);
    EXPECT_EQ(pool.antlionFly.next, 0);
    // Muting is checked before the stop request, so a stop while muted leaves the voice alone; it
    // takes another call after unmuting to end it.
    engine.Engine().m_SoundEffectsMuted = true;
    pool.PlayAntlionFly(true);
    EXPECT_NE(wings->GetVoice(), nullptr) << "muted: not even stopped";
    engine.Engine().m_SoundEffectsMuted = false;
    pool.PlayAntlionFly(true);
    EXPECT_EQ(wings->GetVoice(), nullptr);
}

TEST_F(SoundPoolTest, TheDieListCyclesThroughItsFilesInAnOrderDrawnAtEachLevelStart) {
    std::set<std::vector<int64_t>> orders;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Has to come before the pool, because the die list is already shuffled when the
        // constructor returns.
        GameEngine::SeedRandom(seed);
        SoundPool pool;
        std::vector<int64_t> order = DieOrder(pool);
        std::vector<int64_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorting away the order shows that the shuffle neither lost nor doubled a file.
        EXPECT_EQ(sorted, (std::vector<int64_t>{100, 200, 300}));
        orders.insert(order);
        std::vector<Sound*> played;
        for (int i = 0; i < 4; ++i) played.push_back(pool.PlaySound(3));
        EXPECT_EQ(played[0]->GetSampleData()->GetFrameCount(), order[0]);
        EXPECT_EQ(played[1]->GetSampleData()->GetFrameCount(), order[1]);
        EXPECT_EQ(played[2]->GetSampleData()->GetFrameCount(), order[2]);
        // The fourth play wraps to the first sound, so the order drawn at the start is kept
        // instead of drawn anew each round.
        EXPECT_EQ(played[3], played[0]);
    }
    // Three files have 3! = 6 orders, and the 30 seeds together must reach all of them.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(SoundPoolTest, AShuffleGivesEveryOrderAlike) {
    // Used only as three distinct addresses to follow through the shuffles; they are never played.
    Sound a{String("none.wav")}, b{String("none.wav")}, c{String("none.wav")};
    SoundList list;
    for (Sound* sound : {&a, &b, &c}) list.Add(sound);
    std::map<std::vector<Sound*>, int> seen;
    GameEngine::SeedRandom(11);
    // With six orders, each is expected 6000 / 6 = 1000 times. The limits of 850 and 1150 lie
    // about five standard deviations out, and the fixed seed makes the counts repeatable. Each
    // shuffle starts from the order the last one left.
    for (int i = 0; i < 6000; ++i) {
        list.Shuffle();
        ++seen[list.sounds];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen) {
        EXPECT_GT(times, 850);
        EXPECT_LT(times, 1150);
    }
}

}  // namespace
