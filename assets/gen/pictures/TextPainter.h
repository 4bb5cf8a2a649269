#pragma once
#include <map>
#include <string>
#include <utility>

#include "Canvas.h"

typedef struct _TTF_Font TTF_Font;

/// Words for the pictures that carry them (menu entries, banners, credits), set in a DejaVu
/// face from fonts-dejavu-core with hard, unsmoothed pixels so they sit with the pixel art.
class TextPainter {
public:
    enum class Face { Sans, SansBold, Condensed, Mono, MonoBold, Serif };

    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    /// False when SDL_ttf or a font file could not be opened.
    bool Ready() const { return ready; }
    /// The text as a picture of exactly its rendered size, in one colour; empty for "".
    Canvas Render(const std::string& text, Face face, int sizePx, Rgba colour);
    /// Width in pixels the text would take.
    int Measure(const std::string& text, Face face, int sizePx);

private:
    TTF_Font* FontFor(Face face, int sizePx);

    bool initialised = false;  // SDL_ttf was started here and must be shut down here
    bool ready = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts;
};
