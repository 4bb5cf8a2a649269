#pragma once
#include <string>

/// The engine's wide-character string. The buffer always ends in a zero character and
/// its length counts that terminator, so the empty string has buffer length 1.
class String {
public:
    String();
    String(const String& other);
    String(const wchar_t* wideText);
    String(const char* narrowText);
    explicit String(wchar_t character);
    explicit String(int value);
    /// Fixed-point with exactly two decimals: 3.14159 gives "3.14", -0.5 gives "-0.50".
    explicit String(double value);
    virtual ~String();

    String& operator=(const String& other);
    String& operator+=(const String& other);
    String& operator+=(const char* narrowText);
    String operator+(const String& other) const;

    bool operator==(const String& other) const;
    bool operator!=(const String& other) const { return !(*this == other); }

    /// The character at index, or 0 past the end of the text.
    wchar_t CharAt(int index) const;
    /// `count` characters from `start`; empty when they would run past the end.
    String SubString(int start, int count) const;
    /// Smallest index of `needle`, or -1 (also for an empty needle or an empty string).
    int Find(const String& needle) const;

    const wchar_t* ToWChar() const { return m_Buffer; }
    int GetBufferLength() const { return m_BufferLength; }
    int GetLength() const { return m_BufferLength - 1; }

    /// Each character narrowed to one byte (the game's own texts are ASCII).
    std::string ToNarrow() const;
    /// The text as UTF-8, for file names and the text renderer.
    std::string ToUtf8() const;

private:
    void Assign(const wchar_t* text, int length);

    wchar_t* m_Buffer = nullptr;
    int m_BufferLength = 0;
};
