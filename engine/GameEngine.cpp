/*
 * Runs the game: it starts the backend, opens the window and then turns platform events and
 * elapsed time into fixed-length ticks and painted frames. Run goes through StartUp, repeated
 * RunLoopPass calls and ShutDown, then destroys the engine. A tick takes the input snapshot first,
 * calls the GUI controls and the game, and last hands out the contacts queued by physics steps.
 * PaintFrame sets m_PaintingAllowed for its duration, and the Draw and Fill methods reach the
 * render device only while it is set. Window, events, keyboard and cursor are reached through one
 * Platform object, which can be replaced before the engine is first asked for.
 */
#include "engine/GameEngine.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <sstream>

#include "engine/Bitmap.h"
#include "engine/Font.h"
#include "engine/GUIBase.h"
#include "engine/Keys.h"
#include "engine/PrecisionTimer.h"
#include "engine/ScreenshotFile.h"
#include "engine/StateHash.h"
#include "engine/audio/AudioContext.h"
#include "engine/physics/BodyStateHash.h"
#include "engine/physics/Box2DDebugRenderer.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/SdlRenderDevice.h"

namespace {
std::unique_ptr<GameEngine> s_Engine;
std::unique_ptr<Platform> s_PendingPlatform;
// The one pseudo-random generator of the program; every random choice draws from it.
std::mt19937 s_Random;

const char* const kNullBitmapDrawText =
    "DrawBitmap called using a bitmap pointer that is a nullptr\nThe MessageBox that will appear after you "
    "close this MessageBox is the default error message from visual studio.";
}  // namespace

// The pending platform is moved out, so it serves one engine only: after DestroySingleton the next
// engine gets the SDL backend unless UsePlatform is called again.
GameEngine* GameEngine::GetSingleton() {
    if (!s_Engine) {
        std::unique_ptr<Platform> platform = std::move(s_PendingPlatform);
        if (!platform) platform = std::make_unique<SdlPlatform>();
        s_Engine.reset(new GameEngine(std::move(platform)));
    }
    return s_Engine.get();
}

void GameEngine::UsePlatform(std::unique_ptr<Platform> platform) { s_PendingPlatform = std::move(platform); }

// Pointers from an earlier GetSingleton dangle after this. The random generator is not part of the
// engine and keeps its state until the next engine seeds it.
void GameEngine::DestroySingleton() { s_Engine.reset(); }

void GameEngine::SeedRandom(uint32_t seed) { s_Random.seed(seed); }

// Dropping the lowest of the 32 bits keeps the result within int: the largest draw, 0xFFFFFFFF,
// becomes 0x7FFFFFFF, so the range is 0 to 2147483647.
int GameEngine::Random() { return static_cast<int>(s_Random() >> 1); }

GameEngine::GameEngine(std::unique_ptr<Platform> platform) : m_Platform(std::move(platform)) {
    // This overwrites an earlier seed, so a caller that wants a repeatable sequence must call
    // SeedRandom after the engine exists.
    SeedRandom(m_Platform->GetTickCountMs());
    // Made here and not in StartUp, so the contact callbacks and DeliverContacts can use it
    // without a null check.
    m_Contacts = std::make_unique<ContactDispatcher>();
}

void GameEngine::StartMediaLibraries() {
    // The title is still empty here, and so is the boxes' caption.
    switch (m_Platform->StartMediaLibraries()) {
        // The cases need no break because FatalError never returns.
        case Platform::MediaLibrary::Video:
            FatalError(m_Title, String("Create D2D Factory Failed"));
        case Platform::MediaLibrary::Images:
            FatalError(m_Title, String("Create WIC Factory Failed"));
        case Platform::MediaLibrary::Text:
            FatalError(m_Title, String("Create WRITE Factory Failed"));
        case Platform::MediaLibrary::None:
            break;
    }
}

// The platform is declared before the other owning members and so is destroyed after them; the
// timer, device and audio can still rely on it while they go.
GameEngine::~GameEngine() {
    // Free in the order the resources depend on each other: the game (and every bitmap,
    // font and sound it holds) before the device and the mixer.
    m_Timer.reset();
    delete m_Game;
    m_Game = nullptr;
    // This pointer does not own its font: it may name one the game has just deleted, or the
    // default font freed next.
    m_CurrentFont = nullptr;
    m_DefaultFont.reset();
    m_Device.reset();
    // After a normal Run this does nothing, since ShutDown has already dropped the world. The
    // game's destructor then finds GetWorld null.
    m_World.reset();
    m_AudioContext.reset();
}

