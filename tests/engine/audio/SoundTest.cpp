#include <gtest/gtest.h>

#include <memory>

#include "OggWriter.h"
#include "ScratchFolder.h"
#include "WavBuilder.h"
#include "engine/Sound.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SampleData.h"
#include "engine/audio/Voice.h"
#include "engine/platform/NullAudioOutput.h"
#include "support/HeadlessEngine.h"

namespace {
// Every engine pass mixes four blocks of 512 frames into the headless output.
constexpr int kFramesPerPass = 4 * 512;

class SoundTest : public ::testing::Test {
protected:
    /// A mono 44100 Hz WAV of `frames` samples of value 10000.
    String WriteWav(const std::string& name, int frames, int bits = 16) {
        std::string path = m_Folder.File(name);
        WavBuilder wav;
        wav.Riff().Format(1, 44100, bits);
        if (bits == 16) {
            wav.Data16(std::vector<int16_t>(static_cast<size_t>(frames), 10000));
        } else {
            wav.DataBytes(std::vector<uint8_t>(static_cast<size_t>(frames * bits / 8), 0x7F));
        }
        EXPECT_TRUE(wav.WriteTo(path));
        return String(path.c_str());
    }
    static int64_t PositionOf(const Sound& sound) { return sound.GetVoice()->GetStream()->GetPosition(); }
    NullAudioOutput& Output() const { return *m_Engine.Platform().GetAudioOutput(); }
    bool EverySubmittedSampleIsZero() const {
        for (const auto& block : Output().GetSubmittedBlocks())
            for (int16_t sample : block)
                if (sample != 0) return false;
        return true;
    }

    HeadlessEngine m_Engine;
    ScratchFolder m_Folder;
};
}  // namespace

TEST_F(SoundTest, FreshStartPlaysAtOneFifthVolume) {
    Sound sound(WriteWav("shot.wav", 10 * kFramesPerPass));
    ASSERT_TRUE(sound.HasData());
    EXPECT_EQ(sound.GetVoice(), nullptr);
    EXPECT_EQ(sound.Play(), 0);
    ASSERT_TRUE(sound.GetVoice());
    EXPECT_EQ(sound.GetVoice()->GetState(), Voice::Playing);
    EXPECT_FLOAT_EQ(sound.GetVoice()->GetVolume(), 0.2f);
    Output().ClearSubmittedBlocks();
    m_Engine.RunTicks(1);
    ASSERT_EQ(Output().GetSubmittedBlocks().size(), 4u);
    // 10000 at volume 0.2 and centre pan: 2000 on each side.
    EXPECT_EQ(Output().GetSubmittedBlocks()[0][0], 2000);
    EXPECT_EQ(Output().GetSubmittedBlocks()[0][1], 2000);
}

TEST_F(SoundTest, PlayOnAPlayingSoundChangesNothing) {
    Sound sound(WriteWav("loop.wav", 10 * kFramesPerPass));
    sound.Play();
    Voice* voice = sound.GetVoice();
    sound.SetVolume(0.5);
    m_Engine.RunTicks(1);
    EXPECT_EQ(sound.Play(), 0);
    EXPECT_EQ(sound.GetVoice(), voice);
    EXPECT_EQ(PositionOf(sound), kFramesPerPass);
    EXPECT_FLOAT_EQ(voice->GetVolume(), 0.5f);
}

TEST_F(SoundTest, PlayOnAPausedSoundResumesWhereItWasAtItsVolume) {
    Sound sound(WriteWav("hold.wav", 10 * kFramesPerPass));
    sound.Play();
    Voice* voice = sound.GetVoice();
    m_Engine.RunTicks(1);
    sound.Pause();
    sound.SetVolume(0.7);
    m_Engine.RunTicks(2);
    EXPECT_EQ(PositionOf(sound), kFramesPerPass);
    EXPECT_EQ(sound.Play(), 0);
    EXPECT_EQ(sound.GetVoice(), voice);
    EXPECT_EQ(voice->GetState(), Voice::Playing);
    EXPECT_FLOAT_EQ(voice->GetVolume(), 0.7f);
    m_Engine.RunTicks(1);
    EXPECT_EQ(PositionOf(sound), 2 * kFramesPerPass);
}

TEST_F(SoundTest, PlayOnAFinishedSoundStartsAgainFromTheBeginning) {
    Sound sound(WriteWav("beep.wav", 300));
    sound.Play();
    sound.SetVolume(0.9);
    Voice* first = sound.GetVoice();
    m_Engine.RunTicks(1);
    ASSERT_EQ(first->GetState(), Voice::Finished);
    EXPECT_EQ(sound.Play(), 0);
    ASSERT_TRUE(sound.GetVoice());
    EXPECT_EQ(sound.GetVoice()->GetState(), Voice::Playing);
    EXPECT_EQ(PositionOf(sound), 0);
    EXPECT_FLOAT_EQ(sound.GetVoice()->GetVolume(), 0.2f);
    m_Engine.RunTicks(1);  // the old voice was released and is freed now
    EXPECT_EQ(m_Engine.Engine().GetMixer()->GetVoiceCount(), 1);
}

