/*
 * Turns a phrase into audio by running an external program that writes a WAV file, then reading
 * that file back. Speak picks a fresh path, waits for the child to end, decodes its file and
 * deletes it. A failed run or an unusable file comes back as an empty optional, so callers have
 * one thing to test.
 */
#include "SpeechSynth.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "WavFile.h"

extern char** environ;

namespace {
std::filesystem::path TemporaryWavPath() {
    // The process id separates generators running side by side and the atomic counter separates
    // calls within one, so parallel calls do not share a file.
    static std::atomic<int> counter{0};
    std::string name = "korvel_voice_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".wav";
    return std::filesystem::temp_directory_path() / name;
}

// The argv pointers borrow from `arguments`, which outlives the call. The result is true only if
// the program started, exited normally and returned 0; death by a signal counts as failure.
bool RunEspeak(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

std::optional<AudioBuffer> SpeechSynth::Speak(const std::string& text, const Delivery& delivery) {
    std::filesystem::path wav = TemporaryWavPath();
    // "--" ends the options, so a phrase can never be read as one.
    bool ran = RunEspeak({"espeak-ng", "-v", delivery.voice, "-s", std::to_string(delivery.wordsPerMinute),
                          "-p", std::to_string(delivery.pitch), "-a", std::to_string(delivery.amplitude),
                          "-w", wav.string(), "--", text});
    std::optional<AudioBuffer> speech;
    if (ran) speech = WavFile::Decode(ReadAll(wav));
    // Removal also runs after a failure, and its own error is dropped because the file may never
    // have been written.
    std::error_code ignored;
    std::filesystem::remove(wav, ignored);
    if (speech && (speech->Frames() == 0 || speech->Channels() != 1)) speech.reset();
    return speech;
}