// Call this before StartUp, which is where the game's Initialize and Start are called; a game set
// later would be ticked without either.
void GameEngine::SetGame(AbstractGame* game) { m_Game = game; }

int GameEngine::Run() {
    if (!StartUp()) return 0;
    while (RunLoopPass()) {
    }
    // The code is copied to a local because m_QuitCode dies with the engine on the next line.
    int code = ShutDown();
    DestroySingleton();  // `this` is gone from here on
    return code;
}

// The order matters to the game. In Initialize the audio context exists, but the window, device
// and physics world do not; in Start they all do. The engine is still asleep at the end, as
// m_Sleep begins true, so ticks wait for an Activate or ExitSizeMove event or a call to
// SetSleep(false).
bool GameEngine::StartUp() {
    StartMediaLibraries();
    m_Timer = std::make_unique<PrecisionTimer>(*m_Platform);
    m_Timer->Reset();

    // Filling both buffers gives the first tick a real earlier state to compare with: a key
    // already held at launch counts as down, not as newly pressed.
    ReadKeyTable(m_KeyBuffers[0]);
    ReadKeyTable(m_KeyBuffers[1]);

    m_AudioContext = std::make_unique<AudioContext>(m_Platform->CreateAudioOutput());

    GameSettings settings;
    if (m_Game) m_Game->Initialize(settings);
    // Must precede OpenWindow and CreateDeviceResources, which read the size, title and flags
    // stored here. Without a game the defaults of GameSettings apply, such as 853 by 480.
    ApplySettings(settings);

    if (!OpenWindow()) {
        m_Platform->ShowMessageBox("error", "Open window failed", MessageBoxIcon::Error);
        return false;
    }
    if (!CreateDeviceResources()) return false;
    CreatePhysicsWorld();

    // Lets ShutDown call the game's End, which it skips if start-up did not get this far.
    m_StartedUp = true;
    if (m_Game) m_Game->Start();

    // One step in the past, so the first pass of the loop runs exactly one tick.
    m_PreviousTime = m_Timer->GetGameTime() - m_PhysicsTimeStep;
    // The clock was read after the game's Start, so time spent loading there does not turn into
    // ticks.
    m_Accumulator = 0.0;
    return true;
}

void GameEngine::ApplySettings(const GameSettings& settings) {
    m_WindowWidth = settings.m_WindowWidth;
    m_WindowHeight = settings.m_WindowHeight;
    m_Title = settings.GetWindowTitle();
    m_VSync = settings.m_EnableVSync;
    m_AntiAliasing = settings.m_EnableAntiAliasing;
    // During StartUp there is no device yet; CreateDeviceResources passes the stored flag on once
    // there is one.
    if (m_Device) m_Device->SetAntialiased(m_AntiAliasing);
}

bool GameEngine::OpenWindow() {
    // The flag flips on every opening; it starts false, so the window opens full screen.
    m_FullScreen = !m_FullScreen;
    return m_Platform->OpenWindow(m_Title.ToUtf8(), m_WindowWidth, m_WindowHeight, m_FullScreen);
}

bool GameEngine::CreateDeviceResources() {
    std::string error;
    m_Device = m_Platform->CreateRenderDevice(m_WindowWidth, m_WindowHeight, m_VSync, error);
    if (!m_Device) FatalError(m_Title, String("Create CreateDeviceResources Failed"));
    m_Device->SetAntialiased(m_AntiAliasing);
    m_Device->SetColor(0xFF000000);
    m_DefaultFont = std::make_unique<Font>(12.0, String("Consolas"));
    m_CurrentFont = m_DefaultFont.get();
    // Set last, so that Paint events are ignored until the device and the default font both exist.
    m_DeviceReady = true;
    return true;
}

