#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AbstractGame.h"
#include "engine/GameSettings.h"
#include "engine/Matrix2x3.h"
#include "engine/String.h"
#include "engine/Vector2d.h"

class Platform;
class PrecisionTimer;
class SdlRenderDevice;
class AudioOutput;
class AudioContext;
class Mixer;
class Bitmap;
class Font;
class GUIBase;
class ContactDispatcher;
class Box2DDebugRenderer;
class StateHash;

enum class BitmapInterpolationMode { Linear, NearestNeighbor };

/// The one engine object: window, fixed-step loop, input snapshots, drawing device, GUI
/// controls, sound mixer and the physics world with its contact queues.
class GameEngine : public b2ContactListener {
public:
    /// The engine, created on first use with the SDL backend unless `UsePlatform` came first.
    static GameEngine* GetSingleton();
    /// Gives the engine its backend; must precede the first GetSingleton (tests and tools).
    static void UsePlatform(std::unique_ptr<Platform> platform);
    /// Destroys the engine so the next GetSingleton makes a new one (tests).
    static void DestroySingleton();
    /// Seeds the shared pseudo-random generator (tests and tools; the engine seeds it
    /// with the millisecond tick count when it is made).
    static void SeedRandom(uint32_t seed);
    /// A non-negative draw from the shared generator; callers reduce it modulo a bound.
    static int Random();

    ~GameEngine() override;

    /// The engine owns and deletes the game.
    void SetGame(AbstractGame* game);
    /// The whole run: start-up, the loop until quit, shut-down. Returns the quit code.
    int Run();

    // Run in pieces, for tests and tools that drive the loop themselves.
    /// Steps 1-12 of Run. False when the window could not be opened.
    bool StartUp();
    /// One pass of the loop: handle one waiting event, or wait while asleep, or run the
    /// due ticks, paint one frame and update the mixer. False once quit was received.
    bool RunLoopPass();
    /// The shut-down order after the loop: the game's End, the physics world. Returns the quit code.
    int ShutDown();

    void SetSleep(bool sleep);
    bool IsSleeping() const { return m_Sleep; }
    bool GoWindowed();
    /// Posts a quit message with `code`: the loop ends after the current pass.
    void PostQuit(int code = 0);
    /// F11: full screen when windowed, windowed when full screen.
    void ToggleFullScreen();
    /// F12: writes the last painted frame to "Screenshots/" beside the executable and
    /// logs the file's name; a failure is logged too.
    void SaveScreenshot();

    void AddGUI(GUIBase* control);
    void RemoveGUI(GUIBase* control);

    // Input: the snapshot taken at the start of the current tick.
    bool IsKeyboardKeyDown(int key) const;
    bool IsKeyboardKeyPressed(int key) const;
    bool IsKeyboardKeyReleased(int key) const;
    bool IsMouseButtonDown(int button) const;
    bool IsMouseButtonPressed(int button) const;
    bool IsMouseButtonReleased(int button) const;
    /// The cursor in window client pixels, read at the start of the tick (not scaled).
    Vector2d GetMousePosition() const;
    void SetCursorVisible(bool visible);
    void SetCursorClipped(bool clipped);
    void SetCursorPosition(int x, int y);

    // Drawing: false and nothing drawn outside the engine's paint.
    void SetColor(uint32_t packedColor);
    bool DrawLine(double x1, double y1, double x2, double y2, double strokeWidth = 1.0);
    bool DrawLine(const Vector2d& p1, const Vector2d& p2, double strokeWidth = 1.0);
    bool DrawRect(double left, double top, double right, double bottom, double strokeWidth = 1.0);
    bool FillRect(double left, double top, double right, double bottom);
    bool DrawEllipse(double centreX, double centreY, double radiusX, double radiusY, double strokeWidth = 1.0);
    bool FillEllipse(double centreX, double centreY, double radiusX, double radiusY);
    bool DrawPolygon(const Vector2d* points, int count, double strokeWidth = 1.0);
    bool FillPolygon(const Vector2d* points, int count);
    bool DrawString(const String& text, double left, double top, double right = -1, double bottom = -1);
    bool DrawBitmap(const Bitmap* bitmap);
    bool DrawBitmap(const Bitmap* bitmap, Rect sourceRect);
    bool DrawBitmap(const Bitmap* bitmap, int x, int y);
    bool DrawBitmap(const Bitmap* bitmap, double x, double y, double sourceLeft, double sourceTop,
                    double sourceRight, double sourceBottom);
    void SetFont(Font* font);
    Font* GetFont() const { return m_CurrentFont; }
    void SetWorldMatrix(const Matrix2x3& matrix);
    void SetViewMatrix(const Matrix2x3& matrix);
    Matrix2x3 GetWorldMatrix() const { return m_WorldMatrix; }
    Matrix2x3 GetViewMatrix() const { return m_ViewMatrix; }
    void SetBitmapInterpolationMode(BitmapInterpolationMode mode);
    BitmapInterpolationMode GetBitmapInterpolationMode() const { return m_InterpolationMode; }
    /// Sends the drawing that follows into `bitmap` (one made blank, with a size), or back into
    /// the back buffer with null, until the next call or the end of the paint. False, drawing
    /// still going where it went, outside the paint or for a bitmap made from a file.
    bool SetDrawingTarget(Bitmap* bitmap);
    /// Fills the whole drawing target (the back buffer unless a bitmap was chosen), whatever
    /// the transform.
    void ClearBackground(uint32_t packedColor);
    void SetTextAntialiasMode(bool antialiased);
    /// A warning box owned by the window, captioned with the window title.
    void ShowWarning(const String& text);
    /// A box without owner captioned "GameEngine says NO".
    void ShowNoBox(const String& text);
    /// A box, then the process ends with `code` (a resource that could not be made).
    [[noreturn]] void FatalError(const String& caption, const String& text, int code = -1);
    /// Ends the process with `code` (after a box the caller has shown).
    [[noreturn]] void ExitProcess(int code);

