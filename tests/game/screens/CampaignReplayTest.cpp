// Each campaign level's stored finishing run, played back headless as CI plays it: the run
// matches its recording, the level is seen finished through its own finished state, and
// the finish leads on along the chain (the next level, or the ending after the last) and
// raises the unlocked level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/replay/ReplayReader.h"
#include "game/level/Level.h"
#include "game/level/LevelProgress.h"
#include "game/screens/Intro.h"
#include "game/screens/Korvel.h"
#include "game/screens/LevelFinishWatcher.h"
#include "game/screens/LevelManager.h"
#include "game/screens/ReplaySession.h"

namespace fs = std::filesystem;

namespace {
struct CampaignLink {
    const char* level;
    // The level the finish leads to; "0" is the ending.
    const char* next;
};

// What a finishing run shows while it plays on past the exit.
struct ChainSeen {
    std::vector<std::string> finished;
    std::string nextLevelLoaded;
    bool endingOpened = false;
    int maxLevel = -1;
};

class CampaignReplayTest : public ::testing::TestWithParam<CampaignLink> {
protected:
    void SetUp() override { m_Before = fs::current_path(); }
    void TearDown() override { fs::current_path(m_Before); }

    static void Watch(LevelFinishWatcher& watcher, const std::string& level, ChainSeen& seen) {
        const auto* game = static_cast<const Korvel*>(GameEngine::GetSingleton()->GetGame());
        std::string finished = watcher.Check(*game);
        if (!finished.empty()) seen.finished.push_back(finished);
        if (seen.finished.empty()) return;
        LevelManager* play = game->GetLevelPlay();
        if (play && play->GetLevel() && play->GetLevel()->levelName.ToUtf8() != level)
            seen.nextLevelLoaded = play->GetLevel()->levelName.ToUtf8();
        if (game->GetIntro() && game->GetIntro()->isEnding) seen.endingOpened = true;
        seen.maxLevel = LevelProgress::ReadMaxLevel();
    }

private:
    fs::path m_Before;
};
}  // namespace

TEST_P(CampaignReplayTest, TheStoredRunFinishesTheLevelAndLeadsOnAlongTheChain) {
    const CampaignLink link = GetParam();
    std::string path = std::string(KORVEL_LEVELS_SOURCE) + "/" + link.level + "/finish.replay";
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(ReplayReader::ReadFile(path, replay, error)) << error;
    EXPECT_EQ(replay.startLevel, link.level);
    int storedMaxLevel = 0;
    for (const ReplayStoredFile& file : replay.files)
        if (file.path == "Resources/maxlevel.txt" && file.present) storedMaxLevel = std::stoi(file.content);

    fs::current_path(KORVEL_GAME_DIR);
    ReplayPlayer::Options options;
    options.smallBackBuffer = true;
    LevelFinishWatcher watcher;
    ChainSeen seen;
    ReplaySession::Playback playback = ReplaySession::Play(
        std::make_unique<HeadlessPlatform>(), replay, options, [&] { Watch(watcher, link.level, seen); });
    ASSERT_EQ(playback.error, "");
    EXPECT_TRUE(playback.outcome.complete);
    EXPECT_TRUE(playback.outcome.matches) << "differs at tick " << playback.outcome.differsAtTick;
    EXPECT_EQ(seen.finished, std::vector<std::string>{link.level});

    if (std::string(link.next) == "0") {
        EXPECT_TRUE(seen.endingOpened);
        EXPECT_EQ(seen.maxLevel, 9);
    } else {
        EXPECT_EQ(seen.nextLevelLoaded, link.next);
        EXPECT_EQ(seen.maxLevel, std::max(storedMaxLevel, std::stoi(link.next)));
    }
}

// The whole campaign, link by link: NEW GAME into level 1 is the shell's own test.
INSTANTIATE_TEST_SUITE_P(Campaign, CampaignReplayTest,
                         ::testing::Values(CampaignLink{"1", "2"}, CampaignLink{"2", "3"},
                                           CampaignLink{"3", "4"}, CampaignLink{"4", "5"},
                                           CampaignLink{"5", "6"}, CampaignLink{"6", "7"},
                                           CampaignLink{"7", "8"}, CampaignLink{"8", "9"},
                                           CampaignLink{"9", "0"}),
                         [](const ::testing::TestParamInfo<CampaignLink>& info) {
                             return std::string("Level") + info.param.level;
                         });