// Gravity is zero unless the two fields are changed. The engine registers itself as listener, so
// Box2D reports contacts to BeginContact, EndContact, PreSolve and PostSolve below.
void GameEngine::CreatePhysicsWorld() {
    m_World = std::make_unique<b2World>(b2Vec2(static_cast<float>(m_GravityX), static_cast<float>(m_GravityY)));
    m_World->SetContactListener(this);
    m_DebugRenderer = std::make_unique<Box2DDebugRenderer>();
    m_World->SetDebugDraw(m_DebugRenderer.get());
}

bool GameEngine::RunLoopPass() {
    if (m_QuitReceived) return false;
    PlatformEvent event;
    // One event is handled per pass and the pass ends there, so ticks and painting wait until the
    // queue is empty.
    if (m_Platform->PollEvent(event)) {
        HandleEvent(event);
        return !m_QuitReceived;
    }
    // While asleep the loop blocks here instead of spinning. The event that ends the wait is
    // handled by a later pass through PollEvent.
    if (m_Sleep) {
        m_Platform->WaitEvent();
        return true;
    }
    double now = m_Timer->GetGameTime();
    double elapsed = now - m_PreviousTime;
    m_PreviousTime = now;
    // A stall never turns into a burst of catch-up ticks: at most a quarter second counts.
    if (elapsed > 0.25) elapsed = 0.25;
    m_Accumulator += elapsed;
    // Whole steps are run and the rest is carried over: with a step of about 0.0167 s, 0.040 s
    // gives two ticks and leaves about 0.0067 s. The cap above, plus a remainder smaller than one
    // step, allows at most 15 ticks in a pass.
    while (m_Accumulator >= m_PhysicsTimeStep) {
        RunTick();
        m_Accumulator -= m_PhysicsTimeStep;
    }
    // Painted once per idle pass however many ticks ran, even none, so game state should advance
    // in Tick and not in Paint.
    PaintFrame();
    if (m_AudioContext) m_AudioContext->Update();
    return !m_QuitReceived;
}

int GameEngine::ShutDown() {
    // End runs before the world is dropped, so the game can still use its bodies there. Clearing
    // m_StartedUp keeps a second call from running End again.
    if (m_Game && m_StartedUp) m_Game->End();
    m_StartedUp = false;
    m_DebugRenderer.reset();
    m_World.reset();
    return m_QuitCode;
}

void GameEngine::HandleEvent(const PlatformEvent& event) {
    switch (event.type) {
        case PlatformEventType::Quit:
            m_QuitReceived = true;
            m_QuitCode = event.value;
            break;
        case PlatformEventType::Close:
            // Closing only asks to quit; the loop ends when the Quit event itself arrives.
            PostQuit(0);
            break;
        case PlatformEventType::Activate:
            SetSleep(false);
            break;
        case PlatformEventType::Deactivate:
            SetSleep(true);
            break;
        case PlatformEventType::EnterSizeMove:
            // Set directly because SetSleep does nothing without a timer, while here the flag must
            // change either way.
            m_Sleep = true;
            if (m_Timer) m_Timer->Stop();
            break;
        case PlatformEventType::ExitSizeMove:
            SetSleep(false);
            break;
        case PlatformEventType::Paint:
            // A sleeping loop paints nothing by itself, so this keeps the window's content fresh
            // when the platform asks for it.
            if (m_DeviceReady) PaintFrame();
            break;
        case PlatformEventType::Character:
            // An index stays usable if a handler adds or removes controls, where a vector iterator
            // could become invalid; the size is read again on each round.
            for (size_t i = 0; i < m_GUIList.size(); ++i) m_GUIList[i]->HandleChar(static_cast<wchar_t>(event.value));
            break;
        case PlatformEventType::Wheel:
            // The value replaces the last one and is not summed: two events of 1 before a tick
            // leave 1, not 2.
            m_MouseWheelDelta = event.value;
            break;
        case PlatformEventType::ToggleFullScreen:
            ToggleFullScreen();
            break;
        case PlatformEventType::SaveScreenshot:
            SaveScreenshot();
            break;
    }
}

// Has no effect before StartUp makes the timer. Whatever time the clock shows on waking,
// RunLoopPass counts at most a quarter second of it.
void GameEngine::SetSleep(bool sleep) {
    if (!m_Timer) return;
    m_Sleep = sleep;
    if (sleep) {
        m_Timer->Stop();
    } else {
        m_Timer->Start();
    }
}

