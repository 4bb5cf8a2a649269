/*
 * Writes small WAV files into a temporary folder and checks what the engine makes of them. Most
 * tests go through the fixture's Load, which puts a built file on disk and hands it to
 * Mixer::LoadSound; the result tests false when the file was refused, and otherwise its format,
 * frame count and samples are compared with what went in. Two parameterised suites send broken
 * files and files with odd-sized chunks down the same path. The last test skips the mixer and
 * drives a WavDecoder over a FileStream by hand, where the order of Seek, Read, Close and Release
 * matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "SampleDataRef.h"
#include "WavBuilder.h"
#include "engine/audio/FileStream.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SampleData.h"
#include "engine/audio/WavDecoder.h"
#include "support/TempFolder.h"

namespace {
class WavDecoderTest : public ::testing::Test {
protected:
    // The file name stays sound.wav whatever the type, so a test can offer the same bytes under
    // another type, and a second call in one test writes to the same path again. A failed write is
    // reported but does not stop the load, which then fails in the calling test as well.
    SampleDataRef Load(const WavBuilder& wav, const std::string& type = "wav") {
        std::string path = m_Folder.File("sound.wav");
        EXPECT_TRUE(wav.WriteTo(path));
        return SampleDataRef(Mixer::LoadSound(path, type));
    }
    TempFolder m_Folder;
};

// Eight samples: 8 frames in mono, 4 in stereo, 16 bytes either way. The changing signs and both
// ends of the 16-bit range make swapped bytes, lost signs or clipping show up in a comparison.
const std::vector<int16_t> kRamp = {0, 100, -200, 300, -400, 500, 32767, -32768};

// Meant for 16-bit data: the byte size is halved to get the sample count, so 16 bytes give 8
// samples. Comparing the returned vector with kRamp checks the length along with the values, so
// extra sound after the expected samples fails too.
std::vector<int16_t> SamplesOf(const SampleData& data) {
    std::vector<int16_t> samples(static_cast<size_t>(data.GetSize() / 2));
    std::memcpy(samples.data(), data.GetBytes(), samples.size() * 2);
    return samples;
}
}  // namespace

TEST_F(WavDecoderTest, PlainStereoFileKeepsFormatAndSamples) {
    // Two channels of 16 bits make a 4-byte frame, so the 8 samples become 4 frames and 16 bytes.
    SampleDataRef data = Load(WavBuilder().Riff().Format(2, 44100, 16).Data16(kRamp));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetSampleRate(), 44100);
    EXPECT_EQ(data->GetBitsPerSample(), 16);
    EXPECT_EQ(data->GetChannelCount(), 2);
    EXPECT_EQ(data->GetFrameCount(), 4);
    EXPECT_EQ(data->GetSize(), 16);
    EXPECT_EQ(SamplesOf(*data), kRamp);
}

TEST_F(WavDecoderTest, OtherChunksAndALongFormatChunkAreSkipped) {
    // The first format chunk is 18 bytes long, two more than its fields need, so the reader has to
    // step over the rest by the chunk's size. Had the later format won, the rate would be 8000 and
    // the samples 8 bits wide.
    SampleDataRef data = Load(WavBuilder()
                                  .Riff()
                                  .Chunk("LIST", 10)
                                  .Format(1, 22050, 16, 18)
                                  .Chunk("fact", 4)
                                  .Format(2, 8000, 8)  // only the first "fmt " counts
                                  .Data16(kRamp)
                                  .Chunk("LIST", 8));  // after the samples: not read as sound
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetSampleRate(), 22050);
    EXPECT_EQ(data->GetChannelCount(), 1);
    EXPECT_EQ(SamplesOf(*data), kRamp);
}

TEST_F(WavDecoderTest, TypeIsComparedIgnoringCase) {
    // One set of bytes is loaded under five type strings, so the outcome depends on the type
    // argument and not on the contents or the file's extension.
    WavBuilder wav = WavBuilder().Riff().Format(1, 44100, 16).Data16(kRamp);
    EXPECT_TRUE(Load(wav, "WAV"));
    EXPECT_TRUE(Load(wav, "Wav"));
    EXPECT_FALSE(Load(wav, "mp3"));
    EXPECT_FALSE(Load(wav, "ogg"));  // the Ogg decoder refuses RIFF bytes
    EXPECT_FALSE(Load(wav, ""));
}

TEST_F(WavDecoderTest, DataChunkCutShortHoldsOnlyTheFramesInTheFile) {
    // The header claims 1000 bytes, the file has 16 and then 3 bytes of a cut-off frame.
    std::vector<int16_t> samples = kRamp;
    samples.push_back(7);
    samples.push_back(8);
    // Ten samples are 20 bytes and Truncate takes one away. 19 / 4 gives 4 whole frames, and the 3
    // bytes left over must not turn into a fifth.
    SampleDataRef data = Load(WavBuilder().Riff().Format(2, 44100, 16).Data16(samples, 1000).Truncate(1));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetFrameCount(), 4);
    EXPECT_EQ(SamplesOf(*data), kRamp);
}

TEST_F(WavDecoderTest, EightAndTwentyFourBitFilesLoadWithTheirOwnSampleSize) {
    // The same 12 bytes are read both ways: as 8-bit mono a frame is 1 byte, giving 12 frames; as
    // 24-bit stereo it is 2 * 3 = 6 bytes, giving 2. The samples are not converted to 16 bits on
    // loading.
    std::vector<uint8_t> bytes(12, 0x80);
    SampleDataRef eight = Load(WavBuilder().Riff().Format(1, 44100, 8).DataBytes(bytes));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->GetBitsPerSample(), 8);
    EXPECT_EQ(eight->GetFrameCount(), 12);
    SampleDataRef twentyFour = Load(WavBuilder().Riff().Format(2, 44100, 24).DataBytes(bytes));
    ASSERT_TRUE(twentyFour);
    EXPECT_EQ(twentyFour->GetBitsPerSample(), 24);
    EXPECT_EQ(twentyFour->GetFrameCount(), 2);
}

TEST_F(WavDecoderTest, EmptyDataChunkGivesDataWithoutFrames) {
    // A data chunk of size zero is a valid, silent sound, unlike a file with no data chunk at all,
    // which is refused in the NoDataChunk case below.
    SampleDataRef data = Load(WavBuilder().Riff().Format(2, 44100, 16).Data16({}));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetFrameCount(), 0);
}

struct BrokenWav {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits and underscores.
    const char* name;
    WavBuilder wav;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenWav. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenWav& brokenWav, std::ostream* out) {
    *out << brokenWav.name;
}

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second testing::Test base beside the one WavDecoderTest already has.
class BrokenWavTest : public WavDecoderTest, public ::testing::WithParamInterface<BrokenWav> {};

TEST_P(BrokenWavTest, LoadsNothing) {
    EXPECT_FALSE(Load(GetParam().wav));
}

// The cases depart from a loadable file by a single defect where possible, so that a refusal
// points at one check. Several sit right beside a value that loads elsewhere in these tests: nine
// channels against eight, 12 and 72 bits against 8, 16 and 24. The truncated ones end inside a
// structure: FormatCutOff keeps 10 of the 16 format bytes, and ChunkSizePastTheEnd keeps 2 of the
// 4 bytes its LIST chunk claims.
INSTANTIATE_TEST_SUITE_P(
    WavDecoder, BrokenWavTest,
    ::testing::Values(BrokenWav{"Empty", WavBuilder()},
                      BrokenWav{"NotRiff", WavBuilder().Riff("RIFX").Format(1, 44100, 16).Data16(kRamp)},
                      BrokenWav{"NotWave",
                                WavBuilder().Riff("RIFF", "AVI ").Format(1, 44100, 16).Data16(kRamp)},
                      BrokenWav{"OnlyTheRiffTag", WavBuilder().Riff().Truncate(8)},
                      BrokenWav{"NoDataChunk", WavBuilder().Riff().Format(1, 44100, 16).Chunk("LIST", 6)},
                      BrokenWav{"NoFormatChunk", WavBuilder().Riff().Chunk("LIST", 6).Data16(kRamp)},
                      BrokenWav{"FormatAfterData", WavBuilder().Riff().Data16(kRamp).Format(1, 44100, 16)},
                      BrokenWav{"FormatChunkTooShort", WavBuilder().Riff().Chunk("fmt ", 10).Data16(kRamp)},
                      BrokenWav{"FormatCutOff", WavBuilder().Riff().Format(1, 44100, 16).Truncate(6)},
                      BrokenWav{"ChunkSizePastTheEnd",
                                WavBuilder().Riff().Format(1, 44100, 16).Chunk("LIST", 4).Truncate(2)},
                      BrokenWav{"ZeroChannels", WavBuilder().Riff().Format(0, 44100, 16).Data16(kRamp)},
                      BrokenWav{"ZeroBits", WavBuilder().Riff().Format(1, 44100, 0).Data16(kRamp)},
                      BrokenWav{"ZeroRate", WavBuilder().Riff().Format(1, 0, 16).Data16(kRamp)},
                      BrokenWav{"AbsurdRate", WavBuilder().Riff().Format(1, 2000000000, 16).Data16(kRamp)},
                      BrokenWav{"SixtyFiveThousandChannels",
                                WavBuilder().Riff().Format(65535, 44100, 16).Data16({}, 0xFFFFFFFF)},
                      BrokenWav{"NineChannels", WavBuilder().Riff().Format(9, 44100, 16).Data16(kRamp)},
                      BrokenWav{"AbsurdBits", WavBuilder().Riff().Format(2, 44100, 65535).Data16(kRamp)},
                      BrokenWav{"TwelveBits", WavBuilder().Riff().Format(1, 44100, 12).Data16(kRamp)},
                      BrokenWav{"BitsBeyondDouble", WavBuilder().Riff().Format(1, 44100, 72).Data16(kRamp)}),
    [](const ::testing::TestParamInfo<BrokenWav>& info) { return std::string(info.param.name); });

TEST_F(WavDecoderTest, HeaderOnlyFileAskingForAllChannelsLoadsNothingAndReservesNothing) {
    // 44 bytes whose header claims 65535 channels and a 4 GB data chunk: decoding used to
    // reserve two seconds of such frames (11 GB) before reading anything.
    WavBuilder wav = WavBuilder().Riff().Format(65535, 44100, 16).Data16({}, 0xFFFFFFFF);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header: not one sample
    // follows, so the huge data size is purely a claim.
    ASSERT_EQ(wav.Bytes().size(), 44u);
    EXPECT_FALSE(Load(wav));
    // The widest layout still loads, with only the frames the file holds.
    SampleDataRef wide = Load(WavBuilder().Riff().Format(8, 44100, 16).Data16({}, 0xFFFFFFFF));
    // This file makes the same 4 GB claim as the refused one, so the channel count is what decides
    // between them, not the data size.
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetFrameCount(), 0);
    EXPECT_EQ(wide->GetSize(), 0);
}

struct OddChunkCase {
    const char* name;
    // Holds an odd-sized chunk with or without its pad byte. With the printable pad 'x' in front
    // of "wxyz", the unpadded position reads "xwxy", which looks like a tag too, so printable
    // letters alone cannot tell a reader where the next chunk starts.
    WavBuilder wav;
    // The expected rate, which shows that the format chunk was found and read properly when it
    // follows the odd chunk or is itself the odd one.
    int sampleRate;
};

void PrintTo(const OddChunkCase& oddChunk, std::ostream* out) {
    *out << oddChunk.name;
}

class OddChunkTest : public WavDecoderTest, public ::testing::WithParamInterface<OddChunkCase> {};

// A wrong guess about the pad puts the reader one byte off. Skipping a pad that is not there after
// a 7-byte LIST turns "data" into "ata" plus the first size byte, and the samples are never found.
TEST_P(OddChunkTest, LoadsTheSamplesAfterIt) {
    SampleDataRef data = Load(GetParam().wav);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetSampleRate(), GetParam().sampleRate);
    EXPECT_EQ(SamplesOf(*data), kRamp);
}

// Odd chunks are followed by a pad byte; files whose writer left it out load as before.
INSTANTIATE_TEST_SUITE_P(
    WavDecoder, OddChunkTest,
    ::testing::Values(
        OddChunkCase{"PaddedListBeforeData",
                     WavBuilder().Riff().Format(1, 22050, 16).Chunk("LIST", 7).Pad().Data16(kRamp), 22050},
        OddChunkCase{"PaddedListBeforeFormat",
                     WavBuilder().Riff().Chunk("LIST", 5).Pad().Format(1, 22050, 16).Data16(kRamp), 22050},
        OddChunkCase{"PaddedLongFormat", WavBuilder().Riff().Format(1, 8000, 16, 17).Pad().Data16(kRamp),
                     8000},
        OddChunkCase{
            "PaddedUnknownChunkWithPrintablePad",
            WavBuilder().Riff().Format(1, 22050, 16).Chunk("abcd", 3).Pad('x').Chunk("wxyz", 2).Data16(kRamp),
            22050},
        OddChunkCase{"UnpaddedListBeforeData",
                     WavBuilder().Riff().Format(1, 22050, 16).Chunk("LIST", 7).Data16(kRamp), 22050},
        OddChunkCase{"UnpaddedListBeforeFormat",
                     WavBuilder().Riff().Chunk("LIST", 5).Format(1, 22050, 16).Data16(kRamp), 22050},
        OddChunkCase{"UnpaddedLongFormat", WavBuilder().Riff().Format(1, 8000, 16, 17).Data16(kRamp), 8000},
        OddChunkCase{"UnpaddedUnknownChunkBeforeData",
                     WavBuilder().Riff().Format(1, 22050, 16).Chunk("abcd", 3).Chunk("wxyz", 2).Data16(kRamp),
                     22050}),
    [](const ::testing::TestParamInfo<OddChunkCase>& info) { return std::string(info.param.name); });

TEST_F(WavDecoderTest, MissingFileOrFolderLoadsNothing) {
    EXPECT_FALSE(Mixer::LoadSound(m_Folder.File("nowhere.wav"), "wav"));
    std::string folder = m_Folder.File("folder.wav");
    // A folder is a case of its own because on some systems opening one for reading succeeds and
    // the failure comes with the first read. Both decoders are tried on it.
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    EXPECT_FALSE(Mixer::LoadSound(folder, "wav"));
    EXPECT_FALSE(Mixer::LoadSound(folder, "ogg"));
}

TEST_F(WavDecoderTest, ReadsClampToTheFramesLeftAndSeekGoesToAnyFrame) {
    std::string path = m_Folder.File("seek.wav");
    // The LIST chunk moves the samples from the usual byte 44 to byte 58, so a seek that assumed a
    // plain header would land on the wrong data.
    ASSERT_TRUE(WavBuilder().Riff().Chunk("LIST", 6).Format(1, 44100, 16).Data16(kRamp).WriteTo(path));
    FileStream* file = FileStream::Open(path);
    ASSERT_TRUE(file);
    WavDecoder* decoder = WavDecoder::Open(file);
    // The decoder goes on reading below, so it must keep the stream open by itself once this
    // reference is gone. Releasing before the assertion also avoids leaking the reference when the
    // open failed.
    file->Release();
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->GetLength(), 8);

    int16_t buffer[16] = {};
    // Frame 5 of 8 leaves 3 frames, so a request for 16 returns 3 and buffer[2] holds the last
    // sample. A further read at the end returns 0.
    ASSERT_TRUE(decoder->Seek(5));
    EXPECT_EQ(decoder->Read(buffer, 16), 3);
    EXPECT_EQ(buffer[0], kRamp[5]);
    EXPECT_EQ(buffer[2], kRamp[7]);
    EXPECT_TRUE(decoder->IsAtEnd());
    EXPECT_EQ(decoder->Read(buffer, 16), 0);

    // Seeking back has to clear the end state as well as move the position; two frames read from
    // frame 1 then leave it at 3.
    ASSERT_TRUE(decoder->Seek(1));
    EXPECT_FALSE(decoder->IsAtEnd());
    EXPECT_EQ(decoder->Read(buffer, 2), 2);
    EXPECT_EQ(buffer[0], kRamp[1]);
    EXPECT_EQ(buffer[1], kRamp[2]);
    EXPECT_EQ(decoder->GetPosition(), 3);

    // Five frames are still unread here, so the 0 comes from the closing and not from the end of
    // the sound. The object stays usable after Close until Release gives it up.
    decoder->Close();
    EXPECT_EQ(decoder->Read(buffer, 2), 0);
    decoder->Release();
}
