// The sound generator's own parts: the WAV and Ogg writers, the levelling and looping every
// effect goes through, the music theory and arranger under the songs, the FluidSynth renderer
// and the speech synthesiser call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <set>

#include "AudioBuffer.h"
#include "EffectKit.h"
#include "FluidRenderer.h"
#include "MusicTheory.h"
#include "OggEncoder.h"
#include "SongCatalog.h"
#include "SongComposer.h"
#include "SpeechSynth.h"
#include "WavFile.h"

namespace {
namespace fs = std::filesystem;

// A mono test tone whose phase starts at 0, so its first sample is 0.
AudioBuffer Sine(int rate, double seconds, double frequency, float amplitude) {
    AudioBuffer out = AudioBuffer::MonoSeconds(rate, seconds);
    for (std::size_t f = 0; f < out.Frames(); ++f)
        out.At(f) = amplitude * float(std::sin(2 * std::numbers::pi * frequency * double(f) / rate));
    return out;
}

// The biggest jump between neighbouring frames serves as the yardstick for a click: a loop seam is
// smooth when its own jump is of similar size. Buffers with fewer than two frames give 0.
double LargestStep(const AudioBuffer& buffer) {
    double largest = 0.0;
    for (std::size_t f = 1; f < buffer.Frames(); ++f)
        largest = std::max(largest, double(std::fabs(buffer.At(f) - buffer.At(f - 1))));
    return largest;
}

// The jump heard when the last frame is followed by the first. It needs at least one frame, as
// Frames() - 1 would wrap around on an empty buffer.
double WrapStep(const AudioBuffer& buffer) {
    return std::fabs(buffer.At(buffer.Frames() - 1) - buffer.At(0));
}

// Stores the value low byte first, as RIFF fields are: 0x01020304 becomes 04 03 02 01. The four
// bytes must already exist in the vector.
void PutU32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

TEST(WavFileTest, EncodesAPlainHeaderAndDecodesBackTheSamples) {
    for (int channels : {1, 2}) {
        AudioBuffer buffer(22050, channels, 300);
        // A ramp from -1.0 to 0.99 in steps of 0.01, so nearly the whole sample range is covered.
        for (std::size_t i = 0; i < buffer.Samples().size(); ++i)
            buffer.Samples()[i] = float(i % 200) / 100.0f - 1.0f;
        std::vector<uint8_t> bytes = WavFile::Encode(buffer);
        // 44 header bytes plus two bytes per sample: 644 for mono and 1244 for stereo.
        ASSERT_EQ(bytes.size(), 44u + 300u * 2 * channels);
        EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
        std::optional<AudioBuffer> decoded = WavFile::Decode(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Channels(), channels);
        EXPECT_EQ(decoded->SampleRate(), 22050);
        ASSERT_EQ(decoded->Samples().size(), buffer.Samples().size());
        for (std::size_t i = 0; i < buffer.Samples().size(); ++i)
            EXPECT_NEAR(decoded->Samples()[i], buffer.Samples()[i], 1.0 / 16384) << i;
    }
}

// The negative limit is -32767, not -32768, so equal overshoot in both directions ends at equal
// magnitude.
TEST(WavFileTest, OverdrivenSamplesClampSymmetricallyShortOfFullScale) {
    AudioBuffer buffer(44100, 1, 3);
    buffer.Samples() = {3.0f, -3.0f, 0.0f};
    std::vector<uint8_t> bytes = WavFile::Encode(buffer);
    int16_t samples[3];
    std::memcpy(samples, bytes.data() + 44, sizeof samples);
    EXPECT_EQ(samples[0], 32767);
    EXPECT_EQ(samples[1], -32767);
    EXPECT_EQ(samples[2], 0);
}

TEST(WavFileTest, ReadsSpeechWhoseSizeFieldWasNeverFinished) {
    std::vector<uint8_t> bytes = WavFile::Encode(Sine(22050, 0.01, 440, 0.5f));
    // Offset 40 is the size that follows the "data" tag at 36. It now claims far more than the
    // buffer holds, so the decoder has to stop at the bytes really present.
    PutU32(bytes, 40, 0xFFFFFFFFu);  // a streaming writer leaves the data size open
    std::optional<AudioBuffer> decoded = WavFile::Decode(bytes);
    ASSERT_TRUE(decoded);
    // 0.01 * 22050 is 220.5, which lround takes to 221 frames.
    EXPECT_EQ(decoded->Frames(), std::size_t(std::lround(0.01 * 22050)));
}

TEST(WavFileTest, SkipsOtherChunksWithTheirPadByte) {
    std::vector<uint8_t> plain = WavFile::Encode(Sine(22050, 0.01, 440, 0.5f));
    // The chunk declares 3 bytes, and RIFF pads odd chunks to an even length without counting the
    // pad. A reader that skipped just 3 would look for the next tag one byte early.
    const std::vector<uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    std::vector<uint8_t> bytes = plain;
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    std::optional<AudioBuffer> decoded = WavFile::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Samples(), WavFile::Decode(plain)->Samples());
}