// The result tells whether anything changed; ToggleFullScreen uses false as its sign to go full
// screen instead.
bool GameEngine::GoWindowed() {
    if (!m_FullScreen) return false;
    m_Platform->SetWindowed(m_SavedWindowX, m_SavedWindowY, m_WindowWidth, m_WindowHeight);
    m_FullScreen = false;
    return true;
}

void GameEngine::ToggleFullScreen() {
    if (GoWindowed()) return;
    m_Platform->EnterFullScreen();
    m_FullScreen = true;
}

void GameEngine::SaveScreenshot() {
    if (!m_Device) return;
    std::filesystem::path folder = std::filesystem::path(m_Platform->GetExecutableFolder()) / "Screenshots";
    std::error_code error;
    // The error_code overload does not throw, and its result is not tested: an empty path from
    // ClaimFreePath is what reports failure.
    std::filesystem::create_directories(folder, error);
    std::filesystem::path path = ScreenshotFile::ClaimFreePath(folder, std::time(nullptr));
    if (path.empty()) {
        Print("Could not save the screenshot in " + folder.string() + "\n");
    } else if (m_Device->SaveScreenshot(path.string())) {
        Print("Screenshot saved: " + path.string() + "\n");
    } else {
        // Removes whatever the failed save left under the claimed name, so no broken picture stays
        // in the folder.
        std::filesystem::remove(path, error);
        Print("Could not save the screenshot " + path.string() + "\n");
    }
}

void GameEngine::PostQuit(int code) { m_Platform->PostQuit(code); }

// The list does not own its controls: remove one before deleting it. List order is the order of
// ticking and painting, so later controls are drawn over earlier ones. Duplicates are not
// filtered, and RemoveGUI takes out just the first match.
void GameEngine::AddGUI(GUIBase* control) { m_GUIList.push_back(control); }

void GameEngine::RemoveGUI(GUIBase* control) {
    auto it = std::find(m_GUIList.begin(), m_GUIList.end(), control);
    if (it != m_GUIList.end()) m_GUIList.erase(it);
}

// Input is read once, so controls and game see the same keys and cursor throughout the tick.
// Contacts come last because the game steps the world in its Tick; listeners then run outside the
// Box2D step, during which the world is locked against creating or destroying bodies.
void GameEngine::RunTick() {
    ReadKeyboardSnapshot();
    ReadCursor();
    // Indexed: a control may remove others from the list while it ticks.
    for (size_t i = 0; i < m_GUIList.size(); ++i) m_GUIList[i]->Tick(m_PhysicsTimeStep);
    if (m_Game) m_Game->Tick(m_PhysicsTimeStep);
    DeliverContacts();
    ++m_TickCount;
}

// The two buffers swap roles by pointer, without copying. The first tick writes buffer 1 and
// compares it with buffer 0; the second writes buffer 0 and compares it with buffer 1. Call it
// once per tick, or presses and releases would be compared over the wrong interval.
void GameEngine::ReadKeyboardSnapshot() {
    ReadKeyTable(m_KeyBuffers[m_NextKeyBuffer]);
    m_PreviousKeys = m_KeyBuffers[1 - m_NextKeyBuffer];
    m_CurrentKeys = m_KeyBuffers[m_NextKeyBuffer];
    m_NextKeyBuffer = 1 - m_NextKeyBuffer;
}

void GameEngine::ReadKeyTable(uint8_t keys[256]) {
    m_Platform->GetKeyboardState(keys);
    // F11 and F12 are the engine's (full screen, screenshot): the game never sees them.
    keys[VK_F11] = keys[VK_F12] = 0;
}

void GameEngine::ReadCursor() {
    m_PreviousCursorX = m_CursorX;
    m_PreviousCursorY = m_CursorY;
    int x = 0, y = 0;
    // If the position cannot be read the old one stays, and as the previous position was just set
    // equal to it, the cursor appears not to have moved.
    if (m_Platform->GetCursorPosition(x, y)) {
        m_CursorX = x;
        m_CursorY = y;
    }
}

