#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/SdlRenderDevice.h"
#include "engine/platform/TextTextureCache.h"

typedef struct _TTF_Font TTF_Font;
class TtfSession;

/// A font file opened with SDL_ttf at an em of `size` pixels, and the strings it has rendered.
class TtfDeviceFont : public DeviceFont {
public:
    /// Null when no font file is found or the size is not a positive number.
    static std::unique_ptr<TtfDeviceFont> Open(std::shared_ptr<TtfSession> session, const std::string& family,
                                               double size);
    ~TtfDeviceFont() override;

    std::string GetMatchedFamily() const override { return m_MatchedFamily; }
    double GetSize() const override { return m_Size; }

    /// Distance in pixels from one line's top to the next.
    int GetLineSkip() const;
    /// Width in pixels of a run of text on one line.
    double MeasureWidth(std::string_view utf8) const;
    /// The text laid out and rendered white, from the cache when it was drawn before.
    const TextTexture& GetRenderedText(const TextKey& key);
    const TextTextureCache& GetCache() const { return m_Cache; }

private:
    TtfDeviceFont(std::shared_ptr<TtfSession> session, TTF_Font* font, std::string matchedFamily,
                  double size);
    TextTexture RenderText(const TextKey& key) const;
    struct SDL_Surface* RenderLine(std::string_view utf8, bool antialiased) const;

    std::shared_ptr<TtfSession> m_Session;
    TTF_Font* m_Font;
    std::string m_MatchedFamily;
    double m_Size;
    TextTextureCache m_Cache;
};
