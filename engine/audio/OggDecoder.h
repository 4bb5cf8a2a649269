#pragma once
#include <vorbis/vorbisfile.h>

#include <cstdint>

#include "engine/audio/AudioStream.h"

class FileStream;

/// Decodes an Ogg Vorbis file through libvorbisfile into 16-bit interleaved frames.
class OggDecoder : public AudioStream {
public:
    /// Opens the Vorbis stream in `file` (holding a reference to it); null when it is not
    /// Vorbis, has more than two channels or a rate the mixer cannot play.
    static OggDecoder* Open(FileStream* file);

    int64_t Read(void* buffer, int64_t frameCount) override;
    bool IsAtEnd() override { return m_AtEnd; }
    bool Seek(int64_t frame) override;
    /// Total PCM frames, or -1 when the file cannot tell.
    int64_t GetLength() override;
    /// What the file's bytes can code: a Vorbis packet of two bytes yields 4096 frames at most.
    int64_t GetMostFrames() override;
    int64_t GetPosition() override;
    void Close() override;

private:
    explicit OggDecoder(FileStream* file);
    ~OggDecoder() override;
    bool OpenVorbis();
    /// Appends `frames` decoded frames to `out` as clamped 16-bit samples.
    void ConvertFrames(float** channels, int frames, int16_t* out) const;

    FileStream* m_File;
    OggVorbis_File m_Vorbis{};
    bool m_VorbisOpen = false;
    bool m_AtEnd = false;
};
