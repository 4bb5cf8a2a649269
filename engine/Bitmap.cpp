/*
 * Keeps one device texture per object, made by a constructor from a file, as a blank or from
 * computed pixels, and released by the destructor. A constructor that ends up without a texture
 * calls FatalError. Screen copies and SetPixels change the texture, while VisibleCells and
 * ReadFilePixels go back to the file in m_FileName and so do not see those changes.
 */
#include "engine/Bitmap.h"

#include <algorithm>

#include "engine/GameEngine.h"
#include "engine/platform/SdlRenderDevice.h"

Bitmap::Bitmap(const String& fileName) : m_FileName(fileName) {
    GameEngine* engine = GameEngine::GetSingleton();
    SdlRenderDevice* device = engine->GetRenderDevice();
    // LoadTexture also fills in the width and height; with no device the texture stays null and
    // the error below is raised.
    if (device) m_Texture = device->LoadTexture(fileName.ToUtf8(), m_Width, m_Height);
    if (m_Texture == nullptr)
        engine->FatalError(engine->GetTitle(), String("IMAGE LOADING ERROR File ") + fileName);
}

Bitmap::Bitmap(int width, int height) {
    GameEngine* engine = GameEngine::GetSingleton();
    SdlRenderDevice* device = engine->GetRenderDevice();
    if (device && width > 0 && height > 0) m_Texture = device->CreateBlankTexture(width, height);
    if (m_Texture == nullptr) engine->FatalError(engine->GetTitle(), String("Image Creation Error"));
    m_Width = width;
    m_Height = height;
}

Bitmap::Bitmap(int width, int height, const std::vector<uint32_t>& argbPixels) {
    GameEngine* engine = GameEngine::GetSingleton();
    SdlRenderDevice* device = engine->GetRenderDevice();
    // The device gets a bare pointer with no count, so the size is checked first: 2 x 3 needs
    // exactly 6 pixels. The cast widens the product before it can overflow int.
    if (device && width > 0 && height > 0 && argbPixels.size() == static_cast<size_t>(width) * height)
        m_Texture = device->CreatePictureTexture(width, height, argbPixels.data());
    if (m_Texture == nullptr) engine->FatalError(engine->GetTitle(), String("Image Creation Error"));
    m_Width = width;
    m_Height = height;
}

Bitmap::~Bitmap() {
    SdlRenderDevice* device = GameEngine::GetSingleton()->GetRenderDevice();
    // Once the engine has no device, there is nothing left to release the texture through.
    if (device && m_Texture) device->DestroyTexture(m_Texture);
}

std::vector<Rect> Bitmap::VisibleCells(int cellWidth, int cellHeight) const {
    std::vector<Rect> cells;
    if (!m_FileName.ToUtf8().empty() &&
        SdlRenderDevice::FindVisibleCells(m_FileName.ToUtf8(), cellWidth, cellHeight, cells))
        return cells;
    // Nothing known about the pixels: every cell whole.
    cells.clear();
    // A picture 100 wide in cells of 40 gives columns 0-40, 40-80 and 80-100. The size tests in
    // the loop conditions stop a zero or negative cell size from looping forever; the list is then
    // empty.
    for (int top = 0; cellHeight > 0 && top < m_Height; top += cellHeight) {
        for (int left = 0; cellWidth > 0 && left < m_Width; left += cellWidth)
            cells.push_back(
                {left, top, std::min(left + cellWidth, m_Width), std::min(top + cellHeight, m_Height)});
    }
    return cells;
}

std::vector<uint32_t> Bitmap::ReadFilePixels() const {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    // A failed read leaves no pixels.
    if (!m_FileName.ToUtf8().empty())
        SdlRenderDevice::ReadPicturePixels(m_FileName.ToUtf8(), width, height, pixels);
    return pixels;
}

bool Bitmap::SetPixels(const std::vector<uint32_t>& argbPixels) {
    SdlRenderDevice* device = GameEngine::GetSingleton()->GetRenderDevice();
    if (device == nullptr || argbPixels.size() != static_cast<size_t>(m_Width) * m_Height) return false;
    return device->UpdatePictureTexture(m_Texture, argbPixels.data());
}

int Bitmap::GetWidth() const {
    return m_Width;
}
int Bitmap::GetHeight() const {
    return m_Height;
}
double Bitmap::GetOpacity() const {
    return m_Opacity;
}
void Bitmap::SetOpacity(double opacity) {
    m_Opacity = opacity;
}

void Bitmap::CopyFromScreen() {
    CopyFromScreen(Rect{0, 0, m_Width, m_Height});
}

void Bitmap::CopyFromScreen(Rect area) {
    SdlRenderDevice* device = GameEngine::GetSingleton()->GetRenderDevice();
    if (device) device->CopyTargetTo(m_Texture, area);
}
