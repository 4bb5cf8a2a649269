#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/audio/FileStream.h"
#include "engine/audio/MemoryReader.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/SampleData.h"
#include "engine/audio/Voice.h"
#include "engine/audio/WavDecoder.h"

namespace {
// The most one sound decodes to (50 minutes of stereo): a file that claims or holds more is
// cut there, so a few bytes of hostile header never reserve gigabytes.
constexpr int64_t kMaxDecodedBytes = int64_t{512} << 20;
// A chunk of a stream of unknown length is two seconds, but never more bytes than this.
constexpr int64_t kMaxChunkBytes = int64_t{4} << 20;
// Faster than any sound is ever played; keeps the frames read per block bounded.
constexpr float kMaxRatio = 64.0f;
// Gains beyond this would overflow the accumulator.
constexpr float kMaxVolume = 64.0f;

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

AudioStream* OpenDecoder(FileStream* file, const std::string& type) {
    if (EqualsIgnoringCase(type, "wav")) return WavDecoder::Open(file);
    if (EqualsIgnoringCase(type, "ogg")) return OggDecoder::Open(file);
    return nullptr;
}

/// The most frames worth reserving for `decoder`: what its source can hold, within the cap.
int64_t MostFramesToKeep(AudioStream& decoder, int frameSize) {
    int64_t most = kMaxDecodedBytes / frameSize;
    int64_t sourceMost = decoder.GetMostFrames();
    return sourceMost >= 0 ? std::min(most, sourceMost) : most;
}

PcmBytes ReadKnownLength(AudioStream& decoder, int64_t frameCount, int frameSize) {
    PcmBytes bytes(static_cast<size_t>(frameCount * frameSize));
    int64_t framesRead = decoder.Read(bytes.data(), frameCount);
    if (framesRead < frameCount) {
        bytes.resize(static_cast<size_t>(std::max<int64_t>(0, framesRead) * frameSize));
        bytes.shrink_to_fit();
    }
    return bytes;
}

/// Makes room for `byteCount` bytes, growing by half at a time but never past `maxBytes`,
/// so the buffer stays within what was decoded plus one step.
void GrowTo(PcmBytes& bytes, size_t byteCount, size_t maxBytes) {
    if (bytes.capacity() < byteCount) {
        size_t grown = std::min(maxBytes, bytes.capacity() + bytes.capacity() / 2);
        bytes.reserve(std::max(byteCount, grown));
    }
    bytes.resize(byteCount);
}

PcmBytes ReadInChunks(AudioStream& decoder, int sampleRate, int frameSize, int64_t mostFrames) {
    const int64_t chunkFrames =
        std::max<int64_t>(1, std::min({int64_t{2} * sampleRate, kMaxChunkBytes / frameSize, mostFrames}));
    const size_t maxBytes = static_cast<size_t>(mostFrames * frameSize);
    PcmBytes bytes;
    int64_t framesRead = 0;
    while (!decoder.IsAtEnd() && framesRead < mostFrames) {
        int64_t wanted = std::min(chunkFrames, mostFrames - framesRead);
        GrowTo(bytes, static_cast<size_t>((framesRead + wanted) * frameSize), maxBytes);
        int64_t got = decoder.Read(bytes.data() + framesRead * frameSize, wanted);
        // A read that yields nothing without reaching the end is an error: stop rather than spin.
        if (got <= 0) break;
        framesRead += got;
    }
    bytes.resize(static_cast<size_t>(framesRead * frameSize));
    bytes.shrink_to_fit();
    return bytes;
}

float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

/// Source frames one block consumes: 512 x ratio, rounded up.
int64_t FramesNeeded(float ratio) {
    float exact = static_cast<float>(Mixer::kFramesPerBlock) * ratio;
    int64_t count = static_cast<int64_t>(exact);
    if (static_cast<float>(count) < exact) ++count;
    return count;
}
}  // namespace

Mixer::Mixer() = default;

Mixer::~Mixer() {
    std::lock_guard<std::mutex> voicesGuard(m_VoicesLock);
    std::lock_guard<std::mutex> mixingGuard(m_MixingLock);
    m_MixingList.clear();
    m_Voices.clear();
}

SampleData* Mixer::LoadSound(const std::string& path, const std::string& type) {
    if (!EqualsIgnoringCase(type, "wav") && !EqualsIgnoringCase(type, "ogg")) return nullptr;
    FileStream* file = FileStream::Open(path);
    if (!file) return nullptr;
    AudioStream* decoder = OpenDecoder(file, type);
    file->Release();  // the decoder holds its own reference
    if (!decoder) return nullptr;
    SampleData* data = DecodeWholeStream(*decoder);
    decoder->Release();
    return data;
}

SampleData* Mixer::DecodeWholeStream(AudioStream& decoder) {
    const AudioFormat format = decoder.GetFormat();
    if (!format.IsPlayable()) {
        decoder.Close();
        return nullptr;
    }
    const int frameSize = format.GetFrameSize();
    const int64_t mostFrames = MostFramesToKeep(decoder, frameSize);
    // A length beyond what the source can hold is a lie of its header: read what decodes.
    int64_t length = decoder.GetLength();
    PcmBytes bytes = length > 0 && length <= mostFrames
                         ? ReadKnownLength(decoder, length, frameSize)
                         : ReadInChunks(decoder, format.sampleRate, frameSize, mostFrames);
    decoder.Close();
    return new SampleData(format, std::move(bytes));
}

