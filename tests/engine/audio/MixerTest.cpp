/*
 * Tests Mixer by mixing single blocks of 512 stereo frames and comparing the samples and the
 * voices' positions. A voice made by CreateVoice joins both the voice list and the mixing list;
 * MixBlock reads frames from the playing ones, applies volume, pitch and pan, sums and clamps
 * them, and drops finished or released voices from the mixing list. ServiceVoices later frees
 * released voices. Expected values are written out for chosen inputs, so a change in rounding or
 * in the pan law shows at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "SampleDataRef.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Voice.h"

namespace {
using Block = std::vector<int16_t>;

class MixerTest : public ::testing::Test {
protected:
    Voice* PlayingVoice(const SampleDataRef& data, float volume = 1.0f, float pan = 0.0f) {
        Voice* voice = m_Mixer.CreateVoice(data.get());
        EXPECT_EQ(voice->Play(), 0);
        voice->SetProperty(Voice::Volume, volume);
        voice->SetProperty(Voice::Pan, pan);
        return voice;
    }
    Block Mix() {
        // MixBlock has to set the block rather than add to what is there; a sample left at the
        // filler value would fail the silence checks.
        Block block(Mixer::kFramesPerBlock * 2, 12345);
        m_Mixer.MixBlock(block.data());
        return block;
    }
    Mixer m_Mixer;
};

// The last value, start + (count - 1) * step, has to fit 16 bits, or the cast changes it.
std::vector<int16_t> Ramp(int count, int start, int step) {
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(start + i * step);
    return samples;
}

int16_t Left(const Block& block, int frame) {
    return block[2 * frame];
}
int16_t Right(const Block& block, int frame) {
    return block[2 * frame + 1];
}
}  // namespace

TEST_F(MixerTest, NothingPlayingMixesSilence) {
    Block block = Mix();
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(MixerTest, CreatedVoiceIsStoppedAtUnitVolumePitchAndCentrePan) {
    SampleDataRef data = MakeSampleData(44100, 1, Ramp(10, 0, 1));
    Voice* voice = m_Mixer.CreateVoice(data.get());
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->GetState(), Voice::Stopped);
    EXPECT_EQ(voice->GetVolume(), 1.0f);
    EXPECT_EQ(voice->GetPitch(), 1.0f);
    EXPECT_EQ(voice->GetPan(), 0.0f);
    EXPECT_EQ(m_Mixer.GetVoiceCount(), 1);
    // A stopped voice is in the mixing list from the start; Play changes its state, not its
    // membership.
    EXPECT_EQ(m_Mixer.GetMixingCount(), 1);
    EXPECT_EQ(data->GetReferenceCount(), 2);
    EXPECT_EQ(m_Mixer.CreateVoice(nullptr), nullptr);
}

struct PanCase {
    float pan;
    int leftGain, rightGain;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const PanCase& c, std::ostream* out) {
    *out << "pan " << c.pan;
}

class MonoPanTest : public MixerTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(MonoPanTest, MonoSourceIsSpreadByThePanLaw) {
    // Runs from -5000 to 5220, so doubling it reaches at most 10440 and no clamping disturbs the
    // comparison.
    const std::vector<int16_t> samples = Ramp(512, -5000, 20);
    SampleDataRef data = MakeSampleData(44100, 1, samples);
    PlayingVoice(data, 1.0f, GetParam().pan);
    Block block = Mix();
    for (int i = 0; i < 512; ++i) {
        ASSERT_EQ(Left(block, i), samples[i] * GetParam().leftGain) << i;
        ASSERT_EQ(Right(block, i), samples[i] * GetParam().rightGain) << i;
    }
}

// Left gain is 1 - pan and right gain 1 + pan, with pan first limited to -1..1: a pan of 5 acts as
// 1 and gives 0 and 2.
INSTANTIATE_TEST_SUITE_P(Mixer, MonoPanTest,
                         ::testing::Values(PanCase{0.0f, 1, 1}, PanCase{1.0f, 0, 2}, PanCase{-1.0f, 2, 0},
                                           PanCase{5.0f, 0, 2}, PanCase{-3.0f, 2, 0}));

TEST_F(MixerTest, StereoSourceAtCentreAndUnitVolumePassesUnchanged) {
    const std::vector<int16_t> samples = Ramp(1024, -30000, 57);
    SampleDataRef data = MakeSampleData(44100, 2, samples);
    PlayingVoice(data);
    EXPECT_EQ(Mix(), samples);
}

TEST_F(MixerTest, HalfRateSourceUsesEachSampleTwice) {
    const std::vector<int16_t> mono = Ramp(300, 1, 3);
    SampleDataRef monoData = MakeSampleData(22050, 1, mono);
    PlayingVoice(monoData);
    Block block = Mix();
    // 22050 Hz is half the output rate, so output frames 0 and 1 both use source sample 0, and
    // frame 511 uses sample 255. Nothing is interpolated.
    for (int i = 0; i < 512; ++i) ASSERT_EQ(Left(block, i), mono[i / 2]) << i;

    Mixer stereoMixer;
    const std::vector<int16_t> stereo = Ramp(600, -900, 3);
    SampleDataRef stereoData = MakeSampleData(22050, 2, stereo);
    stereoMixer.CreateVoice(stereoData.get())->Play();
    Block stereoBlock(1024);
    stereoMixer.MixBlock(stereoBlock.data());
    for (int i = 0; i < 512; ++i) {
        // The halving applies to the frame, before the factor 2: output frame 3 takes source frame
        // 1, which is samples 2 and 3. Halving the sample index instead would mix up left and
        // right.
        ASSERT_EQ(Left(stereoBlock, i), stereo[2 * (i / 2)]) << i;
        ASSERT_EQ(Right(stereoBlock, i), stereo[2 * (i / 2) + 1]) << i;
    }
}

struct RateCase {
    int sampleRate;
    float pitch;
    int framesPerBlock;  // 512 x ratio, rounded up
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.sampleRate << " Hz at pitch " << c.pitch;
}

class FrameCountTest : public MixerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameCountTest, OneBlockReadsTheRoundedUpFrameCount) {
    SampleDataRef data = MakeSampleData(GetParam().sampleRate, 1, std::vector<int16_t>(4000, 100));
    Voice* voice = PlayingVoice(data);
    voice->SetProperty(Voice::Pitch, GetParam().pitch);
    Mix();
    EXPECT_EQ(voice->GetStream()->GetPosition(), GetParam().framesPerBlock);
    Mix();
    // The rounding up is repeated for each block and no fraction is carried over: 48000 Hz takes
    // 558 frames twice, 1116, although 1114.6 would be exact.
    EXPECT_EQ(voice->GetStream()->GetPosition(), 2 * GetParam().framesPerBlock);
}

// At 48000 Hz a block needs 512 * 48000 / 44100 = 557.3 frames, so 558; at pitch 0.3 it needs
// 153.6, so 154. A zero or negative pitch reads nothing.
INSTANTIATE_TEST_SUITE_P(Mixer, FrameCountTest,
                         ::testing::Values(RateCase{44100, 1.0f, 512}, RateCase{22050, 1.0f, 256},
                                           RateCase{11025, 1.0f, 128}, RateCase{48000, 1.0f, 558},
                                           RateCase{44100, 2.0f, 1024}, RateCase{44100, 0.3f, 154},
                                           RateCase{44100, 0.0f, 0}, RateCase{44100, -1.0f, 0}));

TEST_F(MixerTest, SumsAreClampedToSixteenBits) {
    SampleDataRef loud = MakeSampleData(44100, 2, {30000, -30000, 20000, -20000});
    PlayingVoice(loud);
    PlayingVoice(loud);
    Block block = Mix();
    // The sums 60000 and 40000 both become 32767 instead of wrapping round to negative values.
    EXPECT_EQ(Left(block, 0), 32767);
    EXPECT_EQ(Right(block, 0), -32768);
    EXPECT_EQ(Left(block, 1), 32767);
    EXPECT_EQ(Right(block, 1), -32768);
}

TEST_F(MixerTest, GoldenMixOfTwoVoices) {
    // A: stereo at 44100, half volume, centre. B: mono at 22050, full volume, pan 0.5.
    SampleDataRef a = MakeSampleData(44100, 2, {1000, -1000, 2000, -2000, 3000, 3000, 4000, 0, -3, 5});
    SampleDataRef b = MakeSampleData(22050, 1, {800, -400});
    PlayingVoice(a, 0.5f, 0.0f);
    PlayingVoice(b, 1.0f, 0.5f);
    Block block = Mix();
    // In frame 0, A gives 500 and -500, and B with gains 0.5 and 1.5 gives 400 and 1200: together
    // 900 and 700. B holds each sample for two frames. In frame 4 B has ended, and A's -1.5 and
    // 2.5 become -1 and 2, cut towards zero.
    const std::vector<int16_t> golden = {900, 700, 1400, 200, 1300, 900, 1800, -600, -1, 2};
    EXPECT_EQ(Block(block.begin(), block.begin() + 10), golden);
    EXPECT_TRUE(std::all_of(block.begin() + 10, block.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(MixerTest, VoiceFinishesOnceItsDataIsUsedUp) {
    SampleDataRef data = MakeSampleData(44100, 1, std::vector<int16_t>(600, 1000));
    Voice* voice = PlayingVoice(data);
    Mix();
    Block second = Mix();  // the last 88 frames, then silence
    EXPECT_EQ(Left(second, 87), 1000);
    EXPECT_EQ(Left(second, 88), 0);
    // Using up the data is not enough: the voice is marked finished by the next mix, which finds
    // nothing to read.
    EXPECT_EQ(voice->GetState(), Voice::Playing);
    EXPECT_EQ(m_Mixer.GetMixingCount(), 1);
    Mix();
    EXPECT_EQ(voice->GetState(), Voice::Finished);
    EXPECT_TRUE(voice->IsFinished());
    EXPECT_EQ(m_Mixer.GetMixingCount(), 0);
    EXPECT_EQ(m_Mixer.GetVoiceCount(), 1);
}

TEST_F(MixerTest, StoppedAndPausedVoicesDoNotAdvance) {
    SampleDataRef data = MakeSampleData(44100, 1, std::vector<int16_t>(4000, 1000));
    Voice* stopped = m_Mixer.CreateVoice(data.get());
    Voice* paused = PlayingVoice(data);
    EXPECT_EQ(paused->Pause(), 0);
    EXPECT_TRUE(paused->IsPaused());
    Block block = Mix();
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t s) { return s == 0; }));
    EXPECT_EQ(stopped->GetStream()->GetPosition(), 0);
    EXPECT_EQ(paused->GetStream()->GetPosition(), 0);
    // Both stay in the mixing list, so playing again takes no more than a change of state.
    EXPECT_EQ(m_Mixer.GetMixingCount(), 2);
    EXPECT_EQ(paused->Play(), 0);
    Mix();
    EXPECT_EQ(paused->GetStream()->GetPosition(), 512);
}

TEST_F(MixerTest, PlayAndPauseAreRefusedOnceFinishedOrReleased) {
    SampleDataRef data = MakeSampleData(44100, 1, {1, 2, 3});
    Voice* finished = PlayingVoice(data);
    Mix();
    Mix();
    ASSERT_EQ(finished->GetState(), Voice::Finished);
    EXPECT_EQ(finished->Play(), -1);
    EXPECT_EQ(finished->Pause(), -1);
    Voice* released = m_Mixer.CreateVoice(data.get());
    // The state changes at once, but the voice is not freed until a mix and ServiceVoices have
    // run, so the pointer can still be used here.
    released->Release();
    EXPECT_EQ(released->GetState(), Voice::Released);
    EXPECT_TRUE(released->IsFinished());
    EXPECT_EQ(released->Play(), -1);
    EXPECT_EQ(released->Pause(), -1);
}

TEST_F(MixerTest, PropertiesByIdAndUnknownIdsRefused) {
    SampleDataRef data = MakeSampleData(44100, 1, {1});
    Voice* voice = m_Mixer.CreateVoice(data.get());
    // The ids 1, 2 and 3 stand for pan, pitch and volume. The values are exact in binary, so they
    // compare equal.
    EXPECT_EQ(voice->SetProperty(1, -0.5f), 0);
    EXPECT_EQ(voice->SetProperty(2, 1.5f), 0);
    EXPECT_EQ(voice->SetProperty(3, 0.25f), 0);
    EXPECT_EQ(voice->GetPan(), -0.5f);
    EXPECT_EQ(voice->GetPitch(), 1.5f);
    EXPECT_EQ(voice->GetVolume(), 0.25f);
    for (int id : {0, 4, -1, 100}) EXPECT_EQ(voice->SetProperty(id, 9.0f), -1) << id;
}

TEST_F(MixerTest, NonSixteenBitSourcesAdvanceSilently) {
    // The bytes are not zero, so a source misread as 16-bit would be heard. 600 bytes are 600
    // frames of 8-bit mono but 100 frames of 24-bit stereo; the longer one needs two blocks, and
    // the third finishes it.
    PcmBytes bytes(600, 0xF0);
    SampleDataRef eightBit(new SampleData(AudioFormat{44100, 8, 1}, bytes));
    SampleDataRef twentyFourBit(new SampleData(AudioFormat{44100, 24, 2}, bytes));
    Voice* a = m_Mixer.CreateVoice(eightBit.get());
    Voice* b = m_Mixer.CreateVoice(twentyFourBit.get());
    a->Play();
    b->Play();
    for (int i = 0; i < 3; ++i) {
        Block block = Mix();
        ASSERT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t s) { return s == 0; }));
    }
    EXPECT_EQ(a->GetState(), Voice::Finished);
    EXPECT_EQ(b->GetState(), Voice::Finished);
}

TEST_F(MixerTest, UnplayableSettingsAreTamedInsteadOfMixedAsGarbage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SampleDataRef data = MakeSampleData(44100, 2, std::vector<int16_t>(2048, 20000));
    struct Case {
        float volume, pitch, pan;
        int16_t firstLeft;
        int64_t positionAfterOneBlock;
    };
    const Case cases[] = {
        {nan, 1, 0, 0, 512},          // no volume: silent, but it plays on
        {1, nan, 0, 0, 0},            // no rate: nothing is read
        {1, 1, nan, 20000, 512},      // no pan: centre
        {inf, 1e30f, -inf, 0, 1024},  // rate capped: it reads everything at once
        {1e30f, 1, 0, 32767, 512},    // gain capped, sum clamped
    };
    for (const Case& c : cases) {
        // A fresh mixer per row, since a voice left from an earlier row would add to the sum.
        Mixer mixer;
        Voice* voice = mixer.CreateVoice(data.get());
        voice->Play();
        voice->SetProperty(Voice::Volume, c.volume);
        voice->SetProperty(Voice::Pitch, c.pitch);
        voice->SetProperty(Voice::Pan, c.pan);
        Block block(1024);
        mixer.MixBlock(block.data());
        EXPECT_EQ(Left(block, 0), c.firstLeft) << c.volume << " " << c.pitch << " " << c.pan;
        EXPECT_EQ(voice->GetStream()->GetPosition(), c.positionAfterOneBlock) << c.volume << " " << c.pitch;
    }
}

TEST_F(MixerTest, FreedVoicesDropTheirReferenceToTheData) {
    SampleDataRef data = MakeSampleData(44100, 1, {1, 2, 3});
    {
        Mixer mixer;
        mixer.CreateVoice(data.get());
        mixer.CreateVoice(data.get())->Release();
        Block block(1024);
        mixer.MixBlock(block.data());
        // MixBlock has to run first: it takes the released voice out of the mixing list, and
        // ServiceVoices can free it after that.
        mixer.ServiceVoices();
        EXPECT_EQ(mixer.GetVoiceCount(), 1);
        EXPECT_EQ(data->GetReferenceCount(), 2);
    }
    // Destroying the mixer frees the voice that was never released.
    EXPECT_EQ(data->GetReferenceCount(), 1);
}
