// Plays a level headless for a moment and saves what the player sees, drawn by the game's
// own renderer: the whole frame, and the level browser's 512 x 341 card made from it.
//   level_shot [--game-dir build/game] [--zoom 1.5] [--at X,Y] [--seconds 1.5]
//              [--out frame.png] [--thumbnail thumbnail.png] NAME
// --at puts the player at a pixel point of the level first (to look at a fight or the exit).
// Exits 1 when the level is missing or the game shows a message while it loads.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlRenderDevice.h"
#include "game/actors/Player.h"
#include "game/level/Level.h"
#include "game/screens/Korvel.h"
#include "game/screens/LevelManager.h"
#include "headless/HeadlessTool.h"

namespace fs = std::filesystem;

namespace {
constexpr int kThumbnailWidth = 512;
constexpr int kThumbnailHeight = 341;
// Kept apart from exit code 1, which stands for failures after the command line was accepted.
constexpr int kUsageError = 2;

// Empty `out` or `thumbnail` means that picture isn't written, and a zoom of 0 leaves the game's
// own zoom alone. `x` and `y` count only when `placed` is set.
struct ShotOptions {
    fs::path gameDir;
    std::string level, out, thumbnail;
    double zoom = 0.0, seconds = 1.5;
    bool placed = false;
    double x = 0, y = 0;
};

// Goes two levels up from the running program through Linux's /proc link, so
// build/tools/level_shot finds build/game. If the link can't be read, "game" in the working folder
// is used.
fs::path DefaultGameDir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("game") : self.parent_path().parent_path() / "game";
}

// An option takes the next argument whatever it looks like, so "--at -5,10" works. An option with
// no value after it, an unknown one or a second level name makes the whole line invalid.
bool ParseOptions(int argc, char** argv, ShotOptions& options) {
    options.gameDir = DefaultGameDir();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--game-dir" && hasValue)
            options.gameDir = argv[++i];
        else if (arg == "--out" && hasValue)
            options.out = argv[++i];
        else if (arg == "--thumbnail" && hasValue)
            options.thumbnail = argv[++i];
        else if (arg == "--zoom" && hasValue)
            options.zoom = std::atof(argv[++i]);
        else if (arg == "--seconds" && hasValue)
            options.seconds = std::atof(argv[++i]);
        else if (arg == "--at" && hasValue) {
            // Both numbers must be read; "--at 100" alone is refused.
            options.placed = std::sscanf(argv[++i], "%lf,%lf", &options.x, &options.y) == 2;
            if (!options.placed) return false;
        } else if (options.level.empty() && !arg.empty() && arg[0] != '-')
            options.level = arg;
        else
            return false;
    }
    // At least one picture must be asked for, or the run would have nothing to save.
    return !options.level.empty() && (!options.out.empty() || !options.thumbnail.empty());
}

// Area-averaged reduction of the frame's centre, cut to the card's proportions.
std::vector<uint32_t> CardFromFrame(const std::vector<uint32_t>& frame, int width, int height) {
    double aspect = double(kThumbnailWidth) / kThumbnailHeight;
    // One of the two sides keeps its full size. A 1920 x 1080 frame is cut to 1621 x 1080,
    // starting 149 pixels from the left.
    int cropWidth = std::min(width, int(height * aspect)), cropHeight = std::min(height, int(width / aspect));
    int left = (width - cropWidth) / 2, top = (height - cropHeight) / 2;
    std::vector<uint32_t> card(size_t(kThumbnailWidth) * kThumbnailHeight);
    for (int cy = 0; cy < kThumbnailHeight; ++cy)
        for (int cx = 0; cx < kThumbnailWidth; ++cx) {
            // Each block ends where the next one begins, so when shrinking no pixel of the crop is
            // skipped or counted twice.
            int x0 = left + cx * cropWidth / kThumbnailWidth,
                x1 = left + (cx + 1) * cropWidth / kThumbnailWidth;
            int y0 = top + cy * cropHeight / kThumbnailHeight,
                y1 = top + (cy + 1) * cropHeight / kThumbnailHeight;
            uint64_t sum[3] = {0, 0, 0}, count = 0;
            // If the crop is smaller than the card, a block can be empty; the max then still takes
            // one pixel, which also keeps `count` above zero for the division.
            for (int y = y0; y < std::max(y1, y0 + 1); ++y)
                for (int x = x0; x < std::max(x1, x0 + 1); ++x) {
                    uint32_t p = frame[size_t(y) * width + x];
                    sum[0] += (p >> 16) & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += p & 0xFF;
                    ++count;
                }
            // Alpha is forced to opaque whatever the frame held.
            card[size_t(cy) * kThumbnailWidth + cx] = 0xFF000000u | uint32_t(sum[0] / count) << 16 |
                                                      uint32_t(sum[1] / count) << 8 |
                                                      uint32_t(sum[2] / count);
        }
    return card;
}

