#include "engine/audio/OggDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/audio/FileStream.h"

namespace {
// Far more damaged pages than one read can meet in a real file.
constexpr int kMaxHolesPerRead = 1000;
// Every audio packet costs at least a lacing byte and a byte of its own, and yields at most
// half of the longest block (8192 samples).
constexpr int64_t kMostFramesPerByte = 4096 / 2;

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0 || count == 0) return 0;
    int64_t bytes = static_cast<FileStream*>(source)->Read(buffer, static_cast<int64_t>(size * count));
    return static_cast<size_t>(bytes) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int origin) {
    return static_cast<FileStream*>(source)->SeekFrom(offset, origin) ? 0 : -1;
}

// The file belongs to the decoder, which releases it itself.
int CloseCallback(void*) {
    return 0;
}

long TellCallback(void* source) {
    return static_cast<long>(static_cast<FileStream*>(source)->GetPosition());
}

int16_t ToSample(float value) {
    // Clamp before converting: decoded floats may overshoot, and a cast out of range is undefined.
    float scaled = std::min(32767.0f, std::max(-32768.0f, value * 32768.0f));
    return static_cast<int16_t>(scaled);
}

// Fixed-size groups and a fixed channel count let the compiler turn the conversion into
// vector code; decoding a song spends a noticeable share of its time here.
template <int kChannels>
void ConvertChannels(float** channels, int frames, int16_t* out) {
    constexpr int kGroup = 16;
    int i = 0;
    for (; i + kGroup <= frames; i += kGroup) {
        int16_t group[kChannels][kGroup];
        for (int c = 0; c < kChannels; ++c)
            for (int k = 0; k < kGroup; ++k) group[c][k] = ToSample(channels[c][i + k]);
        for (int k = 0; k < kGroup; ++k)
            for (int c = 0; c < kChannels; ++c) out[(i + k) * kChannels + c] = group[c][k];
    }
    for (; i < frames; ++i)
        for (int c = 0; c < kChannels; ++c) out[i * kChannels + c] = ToSample(channels[c][i]);
}
}  // namespace

OggDecoder* OggDecoder::Open(FileStream* file) {
    if (!file) return nullptr;
    OggDecoder* decoder = new OggDecoder(file);
    if (decoder->OpenVorbis()) return decoder;
    decoder->Release();
    return nullptr;
}

OggDecoder::OggDecoder(FileStream* file) : m_File(file) {
    m_File->AddRef();
}

OggDecoder::~OggDecoder() {
    Close();
}

bool OggDecoder::OpenVorbis() {
    ov_callbacks callbacks{ReadCallback, nullptr, CloseCallback, nullptr};
    if (m_File->IsSeekable()) {
        callbacks.seek_func = SeekCallback;
        callbacks.tell_func = TellCallback;
    }
    if (ov_open_callbacks(m_File, &m_Vorbis, nullptr, 0, callbacks) != 0) return false;
    m_VorbisOpen = true;
    vorbis_info* info = ov_info(&m_Vorbis, -1);
    if (!info || info->channels < 1 || info->channels > 2) return false;
    if (info->rate <= 0 || info->rate > AudioFormat::kMaxSampleRate) return false;
    // A seek failure is not fatal: an unseekable stream starts at its beginning anyway.
    ov_pcm_seek(&m_Vorbis, 0);
    m_Format = AudioFormat{static_cast<int>(info->rate), 16, info->channels};
    return true;
}

int64_t OggDecoder::Read(void* buffer, int64_t frameCount) {
    if (!m_VorbisOpen) return 0;
    int16_t* out = static_cast<int16_t*>(buffer);
    int64_t produced = 0;
    int holes = 0;
    while (produced < frameCount) {
        float** channels = nullptr;
        int bitstream = 0;
        int wanted = static_cast<int>(std::min<int64_t>(frameCount - produced, INT_MAX));
        long frames = ov_read_float(&m_Vorbis, &channels, wanted, &bitstream);
        if (frames == 0) {
            m_AtEnd = true;
            break;
        }
        // A hole (a damaged or missing page) is only a gap: decoding goes on after it. Every
        // hole uses up input, so this ends; the bound is a second guard against a loop.
        if (frames == OV_HOLE && ++holes <= kMaxHolesPerRead) continue;
        if (frames < 0) break;
        // A chained file may change its channel count; such a link cannot be interleaved here.
        vorbis_info* info = ov_info(&m_Vorbis, bitstream);
        if (!info || info->channels != m_Format.channelCount) break;
        ConvertFrames(channels, static_cast<int>(frames), out + produced * m_Format.channelCount);
        produced += frames;
    }
    return produced;
}

void OggDecoder::ConvertFrames(float** channels, int frames, int16_t* out) const {
    if (m_Format.channelCount == 1) {
        ConvertChannels<1>(channels, frames, out);
    } else {
        ConvertChannels<2>(channels, frames, out);
    }
}

bool OggDecoder::Seek(int64_t frame) {
    if (!m_VorbisOpen || ov_pcm_seek(&m_Vorbis, frame) != 0) return false;
    m_AtEnd = false;
    return true;
}

int64_t OggDecoder::GetLength() {
    if (!m_VorbisOpen) return -1;
    ogg_int64_t total = ov_pcm_total(&m_Vorbis, -1);
    return total > 0 ? static_cast<int64_t>(total) : -1;
}

int64_t OggDecoder::GetMostFrames() {
    int64_t fileBytes = m_File ? m_File->GetLength() : -1;
    return fileBytes >= 0 ? fileBytes * kMostFramesPerByte : -1;
}

int64_t OggDecoder::GetPosition() {
    return m_VorbisOpen ? static_cast<int64_t>(ov_pcm_tell(&m_Vorbis)) : -1;
}

void OggDecoder::Close() {
    if (m_VorbisOpen) ov_clear(&m_Vorbis);
    m_VorbisOpen = false;
    if (m_File) m_File->Release();
    m_File = nullptr;
}
