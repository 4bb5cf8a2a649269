#pragma once
#include <string>

#include "Canvas.h"
#include "PixelEffects.h"

/// Finishing touches for words painted into pictures: outlines, gradients, shadows and
/// placement. Works on the one-colour pictures TextPainter and GlyphFont produce.
namespace Lettering {
/// The picture grown by `thickness` pixels on every side with an ink outline around the ink.
Canvas Outlined(const Canvas& text, Rgba ink, int thickness);
/// Recolours the opaque pixels top to bottom from `top` to `bottom`, banded in `steps` tones.
void Gradient(Canvas& text, Rgba top, Rgba bottom, int steps = 4);
/// The picture with a copy of its shape in `colour` behind it, offset by (dx, dy).
Canvas WithShadow(const Canvas& text, int dx, int dy, Rgba colour);
/// Draws `text` centred inside the area of `target`.
void DrawCentred(Canvas& target, const Canvas& text, PixelRect area);
/// Draws `text` at the left of the area, centred vertically, `indent` pixels in.
void DrawLeft(Canvas& target, const Canvas& text, PixelRect area, int indent);
/// The picture cut down to the bounding box of its visible pixels.
Canvas Trimmed(const Canvas& text);
/// A GlyphFont text in one colour as its own picture.
Canvas PixelText(const std::string& text, int scale, Rgba colour);
}  // namespace Lettering
