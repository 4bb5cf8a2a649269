/*
 * Turns text into one-colour Canvas pictures through SDL_ttf. Render and Measure both get their
 * font from FontFor, which opens a face and size once and keeps it until the destructor. A failure
 * gives an empty picture or zero width instead of stopping, and clears the ready flag for the
 * caller to check.
 */
#include "TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {
const char* FileFor(TextPainter::Face face) {
    switch (face) {
        case TextPainter::Face::Sans:
            return "DejaVuSans.ttf";
        case TextPainter::Face::SansBold:
            return "DejaVuSans-Bold.ttf";
        case TextPainter::Face::Condensed:
            return "DejaVuSansCondensed-Bold.ttf";
        case TextPainter::Face::Mono:
            return "DejaVuSansMono.ttf";
        case TextPainter::Face::MonoBold:
            return "DejaVuSansMono-Bold.ttf";
        case TextPainter::Face::Serif:
            return "DejaVuSerif-Bold.ttf";
    }
    return "DejaVuSans.ttf";
}

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

TextPainter::TextPainter() {
    initialised = TTF_Init() == 0;
    // Kept apart from initialised because a missing font clears ready later, while TTF_Quit must
    // still run.
    ready = initialised;
    if (!ready) std::fprintf(stderr, "korvel_assetgen: SDL_ttf failed: %s\n", TTF_GetError());
}

TextPainter::~TextPainter() {
    // Failed opens are stored as null, hence the test. Fonts must be closed before TTF_Quit.
    for (auto& entry : fonts)
        if (entry.second) TTF_CloseFont(entry.second);
    if (initialised) TTF_Quit();
}

TTF_Font* TextPainter::FontFor(Face face, int sizePx) {
    auto key = std::make_pair(int(face), sizePx);
    auto found = fonts.find(key);
    // A cached null is returned too, so a failed face and size is reported only once.
    if (found != fonts.end()) return found->second;
    std::string path = std::string(kFontFolder) + FileFor(face);
    // After any failure no new font file is tried, but fonts already cached go on working.
    TTF_Font* font = ready ? TTF_OpenFont(path.c_str(), sizePx) : nullptr;
    if (!font) {
        std::fprintf(stderr, "korvel_assetgen: cannot open font %s (install fonts-dejavu-core)\n",
                     path.c_str());
        ready = false;
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_MONO);
    }
    fonts[key] = font;
    return font;
}

Canvas TextPainter::Render(const std::string& text, Face face, int sizePx, Rgba colour) {
    TTF_Font* font = FontFor(face, sizePx);
    if (!font || text.empty()) return Canvas();
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return Canvas();
    // A solid rendering is 8-bit: index 0 is the background, anything else is ink.
    Canvas out(surface->w, surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond the width.
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            if (row[x] != 0) out.Set(x, y, colour);
    }
    SDL_UnlockSurface(surface);
    // The surface belongs to this method, and the pixels have been copied out by now.
    SDL_FreeSurface(surface);
    return out;
}

int TextPainter::Measure(const std::string& text, Face face, int sizePx) {
    TTF_Font* font = FontFor(face, sizePx);
    int w = 0, h = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}
