#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AbstractGame.h"
#include "engine/Matrix2x3.h"
#include "engine/Vector2d.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
class DeviceFont;

/// Horizontal and vertical placement of text in its box.
enum class TextAlignment { Leading, Centre, Trailing };
enum class ParagraphAlignment { Near, Centre, Far };

/// Line count and width of a string laid out in a box of a given width.
struct TextLayoutMetrics {
    int lineCount = 0;
    double widthIncludingTrailingWhitespace = 0.0;
    double height = 0.0;
};

/// The drawing device over SDL_Renderer. Everything is drawn into a back-buffer texture
/// of the game's size; `EndFrame` presents it scaled to the window and letterboxed.
/// Every primitive is transformed on the CPU by the current transform and drawn with
/// SDL_RenderGeometry; colours are packed 0xAABBGGRR.
class SdlRenderDevice {
public:
    /// Creates a renderer for `window` (opengl, then opengles2, then software) and the
    /// back buffer. Null with `error` set on failure.
    static std::unique_ptr<SdlRenderDevice> Create(SDL_Window* window, int backBufferWidth,
                                                   int backBufferHeight, bool vsync, std::string& error);
    ~SdlRenderDevice();
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    /// Targets the back buffer, identity transform, clears to opaque white.
    void BeginFrame();
    /// Presents the back buffer to the window; false when the device was lost.
    bool EndFrame();

    void SetTransform(const Matrix2x3& transform);
    const Matrix2x3& GetTransform() const;
    void SetColor(uint32_t packedColor);
    /// Kept for the settings; shapes are drawn aliased either way.
    void SetAntialiased(bool antialiased);
    /// Aliased text has only fully covered or empty pixels (the level play screen's choice).
    void SetTextAntialiased(bool antialiased);
    /// Fills the whole target with `packedColor`, whatever the transform and clip.
    void Clear(uint32_t packedColor);

    /// A quad of the stroke width with flat ends; a width of 0 is a one-pixel hairline.
    /// Stroke widths are in local units, so the transform scales them.
    void DrawLine(double x1, double y1, double x2, double y2, double strokeWidth);
    void FillRect(double left, double top, double right, double bottom);
    void DrawEllipse(double centreX, double centreY, double radiusX, double radiusY, double strokeWidth);
    void FillEllipse(double centreX, double centreY, double radiusX, double radiusY);
    /// Outline through every point and back to the first, with mitered corners.
    void DrawPolygon(const Vector2d* points, int count, double strokeWidth);
    /// Fills any simple polygon, concave ones too. False when it cannot be triangulated.
    bool FillPolygon(const Vector2d* points, int count);

    /// Opens a font by family name (resolved through fontconfig) at an em of `size` pixels.
    /// Null when no font file could be found.
    std::unique_ptr<DeviceFont> OpenFont(const std::string& family, double size);
    /// Draws UTF-8 text in the current colour in the box, wrapped at word breaks to the
    /// box width and clipped to the box; with `unbounded` the text is neither wrapped nor
    /// clipped, its block placed at (left, top) with its lines aligned within it.
    void DrawText(const std::string& utf8, DeviceFont& font, TextAlignment alignment,
                  ParagraphAlignment paragraph, double left, double top, double right, double bottom,
                  bool unbounded);
    /// Lays the text out in a box `boxWidth` wide, as DrawText would.
    TextLayoutMetrics MeasureText(const std::string& utf8, DeviceFont& font, double boxWidth);
    /// The x offset after the first `characterCount` characters on one line.
    double CaretPosition(const std::string& utf8, DeviceFont& font, int characterCount);

    /// Decodes a PNG file (a regular file, see PictureDecoder) into a texture; null on failure.
    SDL_Texture* LoadTexture(const std::string& path, int& width, int& height);
    /// Decodes the image file into 0xAARRGGBB pixels, row by row; false, with no pixels, when
    /// it cannot be read. For set-up, not for every frame.
    static bool ReadPicturePixels(const std::string& path, int& width, int& height,
                                  std::vector<uint32_t>& argbPixels);
    /// Cuts the image file into cells of the given size, row by row (the last cell of a row
    /// or column is smaller), and shrinks each to its pixels whose alpha is above 0 (a cell
    /// of no size when there are none). False, with no cells, when the file cannot be read.
    /// Decodes the file: for set-up, not for every frame.
    static bool FindVisibleCells(const std::string& path, int cellWidth, int cellHeight,
                                 std::vector<Rect>& cells);
    /// A transparent texture that can also be drawn into (SetDrawingTarget, CopyTargetTo).
    SDL_Texture* CreateBlankTexture(int width, int height);
    /// A picture texture of the given pixels (0xAARRGGBB, row by row, width * height of them);
    /// null on failure.
    SDL_Texture* CreatePictureTexture(int width, int height, const uint32_t* argbPixels);
    /// Replaces every pixel of a picture texture (width * height of them, 0xAARRGGBB); false,
    /// changing nothing, for a texture that is drawn into.
    bool UpdatePictureTexture(SDL_Texture* texture, const uint32_t* argbPixels);
    void DestroyTexture(SDL_Texture* texture);
    /// Draws the source rectangle of a texture at (x, y) at 1:1 before the transform; only
    /// the part of the source inside the texture is drawn, where it would be. An
    /// `opaquePicture` (no pixel with alpha below 255) at full opacity replaces the pixels
    /// under it instead of blending, which draws the same for less work.
    void DrawTexture(SDL_Texture* texture, double x, double y, double sourceLeft, double sourceTop,
                     double sourceRight, double sourceBottom, double opacity, bool linearFiltering,
                     bool opaquePicture = false);
    /// Sends the drawing that follows into `texture` (made by CreateBlankTexture), or back into
    /// the back buffer with null, until the next call or the next frame. False, with drawing
    /// still going where it went, for a texture that cannot be drawn into.
    bool SetDrawingTarget(SDL_Texture* texture);
    /// Copies the pixels of `area` of the drawing target, as they are (not blended), into
    /// the texture at the same place; the part outside either is left out. Nothing when the
    /// texture is the target itself.
    void CopyTargetTo(SDL_Texture* texture, Rect area);

    /// Reads back-buffer pixels as packed 0xAARRGGBB, row by row, whatever the drawing target;
    /// for tests and screenshots.
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out);
    /// Writes the whole back buffer to a PNG file.
    bool SaveScreenshot(const std::string& path);
    /// Reads window pixels (0xAARRGGBB) of the frame the last EndFrame presented.
    bool ReadWindowPixels(int x, int y, int width, int height, std::vector<uint32_t>& out);

    int GetBackBufferWidth() const;
    int GetBackBufferHeight() const;
    /// The SDL renderer's name: "opengl", "opengles2" or "software".
    std::string GetRendererName() const;
    SDL_Renderer* GetRenderer() const;
    /// Shapes are always drawn aliased; the flag is kept for the engine's settings.
    bool IsAntialiased() const;
    bool IsTextAntialiased() const;

private:
    struct Impl;
    explicit SdlRenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

/// A TTF font opened by the device, with its own cache of rendered strings.
class DeviceFont {
public:
    virtual ~DeviceFont() = default;
    /// The family fontconfig actually matched (differs from the request on a fallback).
    virtual std::string GetMatchedFamily() const = 0;
    virtual double GetSize() const = 0;
};
