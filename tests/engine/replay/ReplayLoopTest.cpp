// The recorder and the player around the real engine loop, with a small game that writes
// down everything it sees: playback must show it the same ticks, paints and input.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/GameEngine.h"
#include "engine/StateHash.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/NullAudioOutput.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayRecorder.h"
#include "support/HeadlessEngine.h"

namespace {
/// Writes one line per tick and per paint: the keys down, the cursor, the wheel, a random
/// draw; paints draw from the generator too, as the menus do.
class TraceGame : public AbstractGame {
public:
    explicit TraceGame(std::string& trace) : m_Trace(trace) {}
    void Initialize(GameSettings& settings) override {
        settings.m_WindowWidth = 64;
        settings.m_WindowHeight = 48;
    }
    void Tick(double) override {
        GameEngine* engine = GameEngine::GetSingleton();
        std::ostringstream line;
        line << "tick";
        for (int key = 8; key < 255; ++key)
            if (engine->IsKeyboardKeyPressed(key)) line << " +" << key;
        if (engine->IsMouseButtonDown(1)) line << " left";
        line << " @" << engine->GetMousePosition().x << "," << engine->GetMousePosition().y;
        line << " wheel " << engine->m_MouseWheelDelta << " r" << GameEngine::Random() % 1000 << "\n";
        engine->m_MouseWheelDelta = 0;
        m_Trace += line.str();
        ++m_Ticks;
        if (m_QuitAtTick == m_Ticks) engine->PostQuit(5);
    }
    void Paint(Rect) override { m_Trace += "paint r" + std::to_string(GameEngine::Random() % 1000) + "\n"; }
    void AddStateToHash(StateHash& hash) const override { hash.Add(m_Ticks); }

    int m_QuitAtTick = -1;

private:
    std::string& m_Trace;
    int m_Ticks = 0;
};

/// The engine's start-up, and its removal however the test ends.
struct EngineOn {
    GameEngine* engine;
    EngineOn(std::unique_ptr<Platform> platform, AbstractGame* game, uint32_t seed) {
        KeepGraphicsDriversLoaded();
        GameEngine::DestroySingleton();
        GameEngine::UsePlatform(std::move(platform));
        engine = GameEngine::GetSingleton();
        GameEngine::SeedRandom(seed);
        engine->SetGame(game);
        if (!engine->StartUp()) throw std::runtime_error("no engine");
    }
    ~EngineOn() {
        engine->ShutDown();
        GameEngine::DestroySingleton();
    }
};

constexpr uint32_t kSeed = 77;
const double kStep = static_cast<double>(1.0f / 60.0f);

// How far the clock moves before each pass: short frames, long ones, a stall of two seconds
// (the quarter-second cap: 14 or 15 ticks) and frames of no time at all.
const double kPassLengths[] = {0.0, kStep, 0.4 * kStep, 0.7 * kStep, 2.5 * kStep,
                               2.0, kStep, 0.0,         3.1 * kStep, 0.3};

struct Recording {
    std::string text;
    std::string trace;
};

/// A run of 120 passes with keys, mouse, wheel, focus changes and an output that plays
/// at its own pace.
Recording RecordRun(int quitAtTick) {
    Recording recording;
    auto headless = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform* platform = headless.get();
    auto stream = std::make_unique<std::ostringstream>();
    std::ostringstream* text = stream.get();
    auto recorder = std::make_unique<ReplayRecorder>(std::move(headless), std::move(stream), kSeed,
                                                     std::vector<ReplayStoredFile>{});
    ReplayRecorder* recording_ = recorder.get();
    auto* game = new TraceGame(recording.trace);
    game->m_QuitAtTick = quitAtTick;
    {
        EngineOn run(std::move(recorder), game, kSeed);
        recording_->RecordFlags(false, true, false);
        platform->GetAudioOutput()->SetAutoConsume(false);
        for (int pass = 0; pass < 120; ++pass) {
            platform->SetKeyDown('A' + pass % 7, pass % 3 == 0);
            platform->SetKeyDown(1, pass % 5 < 2);
            platform->SetMousePosition(pass * 3, 40 - pass);
            if (pass % 17 == 4) platform->QueueEvent(PlatformEventType::Wheel, pass % 2 ? 120 : -240);
            if (pass == 50) platform->QueueEvent(PlatformEventType::Deactivate);
            if (pass == 60) platform->QueueEvent(PlatformEventType::Activate);
            if (pass == 70) platform->QueueEvent(PlatformEventType::Paint);
            platform->GetAudioOutput()->ConsumeBlocks(pass % 4);
            if (pass > 0) platform->AdvanceTime(kPassLengths[pass % 10]);
            if (!run.engine->RunLoopPass()) break;
        }
        recording_->Finish(run.engine->ComputeStateHash());
        recording.text = text->str();
    }
    return recording;
}

struct PlaybackResult {
    std::string trace;
    ReplayPlayer::Outcome outcome;
};

PlaybackResult PlayRecording(const ReplayFile& replay, int quitAtTick = -1) {
    PlaybackResult result;
    auto player =
        std::make_unique<ReplayPlayer>(std::make_unique<HeadlessPlatform>(), replay, ReplayPlayer::Options{});
    ReplayPlayer* playing = player.get();
    auto* game = new TraceGame(result.trace);
    game->m_QuitAtTick = quitAtTick;
    EngineOn run(std::move(player), game, replay.seed);
    playing->CheckFlags(false, true, false);
    while (run.engine->RunLoopPass()) {
    }
    result.outcome = playing->Finish(run.engine->ComputeStateHash());
    return result;
}

ReplayFile Parse(const std::string& text) {
    ReplayFile replay;
    std::string error;
    EXPECT_TRUE(ReplayReader::Parse(text, "run", replay, error)) << error;
    return replay;
}
}  // namespace