TEST(WavFileTest, RejectsWhatIsNotSixteenBitPcm) {
    std::vector<uint8_t> good = WavFile::Encode(Sine(22050, 0.01, 440, 0.5f));
    std::vector<uint8_t> eightBit = good;
    // Offset 34 holds the bits per sample. The other bad inputs break the leading tag, end inside
    // the format chunk, or are empty.
    eightBit[34] = 8;
    std::vector<uint8_t> noRiff = good;
    noRiff[0] = 'X';
    std::vector<uint8_t> cut(good.begin(), good.begin() + 30);
    for (const std::vector<uint8_t>& bytes : {eightBit, noRiff, cut, std::vector<uint8_t>{}})
        EXPECT_FALSE(WavFile::Decode(bytes));
}

// Each channel carries its own tone. The serial number is stored in the pages of an Ogg stream, so
// serial 8 must change the bytes although the audio is the same, while a repeated serial must
// reproduce them.
TEST(OggEncoderTest, SameAudioAndSerialGiveTheSameBytes) {
    AudioBuffer stereo(44100, 2, 44100);
    for (std::size_t f = 0; f < stereo.Frames(); ++f) {
        stereo.At(f, 0) = 0.5f * float(std::sin(f * 0.05));
        stereo.At(f, 1) = 0.5f * float(std::sin(f * 0.031));
    }
    std::vector<uint8_t> first = OggEncoder::Encode(stereo, 0.25f, 7);
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, OggEncoder::Encode(stereo, 0.25f, 7));
    EXPECT_NE(first, OggEncoder::Encode(stereo, 0.25f, 8));
    // Vorbis is lossy, so the peak is compared with a margin.
    EXPECT_NEAR(OggEncoder::DecodedPeak(first), 0.5f, 0.05f);
}

TEST(EffectKitTest, FoldingJoinsALoopThatWouldOtherwiseClick) {
    // 25.25 cycles of 100 Hz: the plain cut ends a quarter cycle away from where it starts.
    const int rate = 22050;
    AudioBuffer raw = Sine(rate, 0.5, 100.0, 0.8f);
    // 0.2525 * 22050 rounds to 5568 frames. The raw tone has 11025, so there is sound beyond the
    // loop's end to fold back in.
    std::size_t loopFrames = std::size_t(std::lround(0.2525 * rate));
    AudioBuffer cut = raw;
    cut.Resize(loopFrames);
    // Proves that the plain cut really clicks: its last sample is near the tone's peak of 0.8
    // while the first is 0, and neighbouring samples differ by about 0.023 at most.
    ASSERT_GT(WrapStep(cut), 10 * LargestStep(cut));
    AudioBuffer loop = EffectKit::FoldIntoLoop(raw, loopFrames, std::size_t(0.05 * rate));
    ASSERT_EQ(loop.Frames(), loopFrames);
    EXPECT_LE(WrapStep(loop), 1.5 * LargestStep(cut));
}

