/*
 * Checks the SDL audio output and the platform's choice between it and a silent one. The tests
 * steer SDL through the SDL_AUDIODRIVER variable: "dummy" asks for a driver that needs no
 * hardware, and an unknown name makes opening fail. AudioDriverOverride must therefore be built
 * before the output is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/NullAudioOutput.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/platform/SdlPlatform.h"

namespace {
/// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // An unset variable and an empty one are different states, so a flag records which it was.
        m_HadValue = old != nullptr;
        // Copied, because setenv may invalidate the pointer that getenv returned.
        if (old) m_OldValue = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (m_HadValue) {
            setenv("SDL_AUDIODRIVER", m_OldValue.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    bool m_HadValue = false;
    std::string m_OldValue;
};
}  // namespace

TEST(SdlAudioOutput, NeverHoldsMoreThanFourBlocks) {
    // Declared first and so destroyed last: the output closes while the override still holds.
    AudioDriverOverride driver("dummy");
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open();
    if (!output) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    // Two samples per frame, while SubmitBuffer is given the length in frames.
    std::vector<int16_t> block(AudioOutput::kFramesPerBlock * 2, 0);
    for (int i = 0; i < 10; ++i) {
        int freeBefore = output->GetFreeBufferCount();
        ASSERT_GE(freeBefore, 0);
        ASSERT_LE(freeBefore, 4);
        output->SubmitBuffer(block.data(), AudioOutput::kFramesPerBlock);
        // Ten blocks in a burst: the device plays one in 11.6 ms, so most of them find the
        // queue full and must be dropped.
        ASSERT_LE(output->GetQueuedBytes(), 4 * SdlAudioOutput::kBlockBytes);
    }
}

TEST(SdlAudioOutput, NoDeviceMeansNoOutput) {
    AudioDriverOverride driver("no-such-driver");
    EXPECT_EQ(SdlAudioOutput::Open(), nullptr);
}

TEST(SdlAudioOutput, PlatformFallsBackToASilentOutput) {
    AudioDriverOverride driver("no-such-driver");
    SdlPlatform platform;
    std::unique_ptr<AudioOutput> output = platform.CreateAudioOutput();
    ASSERT_TRUE(output);
    // The dynamic type reveals which output the platform chose.
    auto* silent = dynamic_cast<NullAudioOutput*>(output.get());
    ASSERT_TRUE(silent);
    std::vector<int16_t> block(AudioOutput::kFramesPerBlock * 2, 7);
    // A hundred blocks far exceed four buffers, so a count still at 4 shows that nothing queues
    // up.
    for (int i = 0; i < 100; ++i) output->SubmitBuffer(block.data(), AudioOutput::kFramesPerBlock);
    EXPECT_EQ(output->GetFreeBufferCount(), 4);         // plays each block at once
    EXPECT_TRUE(silent->GetSubmittedBlocks().empty());  // and keeps none
}

TEST(SdlAudioOutput, PlatformUsesTheDeviceWhenThereIsOne) {
    AudioDriverOverride driver("dummy");
    SdlPlatform platform;
    std::unique_ptr<AudioOutput> output = platform.CreateAudioOutput();
    ASSERT_TRUE(output);
    if (dynamic_cast<NullAudioOutput*>(output.get()))
        GTEST_SKIP() << "SDL's dummy audio driver is not available";
    EXPECT_NE(dynamic_cast<SdlAudioOutput*>(output.get()), nullptr);
}
