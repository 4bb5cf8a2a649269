/*
 * Encodes short tones to Ogg Vorbis files and checks what Mixer::LoadSound and OggDecoder make of
 * them, whole, cut short, patched or scribbled over. Helpers generate the tone, write it through
 * OggWriter, find the page boundaries and restore a page checksum, so that a test can alter one
 * field without breaking the framing. Since the codec is lossy, whole files are compared with the
 * source by RMS error; damaged ones are judged by how many frames survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "OggWriter.h"
#include "SampleDataRef.h"
#include "WavBuilder.h"
#include "engine/audio/FileStream.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OggDecoder.h"
#include "support/TempFolder.h"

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

// The page CRC of the Ogg framing: polynomial 0x04C11DB7, no reflection, over the whole
// page with its checksum field zeroed.
uint32_t OggPageCrc(const uint8_t* page, size_t size) {
    // Works from the highest bit down: the byte enters at the top and eight shifts carry it
    // through. The register starts at 0.
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // Bytes 22 to 25 hold the checksum itself and count as zero, so the result does not depend
        // on what stands there.
        uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

struct OggPage {
    size_t start, headerSize, size;
};

// Walks from page to page. The fixed header has 27 bytes, the last of which counts the lacing
// values that follow; their sum is the body size. With two values, 255 and 10, the header takes 29
// bytes and the page 294. The walk stops where no page begins.
std::vector<OggPage> PagesOf(const std::vector<uint8_t>& bytes) {
    std::vector<OggPage> pages;
    for (size_t at = 0; at + 27 <= bytes.size() && std::memcmp(&bytes[at], "OggS", 4) == 0;) {
        size_t segments = bytes[at + 26];
        size_t headerSize = 27 + segments, bodySize = 0;
        for (size_t i = 0; i < segments; ++i) bodySize += bytes[at + 27 + i];
        pages.push_back({at, headerSize, headerSize + bodySize});
        at += headerSize + bodySize;
    }
    return pages;
}

void PutLittleEndian(std::vector<uint8_t>& bytes, size_t at, uint64_t value, int count) {
    // Lowest byte first: 384000 is 0x5DC00 and is written as 00 DC 05 00.
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

/// Gives the page its checksum back after a test changed it.
void Reseal(std::vector<uint8_t>& bytes, const OggPage& page) {
    PutLittleEndian(bytes, page.start + 22, 0, 4);
    PutLittleEndian(bytes, page.start + 22, OggPageCrc(&bytes[page.start], page.size), 4);
}

class OggDecoderTest : public ::testing::Test {
protected:
    std::string Encode(const std::string& name, int channels, int sampleRate, int frames) {
        std::string path = m_Folder.File(name);
        // EXPECT rather than ASSERT, because ASSERT can be used only in a function that returns
        // void.
        EXPECT_TRUE(OggWriter::Write(path, channels, sampleRate, Tone(channels, sampleRate, frames)));
        return path;
    }
    TempFolder m_Folder;
};

// Needs at least source.size() samples in data. Dividing by 32768 brings them to the -1..1 scale
// of the source.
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
    // The upper-case type shows that letter case does not matter here.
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
    // A proper capture pattern, version 0 and the first-page flag, then filler: the check must go
    // beyond the first four bytes.
    std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S', 0, 2};
    bytes.resize(300, 0xAB);
    ASSERT_TRUE(WavBuilder::WriteFile(fakeHeader, bytes));
    EXPECT_FALSE(Mixer::LoadSound(fakeHeader, "ogg"));
    EXPECT_FALSE(Mixer::LoadSound(m_Folder.File("missing.ogg"), "ogg"));
}

TEST_F(OggDecoderTest, TruncatedFilesLoadWhatIsThereOrNothing) {
    const int total = 4 * 44100;
    std::vector<uint8_t> whole = ReadFile(Encode("whole.ogg", 2, 44100, total));
    ASSERT_GT(whole.size(), 10000u);
    struct Cut {
        size_t keep;
        bool loads;
        double keptAtLeast;  // share of the frames
    };
    // 20 bytes do not even fill a page header. Cutting 7 bytes breaks the last page, which is lost
    // whole, so the result falls short of the total, though it must keep 70 percent, 123480 of
    // 176400 frames.
    const Cut cuts[] = {
        {20, false, 0}, {200, false, 0}, {whole.size() / 2, true, 0.2}, {whole.size() - 7, true, 0.7}};
    for (const Cut& cut : cuts) {
        std::string path = m_Folder.File("cut.ogg");
        ASSERT_TRUE(
            WavBuilder::WriteFile(path, std::vector<uint8_t>(whole.begin(), whole.begin() + cut.keep)));
        SampleDataRef data(Mixer::LoadSound(path, "ogg"));
        ASSERT_EQ(data != nullptr, cut.loads) << cut.keep;
        if (!data) continue;
        EXPECT_LT(data->GetFrameCount(), total) << cut.keep;
        EXPECT_GE(data->GetFrameCount(), cut.keptAtLeast * total) << cut.keep;
        EXPECT_EQ(data->GetSize(), data->GetFrameCount() * 4) << cut.keep;
    }
}

TEST_F(OggDecoderTest, RatesTheMixerCannotPlayLoadNothing) {
    std::vector<uint8_t> whole = ReadFile(Encode("rate.ogg", 2, 44100, 4410));
    std::vector<OggPage> pages = PagesOf(whole);
    ASSERT_GE(pages.size(), 2u);
    struct RateCase {
        uint32_t claimedRate;
        bool loads;
    };
    // The identification header: packet type, "vorbis", version (4), channels (1), rate (4).
    const size_t rateAt = pages[0].start + pages[0].headerSize + 12;
    // 384000 Hz is still accepted; one more is refused.
    for (RateCase rate : {RateCase{384000, true}, RateCase{384001, false}, RateCase{2147483647, false}}) {
        std::vector<uint8_t> bytes = whole;
        PutLittleEndian(bytes, rateAt, rate.claimedRate, 4);
        // Without a matching checksum the page would be rejected, and the load would fail for the
        // wrong reason.
        Reseal(bytes, pages[0]);
        std::string path = m_Folder.File("patched.ogg");
        ASSERT_TRUE(WavBuilder::WriteFile(path, bytes));
        SampleDataRef data(Mixer::LoadSound(path, "ogg"));
        ASSERT_EQ(data != nullptr, rate.loads) << rate.claimedRate;
        if (data) {
            EXPECT_EQ(data->GetSampleRate(), static_cast<int>(rate.claimedRate));
            EXPECT_EQ(data->GetFrameCount(), 4410);
        }
    }
}

TEST_F(OggDecoderTest, MostFramesFollowFromTheFileSize) {
    std::string path = Encode("bound.ogg", 2, 44100, 44100);
    FileStream* file = FileStream::Open(path);
    ASSERT_TRUE(file);
    OggDecoder* decoder = OggDecoder::Open(file);
    // The decoder keeps its own reference to the file, so the test can give up its one right after
    // Open, before it knows whether Open succeeded.
    file->Release();
    ASSERT_TRUE(decoder);
    // The bound is 2048 frames for each byte of the file, which puts a ceiling on whatever length
    // a header claims.
    EXPECT_EQ(decoder->GetMostFrames(), static_cast<int64_t>(std::filesystem::file_size(path)) * 2048);
    EXPECT_LE(decoder->GetLength(), decoder->GetMostFrames());
    decoder->Release();
}

TEST_F(OggDecoderTest, CorruptAudioPagesDecodeWhatSurvives) {
    const int total = 4 * 44100;
    std::vector<uint8_t> whole = ReadFile(Encode("whole.ogg", 2, 44100, total));
    // The first two pages hold the headers; the audio starts at the third "OggS".
    size_t audioStart = 0;
    // The break skips the increment and so leaves audioStart on the third match. With fewer than
    // three the loop runs out and the assertion below fails.
    for (int found = 0; audioStart + 4 <= whole.size(); ++audioStart)
        if (std::memcmp(whole.data() + audioStart, "OggS", 4) == 0 && ++found == 3) break;
    ASSERT_LT(audioStart + 4, whole.size());
    const size_t audioSize = whole.size() - audioStart;

    struct Damage {
        double from;         // where in the audio pages, 0..1
        size_t byteCount;    // how many bytes are scribbled over
        double keptAtLeast;  // the share of the frames that must survive
    };
    // The hit in the middle must leave half the frames, 88200. With damage at the start, near the
    // end or over all the audio even zero frames are accepted, but the load itself must succeed.
    const Damage damages[] = {{0.5, 32, 0.5}, {0.0, 64, 0.0}, {0.0, audioSize, 0.0}, {0.97, 64, 0.0}};
    // A fixed seed makes the damage the same in each run. The state runs on from row to row, so
    // changing one row alters the bytes written for those after it.
    uint32_t state = 12345;
    for (const Damage& damage : damages) {
        std::vector<uint8_t> bytes = whole;
        size_t from = audioStart + static_cast<size_t>(damage.from * audioSize);
        for (size_t i = from; i < from + damage.byteCount && i < bytes.size(); ++i) {
            state = state * 1103515245u + 12345u;
            bytes[i] = static_cast<uint8_t>(state >> 24);
        }
        std::string path = m_Folder.File("corrupt.ogg");
        ASSERT_TRUE(WavBuilder::WriteFile(path, bytes));
        SampleDataRef data(Mixer::LoadSound(path, "ogg"));
        ASSERT_TRUE(data) << damage.from;  // the headers are intact
        EXPECT_EQ(data->GetChannelCount(), 2);
        EXPECT_LE(data->GetFrameCount(), total) << damage.from;
        EXPECT_GE(data->GetFrameCount(), damage.keptAtLeast * total) << damage.from;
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
    // Asking for 1000 frames more than there are gives the true count, not an error; the next read
    // returns 0.
    EXPECT_EQ(decoder->Read(buffer.data(), 9000), 8000);
    EXPECT_EQ(decoder->Read(buffer.data(), 10), 0);
    EXPECT_TRUE(decoder->IsAtEnd());

    ASSERT_TRUE(decoder->Seek(5000));
    EXPECT_FALSE(decoder->IsAtEnd());
    ASSERT_EQ(decoder->Read(buffer.data(), 100), 100);
    // The file is mono, so frame 5000 is also sample 5000, and the 200 bytes compared are the 100
    // frames just read. They must match a straight decode exactly, not just closely.
    const int16_t* expected = reinterpret_cast<const int16_t*>(whole->GetBytes()) + 5000;
    EXPECT_EQ(std::memcmp(buffer.data(), expected, 200), 0);
    decoder->Release();
}
