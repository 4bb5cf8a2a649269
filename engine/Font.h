#pragma once
#include <memory>

#include "engine/String.h"
#include "engine/platform/SdlRenderDevice.h"

/// A font family at a size in pixels, with the alignment its text is laid out with.
/// A family fontconfig does not know falls back to DejaVu Sans Mono.
class Font {
public:
    Font(double size, const String& familyName);
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    void SetTextAlignment(TextAlignment alignment) { m_TextAlignment = alignment; }
    void SetParagraphAlignment(ParagraphAlignment alignment) { m_ParagraphAlignment = alignment; }
    TextAlignment GetTextAlignment() const { return m_TextAlignment; }
    ParagraphAlignment GetParagraphAlignment() const { return m_ParagraphAlignment; }
    double GetSize() const { return m_Size; }
    const String& GetFamilyName() const { return m_FamilyName; }
    DeviceFont& GetDeviceFont() const { return *m_DeviceFont; }

private:
    std::unique_ptr<DeviceFont> m_DeviceFont;
    double m_Size;
    String m_FamilyName;
    TextAlignment m_TextAlignment = TextAlignment::Leading;
    ParagraphAlignment m_ParagraphAlignment = ParagraphAlignment::Near;
};
