#pragma once
#include "engine/GUIBase.h"

/// A one-line text field, always 20 pixels high. It takes the focus when pressed on and
/// gives it up when the left button goes down elsewhere; Enter sets its latch.
class TextBox : public GUIBase {
public:
    explicit TextBox(const String& label = String(), const String& text = String());
    ~TextBox() override;

    void SetBounds(int left, int top, int width);
    bool IsEntered() const { return m_Latch; }
    bool IsFocused() const { return m_Focused; }
    /// Gives or takes away the keyboard focus, as a screen does once it has used the text.
    void SetFocused(bool focused) { m_Focused = focused; }
    bool IsCaretVisible() const { return m_CaretVisible; }

    void Paint() override;
    void Tick(double deltaTime) override;
    void HandleChar(wchar_t character) override;

private:
    bool m_Focused = false;
    double m_CaretBlinkPeriod = 2.0;  // toggles per second
    double m_CaretTimer = 0.0;
    bool m_CaretVisible = true;
    int m_BorderWidth = 2;
    String m_Label;
};
