// The built game run as a child process: what it does without a display, and when its
// display goes away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace {
using Clock = std::chrono::steady_clock;

const std::string kGame = std::string(KORVEL_GAME_DIR) + "/korvel";

// A child process with its own environment changes; output goes to files.
class ChildProcess {
public:
    /// Starts `program` with `environment` changes (an empty value unsets the variable),
    /// standard output and error written to `outputFile` and `errorFile`.
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                 const std::string& outputFile, const std::string& errorFile) {
        m_Pid = fork();
        if (m_Pid != 0) return;
        for (const auto& [name, value] : environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    ~ChildProcess() {
        if (Running()) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_Pid; }
    bool Running() const { return m_Pid > 0 && !m_Finished; }

    /// Waits up to `seconds` for the child to end; true when it did, with its status.
    bool WaitFor(double seconds) {
        auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Running()) {
            if (waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid) {
                m_Finished = true;
                break;
            }
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_Finished;
    }
    /// The exit code, or 128 + the signal that ended it.
    int ExitCode() const { return WIFEXITED(m_Status) ? WEXITSTATUS(m_Status) : 128 + WTERMSIG(m_Status); }

private:
    pid_t m_Pid = -1;
    int m_Status = 0;
    bool m_Finished = false;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// What the game is given instead of a desktop: no display of any kind, a quiet sound
// driver and a small rasteriser pool.
std::map<std::string, std::string> GameEnvironment(const std::string& display,
                                                   const std::string& runtimeFolder) {
    return {{"DISPLAY", display},         {"WAYLAND_DISPLAY", ""},
            {"SDL_VIDEODRIVER", ""},      {"XDG_RUNTIME_DIR", runtimeFolder},
            {"SDL_AUDIODRIVER", "dummy"}, {"LP_NUM_THREADS", "2"}};
}

// A private X server on a display number it picks itself, so parallel runs never meet.
class PrivateXServer {
public:
    explicit PrivateXServer(const std::string& xvfb) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        m_Pid = fork();
        if (m_Pid == 0) {
            close(pipeFds[0]);
            int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            std::string fd = std::to_string(pipeFds[1]);
            execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "640x360x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        char c;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeFds[0]);
        if (!number.empty()) m_Display = ":" + number;
    }
    ~PrivateXServer() { Stop(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    /// ":N", or empty when the server did not start.
    const std::string& Display() const { return m_Display; }
    void Stop() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
    }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};
}  // namespace

TEST(SdlPlatformDisplayTest, WithoutADisplayTheGameSaysWhyAndExitsWithMinusOne) {
    if (access("/dev/dri", F_OK) == 0) GTEST_SKIP() << "a console display may start the kmsdrm driver here";
    TempFolder folder("korvel-nodisplay");
    ChildProcess game({kGame}, GameEnvironment("", folder.Path().string()), folder.File("out"),
                      folder.File("err"));
    // It ends at once (about 20 ms); the bound only tells a hang from a machine under load.
    ASSERT_TRUE(game.WaitFor(60.0)) << "the game ran on without a display";
    EXPECT_EQ(game.ExitCode(), 255);
    std::string errors = ReadFile(folder.File("err"));
    EXPECT_NE(errors.find("Create D2D Factory Failed"), std::string::npos) << errors;
    EXPECT_NE(errors.find("No display to open a window on (x11: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("wayland: "), std::string::npos) << errors;
}

TEST(SdlPlatformDisplayTest, WhenTheDisplayGoesAwayTheGameExitsWithOne) {
    std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    PrivateXServer server(xvfb);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TempFolder folder("korvel-lostdisplay");
    ChildProcess game({kGame}, GameEnvironment(server.Display(), folder.Path().string()), folder.File("out"),
                      folder.File("err"));
    // The game echoes its welcome text once its window and menu are up.
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (ReadFile(folder.File("out")).empty() && game.Running() && Clock::now() < deadline) {
        game.WaitFor(0.05);
    }
    ASSERT_TRUE(game.Running()) << "the game ended before its display did: " << ReadFile(folder.File("err"));
    ASSERT_FALSE(ReadFile(folder.File("out")).empty()) << "the game did not start in time";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a few frames of the menu

    server.Stop();
    ASSERT_TRUE(game.WaitFor(60.0)) << "the game ran on without its display";
    EXPECT_EQ(game.ExitCode(), 1);
    EXPECT_NE(ReadFile(folder.File("err")).find("The connection to the display was lost."),
              std::string::npos);
}
