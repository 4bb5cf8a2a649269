// Checks a level folder for map makers: loads it the way the game does, headless, and
// lists every problem with its file and line.
//   level_check [--game-dir build/game] NAME|PATH
// NAME is a folder under the game's Levels/; PATH any level folder. Exit 0 when the level
// is clean, 1 when not, 2 on a usage error.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/AbstractGame.h"
#include "engine/GameEngine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/actors/Player.h"
#include "game/level/Level.h"
#include "headless/HeadlessTool.h"
#include "level_check/LevelChecker.h"
#include "level_check/LevelProblems.h"

namespace fs = std::filesystem;

namespace {
constexpr int kProblemsFound = 1;
constexpr int kUsageError = 2;

// Loading needs an engine with its window, device and world, and no screens.
class QuietGame : public AbstractGame {};

fs::path DefaultGameDir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("game") : self.parent_path().parent_path() / "game";
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// A runtime folder whose Levels/ holds the checked folder under its own name beside the
// game's levels (their songs stand in for a missing one), and whose Resources/ are the game's.
class ScratchRuntime {
public:
    ScratchRuntime(const fs::path& gameDir, const fs::path& levelFolder) {
        char pattern[] = "/tmp/level_check.XXXXXX";
        if (!mkdtemp(pattern)) return;
        m_Root = pattern;
        std::error_code error;
        fs::create_directory_symlink(fs::absolute(gameDir / "Resources"), m_Root / "Resources", error);
        fs::create_directories(m_Root / "Levels", error);
        fs::path name = levelFolder.filename();
        fs::create_directory_symlink(fs::absolute(levelFolder), m_Root / "Levels" / name, error);
        for (const auto& entry : fs::directory_iterator(gameDir / "Levels", error)) {
            fs::path link = m_Root / "Levels" / entry.path().filename();
            if (!fs::exists(link)) fs::create_directory_symlink(fs::absolute(entry.path()), link, error);
        }
    }
    ~ScratchRuntime() {
        std::error_code error;
        if (!m_Root.empty()) fs::remove_all(m_Root, error);  // links only: their targets stay
    }
    const fs::path& Root() const { return m_Root; }

private:
    fs::path m_Root;
};

// The file a game message names inside the level folder, or "." for the folder as a whole.
std::string FileNamedIn(const std::string& text, const std::string& levelName) {
    std::string prefix = "Levels/" + levelName + "/";
    size_t at = text.find(prefix);
    if (at == std::string::npos) return ".";
    std::string rest = text.substr(at + prefix.size());
    return rest.substr(0, rest.find_first_of(" \n"));
}

// Builds the level as the level play does and adds what the game reports while loading.
void LoadAsTheGameDoes(const fs::path& runtime, const std::string& levelName, LevelProblems& problems) {
    std::error_code error;
    fs::path previous = fs::current_path(error);
    fs::current_path(runtime, error);
    auto platform = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform* headless = platform.get();
    GameEngine::UsePlatform(std::move(platform));
    GameEngine* engine = GameEngine::GetSingleton();
    GameEngine::SeedRandom(1);
    engine->SetGame(new QuietGame());
    if (!engine->StartUp()) {
        problems.Add(".", 0, "the game could not start to load the level");
        GameEngine::DestroySingleton();
        return;
    }
    try {
        Player player;
        Level level(String(levelName.c_str()), &player, false, nullptr);
        level.Tick(1.0 / 60.0);
        level.DetachContactListeners();
    } catch (const PlatformExit& exit) {
        problems.Add(".", 0,
                     "the game stops while loading the level (exit code " + std::to_string(exit.code) + ")");
    }
    for (const HeadlessPlatform::MessageBoxRecord& box : headless->GetMessageBoxes()) {
        if (problems.Mentions(box.text)) continue;  // the checks above said it already
        problems.Add(FileNamedIn(box.text, levelName), 0, "the game says: " + box.text);
    }
    engine->ShutDown();
    GameEngine::DestroySingleton();
    fs::current_path(previous, error);
}
}  // namespace

int main(int argc, char** argv) {
    fs::path gameDir = DefaultGameDir();
    std::string target;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--game-dir" && i + 1 < argc)
            gameDir = argv[++i];
        else if (target.empty() && !arg.empty() && arg[0] != '-')
            target = arg;
        else
            target.clear(), i = argc;
    }
    if (target.empty()) {
        std::fprintf(stderr, "usage: level_check [--game-dir DIR] NAME|PATH\n");
        return kUsageError;
    }
    HeadlessTool::Prepare();

    bool isPath = target.find('/') != std::string::npos || target == "." || target == "..";
    fs::path folder = isPath ? fs::path(target) : gameDir / "Levels" / target;
    if (isPath && folder.filename().empty()) folder = folder.parent_path();  // "levels/x/"
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::printf("%s: no such level folder\n", folder.string().c_str());
        return kProblemsFound;
    }
    folder = fs::absolute(folder).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    std::string levelName = folder.filename().string();
    std::string label = isPath ? folder.string() : "Levels/" + levelName;

    LevelChecker checker(folder);
    LevelProblems problems = checker.Check();
    bool safeName = !problems.Mentions("is not a safe level folder name");
    if (safeName) {
        if (SameFolder(folder, gameDir / "Levels" / levelName)) {
            LoadAsTheGameDoes(gameDir, levelName, problems);
        } else {
            ScratchRuntime runtime(gameDir, folder);
            if (!runtime.Root().empty()) LoadAsTheGameDoes(runtime.Root(), levelName, problems);
        }
    }
    std::fputs(problems.Format(label).c_str(), stdout);
    if (problems.Empty()) {
        std::printf("%s: clean\n", label.c_str());
        return 0;
    }
    std::printf("%s: %zu problem%s\n", label.c_str(), problems.All().size(),
                problems.All().size() == 1 ? "" : "s");
    return kProblemsFound;
}
