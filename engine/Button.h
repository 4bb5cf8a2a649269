#pragma once
#include <memory>

#include "engine/Bitmap.h"
#include "engine/GUIBase.h"

/// A push button: a click is a left press that began on it (or moved onto it while held)
/// and was released over it. The game reads the click with IsPressed from its tick.
class Button : public GUIBase {
public:
    explicit Button(const String& text = String());
    ~Button() override;

    void SetBounds(int left, int top, int right, int bottom);
    bool IsPressed() const { return m_Latch; }
    bool IsArmed() const { return m_Armed; }
    /// Pictures for the normal and pressed faces; both are needed for the picture mode.
    void SetImages(const String& normalFile, const String& pressedFile);

    void Paint() override;
    void Tick(double deltaTime) override;

private:
    bool m_Armed = false;
    std::unique_ptr<Bitmap> m_NormalImage, m_PressedImage;
};
