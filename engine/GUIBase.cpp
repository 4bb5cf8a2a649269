/*
 * Registers each control with the engine for its whole lifetime and supplies the text fitting and
 * hit testing that derived controls share. SetText refits the shown text at once, against the
 * current text rectangle.
 */
#include "engine/GUIBase.h"

#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/platform/SdlRenderDevice.h"

GUIBase::GUIBase(const String& text) : m_Text(text) {
    m_Font = std::make_unique<Font>(14.0, String("Consolas"));
    m_Font->SetTextAlignment(TextAlignment::Centre);
    m_Font->SetParagraphAlignment(ParagraphAlignment::Centre);
    GameEngine::GetSingleton()->AddGUI(this);
}

GUIBase::~GUIBase() { GameEngine::GetSingleton()->RemoveGUI(this); }

void GUIBase::SetText(const String& text) {
    m_Text = text;
    FitDisplayedText();
}

void GUIBase::FitDisplayedText() {
    SdlRenderDevice* device = GameEngine::GetSingleton()->GetRenderDevice();
    m_DisplayedText = m_Text;
    if (!device) return;
    double width = m_TextRect.right - m_TextRect.left;
    // Drops one character from the end until the rest fits on one line, trailing spaces included.
    // In a rectangle of zero width, visible text shrinks to nothing, which ends the loop.
    while (m_DisplayedText.GetLength() > 0) {
        TextLayoutMetrics metrics = device->MeasureText(m_DisplayedText.ToUtf8(), m_Font->GetDeviceFont(), width);
        if (metrics.lineCount <= 1 && metrics.widthIncludingTrailingWhitespace <= width) break;
        m_DisplayedText = m_DisplayedText.SubString(0, m_DisplayedText.GetLength() - 1);
    }
}

Vector2d GUIBase::MouseInControlSpace() const {
    GameEngine* engine = GameEngine::GetSingleton();
    Matrix2x3 transform = engine->GetWorldMatrix() * engine->GetViewMatrix();
    return transform.Inverse().TransformPoint(engine->GetMousePosition());
}

bool GUIBase::Contains(const Vector2d& p) const {
    // Both edges count as inside: bounds 10 to 20 accept x = 20.
    return p.x >= m_Bounds.left && p.x <= m_Bounds.right && p.y >= m_Bounds.top && p.y <= m_Bounds.bottom;
}

bool GUIBase::HasValidBounds() const {
    // Bounds never set are all zero and fail here, which makes Button::Paint exit the process.
    return m_Bounds.right - m_Bounds.left >= 1 && m_Bounds.bottom - m_Bounds.top >= 1;
}