void GameEngine::PaintFrame() {
    if (!m_Device) return;
    m_Device->BeginFrame();
    m_Device->SetColor(0xFF000000);
    m_PaintingAllowed = true;
    // The matrices persist from frame to frame, so the device is given the current pair again
    // before anything is drawn.
    UpdateDeviceTransform();
    if (m_Game) m_Game->Paint(Rect{0, 0, m_WindowWidth, m_WindowHeight});
    for (size_t i = 0; i < m_GUIList.size(); ++i) m_GUIList[i]->Paint();
    // A second round, so that EndFrame comes only after all controls have painted, while drawing
    // is still allowed.
    for (size_t i = 0; i < m_GUIList.size(); ++i) m_GUIList[i]->EndFrame();
    m_PaintingAllowed = false;
    if (!m_Device->EndFrame()) {
        ShowWarning(String(" Direct2D error: RenderTarget lost.\nThe GameEngine terminates the game.\n"));
        PostQuit(0);
    }
}

// A key is down if any of the upper four bits is set; the lower four are ignored. So 0x80 means
// down and 0x01 means up.
bool GameEngine::KeyDownIn(const uint8_t* snapshot, int key) const { return (snapshot[key] & 0xF0) != 0; }

bool GameEngine::IsKeyboardKeyDown(int key) const {
    // Both pointers are null until the first tick, so queries made in the game's Start return
    // false. Codes below 8 belong to the mouse methods, and the upper limit keeps the index inside
    // the 256-entry table.
    if (!m_CurrentKeys || !m_PreviousKeys || key < 8 || key > 254) return false;
    return KeyDownIn(m_CurrentKeys, key);
}

// True only in the tick where the key went from up to down. Catch-up ticks in one pass take their
// own snapshots, so a held key does not count as pressed again.
bool GameEngine::IsKeyboardKeyPressed(int key) const {
    if (!m_CurrentKeys || !m_PreviousKeys || key < 8 || key > 254) return false;
    return KeyDownIn(m_CurrentKeys, key) && !KeyDownIn(m_PreviousKeys, key);
}

bool GameEngine::IsKeyboardKeyReleased(int key) const {
    if (!m_CurrentKeys || !m_PreviousKeys || key < 8 || key > 254) return false;
    return KeyDownIn(m_PreviousKeys, key) && !KeyDownIn(m_CurrentKeys, key);
}

// Takes the codes of Keys.h and not a running number: the middle button is 4, not 3.
bool GameEngine::IsMouseButtonDown(int button) const {
    if (!m_CurrentKeys || !m_PreviousKeys || button < 1 || button > 6) return false;
    return KeyDownIn(m_CurrentKeys, button);
}

bool GameEngine::IsMouseButtonPressed(int button) const {
    if (!m_CurrentKeys || !m_PreviousKeys || button < 1 || button > 6) return false;
    return KeyDownIn(m_CurrentKeys, button) && !KeyDownIn(m_PreviousKeys, button);
}

bool GameEngine::IsMouseButtonReleased(int button) const {
    if (!m_CurrentKeys || !m_PreviousKeys || button < 1 || button > 6) return false;
    return KeyDownIn(m_PreviousKeys, button) && !KeyDownIn(m_CurrentKeys, button);
}

Vector2d GameEngine::GetMousePosition() const { return {static_cast<double>(m_CursorX), static_cast<double>(m_CursorY)}; }

void GameEngine::SetCursorVisible(bool visible) { m_Platform->SetCursorVisible(visible); }
void GameEngine::SetCursorClipped(bool clipped) { m_Platform->SetCursorClipped(clipped); }
// GetMousePosition keeps giving the old place until the next tick reads the cursor.
void GameEngine::SetCursorPosition(int x, int y) { m_Platform->WarpCursor(x, y); }

// PaintFrame resets the colour when a frame begins, so a colour chosen in Tick does not carry into
// Paint.
void GameEngine::SetColor(uint32_t packedColor) {
    if (m_Device) m_Device->SetColor(packedColor);
}

bool GameEngine::DrawLine(double x1, double y1, double x2, double y2, double strokeWidth) {
    // This test covers a missing device too: PaintFrame sets the flag only after it has found one.
    // The other drawing methods rely on the same rule.
    if (!m_PaintingAllowed) return false;
    m_Device->DrawLine(x1, y1, x2, y2, strokeWidth);
    return true;
}

