/*
 * Turns the held state of the left mouse button into clicks and draws the control as pictures or
 * as a bordered box with text. Tick arms the button, then sets the latch on release; Paint shows
 * the armed state, and the inherited EndFrame clears the latch.
 */
#include "engine/Button.h"

#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"

Button::Button(const String& text) : GUIBase(text) { m_BackgroundColor = 0xFF3E3E3E; }

Button::~Button() = default;

void Button::SetBounds(int left, int top, int right, int bottom) {
    // The text rectangle must be set before fitting, which takes its width from it.
    m_Bounds = m_TextRect = {left, top, right, bottom};
    FitDisplayedText();
}

void Button::SetImages(const String& normalFile, const String& pressedFile) {
    m_NormalImage = std::make_unique<Bitmap>(normalFile);
    m_PressedImage = std::make_unique<Bitmap>(pressedFile);
}

void Button::Tick(double) {
    if (!m_Enabled) return;
    GameEngine* engine = GameEngine::GetSingleton();
    bool held = engine->IsMouseButtonDown(VK_LBUTTON);
    bool inside = Contains(MouseInControlSpace());
    if (held && inside) {
        m_Armed = true;  // a press that began elsewhere arms it when the pointer moves on
        return;
    }
    if (!m_Armed) return;
    // An armed button gets here when released or when the pointer leaves it. Only a release inside
    // counts as a click; dragging off just disarms, and coming back while still held arms it
    // again.
    if (!held && inside) m_Latch = true;
    m_Armed = false;
}

void Button::Paint() {
    GameEngine* engine = GameEngine::GetSingleton();
    // MouseInControlSpace inverts these transforms on a later tick, so resetting them also affects
    // hit testing.
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetViewMatrix(Matrix2x3());
    if (!HasValidBounds()) {
        engine->ShowNoBox(String("Impossible to draw the Button, it has no valid bounds!"));
        engine->ExitProcess(-1);
    }
    Font* previousFont = engine->GetFont();
    if (m_NormalImage && m_PressedImage) {
        engine->DrawBitmap(m_Armed ? m_PressedImage.get() : m_NormalImage.get(), m_Bounds.left, m_Bounds.top);
    } else {
        engine->SetColor(0xFF000000);
        engine->FillRect(m_Bounds.left, m_Bounds.top, m_Bounds.right + 1, m_Bounds.bottom + 1);
        engine->SetColor(m_BackgroundColor);
        engine->FillRect(m_Bounds.left + 1, m_Bounds.top + 1, m_Bounds.right, m_Bounds.bottom);
        engine->SetFont(m_Font.get());
        engine->SetColor(m_Armed || m_Enabled ? 0xFFDCDCDC : 0xFF646464);
        int shift = m_Armed ? 1 : 0;
        engine->DrawString(m_DisplayedText, m_Bounds.left, m_Bounds.top + shift, m_Bounds.right,
                           m_Bounds.bottom + shift);
    }
    engine->SetFont(previousFont);
}
