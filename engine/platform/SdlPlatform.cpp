#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Keys.h"
#include "engine/platform/NullAudioOutput.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/platform/SdlRenderDevice.h"

namespace {
// SDL's user event that carries a posted quit code.
Uint32 QuitEventType() {
    static Uint32 type = SDL_RegisterEvents(1);
    return type;
}

int VirtualKeyFromKeycode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_PAUSE:
            return VK_PAUSE;
        case SDLK_CAPSLOCK:
            return VK_CAPITAL;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_KP_0:
            return VK_NUMPAD0;
        case SDLK_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDLK_KP_PLUS:
            return VK_ADD;
        case SDLK_KP_MINUS:
            return VK_SUBTRACT;
        case SDLK_KP_PERIOD:
            return VK_DECIMAL;
        case SDLK_KP_DIVIDE:
            return VK_DIVIDE;
        case SDLK_LSHIFT:
            return VK_LSHIFT;
        case SDLK_RSHIFT:
            return VK_RSHIFT;
        case SDLK_LCTRL:
            return VK_LCONTROL;
        case SDLK_RCTRL:
            return VK_RCONTROL;
        case SDLK_LALT:
            return VK_LMENU;
        case SDLK_RALT:
            return VK_RMENU;
        case SDLK_SEMICOLON:
            return VK_OEM_1;
        case SDLK_EQUALS:
        case SDLK_PLUS:
            return VK_OEM_PLUS;
        case SDLK_COMMA:
            return VK_OEM_COMMA;
        case SDLK_MINUS:
            return VK_OEM_MINUS;
        case SDLK_PERIOD:
            return VK_OEM_PERIOD;
        case SDLK_SLASH:
            return VK_OEM_2;
        case SDLK_BACKQUOTE:
            return VK_OEM_3;
        case SDLK_LEFTBRACKET:
            return VK_OEM_4;
        case SDLK_BACKSLASH:
            return VK_OEM_5;
        case SDLK_RIGHTBRACKET:
            return VK_OEM_6;
        case SDLK_QUOTE:
            return VK_OEM_7;
        default:
            return 0;
    }
}

int VirtualKeyFromMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return VK_LBUTTON;
        case SDL_BUTTON_RIGHT:
            return VK_RBUTTON;
        case SDL_BUTTON_MIDDLE:
            return VK_MBUTTON;
        case SDL_BUTTON_X1:
            return 5;
        case SDL_BUTTON_X2:
            return 6;
        default:
            return 0;
    }
}

// The video drivers that show the player a window. Left to itself SDL would fall back to
// its offscreen driver and run the game invisibly.
constexpr const char* kWindowVideoDrivers[] = {"x11", "wayland", "kmsdrm"};

// Starts SDL's video with the driver the user named in SDL_VIDEODRIVER, or else with the
// first of the window drivers that starts. False, with every reason on standard error,
// when none does.
bool StartVideo() {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        std::fprintf(stderr, "SDL could not start video: %s\n", SDL_GetError());
        return false;
    }
    std::string reasons;
    for (const char* driver : kWindowVideoDrivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        reasons += std::string(reasons.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    std::fprintf(stderr, "No display to open a window on (%s)\n", reasons.c_str());
    return false;
}

// Xlib calls this when the connection to the X server breaks, and exits if it returns.
// Exiting normally would run the engine's teardown, whose SDL calls talk to the dead
// server again and crash or spin; so the process ends here and now.
int ExitOnLostDisplay(void*) {
    std::fflush(stdout);
    static const char message[] = "The connection to the display was lost.\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(1);
}

using XIOErrorHandler = int (*)(void*);
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);

// SDL loads Xlib itself; its handler is set through the library SDL already loaded.
void ExitWhenTheDisplayIsLost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    if (auto setHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) {
        setHandler(ExitOnLostDisplay);
    }
    dlclose(xlib);
}

// Decodes one UTF-8 character starting at `text`, moving it past the character.
wchar_t NextCodePoint(const char*& text) {
    auto byte = static_cast<unsigned char>(*text++);
    if (byte < 0x80) return byte;
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    wchar_t code = byte & (0x3F >> extra);
    for (int i = 0; i < extra && (*text & 0xC0) == 0x80; ++i) code = (code << 6) | (*text++ & 0x3F);
    return code;
}
}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

Platform::MediaLibrary SdlPlatform::StartMediaLibraries() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 || !StartVideo()) return MediaLibrary::Video;
    ExitWhenTheDisplayIsLost();
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return MediaLibrary::Images;
    if (TTF_Init() != 0) return MediaLibrary::Text;
    return MediaLibrary::None;
}

bool SdlPlatform::OpenWindow(const std::string& title, int width, int height, bool fullScreen) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (m_Window == nullptr) return false;
    SDL_StartTextInput();
    return true;
}

void SdlPlatform::SetWindowed(int x, int y, int width, int height) {
    if (!m_Window) return;
    SDL_SetWindowFullscreen(m_Window, 0);
    SDL_SetWindowBordered(m_Window, SDL_TRUE);
    SDL_SetWindowSize(m_Window, width, height);
    // A window at the very corner would hide its caption under the desktop's panel.
    SDL_SetWindowPosition(m_Window, x == 0 ? SDL_WINDOWPOS_CENTERED : x, y == 0 ? SDL_WINDOWPOS_CENTERED : y);
}

