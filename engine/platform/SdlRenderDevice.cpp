#include "engine/platform/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/RegularFile.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PictureDecoder.h"
#include "engine/platform/PixelBounds.h"
#include "engine/platform/PolygonTriangulator.h"
#include "engine/platform/TextLayout.h"
#include "engine/platform/TtfDeviceFont.h"
#include "engine/platform/TtfSession.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
// Far more than the largest picture the game takes (PictureDecoder's limits) needs.
constexpr int64_t kMaxPictureFileBytes = int64_t{256} << 20;
// Direct2D's default miter limit: sharper corners are cut off at this many half-widths.
constexpr double kMiterLimit = 10.0;
// SDL 2.26's software rasteriser overflows on large textured triangles; quads are cut so
// that no tile spans more than twice this many screen pixels in x or y.
constexpr double kSoftwareTileHalfSpan = 128.0;
constexpr int kMaxTilesPerAxis = 64;
// Consecutive shapes with the same texture go to SDL as one geometry call; past this
// many vertices a batch is sent anyway.
constexpr size_t kBatchVertexLimit = 16384;
const char* const kRendererPreference[] = {"opengl", "opengles2", "software"};

SDL_Color UnpackColor(uint32_t packed) {
    return {static_cast<Uint8>(packed & 0xFF), static_cast<Uint8>((packed >> 8) & 0xFF),
            static_cast<Uint8>((packed >> 16) & 0xFF), static_cast<Uint8>(packed >> 24)};
}

Vector2d Normalised(const Vector2d& v) {
    double length = std::hypot(v.x, v.y);
    return length > 0.0 ? Vector2d(v.x / length, v.y / length) : Vector2d();
}

Vector2d LeftNormal(const Vector2d& direction) {
    return {-direction.y, direction.x};
}

double Dot(const Vector2d& a, const Vector2d& b) {
    return a.x * b.x + a.y * b.y;
}

int FindRenderDriver(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// The back buffer scaled to fit the window with its aspect kept, centred between bars.
SDL_FRect LetterboxRect(int backWidth, int backHeight, int outputWidth, int outputHeight) {
    double scale = std::min(static_cast<double>(outputWidth) / backWidth,
                            static_cast<double>(outputHeight) / backHeight);
    float width = static_cast<float>(std::round(backWidth * scale));
    float height = static_cast<float>(std::round(backHeight * scale));
    return {std::floor((outputWidth - width) / 2), std::floor((outputHeight - height) / 2), width, height};
}

bool IsWholeNumber(double value) {
    return std::abs(value - std::round(value)) < 1e-9;
}

// The points without consecutive repeats (and without a last point equal to the first).
std::vector<Vector2d> DistinctRing(const Vector2d* points, int count) {
    std::vector<Vector2d> ring;
    ring.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (ring.empty() || !(ring.back() == points[i])) ring.push_back(points[i]);
    }
    while (ring.size() > 1 && ring.back() == ring.front()) ring.pop_back();
    return ring;
}

// The refresh rate of the display the window is on; 0 when the system does not say.
int DisplayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) {
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Untextured shapes always blend, even at full alpha: drawing them unblended saved nothing
// measurable, and it makes the GL rasteriser build a second pipeline for them. Opaque
// textured copies stay: they are where the menu's time went.
constexpr bool kOpaqueUntexturedShapes = false;

// A picture file as a new ARGB8888 surface the caller frees; null when it is not a regular
// file, too large, or not a plausible PNG.
SDL_Surface* DecodePictureFile(const std::string& path) {
    std::string bytes;
    if (!RegularFile::ReadAll(path, kMaxPictureFileBytes, bytes)) return nullptr;
    return PictureDecoder::Decode(bytes);
}

}  // namespace

