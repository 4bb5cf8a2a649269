// Interim drawing device: enough for the engine loop and its tests (clear, rectangles,
// read-back). The full device replaces this file.
#include "engine/platform/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

struct SdlRenderDevice::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    int width = 0, height = 0;
    Matrix2x3 transform;
    SDL_Color color{0, 0, 0, 255};
};

namespace {
class InterimFont : public DeviceFont {
public:
    InterimFont(std::string family, double size) : m_Family(std::move(family)), m_Size(size) {}
    std::string GetMatchedFamily() const override { return m_Family; }
    double GetSize() const override { return m_Size; }

private:
    std::string m_Family;
    double m_Size;
};
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(SDL_Window* window, int width, int height, bool vsync,
                                                         std::string& error) {
    if (!window) {
        error = "no window";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!impl->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->backBuffer =
        SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    impl->width = width;
    impl->height = height;
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(std::move(impl)));
}

SdlRenderDevice::SdlRenderDevice(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

SdlRenderDevice::~SdlRenderDevice() {
    if (m_Impl->backBuffer) SDL_DestroyTexture(m_Impl->backBuffer);
    if (m_Impl->renderer) SDL_DestroyRenderer(m_Impl->renderer);
}

void SdlRenderDevice::BeginFrame() {
    SDL_SetRenderTarget(m_Impl->renderer, m_Impl->backBuffer);
    m_Impl->transform = Matrix2x3();
    Clear(0xFFFFFFFF);
}

bool SdlRenderDevice::EndFrame() {
    SDL_SetRenderTarget(m_Impl->renderer, nullptr);
    SDL_RenderCopy(m_Impl->renderer, m_Impl->backBuffer, nullptr, nullptr);
    SDL_RenderPresent(m_Impl->renderer);
    SDL_SetRenderTarget(m_Impl->renderer, m_Impl->backBuffer);
    return true;
}

void SdlRenderDevice::SetTransform(const Matrix2x3& transform) { m_Impl->transform = transform; }
const Matrix2x3& SdlRenderDevice::GetTransform() const { return m_Impl->transform; }

void SdlRenderDevice::SetColor(uint32_t c) {
    m_Impl->color = {Uint8(c & 0xFF), Uint8((c >> 8) & 0xFF), Uint8((c >> 16) & 0xFF), Uint8(c >> 24)};
}

void SdlRenderDevice::SetAntialiased(bool) {}
void SdlRenderDevice::SetTextAntialiased(bool) {}

void SdlRenderDevice::Clear(uint32_t c) {
    SDL_SetRenderDrawColor(m_Impl->renderer, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c >> 24);
    SDL_RenderClear(m_Impl->renderer);
}

void SdlRenderDevice::DrawLine(double, double, double, double, double) {}

void SdlRenderDevice::FillRect(double left, double top, double right, double bottom) {
    Vector2d corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vector2d p = m_Impl->transform.TransformPoint(corners[i]);
        vertices[i] = {{float(p.x), float(p.y)}, m_Impl->color, {0, 0}};
    }
    int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_Impl->renderer, nullptr, vertices, 4, indices, 6);
}

void SdlRenderDevice::DrawEllipse(double, double, double, double, double) {}
void SdlRenderDevice::FillEllipse(double, double, double, double) {}
void SdlRenderDevice::DrawPolygon(const Vector2d*, int, double) {}
bool SdlRenderDevice::FillPolygon(const Vector2d*, int) { return true; }

std::unique_ptr<DeviceFont> SdlRenderDevice::OpenFont(const std::string& family, double size) {
    return std::make_unique<InterimFont>(family, size);
}

void SdlRenderDevice::DrawText(const std::string&, DeviceFont&, TextAlignment, ParagraphAlignment, double, double,
                               double, double, bool) {}
TextLayoutMetrics SdlRenderDevice::MeasureText(const std::string&, DeviceFont&, double) { return {}; }
double SdlRenderDevice::CaretPosition(const std::string&, DeviceFont&, int) { return 0.0; }

SDL_Texture* SdlRenderDevice::LoadTexture(const std::string& path, int& width, int& height) {
    SDL_Texture* texture = IMG_LoadTexture(m_Impl->renderer, path.c_str());
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return texture;
}

SDL_Texture* SdlRenderDevice::CreateBlankTexture(int width, int height) {
    return SDL_CreateTexture(m_Impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
}

void SdlRenderDevice::DestroyTexture(SDL_Texture* texture) { SDL_DestroyTexture(texture); }
void SdlRenderDevice::DrawTexture(SDL_Texture*, double, double, double, double, double, double, double, bool) {}
void SdlRenderDevice::CopyBackBufferTo(SDL_Texture*, int, int) {}

bool SdlRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) {
    out.assign(static_cast<size_t>(width) * height, 0);
    SDL_Rect rect{x, y, width, height};
    return SDL_RenderReadPixels(m_Impl->renderer, &rect, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4) == 0;
}

bool SdlRenderDevice::SaveScreenshot(const std::string&) { return false; }
int SdlRenderDevice::GetBackBufferWidth() const { return m_Impl->width; }
int SdlRenderDevice::GetBackBufferHeight() const { return m_Impl->height; }

std::string SdlRenderDevice::GetRendererName() const {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(m_Impl->renderer, &info);
    return info.name;
}

SDL_Renderer* SdlRenderDevice::GetRenderer() const { return m_Impl->renderer; }
