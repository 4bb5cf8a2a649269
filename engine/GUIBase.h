#pragma once
#include <cstdint>
#include <memory>

#include "engine/String.h"
#include "engine/Vector2d.h"

class Font;

/// Base of the engine's immediate-mode controls. Each registers with the engine when made
/// and is ticked before the game, painted after it, handed typed characters, and has its
/// one-frame latch cleared after every paint, so the game polls the latch from its tick.
class GUIBase {
public:
    explicit GUIBase(const String& text = String());
    virtual ~GUIBase();
    GUIBase(const GUIBase&) = delete;
    GUIBase& operator=(const GUIBase&) = delete;

    virtual void Paint() = 0;
    virtual void Tick(double deltaTime) = 0;
    virtual void HandleChar(wchar_t /*character*/) {}
    /// Clears the one-frame latch (a click or an Enter is seen until the next paint ends).
    virtual void EndFrame() { m_Latch = false; }

    void SetText(const String& text);
    String GetText() const { return m_Text; }
    const String& GetDisplayedText() const { return m_DisplayedText; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsEnabled() const { return m_Enabled; }
    void SetForegroundColor(uint32_t color) { m_ForegroundColor = color; }
    void SetBackgroundColor(uint32_t color) { m_BackgroundColor = color; }

    struct IntRect {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    IntRect GetBounds() const { return m_Bounds; }
    IntRect GetTextRect() const { return m_TextRect; }

protected:
    /// The longest prefix of the text that lays out on one line of the text rectangle.
    void FitDisplayedText();
    /// The cursor mapped through the inverse of the transform the last paint left.
    Vector2d MouseInControlSpace() const;
    bool Contains(const Vector2d& point) const;
    bool HasValidBounds() const;

    IntRect m_Bounds, m_TextRect;
    String m_DisplayedText;
    String m_Text;
    std::unique_ptr<Font> m_Font;
    bool m_Latch = false;
    bool m_Enabled = true;
    uint32_t m_ForegroundColor = 0xFF000000;
    uint32_t m_BackgroundColor = 0xFFF0F0F0;
};