// `pixels` is a copy because SDL wants a writable pointer. The surface uses that memory without
// copying it, so the vector has to outlive the surface.
bool SavePixels(const std::string& path, std::vector<uint32_t> pixels, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    ShotOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: level_shot [--game-dir DIR] [--zoom Z] [--at X,Y] [--seconds S] [--out FILE.png]"
                     " [--thumbnail FILE.png] NAME\n");
        return kUsageError;
    }
    // Made absolute before entering the game folder, so relative output paths still refer to the
    // folder the tool was started in.
    for (std::string* path : {&options.out, &options.thumbnail})
        if (!path->empty()) *path = fs::absolute(*path).string();
    HeadlessTool::Prepare();
    if (!HeadlessTool::EnterGameFolder("level_shot", options.gameDir)) return 1;

    // Looked up relative to the game folder, so this has to follow EnterGameFolder. Stopping here
    // avoids starting the engine for a mistyped name.
    if (!fs::is_directory(fs::path("Levels") / options.level)) {
        std::fprintf(stderr, "level_shot: no level folder Levels/%s\n", options.level.c_str());
        return 1;
    }

    auto platform = std::make_unique<HeadlessPlatform>();
    // Ownership goes to the engine below; this plain pointer is kept to drive the clock and to
    // read the message boxes, and is valid only while the engine keeps the platform.
    HeadlessPlatform* headless = platform.get();
    GameEngine::UsePlatform(std::move(platform));
    GameEngine* engine = GameEngine::GetSingleton();
    // A fixed seed gives every run the same random sequence.
    GameEngine::SeedRandom(1);
    Korvel* game = new Korvel(String(options.level.c_str()));
    engine->SetGame(game);
    if (!engine->StartUp()) return 1;
    const double step = double(1.0f / 60.0f);
    // The time is cut to whole steps and comes on top of the loading passes. 1.5 s gives 89 steps,
    // because the float 1/60 is slightly larger than the exact value.
    int passes = int(options.seconds / step) + LevelManager::kLoadDelayTicks + 1;
    int result = 0;
    try {
        for (int pass = 0; pass < passes; ++pass) {
            LevelManager* play = game->GetLevelPlay();
            // Either can be null while the level isn't there yet, so both are tested on every
            // pass.
            if (play && play->GetLevel()) {
                // Set again before every pass, so a zoom changed during a pass doesn't last.
                if (options.zoom > 0) play->zoom = options.zoom;
                // Done on a single pass, after which the player moves as the game decides. That
                // pass is reached only when --seconds covers at least one whole step.
                if (options.placed && pass == LevelManager::kLoadDelayTicks + 1) {
                    b2Body* body = play->GetPlayer()->GetBody()->GetBody();
                    // The body takes metres while the camera takes pixels. Both are set so that
                    // the view is at the new place at once.
                    body->SetTransform(PixelsToMetres(options.x, options.y), body->GetAngle());
                    play->cameraPosition = Vector2d(options.x, options.y);
                }
            }
            // The clock stands still for the first pass and then moves one fixed step per pass, so
            // real time has no influence.
            if (pass > 0) headless->AdvanceTime(step);
            if (!engine->RunLoopPass()) break;
        }
        int width = engine->GetRenderDevice()->GetBackBufferWidth();
        int height = engine->GetRenderDevice()->GetBackBufferHeight();
        std::vector<uint32_t> frame;
        // Reads what the last pass left in the back buffer. After a failure the later saves are
        // skipped.
        if (!engine->GetRenderDevice()->ReadPixels(0, 0, width, height, frame)) result = 1;
        if (result == 0 && !options.out.empty() && !SavePixels(options.out, frame, width, height)) result = 1;
        if (result == 0 && !options.thumbnail.empty() &&
            !SavePixels(options.thumbnail, CardFromFrame(frame, width, height), kThumbnailWidth,
                        kThumbnailHeight))
            result = 1;
    } catch (const PlatformExit& exit) {
        // Catching the exit here lets the message boxes still be printed and the engine still be
        // shut down.
        std::fprintf(stderr, "level_shot: the game stopped (exit code %d)\n", exit.code);
        result = 1;
    }
    // A card of a level that does not load cleanly would hide the fault: say so and fail.
    for (const auto& box : headless->GetMessageBoxes()) {
        // Any message box fails the run, even when the pictures were already written.
        std::fprintf(stderr, "level_shot: %s\n", box.text.c_str());
        result = 1;
    }
    if (result != 0)
        std::fprintf(stderr, "level_shot: could not save the pictures of %s\n", options.level.c_str());
    // `headless` must not be used from here on, since the platform belongs to the engine.
    engine->ShutDown();
    GameEngine::DestroySingleton();
    return result;
}
