/*
 * Opens a font through SDL_ttf and turns strings into white textures on a transparent ground.
 * GetRenderedText asks the cache first; on a miss RenderText breaks the text into lines, renders
 * each to its own surface, gathers them on one block and uploads that. The same MeasureWidth
 * serves line breaking and placement, so both agree on widths. The shared session keeps SDL_ttf
 * running for the font and tells whether the renderer still exists.
 */
#include "engine/platform/TtfDeviceFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/FontMatcher.h"
#include "engine/platform/TextLayout.h"
#include "engine/platform/TtfSession.h"

namespace {
// Enough for every label of a screen and a scrolling list without re-rendering.
constexpr size_t kCachedStrings = 512;
constexpr size_t kCachedBytes = 16u << 20;
// SDL_ttf sizes are integral points at a given DPI: quarter points at 18 DPI make an
// em of exactly `size` pixels for sizes in steps of a quarter pixel.
constexpr int kSizeSteps = 4;
constexpr unsigned kDpi = 72 / kSizeSteps;
const SDL_Color kWhite{255, 255, 255, 255};
}  // namespace

std::unique_ptr<TtfDeviceFont> TtfDeviceFont::Open(std::shared_ptr<TtfSession> session,
                                                   const std::string& family, double size) {
    // NaN would slip past both comparisons, so isfinite has to stop it before lround.
    if (!session || !session->IsInitialised() || !std::isfinite(size) || size <= 0.0 || size > 4096.0) {
        return nullptr;
    }
    FontMatch match;
    if (!FontMatcher::Match(family, match)) return nullptr;
    // A size of 12.25 becomes 49 points, and 49 * 18 / 72 is 12.25 pixels again. Sizes that round
    // to 0 are raised to 1 point.
    int points = std::max(1, static_cast<int>(std::lround(size * kSizeSteps)));
    TTF_Font* font = TTF_OpenFontIndexDPI(match.file.c_str(), points, match.faceIndex, kDpi, kDpi);
    if (font == nullptr) return nullptr;
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<TtfDeviceFont>(new TtfDeviceFont(std::move(session), font, match.family, size));
}

TtfDeviceFont::TtfDeviceFont(std::shared_ptr<TtfSession> session, TTF_Font* font, std::string matchedFamily,
                             double size)
    : m_Session(std::move(session)),
      m_Font(font),
      m_MatchedFamily(std::move(matchedFamily)),
      m_Size(size),
      m_Cache(kCachedStrings, kCachedBytes) {}

TtfDeviceFont::~TtfDeviceFont() {
    // The renderer frees its textures itself when it goes first.
    if (m_Session->GetRenderer() == nullptr) m_Cache.Abandon();
    // After Abandon the cache is empty and this destroys nothing.
    m_Cache.Clear();
    // m_Session is released only after this body, so SDL_ttf is still initialised here.
    TTF_CloseFont(m_Font);
}

int TtfDeviceFont::GetLineSkip() const {
    return TTF_FontLineSkip(m_Font);
}

double TtfDeviceFont::MeasureWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0.0;
    // SDL_ttf needs a null-terminated string, which a view does not promise.
    std::string text(utf8);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(m_Font, text.c_str(), &width, &height) != 0) return 0.0;
    return width;
}

// The reference points into the cache. A later call may evict that entry, so finish with it before
// asking for another string.
const TextTexture& TtfDeviceFont::GetRenderedText(const TextKey& key) {
    if (const TextTexture* cached = m_Cache.Find(key)) return *cached;
    return *m_Cache.Insert(key, RenderText(key));
}

SDL_Surface* TtfDeviceFont::RenderLine(std::string_view utf8, bool antialiased) const {
    std::string text(utf8);
    return antialiased ? TTF_RenderUTF8_Blended(m_Font, text.c_str(), kWhite)
                       : TTF_RenderUTF8_Solid(m_Font, text.c_str(), kWhite);
}

TextTexture TtfDeviceFont::RenderText(const TextKey& key) const {
    TextTexture result;
    SDL_Renderer* renderer = m_Session->GetRenderer();
    if (renderer == nullptr) return result;
    auto measure = [this](std::string_view run) { return MeasureWidth(run); };
    std::vector<TextLine> lines =
        TextLayout::BreakLines(key.text, key.wrapWidth >= 0.0, key.wrapWidth, measure);
    double widest = 0.0;
    for (const TextLine& line : lines) widest = std::max(widest, line.visibleWidth);
    int lineSkip = GetLineSkip();
    // The block is as wide as its widest visible line, not the wrap width, so alignment below is
    // relative to that line.
    int width = static_cast<int>(std::ceil(widest));
    int height = static_cast<int>(lines.size()) * lineSkip;
    if (width <= 0 || height <= 0) return result;

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block == nullptr) return result;
    // Transparent white underneath, so blending the glyphs in keeps their edges white.
    SDL_FillRect(block, nullptr, 0x00FFFFFF);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        // A blank line draws nothing but keeps its height, since the row comes from the index i.
        if (line.visibleWidth <= 0.0) continue;
        std::string_view visible = std::string_view(key.text).substr(line.begin, line.end - line.begin);
        // Drops the same three characters as TextLayout, so the rendered run is the one
        // visibleWidth measured.
        while (!visible.empty() &&
               (visible.back() == ' ' || visible.back() == '\t' || visible.back() == '\r')) {
            visible.remove_suffix(1);
        }
        SDL_Surface* rendered = RenderLine(visible, key.antialiased);
        if (rendered == nullptr) continue;
        // In a block 100 wide, a line of 61 leaves 39: centred it starts at 19, trailing at 39.
        double slack = width - line.visibleWidth;
        int x = 0;
        if (key.alignment == static_cast<int>(TextAlignment::Centre))
            x = static_cast<int>(std::floor(slack / 2));
        if (key.alignment == static_cast<int>(TextAlignment::Trailing))
            x = static_cast<int>(std::floor(slack));
        SDL_Rect where{x, static_cast<int>(i) * lineSkip, rendered->w, rendered->h};
        // Blended lines carry alpha; solid (aliased) ones are palettised with a colour key,
        // which SDL cannot combine with blending.
        if (rendered->format->Amask != 0) SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(rendered, nullptr, block, &where);
        SDL_FreeSurface(rendered);
    }
    result.texture = SDL_CreateTextureFromSurface(renderer, block);
    SDL_FreeSurface(block);
    // Width and height are still 0 here, so the cache counts no bytes for a failed upload.
    if (result.texture == nullptr) return result;
    SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
    result.width = width;
    result.height = height;
    return result;
}
