/*
 * Owns a heap buffer of wide characters that is replaced whenever the text changes. The
 * constructors and the assignment copy their input, mostly through Assign, and the searching and
 * converting methods only read. Lengths come from the stored buffer length and not from a scan for
 * the terminator.
 */
#include "engine/String.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

// Even an empty string allocates its terminator, so a constructed string never has a null buffer.
String::String() { Assign(L"", 0); }

String::String(const String& other) { Assign(other.m_Buffer, other.GetLength()); }

String::String(const wchar_t* wideText) {
    if (wideText == nullptr) wideText = L"";
    Assign(wideText, static_cast<int>(std::wcslen(wideText)));
}

// This does not undo ToUtf8: the two UTF-8 bytes C3 A9 become two characters here, and ToUtf8
// would write them as four bytes.
String::String(const char* narrowText) {
    if (narrowText == nullptr) narrowText = "";
    int length = static_cast<int>(std::strlen(narrowText));
    m_Buffer = new wchar_t[length + 1];
    m_BufferLength = length + 1;
    // Narrow text is taken byte for byte (Latin-1), as the game's texts are plain ASCII.
    for (int i = 0; i < length; ++i) m_Buffer[i] = static_cast<unsigned char>(narrowText[i]);
    m_Buffer[length] = 0;
}

String::String(wchar_t character) {
    wchar_t text[2] = {character, 0};
    Assign(text, 1);
}

String::String(int value) {
    // The longest int, -2147483648, needs 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    *this = String(text);
}

String::String(double value) {
    // The largest double has 309 digits before the point; with sign, point, two decimals and
    // terminator that makes 314.
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", value);
    *this = String(text);
}

String::~String() { delete[] m_Buffer; }

// Copies before it frees, so `text` may point into the current buffer. In a constructor m_Buffer
// is still null, which delete[] accepts.
void String::Assign(const wchar_t* text, int length) {
    wchar_t* buffer = new wchar_t[length + 1];
    std::wmemcpy(buffer, text, length);
    buffer[length] = 0;
    delete[] m_Buffer;
    m_Buffer = buffer;
    m_BufferLength = length + 1;
}

String& String::operator=(const String& other) {
    if (this != &other) Assign(other.m_Buffer, other.GetLength());
    return *this;
}

// Both parts are copied before the old buffer is freed, which makes s += s work: "ab" gives length
// 4 in a buffer of 5.
String& String::operator+=(const String& other) {
    int length = GetLength() + other.GetLength();
    wchar_t* buffer = new wchar_t[length + 1];
    std::wmemcpy(buffer, m_Buffer, GetLength());
    std::wmemcpy(buffer + GetLength(), other.m_Buffer, other.GetLength());
    buffer[length] = 0;
    delete[] m_Buffer;
    m_Buffer = buffer;
    m_BufferLength = length + 1;
    return *this;
}

String& String::operator+=(const char* narrowText) { return *this += String(narrowText); }

String String::operator+(const String& other) const {
    String result(*this);
    result += other;
    return result;
}

bool String::operator==(const String& other) const {
    return m_BufferLength == other.m_BufferLength && std::wmemcmp(m_Buffer, other.m_Buffer, m_BufferLength) == 0;
}

wchar_t String::CharAt(int index) const {
    if (index < 0 || index > GetLength() - 1) return 0;
    return m_Buffer[index];
}

String String::SubString(int start, int count) const {
    // The last character wanted must exist: in "abc", start 1 with count 2 ends at index 2 and
    // gives "bc", while start 2 with count 2 would end at 3 and gives an empty string.
    if (start < 0 || count < 0 || start + count - 1 > GetLength() - 1) return String();
    String result;
    result.Assign(m_Buffer + start, count);
    return result;
}

int String::Find(const String& needle) const {
    int needleLength = needle.GetLength();
    if (needleLength == 0 || GetLength() == 0 || needleLength > GetLength()) return -1;
    // The last start still leaves room for the whole needle: 2 characters in 5 are tried at 0 to
    // 3.
    for (int start = 0; start <= GetLength() - needleLength; ++start) {
        if (std::wmemcmp(m_Buffer + start, needle.m_Buffer, needleLength) == 0) return start;
    }
    return -1;
}

std::string String::ToNarrow() const {
    std::string result(GetLength(), '\0');
    // Only the low byte survives: character 0x141 comes out as 0x41, "A".
    for (int i = 0; i < GetLength(); ++i) result[i] = static_cast<char>(m_Buffer[i]);
    return result;
}

std::string String::ToUtf8() const {
    std::string result;
    result.reserve(GetLength());
    for (int i = 0; i < GetLength(); ++i) {
        // The size of the code picks one to four bytes; the first carries the top bits and each
        // later one six more. 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
        auto c = static_cast<unsigned long>(m_Buffer[i]);
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
            result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}
