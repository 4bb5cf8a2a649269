/*
 * Handles focus, typing, the blinking caret and the drawing of a one-line text field. Tick decides
 * the focus from the mouse, HandleChar edits the text only while focused, and Paint draws the
 * fitted copy of the text, not the text itself. That copy is refitted after a change of bounds or
 * a typed character.
 */
#include "engine/TextBox.h"

#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/platform/SdlRenderDevice.h"

TextBox::TextBox(const String& label, const String& text) : GUIBase(text), m_Label(label) {
    m_BackgroundColor = 0xFFC8C8C8;
}

TextBox::~TextBox() = default;

void TextBox::SetBounds(int left, int top, int width) {
    int b = m_BorderWidth;
    m_Bounds = {left, top, left + width, top + 20};
    m_TextRect = {left + b, top + b, left + width - 2 * b, top + 20 - 2 * b};
    FitDisplayedText();
}

void TextBox::Tick(double deltaTime) {
    // A disabled box gives up its focus, so HandleChar ignores typing too.
    if (!m_Enabled) {
        m_Focused = false;
        return;
    }
    GameEngine* engine = GameEngine::GetSingleton();
    if (engine->IsMouseButtonDown(VK_LBUTTON)) m_Focused = Contains(MouseInControlSpace());
    m_CaretTimer += deltaTime;
    // The field works as a rate: 2.0 flips the caret once more than 0.5 seconds have gathered. The
    // timer restarts from zero, so a long frame causes one flip, not several.
    if (m_CaretTimer > 1.0 / m_CaretBlinkPeriod) {
        m_CaretTimer = 0.0;
        m_CaretVisible = !m_CaretVisible;
    }
}

void TextBox::HandleChar(wchar_t character) {
    if (!m_Focused) return;
    if (character == VK_BACK) {
        if (m_Text.GetLength() > 0) m_Text = m_Text.SubString(0, m_Text.GetLength() - 1);
    } else if (character == VK_RETURN) {
        // Enter sets the latch and adds nothing to the text.
        m_Latch = true;
    } else {
        m_Text += String(character);
    }
    FitDisplayedText();
}

void TextBox::Paint() {
    GameEngine* engine = GameEngine::GetSingleton();
    if (!HasValidBounds()) {
        engine->ShowNoBox(String("Impossible to draw the TextBox, it has no valid bounds!"));
        engine->ExitProcess(-1);
    }
    m_Font->SetTextAlignment(TextAlignment::Leading);
    engine->SetColor(m_Focused ? 0xFF656565 : 0xFFC9C9C9);
    // The frame is what remains of this full rectangle after the background is filled one pixel
    // further in; its colour shows the focus.
    engine->FillRect(m_Bounds.left, m_Bounds.top, m_Bounds.right, m_Bounds.bottom);
    engine->SetColor(m_BackgroundColor);
    engine->FillRect(m_Bounds.left + 1, m_Bounds.top + 1, m_Bounds.right - 1, m_Bounds.bottom - 1);

    Font* previousFont = engine->GetFont();
    engine->SetFont(m_Font.get());
    uint32_t textColor = m_Enabled ? m_ForegroundColor : 0xFF7F7F7F;
    engine->SetColor(textColor);
    engine->DrawString(m_DisplayedText, m_Bounds.left + 2, m_Bounds.top + 2, m_Bounds.right - 2, m_Bounds.bottom - 2);
    if (m_Focused && m_CaretVisible) {
        SdlRenderDevice* device = engine->GetRenderDevice();
        std::string text = m_DisplayedText.ToUtf8();
        // The offset of 2 matches the left inset given to DrawString; change both together or the
        // caret drifts off the end of the text.
        double caretX = m_Bounds.left + 2 + device->CaretPosition(text, m_Font->GetDeviceFont(), m_DisplayedText.GetLength());
        engine->DrawLine(caretX, m_Bounds.top + 2, caretX, m_Bounds.bottom - 2, 1.0);
    }
    // The label is drawn after the earlier font is back, so it uses that font and not the box's
    // own. The colour is left white, not restored.
    engine->SetFont(previousFont);
    engine->SetColor(0xFFFFFFFF);
    engine->DrawString(m_Label, m_Bounds.left, m_Bounds.top - 16);
}