TEST(EffectKitTest, OneShotsReachTheirLoudnessUnderTheCeilingAndFadeAtBothEnds) {
    struct Case {
        const char* name;
        AudioBuffer sound;
    };
    AudioBuffer spiky = Sine(44100, 0.5, 220.0, 0.05f);
    // Twenty times the tone's 0.05. Gain alone cannot lift the tone to its target and also keep
    // this sample under 0.88.
    spiky.At(10000) = 1.0f;  // a lone transient the limiter must catch
    std::vector<Case> cases{{"quiet tone", Sine(44100, 0.5, 220.0, 0.01f)}, {"spike", spiky}};
    for (Case& c : cases) {
        EffectKit::LevelOneShot(c.sound, -15.0, 0.88f);
        EXPECT_NEAR(EffectKit::LoudnessDb(c.sound), -15.0, 0.5) << c.name;
        EXPECT_LE(c.sound.Peak(), 0.88f) << c.name;
        EXPECT_EQ(c.sound.At(0), 0.0f) << c.name;
        EXPECT_LT(std::fabs(c.sound.At(c.sound.Frames() - 1)), 0.001f) << c.name;
    }
}

// 50 Hz over one second is 50 whole cycles, so the loop joins cleanly before levelling. A fade or
// limiter would alter the ratio between input and output along the way and could open the seam.
TEST(EffectKitTest, LoopsAreLevelledByGainAloneSoTheirSeamSurvives) {
    AudioBuffer loop = Sine(22050, 1.0, 50.0, 0.1f);
    AudioBuffer original = loop;
    EffectKit::LevelLoop(loop, -10.0, 0.88f);
    // Frame 100 lies close to a peak of the tone, so the division is not upset by a tiny
    // denominator. The same factor must then fit the frames sampled below.
    float gain = loop.At(100) / original.At(100);
    EXPECT_GT(gain, 1.0f);
    for (std::size_t f = 0; f < loop.Frames(); f += 97)
        EXPECT_NEAR(loop.At(f), original.At(f) * gain, 1e-5) << f;
    EXPECT_LE(loop.Peak(), 0.88f + 1e-6f);
}

TEST(MusicTheoryTest, DegreesWalkAcrossOctavesInEitherDirection) {
    using Mode = MusicTheory::Mode;
    struct Case {
        Mode mode;
        int degree;
        int key;
    };
    // Root 45 throughout. Seven degrees make an octave: minor degree 7 is 45 + 12 = 57, degree -1
    // is the seventh step an octave lower, 45 + 10 - 12 = 43, and major degree 13 is 45 + 12 + 11
    // = 68.
    const Case cases[] = {{Mode::Minor, 0, 45},  {Mode::Minor, 2, 48},         {Mode::Minor, 7, 57},
                          {Mode::Minor, -1, 43}, {Mode::Major, -7, 33},        {Mode::Phrygian, 1, 46},
                          {Mode::Dorian, 5, 54}, {Mode::HarmonicMinor, 6, 56}, {Mode::Major, 13, 68}};
    for (const Case& c : cases) {
        EXPECT_EQ(MusicTheory::KeyOf(45, c.mode, c.degree), c.key) << c.degree;
        EXPECT_EQ(MusicTheory::NearestDegree(45, c.mode, c.key), c.degree) << c.degree;
    }
    EXPECT_EQ(MusicTheory::ChordKeys(45, Mode::Minor, 0, true), (std::vector<int>{45, 48, 52, 55}));
    // 76 is 52 two octaves up, so chord membership ignores the octave. 47 belongs to the scale but
    // not to the chord.
    EXPECT_TRUE(MusicTheory::IsChordTone(45, Mode::Minor, 0, 52 + 24));
    EXPECT_FALSE(MusicTheory::IsChordTone(45, Mode::Minor, 0, 47));
}

