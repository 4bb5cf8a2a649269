#pragma once
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/audio/AudioStream.h"

/// A plain file read as raw bytes (one frame is one byte). Every call takes the lock.
class FileStream : public AudioStream {
public:
    /// Null when the file cannot be opened for reading or is not a regular file (RegularFile).
    static FileStream* Open(const std::string& path);

    int64_t Read(void* buffer, int64_t byteCount) override;
    bool IsAtEnd() override;
    /// Moves to the absolute byte offset.
    bool Seek(int64_t offset) override;
    /// Seeks as fseek does (SEEK_SET, SEEK_CUR, SEEK_END); false on failure.
    bool SeekFrom(int64_t offset, int origin);
    /// The file's size in bytes.
    int64_t GetLength() override;
    int64_t GetPosition() override;
    void Close() override;
    bool IsSeekable() const { return m_Seekable; }

private:
    explicit FileStream(std::FILE* file);
    ~FileStream() override;

    std::FILE* m_File;
    int64_t m_Size = -1;
    bool m_Seekable = false;
    std::mutex m_Lock;
};