bool GameEngine::DrawLine(const Vector2d& p1, const Vector2d& p2, double strokeWidth) {
    return DrawLine(p1.x, p1.y, p2.x, p2.y, strokeWidth);
}

bool GameEngine::DrawRect(double left, double top, double right, double bottom, double strokeWidth) {
    if (!m_PaintingAllowed) return false;
    Vector2d corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    m_Device->DrawPolygon(corners, 4, strokeWidth);
    return true;
}

bool GameEngine::FillRect(double left, double top, double right, double bottom) {
    if (!m_PaintingAllowed) return false;
    if (left > right || top > bottom) ShowNoBox(String("GameEngine::DrawRect error: invalid dimensions!"));
    m_Device->FillRect(left, top, right, bottom);
    return true;
}

bool GameEngine::DrawEllipse(double centreX, double centreY, double radiusX, double radiusY, double strokeWidth) {
    if (!m_PaintingAllowed) return false;
    m_Device->DrawEllipse(centreX, centreY, radiusX, radiusY, strokeWidth);
    return true;
}

bool GameEngine::FillEllipse(double centreX, double centreY, double radiusX, double radiusY) {
    if (!m_PaintingAllowed) return false;
    m_Device->FillEllipse(centreX, centreY, radiusX, radiusY);
    return true;
}

bool GameEngine::DrawPolygon(const Vector2d* points, int count, double strokeWidth) {
    if (!m_PaintingAllowed || points == nullptr || count < 2) return false;
    m_Device->DrawPolygon(points, count, strokeWidth);
    return true;
}

bool GameEngine::FillPolygon(const Vector2d* points, int count) {
    if (!m_PaintingAllowed || points == nullptr || count < 2) return false;
    // Unlike DrawPolygon this passes on the device's answer, so false can also mean that the fill
    // itself failed.
    return m_Device->FillPolygon(points, count);
}

bool GameEngine::DrawString(const String& text, double left, double top, double right, double bottom) {
    if (!m_PaintingAllowed) return false;
    bool unbounded = right == -1 || bottom == -1;
    // A -1 on either side lifts both limits, to the largest float value: right 200 with bottom -1
    // loses the 200 as well.
    if (unbounded) right = bottom = 3.4028234663852886e38;
    Font* font = m_CurrentFont ? m_CurrentFont : m_DefaultFont.get();
    m_Device->DrawText(text.ToUtf8(), font->GetDeviceFont(), font->GetTextAlignment(), font->GetParagraphAlignment(),
                       left, top, right, bottom, unbounded);
    return true;
}

bool GameEngine::DrawBitmap(const Bitmap* bitmap) {
    // The size cannot be read from a null pointer, so zeros are passed and the last overload
    // reports the error in one place.
    if (!bitmap) return DrawBitmap(bitmap, 0.0, 0.0, 0, 0, 0, 0);
    return DrawBitmap(bitmap, 0.0, 0.0, 0, 0, bitmap->GetWidth(), bitmap->GetHeight());
}

bool GameEngine::DrawBitmap(const Bitmap* bitmap, Rect sourceRect) {
    return DrawBitmap(bitmap, 0.0, 0.0, sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom);
}

bool GameEngine::DrawBitmap(const Bitmap* bitmap, int x, int y) {
    if (!bitmap) return DrawBitmap(bitmap, 0.0, 0.0, 0, 0, 0, 0);
    return DrawBitmap(bitmap, static_cast<double>(x), static_cast<double>(y), 0, 0, bitmap->GetWidth(),
                      bitmap->GetHeight());
}

bool GameEngine::DrawBitmap(const Bitmap* bitmap, double x, double y, double sourceLeft, double sourceTop,
                            double sourceRight, double sourceBottom) {
    // Tested before the painting flag, so a null bitmap ends the process even outside a paint.
    if (!bitmap) {
        ShowNoBox(String(kNullBitmapDrawText));
        ExitProcess(-1);
    }
    if (!m_PaintingAllowed) return false;
    m_Device->DrawTexture(bitmap->GetTexture(), x, y, sourceLeft, sourceTop, sourceRight, sourceBottom,
                          bitmap->GetOpacity(), m_InterpolationMode == BitmapInterpolationMode::Linear,
                          bitmap->IsOpaque());
    return true;
}