TEST(SongComposerTest, EverySongIsArrangedInItsKeyWithAllItsLayers) {
    for (const SongPlan& plan : SongCatalog::All()) {
        SongScore score = SongComposer::Compose(plan);
        EXPECT_EQ(score.bars, int(plan.form.size()) * SongComposer::kBarsPerSection) << plan.path;
        double seconds = score.TotalBeats() * score.SecondsPerBeat();
        EXPECT_GE(seconds, 60.0) << plan.path;
        EXPECT_LE(seconds, 120.0) << plan.path;
        std::set<int> scale;
        // Reduced modulo 12, so a note may lie in any octave and still count as in key.
        for (int d = 0; d < 7; ++d) scale.insert(MusicTheory::KeyOf(plan.root, plan.mode, d) % 12);
        std::set<int> channels;
        for (const NoteEvent& note : score.notes) {
            channels.insert(note.channel);
            EXPECT_GE(note.beat, 0.0) << plan.path;
            EXPECT_LT(note.beat, score.TotalBeats()) << plan.path;
            EXPECT_GT(note.lengthBeats, 0.0) << plan.path;
            ASSERT_TRUE(note.key >= 0 && note.key <= 127 && note.velocity > 0 && note.velocity <= 127)
                << plan.path;
            // Channel 9 is percussion in General MIDI, where the key selects a drum instead of a
            // pitch, so the scale does not apply.
            if (note.channel != 9) {
                EXPECT_TRUE(scale.count(note.key % 12)) << plan.path << " key " << note.key;
            }
        }
        std::set<int> layers{SongComposer::kLead, SongComposer::kPad, SongComposer::kBass, SongComposer::kArp,
                             9};
        for (int layer : layers)
            EXPECT_TRUE(channels.count(layer)) << plan.path << " lacks channel " << layer;
    }
}

TEST(FluidRendererTest, RendersOneSeamlessLoopAndTheSameSamplesEveryTime) {
    if (!fs::exists(FluidRenderer::kSoundFont)) GTEST_SKIP() << "no General MIDI SoundFont installed";
    SongPlan plan = SongCatalog::All().front();
    SongScore score = SongComposer::Compose(plan);
    score.bars = 4;  // keep only the opening so the test stays short
    // Runs after bars is shortened, so TotalBeats() gives the new end and the notes beyond it are
    // dropped.
    std::erase_if(score.notes, [&](const NoteEvent& n) { return n.beat >= score.TotalBeats(); });
    AudioBuffer first = FluidRenderer::RenderLoop(score);
    ASSERT_EQ(first.Channels(), 2);
    EXPECT_EQ(first.Frames(), std::size_t(std::lround(score.TotalBeats() * score.SecondsPerBeat() * 44100)));
    // Silence would pass the repeat and seam checks, so some signal is required first.
    EXPECT_GT(first.Rms(), 0.001);
    EXPECT_EQ(first.Samples(), FluidRenderer::RenderLoop(score).Samples());
    // Each channel is held to its own largest step, as a click in one could hide behind a louder
    // other.
    for (int c = 0; c < 2; ++c) {
        double largest = 0.0;
        for (std::size_t f = 1; f < first.Frames(); ++f)
            largest = std::max(largest, double(std::fabs(first.At(f, c) - first.At(f - 1, c))));
        EXPECT_LE(std::fabs(first.At(first.Frames() - 1, c) - first.At(0, c)), largest) << "channel " << c;
    }
}

TEST(FluidRendererTest, AMissingSoundFontGivesNothingRatherThanFailingLoudly) {
    SongScore score = SongComposer::Compose(SongCatalog::All().front());
    EXPECT_EQ(FluidRenderer::RenderLoop(score, "/nonexistent/font.sf2").Frames(), 0u);
}

TEST(SpeechSynthTest, APhraseThatLooksLikeAnOptionIsSpokenNotObeyed) {
    // The phrase spells the espeak-ng option that writes speech to a file. Were it parsed as an
    // option, a file would appear at this path.
    fs::path trap = fs::temp_directory_path() / ("korvel_trap_" + std::to_string(::getpid()) + ".wav");
    // A leftover file would look like an obeyed option, so it is removed before speaking.
    fs::remove(trap);
    std::optional<AudioBuffer> speech = SpeechSynth::Speak("-w" + trap.string(), {});
    // Skips just when there is no speech and the program is absent from this path; with it
    // installed, a failed call still fails the test.
    if (!speech && !fs::exists("/usr/bin/espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
    ASSERT_TRUE(speech);
    EXPECT_EQ(speech->Channels(), 1);
    EXPECT_EQ(speech->SampleRate(), 22050);
    EXPECT_GT(speech->Seconds(), 0.3);
    EXPECT_FALSE(fs::exists(trap));
}
}  // namespace
