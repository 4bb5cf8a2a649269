/*
 * Tests how Mixer::DecodeWholeStream turns a stream into one SampleData by watching the reads it
 * makes. ScriptedStream plays the decoder: its real frame count, the length it reports and the
 * bound on its source are set separately, so they can contradict each other. The tests compare the
 * recorded read sizes and the decoded samples; a believable length leads to a single read,
 * otherwise the data comes in chunks of two seconds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SampleDataRef.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/Mixer.h"

namespace {
/// A decoder that produces `total` frames of a counting pattern, reports a length of its
/// choosing and records every read it is asked for.
class ScriptedStream : public AudioStream {
public:
    ScriptedStream(int sampleRate, int64_t total, int64_t reportedLength)
        : m_Total(total), m_ReportedLength(reportedLength) {
        m_Format = AudioFormat{sampleRate, 16, 1};
        AddRef();  // the test keeps its own reference
    }
    // Delivers up to frameCount frames and raises the end flag in the same call that gives the
    // last one, so no extra empty read is needed to discover the end.
    int64_t Read(void* buffer, int64_t frameCount) override {
        m_Requests.push_back(frameCount);
        // The current request is already recorded, so a value of 2 lets two reads through and
        // fails the third.
        if (m_FailAfter >= 0 && static_cast<int64_t>(m_Requests.size()) > m_FailAfter) return 0;
        int64_t count = std::min(frameCount, m_Total - m_Position);
        int16_t* out = static_cast<int16_t*>(buffer);
        for (int64_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>((m_Position + i) % 1000);
        m_Position += count;
        if (m_Position >= m_Total) m_AtEnd = true;
        return count;
    }
    bool IsAtEnd() override { return m_AtEnd; }
    bool Seek(int64_t) override { return false; }
    int64_t GetLength() override { return m_ReportedLength; }
    int64_t GetMostFrames() override { return m_MostFrames; }
    int64_t GetPosition() override { return m_Position; }
    void Close() override { m_Closed = true; }
    void SetFormat(const AudioFormat& format) { m_Format = format; }

    /// From this read on, reads return nothing without reaching the end (a decoding error).
    int64_t m_FailAfter = -1;
    /// What the stream says its source can hold; -1 for no bound.
    int64_t m_MostFrames = -1;
    std::vector<int64_t> m_Requests;
    bool m_Closed = false;

private:
    int64_t m_Total, m_ReportedLength;
    int64_t m_Position = 0;
    bool m_AtEnd = false;
};

// Reads the data as mono 16-bit. The pattern repeats every 1000 frames, so a shift by a whole
// multiple of 1000 passes here; the tests check the frame count as well.
bool HoldsCountingPattern(const SampleData& data) {
    const int16_t* samples = reinterpret_cast<const int16_t*>(data.GetBytes());
    for (int64_t i = 0; i < data.GetFrameCount(); ++i)
        if (samples[i] != i % 1000) return false;
    return true;
}
}  // namespace

TEST(DecodeWholeStream, KnownLengthIsReadInOneCall) {
    ScriptedStream stream(1000, 4500, 4500);
    SampleDataRef data(Mixer::DecodeWholeStream(stream));
    ASSERT_TRUE(data);
    EXPECT_EQ(stream.m_Requests, (std::vector<int64_t>{4500}));
    EXPECT_EQ(data->GetFrameCount(), 4500);
    EXPECT_TRUE(HoldsCountingPattern(*data));
    EXPECT_TRUE(stream.m_Closed);
    stream.Release();
}

TEST(DecodeWholeStream, UnknownLengthIsReadInChunksOfTwoSeconds) {
    ScriptedStream stream(1000, 4500, -1);
    SampleDataRef data(Mixer::DecodeWholeStream(stream));
    ASSERT_TRUE(data);
    // Two seconds at 1000 Hz are 2000 frames. The third read yields the last 500 and sets the end
    // flag, so there is no fourth.
    EXPECT_EQ(stream.m_Requests, (std::vector<int64_t>{2000, 2000, 2000}));
    EXPECT_EQ(data->GetFrameCount(), 4500);
    EXPECT_EQ(data->GetSize(), 9000);
    EXPECT_TRUE(HoldsCountingPattern(*data));
    stream.Release();
}

TEST(DecodeWholeStream, KnownLengthLongerThanTheDataKeepsWhatWasRead) {
    ScriptedStream stream(1000, 700, 5000);
    SampleDataRef data(Mixer::DecodeWholeStream(stream));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetFrameCount(), 700);
    EXPECT_TRUE(HoldsCountingPattern(*data));
    stream.Release();
}

TEST(DecodeWholeStream, UnbelievableLengthFallsBackToChunks) {
    // 2^40 frames of two bytes would be 2 TiB, so memory cannot be reserved by the reported
    // length.
    ScriptedStream stream(1000, 2500, int64_t{1} << 40);
    SampleDataRef data(Mixer::DecodeWholeStream(stream));
    ASSERT_TRUE(data);
    EXPECT_EQ(stream.m_Requests, (std::vector<int64_t>{2000, 2000}));
    EXPECT_EQ(data->GetFrameCount(), 2500);
    stream.Release();
}

TEST(DecodeWholeStream, ReadErrorEndsTheDecodingInsteadOfLooping) {
    ScriptedStream stream(1000, 100000, -1);
    stream.m_FailAfter = 2;
    SampleDataRef data(Mixer::DecodeWholeStream(stream));
    ASSERT_TRUE(data);
    // Two reads give 4000 frames; the third returns 0 while IsAtEnd stays false, so the empty read
    // itself has to end the loop.
    EXPECT_EQ(stream.m_Requests.size(), 3u);
    EXPECT_EQ(data->GetFrameCount(), 4000);
    stream.Release();
}

TEST(DecodeWholeStream, LengthBeyondWhatTheSourceHoldsIsReadInChunksWithinIt) {
    ScriptedStream stream(1000, 4500, 1000000);
    stream.m_MostFrames = 5000;
    SampleDataRef data(Mixer::DecodeWholeStream(stream));
    ASSERT_TRUE(data);
    // The reported million exceeds the bound of 5000 and is not used; the last chunk is cut to the
    // 1000 frames the bound still leaves.
    EXPECT_EQ(stream.m_Requests, (std::vector<int64_t>{2000, 2000, 1000}));
    EXPECT_EQ(data->GetFrameCount(), 4500);
    EXPECT_TRUE(HoldsCountingPattern(*data));
    stream.Release();
}

TEST(DecodeWholeStream, SourceThatHoldsNothingReservesNoChunk) {
    // A header-only file at a high rate: two seconds of its frames used to be reserved first.
    ScriptedStream stream(384000, 0, 0);
    stream.m_MostFrames = 0;
    SampleDataRef data(Mixer::DecodeWholeStream(stream));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetFrameCount(), 0);
    EXPECT_TRUE(stream.m_Requests.empty());
    stream.Release();
}

TEST(DecodeWholeStream, UnplayableFormatsGiveNoData) {
    // Too many channels, an enormous rate, too many bits and no channels at all. The empty request
    // list below shows that the format is judged before a read, and the stream is closed even so.
    for (AudioFormat format : {AudioFormat{44100, 16, 65535}, AudioFormat{2147483647, 16, 2},
                               AudioFormat{44100, 65535, 2}, AudioFormat{44100, 16, 0}}) {
        ScriptedStream stream(format.sampleRate, 100, 100);
        stream.SetFormat(format);
        EXPECT_EQ(Mixer::DecodeWholeStream(stream), nullptr)
            << format.channelCount << " " << format.bitsPerSample;
        EXPECT_TRUE(stream.m_Closed);
        EXPECT_TRUE(stream.m_Requests.empty());
        stream.Release();
    }
}
