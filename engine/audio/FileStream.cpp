/*
 * Serves the raw bytes of a file as an audio stream in which one frame is one byte. Open yields a
 * stream only for a file that RegularFile accepts, and the constructor measures it once. The
 * methods that touch the file take the same lock and cope with a file that Close has already let
 * go.
 */
#include "engine/audio/FileStream.h"

#include "engine/RegularFile.h"

namespace {
// Larger than any sound a game ships; the mixer keeps 512 MB of samples at most anyway.
constexpr int64_t kMaxSoundFileBytes = int64_t{1} << 30;
}  // namespace

FileStream* FileStream::Open(const std::string& path) {
    std::FILE* file = RegularFile::Open(path, kMaxSoundFileBytes);
    return file ? new FileStream(file) : nullptr;
}

FileStream::FileStream(std::FILE* file) : m_File(file) {
    // 8 bits in 1 channel make a frame size of 1, so frame counts and byte counts agree.
    m_Format = AudioFormat{0, 8, 1};
    // A regular file knows its size; a pipe or a device does not and cannot seek.
    if (std::fseek(m_File, 0, SEEK_END) == 0) {
        off_t size = ftello(m_File);
        // Measuring leaves the position at the end; without this rewind the first read would
        // return nothing.
        if (size >= 0 && std::fseek(m_File, 0, SEEK_SET) == 0) {
            m_Size = size;
            m_Seekable = true;
        }
    }
}

FileStream::~FileStream() {
    Close();
}

int64_t FileStream::Read(void* buffer, int64_t byteCount) {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_File || byteCount <= 0) return 0;
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(byteCount), m_File));
}

bool FileStream::IsAtEnd() {
    std::lock_guard<std::mutex> guard(m_Lock);
    // feof turns true only after a read has run past the end. Reading exactly the last byte is not
    // enough, and a successful seek clears it.
    return !m_File || std::feof(m_File) != 0;
}

bool FileStream::Seek(int64_t offset) {
    return SeekFrom(offset, SEEK_SET);
}

bool FileStream::SeekFrom(int64_t offset, int origin) {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_File || !m_Seekable) return false;
    return fseeko(m_File, static_cast<off_t>(offset), origin) == 0;
}

int64_t FileStream::GetLength() {
    // No lock is needed, as the size is set in the constructor and not by Read, Seek or Close.
    return m_Size;
}

int64_t FileStream::GetPosition() {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_File ? static_cast<int64_t>(ftello(m_File)) : -1;
}

// Waits for a read under way on another thread. Clearing the pointer lets the destructor call this
// again after an explicit Close.
void FileStream::Close() {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
}