TEST(ReplayLoop, PlaybackShowsTheGameExactlyTheRecordedTicksPaintsAndInput) {
    Recording recording = RecordRun(-1);
    ReplayFile replay = Parse(recording.text);
    bool longPass = false, emptyPass = false, audioBehind = false;
    for (const ReplayPass& pass : replay.passes) {
        if (pass.isEvent) continue;
        longPass |= pass.ticks.size() >= 14;
        emptyPass |= pass.ticks.empty();
        for (int free : pass.audioFreeBuffers) audioBehind |= free < 4;
    }
    EXPECT_TRUE(longPass);
    EXPECT_TRUE(emptyPass);
    EXPECT_TRUE(audioBehind);

    PlaybackResult playback = PlayRecording(replay);
    EXPECT_TRUE(playback.outcome.matches) << "differs at tick " << playback.outcome.differsAtTick;
    EXPECT_EQ(playback.trace, recording.trace);
}

TEST(ReplayLoop, TheGamesOwnQuitEndsRecordingAndPlaybackAlike) {
    Recording recording = RecordRun(40);
    ReplayFile replay = Parse(recording.text);
    EXPECT_GE(replay.endTick, 40);  // the pass that asked for it runs to its end
    ASSERT_TRUE(replay.passes.back().isEvent);
    EXPECT_EQ(replay.passes.back().event.type, PlatformEventType::Quit);
    EXPECT_EQ(replay.passes.back().event.value, 5);
    PlaybackResult playback = PlayRecording(replay, 40);
    EXPECT_TRUE(playback.outcome.matches) << "differs at tick " << playback.outcome.differsAtTick;
    EXPECT_EQ(playback.trace, recording.trace);

    // A game that does not ask to quit where the recorded one did differs there.
    PlaybackResult carriesOn = PlayRecording(replay);
    EXPECT_FALSE(carriesOn.outcome.matches);
    EXPECT_EQ(carriesOn.outcome.differsAtTick, replay.endTick);
}

TEST(ReplayLoop, ADifferentCourseIsFoundAtTheFirstCheckpointAfterIt) {
    Recording recording = RecordRun(-1);
    ReplayFile replay = Parse(recording.text);
    ASSERT_GE(replay.checkpoints.size(), 2u);
    // Another seed: the game's draws differ from the first tick on, and the first hash says so.
    replay.seed += 1;
    PlaybackResult playback = PlayRecording(replay);
    EXPECT_FALSE(playback.outcome.matches);
    EXPECT_EQ(playback.outcome.differsAtTick, replay.checkpoints.front().tick);
    EXPECT_NE(playback.trace, recording.trace);
}

TEST(ReplayLoop, AQuitTheRecordingNeverHadIsADifference) {
    Recording recording = RecordRun(-1);
    ReplayFile replay = Parse(recording.text);
    std::string trace;
    auto player =
        std::make_unique<ReplayPlayer>(std::make_unique<HeadlessPlatform>(), replay, ReplayPlayer::Options{});
    ReplayPlayer* playing = player.get();
    auto* game = new TraceGame(trace);
    game->m_QuitAtTick = 10;  // this game ends early; the recorded one did not
    EngineOn run(std::move(player), game, replay.seed);
    while (run.engine->RunLoopPass()) {
    }
    ReplayPlayer::Outcome outcome = playing->Finish(run.engine->ComputeStateHash());
    EXPECT_FALSE(outcome.matches);
    EXPECT_EQ(outcome.differsAtTick, 10);
}

TEST(ReplayLoop, FlagsOtherThanTheRecordedOnesDifferAtTheStart) {
    Recording recording = RecordRun(30);
    ReplayFile replay = Parse(recording.text);
    std::string trace;
    auto player =
        std::make_unique<ReplayPlayer>(std::make_unique<HeadlessPlatform>(), replay, ReplayPlayer::Options{});
    ReplayPlayer* playing = player.get();
    EngineOn run(std::move(player), new TraceGame(trace), replay.seed);
    playing->CheckFlags(true, true, false);
    while (run.engine->RunLoopPass()) {
    }
    ReplayPlayer::Outcome outcome = playing->Finish(run.engine->ComputeStateHash());
    EXPECT_FALSE(outcome.matches);
    EXPECT_EQ(outcome.differsAtTick, 0);
}
