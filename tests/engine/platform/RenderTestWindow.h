#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdlRenderDevice.h"
#include "support/HeadlessEngine.h"

/// A hidden window on the offscreen video driver with a drawing device, for tests that
/// draw straight into the device and read its pixels back.
class RenderTestWindow {
public:
    /// `renderer` empty: the device's own preference (opengl first).
    RenderTestWindow(const std::string& renderer, int backWidth, int backHeight, int windowWidth = 0,
                     int windowHeight = 0) {
        KeepGraphicsDriversLoaded();
        if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        m_VideoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!m_VideoStarted) return;
        m_Window = SDL_CreateWindow("render test", 0, 0, windowWidth > 0 ? windowWidth : backWidth,
                                    windowHeight > 0 ? windowHeight : backHeight, SDL_WINDOW_HIDDEN);
        if (!m_Window) return;
        const char* previous = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        std::string saved = previous ? previous : "";
        if (!renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
        m_Device = SdlRenderDevice::Create(m_Window, backWidth, backHeight, false, m_Error);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, previous ? saved.c_str() : nullptr);
    }
    ~RenderTestWindow() {
        m_Device.reset();
        if (m_Window) SDL_DestroyWindow(m_Window);
        if (m_VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    RenderTestWindow(const RenderTestWindow&) = delete;
    RenderTestWindow& operator=(const RenderTestWindow&) = delete;

    SdlRenderDevice* Device() const { return m_Device.get(); }
    const std::string& Error() const { return m_Error; }

    /// One back-buffer pixel as 0xAARRGGBB (0 when it cannot be read).
    uint32_t Pixel(int x, int y) const {
        std::vector<uint32_t> pixels;
        if (!m_Device || !m_Device->ReadPixels(x, y, 1, 1, pixels)) return 0;
        return pixels[0];
    }
    uint32_t WindowPixel(int x, int y) const {
        std::vector<uint32_t> pixels;
        if (!m_Device || !m_Device->ReadWindowPixels(x, y, 1, 1, pixels)) return 0;
        return pixels[0];
    }
    /// How many pixels of the area are darker than mid grey (text is drawn black on white).
    int CountDark(int left, int top, int right, int bottom) const {
        std::vector<uint32_t> pixels;
        if (!m_Device || !m_Device->ReadPixels(left, top, right - left, bottom - top, pixels)) return -1;
        int dark = 0;
        for (uint32_t p : pixels) dark += GreenOf(p) < 128 ? 1 : 0;
        return dark;
    }

    /// Writes a PNG of `width` x `height` pixels given as 0xAARRGGBB, row by row.
    static bool WritePng(const std::string& path, int width, int height, std::vector<uint32_t> pixels) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return false;
        bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }

private:
    bool m_VideoStarted = false;
    SDL_Window* m_Window = nullptr;
    std::unique_ptr<SdlRenderDevice> m_Device;
    std::string m_Error;
};
