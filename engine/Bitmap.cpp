#include "engine/Bitmap.h"

#include "engine/GameEngine.h"
#include "engine/platform/SdlRenderDevice.h"

Bitmap::Bitmap(const String& fileName) : m_FileName(fileName) {
    GameEngine* engine = GameEngine::GetSingleton();
    SdlRenderDevice* device = engine->GetRenderDevice();
    if (device) m_Texture = device->LoadTexture(fileName.ToUtf8(), m_Width, m_Height);
    if (m_Texture == nullptr) engine->FatalError(engine->GetTitle(), String("IMAGE LOADING ERROR File ") + fileName);
}

Bitmap::Bitmap(int width, int height) {
    GameEngine* engine = GameEngine::GetSingleton();
    SdlRenderDevice* device = engine->GetRenderDevice();
    if (device && width > 0 && height > 0) m_Texture = device->CreateBlankTexture(width, height);
    if (m_Texture == nullptr) engine->FatalError(engine->GetTitle(), String("Image Creation Error"));
    m_Width = width;
    m_Height = height;
}

Bitmap::~Bitmap() {
    SdlRenderDevice* device = GameEngine::GetSingleton()->GetRenderDevice();
    if (device && m_Texture) device->DestroyTexture(m_Texture);
}

Rect Bitmap::VisibleArea(Rect area) const {
    if (m_FileName.ToUtf8().empty()) return area;
    SdlRenderDevice::ShrinkToVisible(m_FileName.ToUtf8(), area.left, area.top, area.right, area.bottom);
    return area;
}

int Bitmap::GetWidth() const { return m_Width; }
int Bitmap::GetHeight() const { return m_Height; }
double Bitmap::GetOpacity() const { return m_Opacity; }
void Bitmap::SetOpacity(double opacity) { m_Opacity = opacity; }

void Bitmap::CopyFromScreen() {
    SdlRenderDevice* device = GameEngine::GetSingleton()->GetRenderDevice();
    if (device) device->CopyBackBufferTo(m_Texture, m_Width, m_Height);
}