// The font is not owned and must outlive its use here. Null makes DrawString fall back to the
// default font.
void GameEngine::SetFont(Font* font) { m_CurrentFont = font; }

void GameEngine::SetWorldMatrix(const Matrix2x3& matrix) {
    m_WorldMatrix = matrix;
    UpdateDeviceTransform();
}

void GameEngine::SetViewMatrix(const Matrix2x3& matrix) {
    m_ViewMatrix = matrix;
    UpdateDeviceTransform();
}

void GameEngine::UpdateDeviceTransform() {
    // Matrix products do not commute, so the world matrix must stay on the left. Before the device
    // exists the matrices are only stored.
    if (m_Device) m_Device->SetTransform(m_WorldMatrix * m_ViewMatrix);
}

void GameEngine::SetBitmapInterpolationMode(BitmapInterpolationMode mode) { m_InterpolationMode = mode; }

bool GameEngine::SetDrawingTarget(Bitmap* bitmap) {
    if (!m_PaintingAllowed || !m_Device) return false;
    return m_Device->SetDrawingTarget(bitmap ? bitmap->GetTexture() : nullptr);
}

void GameEngine::ClearBackground(uint32_t packedColor) {
    if (m_Device) m_Device->Clear(packedColor);
}

void GameEngine::SetTextAntialiasMode(bool antialiased) {
    if (m_Device) m_Device->SetTextAntialiased(antialiased);
}

void GameEngine::ShowWarning(const String& text) {
    m_Platform->ShowMessageBox(m_Title.ToUtf8(), text.ToUtf8(), MessageBoxIcon::Warning);
}

void GameEngine::ShowNoBox(const String& text) {
    m_Platform->ShowMessageBox("GameEngine says NO", text.ToUtf8(), MessageBoxIcon::None);
}

void GameEngine::FatalError(const String& caption, const String& text, int code) {
    m_Platform->ShowMessageBox(caption.ToUtf8(), text.ToUtf8(), MessageBoxIcon::Error);
    ExitProcess(code);
}

void GameEngine::ExitProcess(int code) {
    m_Platform->Exit(code);
    std::abort();  // a platform's Exit never returns
}

void GameEngine::Print(const String& text) { m_Platform->WriteOutput(text.ToUtf8()); }
void GameEngine::Print(const std::string& text) { m_Platform->WriteOutput(text); }

// These callbacks arrive in the middle of a Box2D step, so they only pass the event to the
// dispatcher; listeners are called from DeliverContacts.
void GameEngine::BeginContact(b2Contact* contact) { m_Contacts->OnBeginContact(contact); }
void GameEngine::EndContact(b2Contact* contact) { m_Contacts->OnEndContact(contact); }
void GameEngine::PreSolve(b2Contact*, const b2Manifold*) {}
void GameEngine::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    m_Contacts->OnPostSolve(contact, impulse);
}
void GameEngine::DeliverContacts() { m_Contacts->Deliver(); }

// Null until StartUp has made the audio context.
Mixer* GameEngine::GetMixer() const { return m_AudioContext ? m_AudioContext->GetMixer() : nullptr; }

void GameEngine::AddStateToHash(StateHash& hash) const {
    // The generator's whole state, not a draw: hashing must not move it.
    std::ostringstream random;
    // Streaming a std::mt19937 writes its full state as text and leaves it unchanged, so two
    // generators that would give the same draws add the same text.
    random << s_Random;
    hash.Add(std::string_view(random.str()));
    hash.Add(m_TickCount);
    if (m_World) {
        // Box2D puts new bodies at the head of this list, so they are visited newest first. After
        // ShutDown there is no world and this part is left out.
        for (const b2Body* body = m_World->GetBodyList(); body != nullptr; body = body->GetNext()) {
            AddBodyToHash(hash, *body);
        }
    }
    if (m_Game) m_Game->AddStateToHash(hash);
}

// Starts from a fresh StateHash, so the value reflects the present state and not earlier calls.
uint64_t GameEngine::ComputeStateHash() const {
    StateHash hash;
    AddStateToHash(hash);
    return hash.Value();
}