Voice* Mixer::CreateVoice(SampleData* data) {
    if (!data) return nullptr;
    auto voice = std::make_shared<Voice>(this, new MemoryReader(data));
    std::lock_guard<std::mutex> voicesGuard(m_VoicesLock);
    std::lock_guard<std::mutex> mixingGuard(m_MixingLock);
    m_Voices.push_back(voice);
    m_MixingList.push_back(voice.get());
    voice->m_InMixingList = true;
    return voice.get();
}

void Mixer::MixBlock(int16_t* out) {
    std::fill(std::begin(m_Accumulator), std::end(m_Accumulator), 0);
    {
        std::lock_guard<std::mutex> guard(m_MixingLock);
        // Keeps the list order while dropping the voices that are done.
        size_t kept = 0;
        for (Voice* voice : m_MixingList) {
            if (MixVoice(*voice)) {
                m_MixingList[kept++] = voice;
            } else {
                voice->m_InMixingList = false;
            }
        }
        m_MixingList.resize(kept);
    }
    WriteOutput(out);
}

bool Mixer::MixVoice(Voice& voice) {
    AudioStream* stream = voice.GetStream();
    if (stream->IsAtEnd()) {
        voice.MarkFinished();
    } else {
        Voice::MixSettings settings = voice.ReadMixSettings();
        const AudioFormat& format = stream->GetFormat();
        float ratio = static_cast<float>(format.sampleRate) / static_cast<float>(kSampleRate) *
                      FiniteOr(settings.pitch, 0.0f);
        ratio = std::min(ratio, kMaxRatio);
        int64_t needed = settings.state == Voice::Playing && ratio > 0.0f ? FramesNeeded(ratio) : 0;
        if (needed >= 1) {
            // Whole 16-bit words, so every source sample size fits.
            size_t words = static_cast<size_t>((needed * format.GetFrameSize() + 1) / 2);
            if (m_ReadBuffer.size() < words) m_ReadBuffer.resize(words);
            int64_t got = stream->Read(m_ReadBuffer.data(), needed);
            // Only 16-bit sources are heard; other sample sizes advance silently.
            if (format.bitsPerSample == 16 && got > 0) {
                float volume = std::clamp(FiniteOr(settings.volume, 0.0f), -kMaxVolume, kMaxVolume);
                AccumulateFrames(m_ReadBuffer.data(), got, format.channelCount, ratio, volume,
                                 FiniteOr(settings.pan, 0.0f));
            }
        }
    }
    return voice.GetState() <= Voice::Paused;
}

void Mixer::AccumulateFrames(const int16_t* samples, int64_t frameCount, int channelCount, float ratio,
                             float volume, float pan) {
    const float p = std::clamp((pan + 1.0f) * 0.5f, 0.0f, 1.0f);
    const int64_t sampleCount = frameCount * channelCount;
    const float step = ratio * static_cast<float>(channelCount);
    // The right channel is the next sample of a frame, or the only one of a mono frame.
    const int rightOffset = channelCount > 1 ? 1 : 0;
    float position = 0.0f;
    int32_t* accumulator = m_Accumulator;
    for (int frame = 0; frame < kFramesPerBlock; ++frame, position += step) {
        int64_t i = static_cast<int64_t>(position);
        // Nearest sample at or before the position, on a frame boundary.
        if (channelCount == 2) {
            i &= ~int64_t{1};
        } else if (channelCount > 2) {
            i -= i % channelCount;
        }
        if (i >= sampleCount) break;
        const float sampleLeft = samples[i];
        const float sampleRight = samples[i + rightOffset];
        accumulator[2 * frame] += static_cast<int32_t>(volume * sampleLeft * (1.0f - p) * 2.0f);
        accumulator[2 * frame + 1] += static_cast<int32_t>(p * volume * sampleRight * 2.0f);
    }
}

void Mixer::WriteOutput(int16_t* out) const {
    for (int i = 0; i < kFramesPerBlock * kChannelCount; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(m_Accumulator[i], -32768, 32767));
}

void Mixer::ServiceVoices() {
    struct DueCallback {
        Voice::EndCallback callback;
        Voice* voice;
        void* userValue;
    };
    std::vector<DueCallback> due;
    {
        std::lock_guard<std::mutex> voicesGuard(m_VoicesLock);
        std::lock_guard<std::mutex> mixingGuard(m_MixingLock);
        size_t kept = 0;
        for (auto& voice : m_Voices) {
            DueCallback call{nullptr, voice.get(), nullptr};
            if (voice->TakeDueEndCallback(call.callback, call.userValue)) due.push_back(call);
            bool freeIt = voice->GetState() == Voice::Released && !voice->m_InMixingList;
            if (!freeIt) m_Voices[kept++] = std::move(voice);
        }
        m_Voices.resize(kept);
    }
    // Called outside the locks, so a callback may create or release voices.
    for (const DueCallback& call : due) call.callback(call.voice, call.userValue);
}

int Mixer::GetVoiceCount() const {
    std::lock_guard<std::mutex> guard(m_VoicesLock);
    return static_cast<int>(m_Voices.size());
}

int Mixer::GetMixingCount() const {
    std::lock_guard<std::mutex> guard(m_MixingLock);
    return static_cast<int>(m_MixingList.size());
}
