#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "OggWriter.h"
#include "SampleDataRef.h"
#include "ScratchFolder.h"
#include "WavBuilder.h"
#include "engine/audio/FileStream.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OggDecoder.h"

namespace {
// A 440 Hz tone on the left, 660 Hz on the right, at half scale.
std::vector<float> Tone(int channels, int sampleRate, int frames) {
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] =
                0.5f * std::sin(6.2831853f * (440.0f + 220.0f * c) * i / sampleRate);
    return samples;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class OggDecoderTest : public ::testing::Test {
protected:
    std::string Encode(const std::string& name, int channels, int sampleRate, int frames) {
        std::string path = m_Folder.File(name);
        EXPECT_TRUE(OggWriter::Write(path, channels, sampleRate, Tone(channels, sampleRate, frames)));
        return path;
    }
    ScratchFolder m_Folder;
};

double RmsError(const SampleData& data, const std::vector<float>& source) {
    const int16_t* samples = reinterpret_cast<const int16_t*>(data.GetBytes());
    double sum = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        double difference = samples[i] / 32768.0 - source[i];
        sum += difference * difference;
    }
    return std::sqrt(sum / static_cast<double>(source.size()));
}
}  // namespace

TEST_F(OggDecoderTest, StereoFileDecodesCompletelyToSixteenBit) {
    std::string path = Encode("tone.ogg", 2, 44100, 44100);
    SampleDataRef data(Mixer::LoadSound(path, "ogg"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetSampleRate(), 44100);
    EXPECT_EQ(data->GetBitsPerSample(), 16);
    EXPECT_EQ(data->GetChannelCount(), 2);
    EXPECT_EQ(data->GetFrameCount(), 44100);
    EXPECT_EQ(data->GetSize(), 44100 * 4);
    // Lossy, but the decoded tone stays close to what was encoded.
    EXPECT_LT(RmsError(*data, Tone(2, 44100, 44100)), 0.02);
}

TEST_F(OggDecoderTest, MonoFileKeepsItsRate) {
    SampleDataRef data(Mixer::LoadSound(Encode("mono.ogg", 1, 22050, 11025), "OGG"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetSampleRate(), 22050);
    EXPECT_EQ(data->GetChannelCount(), 1);
    EXPECT_EQ(data->GetFrameCount(), 11025);
    EXPECT_LT(RmsError(*data, Tone(1, 22050, 11025)), 0.02);
}

TEST_F(OggDecoderTest, MoreThanTwoChannelsLoadsNothing) {
    EXPECT_FALSE(Mixer::LoadSound(Encode("surround.ogg", 3, 44100, 4410), "ogg"));
}

TEST_F(OggDecoderTest, NonVorbisFilesLoadNothing) {
    std::string riff = m_Folder.File("riff.ogg");
    ASSERT_TRUE(WavBuilder().Riff().Format(1, 44100, 16).Data16({1, 2, 3}).WriteTo(riff));
    EXPECT_FALSE(Mixer::LoadSound(riff, "ogg"));
    std::string empty = m_Folder.File("empty.ogg");
    ASSERT_TRUE(WavBuilder::WriteFile(empty, {}));
    EXPECT_FALSE(Mixer::LoadSound(empty, "ogg"));
    std::string fakeHeader = m_Folder.File("fake.ogg");
    std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S', 0, 2};
    bytes.resize(300, 0xAB);
    ASSERT_TRUE(WavBuilder::WriteFile(fakeHeader, bytes));
    EXPECT_FALSE(Mixer::LoadSound(fakeHeader, "ogg"));
    EXPECT_FALSE(Mixer::LoadSound(m_Folder.File("missing.ogg"), "ogg"));
}

TEST_F(OggDecoderTest, TruncatedFilesLoadWhatIsThereOrNothing) {
    std::vector<uint8_t> whole = ReadFile(Encode("whole.ogg", 2, 44100, 44100));
    ASSERT_GT(whole.size(), 1000u);
    for (size_t keep : {size_t{20}, size_t{200}, whole.size() / 3, whole.size() - 7}) {
        std::string path = m_Folder.File("cut.ogg");
        ASSERT_TRUE(WavBuilder::WriteFile(path, std::vector<uint8_t>(whole.begin(), whole.begin() + keep)));
        SampleDataRef data(Mixer::LoadSound(path, "ogg"));
        if (data) {
            EXPECT_LE(data->GetFrameCount(), 44100) << keep;
            EXPECT_EQ(data->GetSize(), data->GetFrameCount() * 4) << keep;
        }
    }
}

TEST_F(OggDecoderTest, CorruptPagesNeverCrash) {
    std::vector<uint8_t> whole = ReadFile(Encode("whole.ogg", 2, 44100, 44100));
    // Scribble over the audio pages with a fixed pattern; the headers stay intact.
    uint32_t state = 12345;
    for (int round = 0; round < 4; ++round) {
        std::vector<uint8_t> bytes = whole;
        for (size_t i = bytes.size() / 4 + round * 97; i < bytes.size(); i += 13 + round) {
            state = state * 1103515245u + 12345u;
            bytes[i] = static_cast<uint8_t>(state >> 24);
        }
        std::string path = m_Folder.File("corrupt.ogg");
        ASSERT_TRUE(WavBuilder::WriteFile(path, bytes));
        SampleDataRef data(Mixer::LoadSound(path, "ogg"));
        if (data) {
            EXPECT_EQ(data->GetSize() % 4, 0);
        }
    }
}

TEST_F(OggDecoderTest, SeekMovesToThePcmFrameAndClearsTheEnd) {
    std::string path = Encode("seek.ogg", 1, 44100, 8000);
    SampleDataRef whole(Mixer::LoadSound(path, "ogg"));
    ASSERT_TRUE(whole);
    FileStream* file = FileStream::Open(path);
    ASSERT_TRUE(file);
    OggDecoder* decoder = OggDecoder::Open(file);
    file->Release();
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->GetLength(), 8000);

    std::vector<int16_t> buffer(9000);
    EXPECT_EQ(decoder->Read(buffer.data(), 9000), 8000);
    EXPECT_EQ(decoder->Read(buffer.data(), 10), 0);
    EXPECT_TRUE(decoder->IsAtEnd());

    ASSERT_TRUE(decoder->Seek(5000));
    EXPECT_FALSE(decoder->IsAtEnd());
    ASSERT_EQ(decoder->Read(buffer.data(), 100), 100);
    const int16_t* expected = reinterpret_cast<const int16_t*>(whole->GetBytes()) + 5000;
    EXPECT_EQ(std::memcmp(buffer.data(), expected, 200), 0);
    decoder->Release();
}
