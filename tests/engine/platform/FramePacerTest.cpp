#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

namespace {
constexpr double kInterval = 1.0 / 60.0;

// Runs `frames` frames that each take `frameSeconds` to paint and present, sleeping as the
// pacer asks; returns the time the last present returned.
double RunFrames(FramePacer& pacer, int frames, double frameSeconds, double& slept) {
    double now = 100.0;
    slept = 0.0;
    for (int i = 0; i < frames; ++i) {
        now += frameSeconds;
        double wait = pacer.SecondsToWait(now);
        EXPECT_GE(wait, 0.0);
        EXPECT_LE(wait, pacer.GetIntervalSeconds());
        slept += wait;
        now += wait;
    }
    return now;
}
}  // namespace

TEST(FramePacerTest, AnUnknownRateMeansSixtyHertz) {
    EXPECT_DOUBLE_EQ(FramePacer(0).GetIntervalSeconds(), kInterval);
    EXPECT_DOUBLE_EQ(FramePacer(-5).GetIntervalSeconds(), kInterval);
    EXPECT_DOUBLE_EQ(FramePacer(144).GetIntervalSeconds(), 1.0 / 144.0);
}

TEST(FramePacerTest, FastFramesAreSpacedOneRefreshApart) {
    FramePacer pacer(60);
    double slept = 0.0;
    double start = 100.0;
    double end = RunFrames(pacer, 601, 0.002, slept);
    // 600 intervals after the first present, within the first frame's own time.
    EXPECT_NEAR(end - start, 600 * kInterval + 0.002, 1e-6);
    EXPECT_GT(slept, 600 * (kInterval - 0.002) - 1e-6);
}

TEST(FramePacerTest, AnOvershootingSleepDoesNotSlowTheAverage) {
    FramePacer pacer(60);
    double now = 0.0;
    for (int i = 0; i < 600; ++i) {
        now += 0.003;
        double wait = pacer.SecondsToWait(now);
        now += wait > 0 ? wait + 0.0004 : 0.0;  // every sleep comes back 0.4 ms late
    }
    // The schedule keeps its own beat: the last frame ends one late sleep after it.
    EXPECT_NEAR(now, 0.003 + 599 * kInterval + 0.0004, 1e-6);
}

TEST(FramePacerTest, NeverWaitsWhenPresentingWaitedOrFramesAreSlow) {
    struct {
        const char* name;
        double frameSeconds;
    } cases[] = {
        {"presenting waits for the display", kInterval},
        {"presenting returns a little late", kInterval + 0.0005},
        {"frames slower than the display", 0.024},
        {"frames far slower", 0.25},
    };
    for (const auto& c : cases) {
        FramePacer pacer(60);
        double slept = 1.0;
        RunFrames(pacer, 300, c.frameSeconds, slept);
        EXPECT_EQ(slept, 0.0) << c.name;
    }
}

TEST(FramePacerTest, AStallRestartsTheScheduleWithoutABurst) {
    FramePacer pacer(60);
    double slept = 0.0;
    double now = RunFrames(pacer, 10, 0.002, slept);
    now += 0.5;  // one frame took half a second
    EXPECT_EQ(pacer.SecondsToWait(now), 0.0);
    now += 0.002;
    EXPECT_NEAR(pacer.SecondsToWait(now), kInterval - 0.002, 1e-9) << "the next frame waits again";
}
