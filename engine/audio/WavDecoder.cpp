#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/audio/FileStream.h"

namespace {
// Chunk names that writers of WAV files use; a name of these marks a chunk header for sure.
constexpr const char* kKnownChunkIds[] = {"fmt ", "data", "LIST", "fact", "cue ", "smpl", "inst", "bext",
                                          "JUNK", "PAD ", "id3 ", "ID3 ", "iXML", "acid", "plst", "PEAK",
                                          "DISP", "cart", "umid", "wavl", "slnt", "labl", "note", "ltxt"};

uint32_t ReadLittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

bool ReadTag(FileStream* file, char tag[4]) {
    return file->Read(tag, 4) == 4;
}

bool ReadChunkHeader(FileStream* file, char id[4], uint32_t& size) {
    uint8_t header[8];
    if (file->Read(header, 8) != 8) return false;
    std::memcpy(id, header, 4);
    size = ReadLittleEndian(header + 4, 4);
    return true;
}

/// How surely the 8 bytes at `header` start a chunk: 3 a known name, 2 a printable name whose
/// size fits in the `bytesLeft` after the header, 1 a printable name, 0 anything else.
int ChunkHeaderLikelihood(const uint8_t* header, int64_t bytesLeft) {
    for (const char* id : kKnownChunkIds)
        if (std::memcmp(header, id, 4) == 0) return 3;
    for (int i = 0; i < 4; ++i)
        if (header[i] < 0x20 || header[i] > 0x7E) return 0;
    return ReadLittleEndian(header + 4, 4) <= bytesLeft ? 2 : 1;
}
}  // namespace

WavDecoder* WavDecoder::Open(FileStream* file) {
    if (!file) return nullptr;
    WavDecoder* decoder = new WavDecoder(file);
    if (decoder->ReadHeader()) return decoder;
    decoder->Release();
    return nullptr;
}

WavDecoder::WavDecoder(FileStream* file) : m_File(file) {
    m_File->AddRef();
}

WavDecoder::~WavDecoder() {
    Close();
}

bool WavDecoder::ReadHeader() {
    char tag[4];
    uint8_t riffSize[4];
    if (!ReadTag(m_File, tag) || std::memcmp(tag, "RIFF", 4) != 0) return false;
    if (m_File->Read(riffSize, 4) != 4) return false;
    if (!ReadTag(m_File, tag) || std::memcmp(tag, "WAVE", 4) != 0) return false;

    // Chunks in file order; the running offset tells where the samples begin.
    int64_t offset = 12;
    bool haveFormat = false;
    for (;;) {
        char id[4];
        uint32_t size = 0;
        if (!ReadChunkHeader(m_File, id, size)) return false;
        if (std::memcmp(id, "fmt ", 4) == 0 && !haveFormat) {
            if (!ReadFormatChunk(size)) return false;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Samples before the format cannot be read: the walk would have to skip them.
            if (!haveFormat) return false;
            m_DataOffset = offset + 8;
            int64_t bytesInFile = std::max<int64_t>(0, m_File->GetLength() - m_DataOffset);
            // A chunk cut short holds only the frames the file really has.
            int64_t dataSize = std::min<int64_t>(size, bytesInFile);
            m_FrameCount = dataSize / m_Format.GetFrameSize();
            return true;
        } else if (!m_File->SeekFrom(size, SEEK_CUR)) {
            return false;
        }
        offset += 8 + static_cast<int64_t>(size);
        if (size % 2 == 1 && SkipPadByte(offset)) ++offset;
    }
}

bool WavDecoder::SkipPadByte(int64_t offset) {
    // A chunk of odd size is followed by a pad byte, but some writers leave it out: the pad
    // is skipped unless the byte where it would be starts a likelier chunk header than the
    // byte after it.
    uint8_t bytes[9];
    if (m_File->Read(bytes, sizeof bytes) != sizeof bytes) {
        m_File->Seek(offset);
        return false;
    }
    int64_t bytesLeft = m_File->GetLength() - offset - 8;
    bool padded = ChunkHeaderLikelihood(bytes + 1, bytesLeft - 1) >= ChunkHeaderLikelihood(bytes, bytesLeft);
    m_File->Seek(padded ? offset + 1 : offset);
    return padded;
}

bool WavDecoder::ReadFormatChunk(uint32_t chunkSize) {
    uint8_t fields[16];
    if (chunkSize < sizeof(fields) || m_File->Read(fields, sizeof(fields)) != sizeof(fields)) return false;
    // fields: format tag (2), channels (2), sample rate (4), byte rate (4), block align (2), bits (2)
    m_Format.channelCount = static_cast<int>(ReadLittleEndian(fields + 2, 2));
    uint32_t sampleRate = ReadLittleEndian(fields + 4, 4);
    m_Format.sampleRate =
        sampleRate > static_cast<uint32_t>(AudioFormat::kMaxSampleRate) ? 0 : static_cast<int>(sampleRate);
    m_Format.bitsPerSample = static_cast<int>(ReadLittleEndian(fields + 14, 2));
    // A header asking for thousands of channels or odd sample sizes is not sound the mixer plays.
    if (!m_Format.IsPlayable()) return false;
    return m_File->SeekFrom(static_cast<int64_t>(chunkSize) - 16, SEEK_CUR);
}

int64_t WavDecoder::Read(void* buffer, int64_t frameCount) {
    int64_t framesLeft = m_FrameCount - m_Position;
    int64_t wanted = std::min(frameCount, framesLeft);
    if (wanted <= 0 || !m_File) {
        m_AtEnd = true;
        return 0;
    }
    int frameSize = m_Format.GetFrameSize();
    int64_t bytesRead = m_File->Read(buffer, wanted * frameSize);
    int64_t framesRead = bytesRead / frameSize;
    m_Position += framesRead;
    if (framesRead < wanted || m_Position >= m_FrameCount) m_AtEnd = true;
    return framesRead;
}

bool WavDecoder::IsAtEnd() {
    return m_AtEnd;
}

bool WavDecoder::Seek(int64_t frame) {
    if (!m_File) return false;
    frame = std::clamp<int64_t>(frame, 0, m_FrameCount);
    if (!m_File->Seek(m_DataOffset + frame * m_Format.GetFrameSize())) return false;
    m_Position = frame;
    m_AtEnd = false;
    return true;
}

void WavDecoder::Close() {
    if (m_File) {
        m_File->Release();
        m_File = nullptr;
    }
}
