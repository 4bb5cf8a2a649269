#pragma once
#include <cstdint>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/RefCounted.h"

/// A source of frames: a plain file (where a frame is one byte), a decoder, or a reader
/// over decoded sample data.
class AudioStream : public RefCounted {
public:
    /// Reads up to `frameCount` frames into `buffer`; returns the frames read (fewer at the end).
    virtual int64_t Read(void* buffer, int64_t frameCount) = 0;
    /// True once a read has run into the end of the data.
    virtual bool IsAtEnd() = 0;
    /// Moves the read position to `frame`; false when the stream cannot go there.
    virtual bool Seek(int64_t frame) = 0;
    /// Total frames, or -1 when the stream does not know its length.
    virtual int64_t GetLength() = 0;
    /// The most frames the stream's source could hold, for sizing buffers before any read;
    /// -1 when the source sets no bound.
    virtual int64_t GetMostFrames() { return -1; }
    /// The frame the next read starts at.
    virtual int64_t GetPosition() = 0;
    /// Lets go of what the stream reads from; later reads return nothing.
    virtual void Close() = 0;
    /// The format of the frames Read returns.
    const AudioFormat& GetFormat() const { return m_Format; }

protected:
    AudioFormat m_Format;
};