void SdlPlatform::EnterFullScreen() {
    if (m_Window) SDL_SetWindowFullscreen(m_Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::GetClientSize(int& width, int& height) {
    width = height = 0;
    if (m_Window) SDL_GetWindowSize(m_Window, &width, &height);
}

std::unique_ptr<SdlRenderDevice> SdlPlatform::CreateRenderDevice(int backBufferWidth, int backBufferHeight,
                                                                 bool vsync, std::string& error) {
    m_BackBufferWidth = backBufferWidth;
    m_BackBufferHeight = backBufferHeight;
    return SdlRenderDevice::Create(m_Window, backBufferWidth, backBufferHeight, vsync, error);
}

std::unique_ptr<AudioOutput> SdlPlatform::CreateAudioOutput() {
    // Without a sound device the game goes on silently.
    if (std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open()) return device;
    return NullAudioOutput::CreateSilent();
}

bool SdlPlatform::PollEvent(PlatformEvent& event) {
    if (!m_Pending.empty()) {
        event = m_Pending.front();
        m_Pending.pop_front();
        return true;
    }
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent)) {
        Translate(sdlEvent);
        if (!m_Pending.empty()) {
            event = m_Pending.front();
            m_Pending.pop_front();
            return true;
        }
    }
    return false;
}

void SdlPlatform::WaitEvent() {
    SDL_Event sdlEvent;
    if (SDL_WaitEvent(&sdlEvent)) Translate(sdlEvent);
}

void SdlPlatform::PostQuit(int code) {
    SDL_Event event{};
    event.type = QuitEventType();
    event.user.code = code;
    SDL_PushEvent(&event);
}

void SdlPlatform::Translate(const SDL_Event& e) {
    auto push = [this](PlatformEventType type, int value = 0) { m_Pending.push_back({type, value}); };
    if (e.type == QuitEventType()) {
        push(PlatformEventType::Quit, e.user.code);
        return;
    }
    switch (e.type) {
        case SDL_QUIT:
            push(PlatformEventType::Close);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int key = VirtualKeyFromKeycode(e.key.keysym.sym);
            if (key == VK_F11 || key == VK_F12) {
                // The engine's own keys: they act once per press and never reach the key table.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    push(key == VK_F11 ? PlatformEventType::ToggleFullScreen
                                       : PlatformEventType::SaveScreenshot);
                }
                break;
            }
            m_Keys.SetKey(key, e.type == SDL_KEYDOWN);
            // Backspace and Enter reach text boxes as characters, as typed text does.
            if (e.type == SDL_KEYDOWN && (key == VK_BACK || key == VK_RETURN))
                push(PlatformEventType::Character, key);
            break;
        }
        case SDL_TEXTINPUT:
            for (const char* text = e.text.text; *text;)
                push(PlatformEventType::Character, NextCodePoint(text));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            m_Keys.SetKey(VirtualKeyFromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (notches != 0) push(PlatformEventType::Wheel, notches * 120);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    push(PlatformEventType::Activate);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Keys held while the window loses focus would otherwise stay down forever.
                    m_Keys.Clear();
                    push(PlatformEventType::Deactivate);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    push(PlatformEventType::Paint);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    push(PlatformEventType::Close);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlPlatform::GetKeyboardState(uint8_t keys[256]) {
    m_Keys.TakeSnapshot(keys);
}

bool SdlPlatform::GetCursorPosition(int& x, int& y) {
    if (!m_Window) return false;
    int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetMouseState(&windowX, &windowY);
    SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
    if (m_BackBufferWidth <= 0 || m_BackBufferHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        x = windowX;
        y = windowY;
        return true;
    }
    // The back buffer is shown scaled and letterboxed, so the cursor is mapped the same way:
    // game code then aims in the picture's own pixels at any window size.
    double scale = std::min(static_cast<double>(windowWidth) / m_BackBufferWidth,
                            static_cast<double>(windowHeight) / m_BackBufferHeight);
    double offsetX = (windowWidth - m_BackBufferWidth * scale) / 2.0;
    double offsetY = (windowHeight - m_BackBufferHeight * scale) / 2.0;
    x = static_cast<int>((windowX - offsetX) / scale);
    y = static_cast<int>((windowY - offsetY) / scale);
    return true;
}

void SdlPlatform::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::SetCursorClipped(bool clipped) {
    if (m_Window) SDL_SetWindowMouseGrab(m_Window, clipped ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::WarpCursor(int x, int y) {
    if (m_Window) SDL_WarpMouseInWindow(m_Window, x, y);
}

void SdlPlatform::ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    Uint32 flags = icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                   : icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                     : SDL_MESSAGEBOX_INFORMATION;
    // Without a display the box cannot be shown; standard error has the text already.
    SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), m_Window);
}

void SdlPlatform::Exit(int code) {
    std::fflush(stdout);
    std::exit(code);
}

void SdlPlatform::WriteOutput(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

int64_t SdlPlatform::GetCounter() {
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}
int64_t SdlPlatform::GetCounterFrequency() {
    return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}
uint32_t SdlPlatform::GetTickCountMs() {
    // Milliseconds since the machine started, as the random seed wants them. SDL's own count
    // starts at its first call, which comes before SDL starts, so it always gave 0 here and
    // every run drew the same random numbers.
    auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}