TEST_F(SoundTest, StopThenPlayStartsFromTheBeginning) {
    Sound sound(WriteWav("song.wav", 10 * kFramesPerPass));
    sound.Play();
    m_Engine.RunTicks(2);
    EXPECT_EQ(sound.Stop(), 0);
    EXPECT_EQ(sound.GetVoice(), nullptr);
    sound.Play();
    EXPECT_EQ(PositionOf(sound), 0);
    m_Engine.RunTicks(1);
    EXPECT_EQ(PositionOf(sound), kFramesPerPass);
    EXPECT_EQ(m_Engine.Engine().GetMixer()->GetVoiceCount(), 1);
}

TEST_F(SoundTest, WavIsLookedForBeforeOgg) {
    std::string songPath = m_Folder.File("tune.ogg");
    ASSERT_TRUE(OggWriter::Write(songPath, 1, 44100, std::vector<float>(4410, 0.25f)));
    std::vector<uint8_t> wavBytes = WavBuilder().Riff().Format(1, 44100, 16).Data16({1, 2, 3}).Bytes();
    ASSERT_TRUE(WavBuilder::WriteFile(m_Folder.File("a.ogg.wav"), wavBytes));
    ASSERT_TRUE(WavBuilder::WriteFile(m_Folder.File("riff.ogg"), wavBytes));
    std::rename(songPath.c_str(), m_Folder.File("b.wav.ogg").c_str());

    EXPECT_TRUE(Sound(String(m_Folder.File("a.ogg.wav").c_str())).HasData());
    EXPECT_FALSE(Sound(String(m_Folder.File("b.wav.ogg").c_str())).HasData());  // Vorbis read as WAV
    EXPECT_FALSE(Sound(String(m_Folder.File("riff.ogg").c_str())).HasData());   // RIFF read as Vorbis
    ASSERT_TRUE(OggWriter::Write(songPath, 1, 44100, std::vector<float>(4410, 0.25f)));
    Sound song(String(songPath.c_str()));
    ASSERT_TRUE(song.HasData());
    EXPECT_EQ(song.GetSampleData()->GetFrameCount(), 4410);
}

TEST_F(SoundTest, SoundWithoutDataDoesNothing) {
    for (const char* name : {"missing.wav", "missing.ogg", "noise.mp3", ""}) {
        Sound sound(String(m_Folder.File(name).c_str()));
        EXPECT_FALSE(sound.HasData()) << name;
        EXPECT_EQ(sound.Play(), 0);
        sound.Pause();
        sound.SetVolume(1.0);
        EXPECT_EQ(sound.Stop(), 0);
        EXPECT_EQ(sound.GetVoice(), nullptr);
    }
    EXPECT_EQ(m_Engine.Engine().GetMixer()->GetVoiceCount(), 0);
}

TEST_F(SoundTest, NonSixteenBitWavPlaysSilence) {
    for (int bits : {8, 24}) {
        Output().ClearSubmittedBlocks();
        Sound sound(WriteWav("odd.wav", 1000, bits));
        ASSERT_TRUE(sound.HasData()) << bits;
        sound.Play();
        m_Engine.RunTicks(1);
        EXPECT_TRUE(EverySubmittedSampleIsZero()) << bits;
        EXPECT_TRUE(sound.GetVoice()->IsFinished()) << bits;
    }
}

TEST_F(SoundTest, DestroyingAPlayingSoundReleasesItsVoice) {
    Mixer* mixer = m_Engine.Engine().GetMixer();
    {
        Sound sound(WriteWav("gone.wav", 10 * kFramesPerPass));
        sound.Play();
        EXPECT_EQ(sound.GetSampleData()->GetReferenceCount(), 2);
    }
    EXPECT_EQ(mixer->GetVoiceCount(), 1);
    m_Engine.RunTicks(1);
    EXPECT_EQ(mixer->GetVoiceCount(), 0);
}

TEST(SoundWithoutMixer, PlaysNothingAndDoesNotCrash) {
    HeadlessEngine engine(HeadlessEngine::NotStarted{});
    ScratchFolder folder;
    std::string path = folder.File("x.wav");
    ASSERT_TRUE(WavBuilder().Riff().Format(1, 44100, 16).Data16({5, 6}).WriteTo(path));
    Sound sound(String(path.c_str()));
    EXPECT_TRUE(sound.HasData());  // loading needs no mixer
    EXPECT_EQ(sound.Play(), 0);
    EXPECT_EQ(sound.GetVoice(), nullptr);
}

TEST(SoundOutlivingTheEngine, ForgetsItsVoiceWhenTheMixerGoes) {
    ScratchFolder folder;
    std::string path = folder.File("late.wav");
    ASSERT_TRUE(WavBuilder().Riff().Format(1, 44100, 16).Data16(std::vector<int16_t>(5000, 1)).WriteTo(path));
    auto sound = std::make_unique<Sound>(String(path.c_str()));
    {
        HeadlessEngine engine;
        sound->Play();
        ASSERT_TRUE(sound->GetVoice());
    }
    EXPECT_EQ(sound->GetVoice(), nullptr);
    sound->Pause();
    sound->SetVolume(0.3);
    EXPECT_EQ(sound->Stop(), 0);
    sound.reset();
}
