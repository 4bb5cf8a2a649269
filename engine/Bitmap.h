#pragma once
#include <cstdint>
#include <vector>

#include "engine/AbstractGame.h"
#include "engine/String.h"

struct SDL_Texture;

/// A picture decoded from an image file, or a blank one to copy the screen into.
/// Made from Start on (it needs the drawing device); a file that cannot be decoded ends
/// the program with "IMAGE LOADING ERROR File <name>".
class Bitmap {
public:
    explicit Bitmap(const String& fileName);
    /// A blank bitmap, transparent, to copy the screen into or draw into.
    Bitmap(int width, int height);
    /// A picture the game computed: `argbPixels` holds width * height pixels (0xAARRGGBB, row by
    /// row); any other count ends the program with "Image Creation Error", as a failed blank one.
    Bitmap(int width, int height, const std::vector<uint32_t>& argbPixels);
    virtual ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int GetWidth() const;
    int GetHeight() const;
    double GetOpacity() const;
    void SetOpacity(double opacity);
    /// Copies what has been drawn so far this frame, (0, 0, width, height) of the drawing
    /// target (the back buffer unless GameEngine::SetDrawingTarget chose a bitmap), into the bitmap.
    void CopyFromScreen();
    /// Copies only `area` of the drawing target, to the same place in the bitmap; the rest of
    /// the bitmap keeps what it held.
    void CopyFromScreen(Rect area);
    /// Marks a bitmap whose pixels are all fully opaque (a capture of an opaque scene): drawn
    /// at opacity 1 it then replaces what is under it, the same pixels for less work.
    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    bool IsOpaque() const { return m_Opaque; }
    /// The picture cut into cells of the given pixel size, row by row (the last cell of a
    /// row or column smaller), each shrunk to where the picture is not fully transparent (a
    /// cell of no size when it is). A blank bitmap or an unreadable file gives every cell
    /// whole. Reads the picture's file again: for set-up, not for every frame.
    std::vector<Rect> VisibleCells(int cellWidth, int cellHeight) const;
    /// The picture file's pixels (0xAARRGGBB, row by row); empty for a blank bitmap or an
    /// unreadable file. Reads the file again: for set-up, not for every frame.
    std::vector<uint32_t> ReadFilePixels() const;
    /// Replaces the pixels of a picture (not of a blank bitmap, which is drawn into):
    /// width * height of them, 0xAARRGGBB. False, changing nothing, otherwise.
    bool SetPixels(const std::vector<uint32_t>& argbPixels);
    const String& GetFileName() const { return m_FileName; }
    SDL_Texture* GetTexture() const { return m_Texture; }

private:
    SDL_Texture* m_Texture = nullptr;
    int m_Width = 0, m_Height = 0;
    double m_Opacity = 1.0;
    bool m_Opaque = false;
    String m_FileName;
};