    /// The console log: one line of text on standard output (no line break added).
    void Print(const String& text);
    void Print(const std::string& text);

    // Physics: the world lives from StartUp to ShutDown; the game steps it.
    b2World* GetWorld() const { return m_World.get(); }
    double GetPhysicsTimeStep() const { return m_PhysicsTimeStep; }
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    /// Hands the contact events queued by physics steps to their listeners.
    void DeliverContacts();
    ContactDispatcher* GetContactDispatcher() const { return m_Contacts.get(); }
    Box2DDebugRenderer* GetDebugRenderer() const { return m_DebugRenderer.get(); }

    Platform& GetPlatform() const { return *m_Platform; }
    SdlRenderDevice* GetRenderDevice() const { return m_Device.get(); }
    Mixer* GetMixer() const;
    AudioContext* GetAudioContext() const { return m_AudioContext.get(); }
    AbstractGame* GetGame() const { return m_Game; }
    const String& GetTitle() const { return m_Title; }
    int GetWidth() const { return m_WindowWidth; }
    int GetHeight() const { return m_WindowHeight; }
    bool IsPaintingAllowed() const { return m_PaintingAllowed; }
    /// Ticks run since StartUp (tests).
    int64_t GetTickCount() const { return m_TickCount; }
    /// Adds the state a replay checks to `hash`: the shared random generator, every physics
    /// body's position, angle and velocities, then what the game adds. Changes nothing.
    void AddStateToHash(StateHash& hash) const;
    /// The replay state hash of the engine and its game as they stand now.
    uint64_t ComputeStateHash() const;

    double m_MouseWheelDelta = 0.0;
    bool m_MusicMuted = false;
    bool m_SoundEffectsMuted = false;
    bool m_AzertyLayout = false;

private:
    explicit GameEngine(std::unique_ptr<Platform> platform);
    void StartMediaLibraries();
    void ApplySettings(const GameSettings& settings);
    bool OpenWindow();
    bool CreateDeviceResources();
    void CreatePhysicsWorld();
    void HandleEvent(const struct PlatformEvent& event);
    void RunTick();
    void PaintFrame();
    void ReadKeyboardSnapshot();
    void ReadKeyTable(uint8_t keys[256]);
    void ReadCursor();
    bool KeyDownIn(const uint8_t* snapshot, int key) const;
    void UpdateDeviceTransform();

    std::unique_ptr<Platform> m_Platform;
    int m_SavedWindowX = 0, m_SavedWindowY = 0;
    bool m_FullScreen = false;
    String m_Title;
    int m_WindowWidth = 853, m_WindowHeight = 480;
    bool m_Sleep = true;
    AbstractGame* m_Game = nullptr;
    bool m_PaintingAllowed = false;
    bool m_VSync = true;
    bool m_DeviceReady = false;
    bool m_AntiAliasing = false;
    std::unique_ptr<SdlRenderDevice> m_Device;
    Matrix2x3 m_WorldMatrix, m_ViewMatrix;
    BitmapInterpolationMode m_InterpolationMode = BitmapInterpolationMode::Linear;
    std::unique_ptr<Font> m_DefaultFont;
    Font* m_CurrentFont = nullptr;
    std::vector<GUIBase*> m_GUIList;

    // The two key snapshots: the toggle names the buffer written next.
    uint8_t m_KeyBuffers[2][256] = {};
    const uint8_t* m_CurrentKeys = nullptr;
    const uint8_t* m_PreviousKeys = nullptr;
    int m_NextKeyBuffer = 1;
    int m_CursorX = 0, m_CursorY = 0, m_PreviousCursorX = 0, m_PreviousCursorY = 0;

    std::unique_ptr<b2World> m_World;
    std::unique_ptr<Box2DDebugRenderer> m_DebugRenderer;
    std::unique_ptr<ContactDispatcher> m_Contacts;
    double m_PhysicsTimeStep = static_cast<double>(1.0f / 60.0f);
    double m_GravityX = 0.0, m_GravityY = 0.0;

    std::unique_ptr<PrecisionTimer> m_Timer;
    std::unique_ptr<AudioContext> m_AudioContext;
    double m_PreviousTime = 0.0, m_Accumulator = 0.0;
    bool m_QuitReceived = false;
    int m_QuitCode = 0;
    bool m_StartedUp = false;
    int64_t m_TickCount = 0;
};
