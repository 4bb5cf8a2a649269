// The asset generator: writes every picture, sound, song and built-in level of the game
// into the runtime folder. Deterministic: the same sources give the same bytes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "GeneratorContext.h"

namespace {
void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: korvel_assetgen --source <assets dir> --out <runtime dir> [--only pictures|sounds|levels]"
        " [--contact-sheet <file.png>]\n");
}
}  // namespace

// The exit code tells a build script what happened: 2 for a bad or incomplete command line, 1 when
// a generator reported failure, 0 otherwise.
int main(int argc, char** argv) {
    GeneratorContext context;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage text. With "--source a --out", the final "--out" has no value, so the run stops
        // with 2.
        bool hasValue = i + 1 < argc;
        if (arg == "--source" && hasValue) {
            context.sourceDir = argv[++i];
        } else if (arg == "--out" && hasValue) {
            context.outDir = argv[++i];
        } else if (arg == "--contact-sheet" && hasValue) {
            context.contactSheet = argv[++i];
        } else if (arg == "--only" && hasValue) {
            only = argv[++i];
        } else {
            PrintUsage();
            return 2;
        }
    }
    if (context.sourceDir.empty() || context.outDir.empty()) {
        PrintUsage();
        return 2;
    }
    // With an error_code argument, create_directories reports a failure through it instead of
    // throwing.
    std::error_code error;
    std::filesystem::create_directories(context.outDir / "Resources", error);
    std::filesystem::create_directories(context.outDir / "Levels", error);
    bool ok = true;
    // Each generator call stands to the left of &&, so a failure in pictures does not
    // short-circuit sounds or levels.
    if (only.empty() || only == "pictures") ok = GeneratePictures(context) && ok;
    if (only.empty() || only == "sounds") ok = GenerateSounds(context) && ok;
    if (only.empty() || only == "levels") ok = GenerateLevels(context) && ok;
    if (!ok) std::fprintf(stderr, "korvel_assetgen: some assets could not be written\n");
    return ok ? 0 : 1;
}