struct SdlRenderDevice::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    // Where drawing goes: the back buffer or a blank texture the game draws into.
    SDL_Texture* target = nullptr;
    int width = 0, height = 0;
    bool software = false;
    Matrix2x3 transform;
    SDL_Color color{0, 0, 0, 255};
    bool antialiased = false;
    bool textAntialiased = true;
    std::shared_ptr<TtfSession> ttf;
    // The batch: shapes not yet sent to SDL, all with `batchTexture` (null: untextured),
    // and all opaque (drawn without blending) or none. Reused from frame to frame, so
    // drawing allocates nothing per call.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    bool batchOpaque = false;
    size_t shapeVertexStart = 0, shapeIndexStart = 0;
    std::vector<int> triangles;
    // Set when vsync was asked for: presenting then never runs faster than the display.
    std::unique_ptr<FramePacer> pacer;

    ~Impl();
    void TargetBackBuffer();
    void TargetCurrent();
    void DrawIntoBackBuffer();
    bool TargetTexture(SDL_Texture* texture);
    SDL_FPoint ToScreen(const Vector2d& local) const;
    int AddVertex(const Vector2d& local);
    void AddQuadIndices(int a, int b, int c, int d);
    void BeginShape(SDL_Texture* texture, bool opaque);
    void EndShape();
    void Flush();
    void SetBatchBlendMode(SDL_BlendMode mode);
    double HairlineWidth() const;
    double ScreenScale() const;
    int EllipseSegments(double radiusX, double radiusY) const;
    void AddRing(const std::vector<Vector2d>& outer, const std::vector<Vector2d>& inner);
    void UseScaleMode(SDL_Texture* texture, bool linear);
    void TileCounts(double width, double height, int& columns, int& rows) const;
    void DrawTexturedRect(SDL_Texture* texture, double left, double top, double right, double bottom,
                          double u0, double v0, double u1, double v1, SDL_Color tint, bool opaque);
    bool IsTranslationOnly() const;
};

SdlRenderDevice::Impl::~Impl() {
    if (ttf) ttf->SetRenderer(nullptr);
    if (backBuffer) SDL_DestroyTexture(backBuffer);
    if (renderer) SDL_DestroyRenderer(renderer);
}

// SDL_SetRenderTarget resets the viewport and clip rectangle; the device keeps no SDL
// clip of its own (text is clipped on the CPU), so the full-target defaults are right.
void SdlRenderDevice::Impl::TargetBackBuffer() {
    Flush();
    if (SDL_GetRenderTarget(renderer) != backBuffer) SDL_SetRenderTarget(renderer, backBuffer);
}

void SdlRenderDevice::Impl::TargetCurrent() {
    Flush();
    if (SDL_GetRenderTarget(renderer) != target) SDL_SetRenderTarget(renderer, target);
}

// Every frame starts drawing into the back buffer, whatever the last one drew into.
void SdlRenderDevice::Impl::DrawIntoBackBuffer() {
    target = backBuffer;
    TargetCurrent();
}

bool SdlRenderDevice::Impl::TargetTexture(SDL_Texture* texture) {
    Flush();
    return SDL_SetRenderTarget(renderer, texture) == 0;
}

