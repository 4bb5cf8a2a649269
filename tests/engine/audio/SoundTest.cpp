/*
 * Tests Sound from file loading to mixed output, on a headless engine whose output keeps the
 * submitted blocks. A test writes a small file, builds a Sound from it, calls Play and then runs
 * engine ticks, since positions advance and released voices are freed only when the mixer runs.
 * Results are read from the voice's state, volume and position, from the mixer's voice count, or
 * from the samples themselves. The last tests build their own engine to cover playback before,
 * without and after a running mixer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "OggWriter.h"
#include "support/TempFolder.h"
#include "WavBuilder.h"
#include "engine/AbstractGame.h"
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

// Sounds are locals of the test bodies, so they are destroyed before the engine and folder held
// here.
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
            // Other depths get raw nonzero bytes, so silence in the output can't come from silent
            // input. 1000 frames at 24 bits make 3000 bytes.
            wav.DataBytes(std::vector<uint8_t>(static_cast<size_t>(frames * bits / 8), 0x7F));
        }
        EXPECT_TRUE(wav.WriteTo(path));
        return String(path.c_str());
    }
    // Needs a sound that has a voice: after Stop, or before the first Play, GetVoice is null.
    static int64_t PositionOf(const Sound& sound) { return sound.GetVoice()->GetStream()->GetPosition(); }
    NullAudioOutput& Output() const { return *m_Engine.Platform().GetAudioOutput(); }
    // Also true when no block was submitted at all.
    bool EverySubmittedSampleIsZero() const {
        for (const auto& block : Output().GetSubmittedBlocks())
            for (int16_t sample : block)
                if (sample != 0) return false;
        return true;
    }

    HeadlessEngine m_Engine;
    TempFolder m_Folder;
};
}  // namespace

TEST_F(SoundTest, FreshStartPlaysAtOneFifthVolume) {
    // Ten passes are 20480 frames, so the sound can't run out during the test.
    Sound sound(WriteWav("shot.wav", 10 * kFramesPerPass));
    ASSERT_TRUE(sound.HasData());
    EXPECT_EQ(sound.GetVoice(), nullptr);
    EXPECT_EQ(sound.Play(), 0);
    ASSERT_TRUE(sound.GetVoice());
    EXPECT_EQ(sound.GetVoice()->GetState(), Voice::Playing);
    EXPECT_FLOAT_EQ(sound.GetVoice()->GetVolume(), 0.2f);
    // Drops earlier blocks, so that index 0 is the first block mixed after Play.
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
    // Differs from the starting volume of 0.2, so a Play that started afresh would show up in the
    // last check.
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
    // Two passes while paused must leave the position at 2048; the pass after resuming takes it to
    // 4096.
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
    // 300 frames are fewer than the 2048 of one pass, so a single tick finishes the voice.
    Sound sound(WriteWav("beep.wav", 300));
    sound.Play();
    // The restart must not keep this volume: a finished sound gets a new voice at 0.2, unlike a
    // paused one.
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
    // Only the new voice is left, as the stopped one has been freed by now.
    EXPECT_EQ(m_Engine.Engine().GetMixer()->GetVoiceCount(), 1);
}

TEST_F(SoundTest, WavIsLookedForBeforeOgg) {
    std::string songPath = m_Folder.File("tune.ogg");
    ASSERT_TRUE(OggWriter::Write(songPath, 1, 44100, std::vector<float>(4410, 0.25f)));
    std::vector<uint8_t> wavBytes = WavBuilder().Riff().Format(1, 44100, 16).Data16({1, 2, 3}).Bytes();
    ASSERT_TRUE(WavBuilder::WriteFile(m_Folder.File("a.ogg.wav"), wavBytes));
    ASSERT_TRUE(WavBuilder::WriteFile(m_Folder.File("riff.ogg"), wavBytes));
    // The rename takes tune.ogg away, which is why the song is written a second time below.
    std::rename(songPath.c_str(), m_Folder.File("b.wav.ogg").c_str());

    EXPECT_TRUE(Sound(String(m_Folder.File("a.ogg.wav").c_str())).HasData());
    EXPECT_FALSE(Sound(String(m_Folder.File("b.wav.ogg").c_str())).HasData());  // Vorbis read as WAV
    EXPECT_FALSE(Sound(String(m_Folder.File("riff.ogg").c_str())).HasData());   // RIFF read as Vorbis
    ASSERT_TRUE(OggWriter::Write(songPath, 1, 44100, std::vector<float>(4410, 0.25f)));
    Sound song(String(songPath.c_str()));
    ASSERT_TRUE(song.HasData());
    // The decoded length matches the 4410 frames encoded, with no padding from the codec's block
    // size.
    EXPECT_EQ(song.GetSampleData()->GetFrameCount(), 4410);
}

TEST_F(SoundTest, NonAsciiFileNamesAreOpenedAsUtf8) {
    std::vector<uint8_t> wavBytes = WavBuilder().Riff().Format(1, 44100, 16).Data16({1, 2, 3}).Bytes();
    ASSERT_TRUE(WavBuilder::WriteFile(m_Folder.File("\xC3\xA9t\xC3\xA9.wav"), wavBytes));
    // The folder path is widened byte by byte, which is right only for ASCII. The accented part is
    // added as wide characters: U+00E9 is the byte pair C3 A9 in UTF-8, the name written above.
    std::string folder = m_Folder.File("");
    std::wstring wideName(folder.begin(), folder.end());
    wideName += L"\u00E9t\u00E9.wav";
    EXPECT_TRUE(Sound(String(wideName.c_str())).HasData());
}

TEST_F(SoundTest, SoundWithoutDataDoesNothing) {
    // Covers absent files of both kinds, an extension that is neither, and an empty name, which
    // leaves just the folder path.
    for (const char* name : {"missing.wav", "missing.ogg", "noise.mp3", ""}) {
        Sound sound(String(m_Folder.File(name).c_str()));
        EXPECT_FALSE(sound.HasData()) << name;
        // Play returns 0 here as well, so its result doesn't tell whether anything plays; GetVoice
        // does.
        EXPECT_EQ(sound.Play(), 0);
        sound.Pause();
        sound.SetVolume(1.0);
        EXPECT_EQ(sound.Stop(), 0);
        EXPECT_EQ(sound.GetVoice(), nullptr);
    }
    EXPECT_EQ(m_Engine.Engine().GetMixer()->GetVoiceCount(), 0);
}

TEST_F(SoundTest, UnreadableFilesGiveSoundsWithoutData) {
    const std::vector<int16_t> samples(100, 3000);
    // Each entry breaks one thing: no bytes, a wrong RIFF tag, no data chunk, the data chunk ahead
    // of the format, or WAV content under an .ogg name.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"empty.wav", {}},
        {"notriff.wav", WavBuilder().Riff("RIFX").Format(1, 44100, 16).Data16(samples).Bytes()},
        {"nodata.wav", WavBuilder().Riff().Format(1, 44100, 16).Bytes()},
        {"late-format.wav", WavBuilder().Riff().Data16(samples).Format(1, 44100, 16).Bytes()},
        {"empty.ogg", {}},
        {"riff.ogg", WavBuilder().Riff().Format(1, 44100, 16).Data16(samples).Bytes()},
    };
    // A valid Vorbis file, refused for its three channels.
    std::string surround = m_Folder.File("surround.ogg");
    ASSERT_TRUE(OggWriter::Write(surround, 3, 44100, std::vector<float>(3 * 4410, 0.1f)));
    files.push_back({"cut.ogg", {}});  // the surround file's first 40 bytes
    std::FILE* in = std::fopen(surround.c_str(), "rb");
    ASSERT_TRUE(in);
    // The first Ogg page takes 58 bytes here: 27 of header, 1 segment length and the 30-byte
    // identification packet. 40 bytes therefore end inside that packet.
    files.back().second.resize(40);
    ASSERT_EQ(std::fread(files.back().second.data(), 1, 40, in), 40u);
    std::fclose(in);

    // The surround file is already on disk, so only its name joins the list.
    std::vector<String> names = {String(surround.c_str())};
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(WavBuilder::WriteFile(m_Folder.File(name), bytes));
        names.push_back(String(m_Folder.File(name).c_str()));
    }
    for (const String& name : names) {
        Sound sound(name);
        EXPECT_FALSE(sound.HasData()) << name.ToUtf8();
        EXPECT_EQ(sound.Play(), 0);
        EXPECT_EQ(sound.GetVoice(), nullptr);
    }
    EXPECT_EQ(m_Engine.Engine().GetMixer()->GetVoiceCount(), 0);
}

TEST_F(SoundTest, NonSixteenBitWavPlaysSilence) {
    // Such files do load and their voices run to the end, 1000 frames being less than one pass,
    // but they add only zeros to the mix.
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
        // One reference is the sound's own; playing adds the second.
        EXPECT_EQ(sound.GetSampleData()->GetReferenceCount(), 2);
    }
    // Destroying the sound only releases the voice. The mixer still counts it until its next pass,
    // so the count drops after the tick.
    EXPECT_EQ(mixer->GetVoiceCount(), 1);
    m_Engine.RunTicks(1);
    EXPECT_EQ(mixer->GetVoiceCount(), 0);
}

namespace {
/// A game that starts its song in Initialize, before the window exists, and keeps it
/// until the engine deletes the game, before the mixer goes.
class SongGame : public AbstractGame {
public:
    explicit SongGame(std::string path) : m_Path(std::move(path)) {}
    void Initialize(GameSettings&) override {
        m_Song = std::make_unique<Sound>(String(m_Path.c_str()));
        m_PlayResult = m_Song->Play();
        m_HadVoice = m_Song->GetVoice() != nullptr;
    }
    std::string m_Path;
    std::unique_ptr<Sound> m_Song;
    // A starting value other than the expected 0, so the test notices if Initialize did not run.
    int m_PlayResult = -2;
    bool m_HadVoice = false;
};
}  // namespace

TEST(SoundInTheGame, MixerExistsFromInitializeAndEachFramePlaysFourBlocks) {
    TempFolder folder;
    std::string path = folder.File("song.wav");
    ASSERT_TRUE(
        WavBuilder().Riff().Format(1, 44100, 16).Data16(std::vector<int16_t>(50000, 5000)).WriteTo(path));
    // The engine deletes the game, so this pointer may be used only while the engine lives.
    auto* game = new SongGame(path);
    // Initialize has run by the time the constructor returns, so its results can be checked at
    // once.
    HeadlessEngine engine(game);
    EXPECT_EQ(game->m_PlayResult, 0);
    EXPECT_TRUE(game->m_HadVoice);
    NullAudioOutput* output = engine.Platform().GetAudioOutput();
    output->ClearSubmittedBlocks();
    engine.RunTicks(3);
    // Three ticks of four blocks each. The position below is then 6144, well inside the 50000
    // frames.
    ASSERT_EQ(output->GetSubmittedBlocks().size(), 12u);
    EXPECT_EQ(output->GetSubmittedBlocks()[0][0], 1000);  // 5000 at volume 0.2
    EXPECT_EQ(game->m_Song->GetVoice()->GetStream()->GetPosition(), 3 * kFramesPerPass);
}

TEST(SoundWithoutMixer, PlaysNothingAndDoesNotCrash) {
    HeadlessEngine engine(HeadlessEngine::NotStarted{});
    TempFolder folder;
    std::string path = folder.File("x.wav");
    ASSERT_TRUE(WavBuilder().Riff().Format(1, 44100, 16).Data16({5, 6}).WriteTo(path));
    Sound sound(String(path.c_str()));
    EXPECT_TRUE(sound.HasData());  // loading needs no mixer
    EXPECT_EQ(sound.Play(), 0);
    EXPECT_EQ(sound.GetVoice(), nullptr);
}

TEST(SoundOutlivingTheEngine, ForgetsItsVoiceWhenTheMixerGoes) {
    TempFolder folder;
    std::string path = folder.File("late.wav");
    ASSERT_TRUE(WavBuilder().Riff().Format(1, 44100, 16).Data16(std::vector<int16_t>(5000, 1)).WriteTo(path));
    // Created before the engine and kept past its scope, the reverse of the usual lifetimes.
    auto sound = std::make_unique<Sound>(String(path.c_str()));
    {
        HeadlessEngine engine;
        sound->Play();
        ASSERT_TRUE(sound->GetVoice());
    }
    // The pointer must be cleared when the mixer goes, or the calls below would reach a deleted
    // voice.
    EXPECT_EQ(sound->GetVoice(), nullptr);
    sound->Pause();
    sound->SetVolume(0.3);
    EXPECT_EQ(sound->Stop(), 0);
    // Destroys the sound explicitly, so that its destructor is also exercised with no engine left.
    sound.reset();
}
