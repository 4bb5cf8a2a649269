#include "GeneratorContext.h"
#include "PictureFamilies.h"

namespace {
// Music on, effects on, the standard keyboard: the three lines the options screen writes.
constexpr const char* kSettings = "music\nfx\nqwerty\n";
constexpr const char* kWelcome =
    "KORVEL\n"
    "The city sleeps under the citadel. You do not.\n"
    "WASD moves, the mouse aims, Shift sprints.\n"
    "Right button pulls and drops, left button launches.\n"
    "Escape pauses the tape.\n";
}  // namespace

bool WriteDefaultTexts(const GeneratorContext& context) {
    std::filesystem::path resources = context.outDir / "Resources";
    bool ok = true;
    // The game rewrites these two itself: a rebuild must keep the player's choices and progress.
    ok = WriteFileIfMissing(resources / "settings.txt", BytesOf(kSettings)) && ok;
    ok = WriteFileIfMissing(resources / "maxlevel.txt", BytesOf("1")) && ok;
    ok = WriteFileIfChanged(resources / "welcome.txt", BytesOf(kWelcome)) && ok;
    ok = WriteFileIfChanged(resources / "alllevels.txt", BytesOf("9")) && ok;
    return ok;
}