SDL_FPoint SdlRenderDevice::Impl::ToScreen(const Vector2d& local) const {
    Vector2d p = transform.TransformPoint(local);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

int SdlRenderDevice::Impl::AddVertex(const Vector2d& local) {
    vertices.push_back({ToScreen(local), color, {0.0f, 0.0f}});
    return static_cast<int>(vertices.size()) - 1;
}

void SdlRenderDevice::Impl::AddQuadIndices(int a, int b, int c, int d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void SdlRenderDevice::Impl::BeginShape(SDL_Texture* texture, bool opaque) {
    if (texture != batchTexture || opaque != batchOpaque) Flush();
    batchTexture = texture;
    batchOpaque = opaque;
    shapeVertexStart = vertices.size();
    shapeIndexStart = indices.size();
}

// A shape with a point that is not a number is dropped whole rather than drawn torn.
void SdlRenderDevice::Impl::EndShape() {
    for (size_t i = shapeVertexStart; i < vertices.size(); ++i) {
        if (!std::isfinite(vertices[i].position.x) || !std::isfinite(vertices[i].position.y)) {
            vertices.resize(shapeVertexStart);
            indices.resize(shapeIndexStart);
            break;
        }
    }
    if (vertices.size() > kBatchVertexLimit) Flush();
}

// Opaque shapes replace what is under them: the same pixels as blending at full alpha,
// for less work on a software rasteriser. SDL takes the blend mode when the call is queued.
void SdlRenderDevice::Impl::Flush() {
    if (!indices.empty()) {
        if (batchOpaque) SetBatchBlendMode(SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        if (batchOpaque) SetBatchBlendMode(SDL_BLENDMODE_BLEND);
    }
    vertices.clear();
    indices.clear();
}

void SdlRenderDevice::Impl::SetBatchBlendMode(SDL_BlendMode mode) {
    if (batchTexture)
        SDL_SetTextureBlendMode(batchTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer, mode);
}

// A stroke width of zero is a hairline: one screen pixel whatever the transform.
double SdlRenderDevice::Impl::HairlineWidth() const {
    double scale = std::sqrt(std::abs(transform.Determinant()));
    return scale > 0.0 ? 1.0 / scale : 0.0;
}

double SdlRenderDevice::Impl::ScreenScale() const {
    return std::max(std::hypot(transform.m11, transform.m12), std::hypot(transform.m21, transform.m22));
}

// Enough segments that the polygon strays less than a quarter pixel from the curve.
int SdlRenderDevice::Impl::EllipseSegments(double radiusX, double radiusY) const {
    double radius = std::max(std::abs(radiusX), std::abs(radiusY)) * ScreenScale();
    double segments = std::ceil(kPi * std::sqrt(2.0 * std::max(radius, 0.0)));
    if (!std::isfinite(segments)) segments = 256;
    int rounded = (std::clamp(static_cast<int>(segments), 12, 256) + 3) / 4 * 4;
    return rounded;
}

void SdlRenderDevice::Impl::AddRing(const std::vector<Vector2d>& outer, const std::vector<Vector2d>& inner) {
    int count = static_cast<int>(outer.size());
    int first = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i) {
        AddVertex(outer[i]);
        AddVertex(inner[i]);
    }
    for (int i = 0; i < count; ++i) {
        int next = (i + 1) % count;
        AddQuadIndices(first + 2 * i, first + 2 * next, first + 2 * next + 1, first + 2 * i + 1);
    }
}

void SdlRenderDevice::Impl::UseScaleMode(SDL_Texture* texture, bool linear) {
    SDL_ScaleMode wanted = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
    // The GL renderer applies the mode at once, not when queued draws run: draw those first.
    Flush();
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, wanted);
}

void SdlRenderDevice::Impl::TileCounts(double width, double height, int& columns, int& rows) const {
    columns = rows = 1;
    // Upright copies go to the software renderer's rectangle copy, not its triangles: cut, they
    // would land on whole source pixels each and a picture a pixel wide would be lost.
    bool upright = transform.m12 == 0.0 && transform.m21 == 0.0 && transform.m11 > 0.0 && transform.m22 > 0.0;
    if (!software || upright) return;
    double acrossX = std::abs(width * transform.m11) + std::abs(width * transform.m12);
    double acrossY = std::abs(height * transform.m21) + std::abs(height * transform.m22);
    if (!std::isfinite(acrossX) || !std::isfinite(acrossY)) return;
    columns = std::clamp(static_cast<int>(std::ceil(acrossX / kSoftwareTileHalfSpan)), 1, kMaxTilesPerAxis);
    rows = std::clamp(static_cast<int>(std::ceil(acrossY / kSoftwareTileHalfSpan)), 1, kMaxTilesPerAxis);
}

void SdlRenderDevice::Impl::DrawTexturedRect(SDL_Texture* texture, double left, double top, double right,
                                             double bottom, double u0, double v0, double u1, double v1,
                                             SDL_Color tint, bool opaque) {
    int columns = 1, rows = 1;
    TileCounts(right - left, bottom - top, columns, rows);
    BeginShape(texture, opaque);
    int first = static_cast<int>(vertices.size());
    for (int row = 0; row <= rows; ++row) {
        double fy = static_cast<double>(row) / rows;
        for (int column = 0; column <= columns; ++column) {
            double fx = static_cast<double>(column) / columns;
            Vector2d local(left + (right - left) * fx, top + (bottom - top) * fy);
            SDL_FPoint uv{static_cast<float>(u0 + (u1 - u0) * fx), static_cast<float>(v0 + (v1 - v0) * fy)};
            vertices.push_back({ToScreen(local), tint, uv});
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int topLeft = first + row * (columns + 1) + column;
            int bottomLeft = topLeft + columns + 1;
            AddQuadIndices(topLeft, topLeft + 1, bottomLeft + 1, bottomLeft);
        }
    }
    EndShape();
}

bool SdlRenderDevice::Impl::IsTranslationOnly() const {
    return transform.m11 == 1.0 && transform.m12 == 0.0 && transform.m21 == 0.0 && transform.m22 == 1.0;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(SDL_Window* window, int backBufferWidth,
                                                         int backBufferHeight, bool vsync,
                                                         std::string& error) {
    if (window == nullptr || backBufferWidth <= 0 || backBufferHeight <= 0) {
        error = "no window or an empty back buffer";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->ttf = std::make_shared<TtfSession>();
    if (!impl->ttf->IsInitialised()) {
        error = std::string("TTF_Init failed: ") + SDL_GetError();
        return nullptr;
    }
    // Choosing a driver by index turns SDL's command batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    std::vector<std::string> preference;
    if (const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) preference.push_back(requested);
    preference.insert(preference.end(), std::begin(kRendererPreference), std::end(kRendererPreference));
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    for (const std::string& name : preference) {
        int index = FindRenderDriver(name);
        if (index < 0) continue;
        // The software renderer draws into the window's own pixels. Left to itself SDL would
        // show them through a second, GL renderer, which on a machine without a GPU is a
        // rasteriser as slow as the first: half a frame's work again, for the same picture.
        if (name == "software")
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        impl->renderer = SDL_CreateRenderer(window, index, flags);
        if (impl->renderer) {
            impl->software = name == "software";
            break;
        }
        error = SDL_GetError();
    }
    if (impl->renderer == nullptr) {
        if (error.empty()) error = "no SDL render driver is available";
        return nullptr;
    }
    impl->backBuffer = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         backBufferWidth, backBufferHeight);
    if (impl->backBuffer == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    // The back buffer is only ever copied (to the window, into bitmaps), never blended.
    SDL_SetTextureBlendMode(impl->backBuffer, SDL_BLENDMODE_NONE);
    impl->width = backBufferWidth;
    impl->height = backBufferHeight;
    if (vsync) impl->pacer = std::make_unique<FramePacer>(DisplayRefreshRate(window));
    impl->ttf->SetRenderer(impl->renderer);
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->DrawIntoBackBuffer();
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(std::move(impl)));
}

SdlRenderDevice::SdlRenderDevice(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

SdlRenderDevice::~SdlRenderDevice() = default;

void SdlRenderDevice::BeginFrame() {
    m_Impl->DrawIntoBackBuffer();
    m_Impl->transform = Matrix2x3();
    Clear(0xFFFFFFFF);
}

bool SdlRenderDevice::EndFrame() {
    Impl& d = *m_Impl;
    d.Flush();
    // The output size is the window's only while no texture is the target.
    int outputWidth = 0, outputHeight = 0;
    if (SDL_SetRenderTarget(d.renderer, nullptr) != 0) return false;
    if (SDL_GetRendererOutputSize(d.renderer, &outputWidth, &outputHeight) != 0) {
        d.TargetCurrent();
        return false;
    }
    bool presented = true;
    if (outputWidth > 0 && outputHeight > 0) {
        SDL_FRect where = LetterboxRect(d.width, d.height, outputWidth, outputHeight);
        // Black bars only where the picture leaves some window uncovered.
        if (where.x > 0 || where.y > 0 || where.w < outputWidth || where.h < outputHeight) {
            SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
            SDL_RenderClear(d.renderer);
        }
        // Whole-number scales keep pixels square and sharp; others are smoothed.
        d.UseScaleMode(d.backBuffer, !IsWholeNumber(where.w / d.width));
        presented = SDL_RenderCopyF(d.renderer, d.backBuffer, nullptr, &where) == 0;
    }
    SDL_RenderPresent(d.renderer);
    if (d.pacer) SleepSeconds(d.pacer->SecondsToWait(SteadySeconds()));
    d.DrawIntoBackBuffer();
    return presented;
}

void SdlRenderDevice::SetTransform(const Matrix2x3& transform) {
    m_Impl->transform = transform;
}
const Matrix2x3& SdlRenderDevice::GetTransform() const {
    return m_Impl->transform;
}
void SdlRenderDevice::SetColor(uint32_t packedColor) {
    m_Impl->color = UnpackColor(packedColor);
}
void SdlRenderDevice::SetAntialiased(bool antialiased) {
    m_Impl->antialiased = antialiased;
}
void SdlRenderDevice::SetTextAntialiased(bool antialiased) {
    m_Impl->textAntialiased = antialiased;
}
bool SdlRenderDevice::IsAntialiased() const {
    return m_Impl->antialiased;
}
bool SdlRenderDevice::IsTextAntialiased() const {
    return m_Impl->textAntialiased;
}

void SdlRenderDevice::Clear(uint32_t packedColor) {
    m_Impl->Flush();
    SDL_Color c = UnpackColor(packedColor);
    SDL_SetRenderDrawColor(m_Impl->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Impl->renderer);
}

void SdlRenderDevice::DrawLine(double x1, double y1, double x2, double y2, double strokeWidth) {
    Impl& d = *m_Impl;
    double width = strokeWidth > 0.0 ? strokeWidth : d.HairlineWidth();
    Vector2d from(x1, y1), to(x2, y2);
    Vector2d side = LeftNormal(Normalised(to - from)) * (width / 2);
    if (side == Vector2d() || !std::isfinite(side.x) || !std::isfinite(side.y)) return;
    // Flat caps: the quad ends exactly at the two points.
    d.BeginShape(nullptr, kOpaqueUntexturedShapes);
    int a = d.AddVertex(from + side);
    int b = d.AddVertex(to + side);
    int c = d.AddVertex(to - side);
    int e = d.AddVertex(from - side);
    d.AddQuadIndices(a, b, c, e);
    d.EndShape();
}

void SdlRenderDevice::FillRect(double left, double top, double right, double bottom) {
    Impl& d = *m_Impl;
    d.BeginShape(nullptr, kOpaqueUntexturedShapes);
    int a = d.AddVertex({left, top});
    int b = d.AddVertex({right, top});
    int c = d.AddVertex({right, bottom});
    int e = d.AddVertex({left, bottom});
    d.AddQuadIndices(a, b, c, e);
    d.EndShape();
}

void SdlRenderDevice::DrawEllipse(double centreX, double centreY, double radiusX, double radiusY,
                                  double strokeWidth) {
    Impl& d = *m_Impl;
    double half = (strokeWidth > 0.0 ? strokeWidth : d.HairlineWidth()) / 2;
    int segments = d.EllipseSegments(radiusX + half, radiusY + half);
    std::vector<Vector2d> outer, inner;
    outer.reserve(segments);
    inner.reserve(segments);
    double outerX = std::abs(radiusX) + half, outerY = std::abs(radiusY) + half;
    double innerX = std::max(std::abs(radiusX) - half, 0.0), innerY = std::max(std::abs(radiusY) - half, 0.0);
    for (int i = 0; i < segments; ++i) {
        double angle = 2 * kPi * i / segments;
        double c = std::cos(angle), s = std::sin(angle);
        outer.push_back({centreX + outerX * c, centreY + outerY * s});
        inner.push_back({centreX + innerX * c, centreY + innerY * s});
    }
    d.BeginShape(nullptr, kOpaqueUntexturedShapes);
    d.AddRing(outer, inner);
    d.EndShape();
}

void SdlRenderDevice::FillEllipse(double centreX, double centreY, double radiusX, double radiusY) {
    Impl& d = *m_Impl;
    int segments = d.EllipseSegments(radiusX, radiusY);
    d.BeginShape(nullptr, kOpaqueUntexturedShapes);
    int centre = d.AddVertex({centreX, centreY});
    for (int i = 0; i < segments; ++i) {
        double angle = 2 * kPi * i / segments;
        d.AddVertex({centreX + radiusX * std::cos(angle), centreY + radiusY * std::sin(angle)});
    }
    for (int i = 0; i < segments; ++i) {
        d.indices.insert(d.indices.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % segments});
    }
    d.EndShape();
}

void SdlRenderDevice::DrawPolygon(const Vector2d* points, int count, double strokeWidth) {
    if (points == nullptr || count < 2) return;
    std::vector<Vector2d> ring = DistinctRing(points, count);
    if (ring.size() < 2) return;
    if (ring.size() == 2) {
        // There and back along one segment: one stroke, so it is covered once.
        DrawLine(ring[0].x, ring[0].y, ring[1].x, ring[1].y, strokeWidth);
        return;
    }
    Impl& d = *m_Impl;
    double half = (strokeWidth > 0.0 ? strokeWidth : d.HairlineWidth()) / 2;
    size_t n = ring.size();
    std::vector<Vector2d> outer(n), inner(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2d& corner = ring[i];
        Vector2d incoming = LeftNormal(Normalised(corner - ring[(i + n - 1) % n]));
        Vector2d outgoing = LeftNormal(Normalised(ring[(i + 1) % n] - corner));
        Vector2d miter = Normalised(incoming + outgoing);
        double cosine = Dot(miter, outgoing);
        // A corner that turns right back has no miter: offset along the outgoing normal.
        double length = cosine > 1.0 / kMiterLimit ? half / cosine : half * kMiterLimit;
        if (miter == Vector2d()) {
            miter = outgoing;
            length = half;
        }
        outer[i] = corner + miter * length;
        inner[i] = corner - miter * length;
    }
    d.BeginShape(nullptr, kOpaqueUntexturedShapes);
    d.AddRing(outer, inner);
    d.EndShape();
}

bool SdlRenderDevice::FillPolygon(const Vector2d* points, int count) {
    Impl& d = *m_Impl;
    d.triangles.clear();
    if (!PolygonTriangulator::Triangulate(points, count, d.triangles)) return false;
    if (d.triangles.empty()) return true;
    d.BeginShape(nullptr, kOpaqueUntexturedShapes);
    int base = static_cast<int>(d.vertices.size());
    for (int i = 0; i < count; ++i) d.AddVertex(points[i]);
    for (int index : d.triangles) d.indices.push_back(base + index);
    d.EndShape();
    return true;
}

std::unique_ptr<DeviceFont> SdlRenderDevice::OpenFont(const std::string& family, double size) {
    return TtfDeviceFont::Open(m_Impl->ttf, family, size);
}

void SdlRenderDevice::DrawText(const std::string& utf8, DeviceFont& deviceFont, TextAlignment alignment,
                               ParagraphAlignment paragraph, double left, double top, double right,
                               double bottom, bool unbounded) {
    if (utf8.empty()) return;
    if (!unbounded && (!(right > left) || !(bottom > top))) return;
    Impl& d = *m_Impl;
    auto& font = static_cast<TtfDeviceFont&>(deviceFont);
    TextKey key{utf8, unbounded ? -1.0 : right - left, static_cast<int>(alignment), d.textAntialiased};
    // Text textures never wait in the batch: the cache may destroy them at its next miss.
    d.Flush();
    const TextTexture& text = font.GetRenderedText(key);
    if (text.texture == nullptr) return;

    double x = left, y = top;
    if (!unbounded) {
        if (alignment == TextAlignment::Centre) x = left + (right - left - text.width) / 2;
        if (alignment == TextAlignment::Trailing) x = right - text.width;
        if (paragraph == ParagraphAlignment::Centre) y = top + (bottom - top - text.height) / 2;
        if (paragraph == ParagraphAlignment::Far) y = bottom - text.height;
    }
    bool pixelAligned = d.IsTranslationOnly();
    if (pixelAligned) {
        // Glyphs land on whole screen pixels, so untransformed text is as sharp as rendered.
        x = std::round(x + d.transform.dx) - d.transform.dx;
        y = std::round(y + d.transform.dy) - d.transform.dy;
    }
    double clipLeft = x, clipTop = y, clipRight = x + text.width, clipBottom = y + text.height;
    if (!unbounded) {
        clipLeft = std::max(clipLeft, left);
        clipTop = std::max(clipTop, top);
        clipRight = std::min(clipRight, right);
        clipBottom = std::min(clipBottom, bottom);
        if (clipRight <= clipLeft || clipBottom <= clipTop) return;
    }
    d.UseScaleMode(text.texture, d.textAntialiased && !pixelAligned);
    d.DrawTexturedRect(text.texture, clipLeft, clipTop, clipRight, clipBottom, (clipLeft - x) / text.width,
                       (clipTop - y) / text.height, (clipRight - x) / text.width,
                       (clipBottom - y) / text.height, d.color, false);
    d.Flush();
}

TextLayoutMetrics SdlRenderDevice::MeasureText(const std::string& utf8, DeviceFont& deviceFont,
                                               double boxWidth) {
    auto& font = static_cast<TtfDeviceFont&>(deviceFont);
    auto measure = [&font](std::string_view run) { return font.MeasureWidth(run); };
    std::vector<TextLine> lines = TextLayout::BreakLines(utf8, true, std::max(boxWidth, 0.0), measure);
    TextLayoutMetrics metrics;
    metrics.lineCount = static_cast<int>(lines.size());
    for (const TextLine& line : lines) {
        metrics.widthIncludingTrailingWhitespace =
            std::max(metrics.widthIncludingTrailingWhitespace, line.fullWidth);
    }
    metrics.height = static_cast<double>(metrics.lineCount) * font.GetLineSkip();
    return metrics;
}

double SdlRenderDevice::CaretPosition(const std::string& utf8, DeviceFont& deviceFont, int characterCount) {
    if (characterCount <= 0) return 0.0;
    auto& font = static_cast<TtfDeviceFont&>(deviceFont);
    // Measured as one run: summing per-glyph advances drifts from what is drawn.
    return font.MeasureWidth(
        std::string_view(utf8).substr(0, TextLayout::ByteOffsetOfCharacter(utf8, characterCount)));
}

SDL_Texture* SdlRenderDevice::LoadTexture(const std::string& path, int& width, int& height) {
    SDL_Surface* converted = DecodePictureFile(path);
    if (converted == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Impl->renderer, converted);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        width = converted->w;
        height = converted->h;
    }
    SDL_FreeSurface(converted);
    return texture;
}

bool SdlRenderDevice::ReadPicturePixels(const std::string& path, int& width, int& height,
                                        std::vector<uint32_t>& argbPixels) {
    argbPixels.clear();
    width = height = 0;
    SDL_Surface* argb = DecodePictureFile(path);
    if (argb == nullptr) return false;
    width = argb->w;
    height = argb->h;
    argbPixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        std::copy(row, row + width, argbPixels.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    SDL_FreeSurface(argb);
    return true;
}

bool SdlRenderDevice::FindVisibleCells(const std::string& path, int cellWidth, int cellHeight,
                                       std::vector<Rect>& cells) {
    cells.clear();
    if (cellWidth <= 0 || cellHeight <= 0) return false;
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    if (!ReadPicturePixels(path, width, height, argb)) return false;
    for (int top = 0; top < height; top += cellHeight) {
        for (int left = 0; left < width; left += cellWidth) {
            Rect cell{left, top, std::min(left + cellWidth, width), std::min(top + cellHeight, height)};
            cells.push_back(PixelBounds::OfVisible(argb, width, cell));
        }
    }
    return true;
}

SDL_Texture* SdlRenderDevice::CreateBlankTexture(int width, int height) {
    Impl& d = *m_Impl;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // New target textures hold whatever the driver left in them: start transparent.
    if (d.TargetTexture(texture)) {
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 0);
        SDL_RenderClear(d.renderer);
    }
    d.TargetCurrent();
    return texture;
}

SDL_Texture* SdlRenderDevice::CreatePictureTexture(int width, int height, const uint32_t* argbPixels) {
    if (width <= 0 || height <= 0 || argbPixels == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(m_Impl->renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, argbPixels, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

bool SdlRenderDevice::UpdatePictureTexture(SDL_Texture* texture, const uint32_t* argbPixels) {
    int access = 0, width = 0;
    if (texture == nullptr || argbPixels == nullptr ||
        SDL_QueryTexture(texture, nullptr, &access, &width, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STATIC)
        return false;
    // Shapes already queued with the old pixels must be drawn with them.
    if (texture == m_Impl->batchTexture) m_Impl->Flush();
    return SDL_UpdateTexture(texture, nullptr, argbPixels, width * 4) == 0;
}

void SdlRenderDevice::DestroyTexture(SDL_Texture* texture) {
    if (texture == m_Impl->batchTexture) m_Impl->Flush();
    if (texture && texture == m_Impl->target) SetDrawingTarget(nullptr);
    if (texture && texture != m_Impl->backBuffer) SDL_DestroyTexture(texture);
}

void SdlRenderDevice::DrawTexture(SDL_Texture* texture, double x, double y, double sourceLeft,
                                  double sourceTop, double sourceRight, double sourceBottom, double opacity,
                                  bool linearFiltering, bool opaquePicture) {
    Impl& d = *m_Impl;
    int textureWidth = 0, textureHeight = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0)
        return;
    // Only the part of the source inside the picture is drawn, at its own place.
    double left = std::max(sourceLeft, 0.0), top = std::max(sourceTop, 0.0);
    double right = std::min(sourceRight, static_cast<double>(textureWidth));
    double bottom = std::min(sourceBottom, static_cast<double>(textureHeight));
    if (!(right > left) || !(bottom > top)) return;
    double alpha = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    // SDL ignores a texture's alpha modulation in geometry: opacity rides in the vertices.
    SDL_Color tint{255, 255, 255, static_cast<Uint8>(std::lround(alpha * 255))};
    if (tint.a == 0) return;
    double destinationLeft = x + (left - sourceLeft), destinationTop = y + (top - sourceTop);
    d.UseScaleMode(texture, linearFiltering);
    d.DrawTexturedRect(texture, destinationLeft, destinationTop, destinationLeft + (right - left),
                       destinationTop + (bottom - top), left / textureWidth, top / textureHeight,
                       right / textureWidth, bottom / textureHeight, tint, opaquePicture && tint.a == 255);
}

bool SdlRenderDevice::SetDrawingTarget(SDL_Texture* texture) {
    Impl& d = *m_Impl;
    SDL_Texture* wanted = texture ? texture : d.backBuffer;
    int access = 0;
    if (SDL_QueryTexture(wanted, nullptr, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_TARGET)
        return false;
    SDL_Texture* previous = d.target;
    d.target = wanted;
    d.TargetCurrent();
    if (SDL_GetRenderTarget(d.renderer) == wanted) return true;
    d.target = previous;
    d.TargetCurrent();
    return false;
}

void SdlRenderDevice::CopyTargetTo(SDL_Texture* texture, Rect area) {
    Impl& d = *m_Impl;
    int textureWidth = 0, textureHeight = 0, targetWidth = 0, targetHeight = 0;
    if (texture == nullptr || texture == d.target) return;  // a texture cannot be copied into itself
    if (SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0) return;
    if (SDL_QueryTexture(d.target, nullptr, nullptr, &targetWidth, &targetHeight) != 0) return;
    int left = std::max(area.left, 0), top = std::max(area.top, 0);
    int right = std::min({area.right, textureWidth, targetWidth});
    int bottom = std::min({area.bottom, textureHeight, targetHeight});
    if (right <= left || bottom <= top) return;
    SDL_Texture* source = d.target;
    SDL_BlendMode sourceMode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(source, &sourceMode);
    if (d.TargetTexture(texture)) {
        SDL_Rect copied{left, top, right - left, bottom - top};
        // Copied as it is, transparent pixels too: a plain copy, not a blend.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        d.UseScaleMode(source, false);
        SDL_RenderCopy(d.renderer, source, &copied, &copied);
        SDL_SetTextureBlendMode(source, sourceMode);
    }
    d.TargetCurrent();
}

bool SdlRenderDevice::ReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) {
    Impl& d = *m_Impl;
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > d.width || y + height > d.height)
        return false;
    d.TargetBackBuffer();
    out.assign(static_cast<size_t>(width) * height, 0);
    SDL_Rect area{x, y, width, height};
    bool read = SDL_RenderReadPixels(d.renderer, &area, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4) == 0;
    d.TargetCurrent();
    return read;
}

bool SdlRenderDevice::ReadWindowPixels(int x, int y, int width, int height, std::vector<uint32_t>& out) {
    Impl& d = *m_Impl;
    int outputWidth = 0, outputHeight = 0;
    bool read = SDL_SetRenderTarget(d.renderer, nullptr) == 0 &&
                SDL_GetRendererOutputSize(d.renderer, &outputWidth, &outputHeight) == 0 && width > 0 &&
                height > 0 && x >= 0 && y >= 0 && x + width <= outputWidth && y + height <= outputHeight;
    if (read) {
        out.assign(static_cast<size_t>(width) * height, 0);
        SDL_Rect area{x, y, width, height};
        read = SDL_RenderReadPixels(d.renderer, &area, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4) == 0;
    }
    d.TargetCurrent();
    return read;
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path) {
    Impl& d = *m_Impl;
    std::vector<uint32_t> pixels;
    if (!ReadPixels(0, 0, d.width, d.height, pixels)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), d.width, d.height, 32,
                                                              d.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

int SdlRenderDevice::GetBackBufferWidth() const {
    return m_Impl->width;
}
int SdlRenderDevice::GetBackBufferHeight() const {
    return m_Impl->height;
}

std::string SdlRenderDevice::GetRendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_Impl->renderer, &info) != 0) return "";
    return info.name;
}

// Callers that draw with the renderer themselves come after everything drawn so far.
SDL_Renderer* SdlRenderDevice::GetRenderer() const {
    m_Impl->Flush();
    return m_Impl->renderer;
}
