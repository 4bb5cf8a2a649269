/*
 * Opens the device font on construction, calling FatalError if there is no drawing device or the
 * font cannot be opened.
 */
#include "engine/Font.h"

#include "engine/GameEngine.h"

Font::Font(double size, const String& familyName) : m_Size(size), m_FamilyName(familyName) {
    GameEngine* engine = GameEngine::GetSingleton();
    SdlRenderDevice* device = engine->GetRenderDevice();
    if (device) m_DeviceFont = device->OpenFont(familyName.ToUtf8(), size);
    if (!m_DeviceFont) engine->FatalError(String("FONT BUILDING ERROR"), familyName);
}

Font::~Font() = default;
