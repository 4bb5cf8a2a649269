/*
 * Drives AudioContext::Update by hand against an output that records submitted blocks and frees
 * its queue when a test calls ConsumeBlocks. An update mixes one block for each free queue slot,
 * up to four, and then walks the voices to free released ones. The tests follow one pattern: start
 * a voice, update, consume, update again, and look at positions, counts or the collected samples.
 * The last test gives the context no output at all.
 */
#include <gtest/gtest.h>

#include "SampleDataRef.h"
#include "engine/audio/AudioContext.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Voice.h"
#include "engine/platform/NullAudioOutput.h"

namespace {
class AudioContextTest : public ::testing::Test {
protected:
    AudioContextTest() {
        auto output = std::make_unique<NullAudioOutput>();
        output->SetAutoConsume(false);
        // Taken before the move, which leaves output empty. The context owns the object from then
        // on, so this pointer is valid as long as m_Context lives.
        m_Output = output.get();
        m_Context = std::make_unique<AudioContext>(std::move(output));
    }
    Voice* PlayingVoice(const SampleDataRef& data) {
        Voice* voice = m_Context->GetMixer()->CreateVoice(data.get());
        voice->Play();
        return voice;
    }
    std::vector<int16_t> AllSubmitted() const {
        std::vector<int16_t> all;
        for (const auto& block : m_Output->GetSubmittedBlocks())
            all.insert(all.end(), block.begin(), block.end());
        return all;
    }

    NullAudioOutput* m_Output;
    std::unique_ptr<AudioContext> m_Context;
};

std::vector<int16_t> Ramp(int count) {
    std::vector<int16_t> samples(static_cast<size_t>(count));
    // Steps up from -15000 and wraps after 30000 samples, so the values fit 16 bits and neighbours
    // differ, which shows up a lost or repeated frame.
    for (int i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(i % 30000 - 15000);
    return samples;
}

int g_EndCalls = 0;
void CountEnd(Voice*, void* user) {
    ++g_EndCalls;
    // The counter's address doubles as the user pointer, which proves that it is handed through
    // unchanged.
    EXPECT_EQ(user, &g_EndCalls);
}
}  // namespace

TEST_F(AudioContextTest, OutputIsNeverGivenMoreBlocksThanItHasFree) {
    m_Context->Update();
    // Four blocks fill the queue; from here on the total grows by exactly the number consumed: 4,
    // 5, 8.
    EXPECT_EQ(m_Output->GetSubmittedBlocks().size(), 4u);
    m_Context->Update();
    EXPECT_EQ(m_Output->GetSubmittedBlocks().size(), 4u);
    m_Output->ConsumeBlocks(1);
    m_Context->Update();
    EXPECT_EQ(m_Output->GetSubmittedBlocks().size(), 5u);
    m_Output->ConsumeBlocks(3);
    m_Context->Update();
    EXPECT_EQ(m_Output->GetSubmittedBlocks().size(), 8u);
    EXPECT_EQ(m_Output->GetQueuedCount(), 4);
    EXPECT_EQ(m_Output->GetOverflowCount(), 0);
    for (const auto& block : m_Output->GetSubmittedBlocks()) EXPECT_EQ(block.size(), 1024u);
}

TEST_F(AudioContextTest, VoicesWaitForTheUpdateAndContinueWhereTheyWere) {
    const std::vector<int16_t> samples = Ramp(2 * 8 * 512);
    SampleDataRef data = MakeSampleData(44100, 2, samples);
    Voice* voice = PlayingVoice(data);
    EXPECT_EQ(voice->GetStream()->GetPosition(), 0);

    m_Context->Update();
    EXPECT_EQ(voice->GetStream()->GetPosition(), 4 * 512);
    m_Context->Update();  // the queue is full: nothing is mixed, nothing advances
    EXPECT_EQ(voice->GetStream()->GetPosition(), 4 * 512);
    m_Output->ConsumeBlocks(2);
    m_Context->Update();
    EXPECT_EQ(voice->GetStream()->GetPosition(), 6 * 512);

    // The blocks of separate updates join into one unbroken signal.
    std::vector<int16_t> expected(samples.begin(), samples.begin() + 2 * 6 * 512);
    EXPECT_EQ(AllSubmitted(), expected);
}

TEST_F(AudioContextTest, ReleasedVoiceIsFreedByTheUpdateAfterTheMixerDroppedIt) {
    SampleDataRef data = MakeSampleData(44100, 1, Ramp(20000));
    Mixer* mixer = m_Context->GetMixer();
    m_Context->Update();  // fill the queue
    PlayingVoice(data)->Release();
    m_Context->Update();  // no free buffer: the voice is still in the mixing list
    EXPECT_EQ(mixer->GetVoiceCount(), 1);
    EXPECT_EQ(mixer->GetMixingCount(), 1);
    m_Output->ConsumeBlocks(1);
    m_Context->Update();  // the mix drops it, the walk after it frees it
    EXPECT_EQ(mixer->GetMixingCount(), 0);
    EXPECT_EQ(mixer->GetVoiceCount(), 0);
    // The one reference left is the test's own, so the voice gave up its hold on the data.
    EXPECT_EQ(data->GetReferenceCount(), 1);
}

TEST_F(AudioContextTest, FinishedVoiceReleasedLaterIsFreedWithoutAnotherMix) {
    SampleDataRef data = MakeSampleData(44100, 1, Ramp(100));
    Mixer* mixer = m_Context->GetMixer();
    Voice* voice = PlayingVoice(data);
    m_Context->Update();
    // The 100 frames end inside the first of the four blocks, and a later block finds nothing left
    // to read.
    ASSERT_EQ(voice->GetState(), Voice::Finished);
    EXPECT_EQ(mixer->GetVoiceCount(), 1);  // finished voices stay until released
    voice->Release();
    m_Context->Update();  // queue full, nothing mixed
    EXPECT_EQ(mixer->GetVoiceCount(), 0);
}

TEST_F(AudioContextTest, EndCallbackIsCalledOnceAfterTheVoiceFinishes) {
    // The counter is global, so a count from an earlier test would otherwise carry over.
    g_EndCalls = 0;
    SampleDataRef data = MakeSampleData(44100, 1, Ramp(3000));
    Voice* voice = PlayingVoice(data);
    voice->SetEndCallback(CountEnd, &g_EndCalls);
    m_Context->Update();  // 2048 frames
    EXPECT_EQ(g_EndCalls, 0);
    m_Output->ConsumeBlocks();
    // Of 3000 frames 952 are left; they run out in the second of the four blocks mixed here.
    m_Context->Update();
    EXPECT_EQ(g_EndCalls, 1);
    m_Output->ConsumeBlocks();
    m_Context->Update();
    EXPECT_EQ(g_EndCalls, 1);
}

TEST(AudioContextWithoutOutput, MixesIntoSilence) {
    AudioContext context(nullptr);
    // A null output makes the context supply one of its own, so mixing needs no special case.
    ASSERT_TRUE(context.GetOutput());
    SampleDataRef data = MakeSampleData(44100, 1, Ramp(100));
    Voice* voice = context.GetMixer()->CreateVoice(data.get());
    voice->Play();
    context.Update();
    context.Update();
    EXPECT_EQ(voice->GetState(), Voice::Finished);
}
