#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioStream;
class SampleData;
class Voice;

/// The software mixer: every voice is in the voice list, and those still to be mixed
/// are also in the mixing list. Mixes 512-frame blocks of 16-bit stereo at 44100 Hz.
class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBitsPerSample = 16;
    static constexpr int kChannelCount = 2;
    static constexpr int kFramesPerBlock = 512;

    Mixer();
    /// Frees every voice that is left.
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Decodes a whole "wav" or "ogg" file (type compared case-insensitively) into memory.
    /// Returns data holding one reference for the caller, or null when the file is missing,
    /// unreadable, of another type or of a format the mixer cannot play.
    static SampleData* LoadSound(const std::string& path, const std::string& type);
    /// Reads everything `decoder` has into new sample data, closing it; null when the
    /// decoder's format is not playable (AudioFormat::IsPlayable). Memory is reserved only
    /// for what the source can hold, and one sound keeps at most 512 MB.
    static SampleData* DecodeWholeStream(AudioStream& decoder);

    /// A stopped voice over `data` at volume 1, pitch 1, pan 0; null without data.
    Voice* CreateVoice(SampleData* data);
    /// Mixes the next block into `out` (kFramesPerBlock interleaved stereo frames).
    void MixBlock(int16_t* out);
    /// Calls the end callbacks that are due and frees released voices the mixer no
    /// longer mixes.
    void ServiceVoices();

    int GetVoiceCount() const;
    int GetMixingCount() const;

private:
    /// Adds one voice's share of the block to the accumulator; false when it is done.
    bool MixVoice(Voice& voice);
    void AccumulateFrames(const int16_t* samples, int64_t frameCount, int channelCount, float ratio,
                          float volume, float pan);
    void WriteOutput(int16_t* out) const;

    std::vector<std::shared_ptr<Voice>> m_Voices;
    mutable std::mutex m_VoicesLock;
    std::vector<Voice*> m_MixingList;
    mutable std::mutex m_MixingLock;
    int32_t m_Accumulator[kFramesPerBlock * kChannelCount] = {};
    std::vector<int16_t> m_ReadBuffer;
};
