// The levels of the game: every folder of assets/levels/ becomes a folder of Levels/ with
// its authored files, and the painted ones its look.txt asks for (ground, props, roofs,
// thumbnail). The song of each campaign level comes from the sound part.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>
#include <set>

#include "GeneratorContext.h"
#include "LevelGround.h"
#include "LevelLook.h"
#include "LevelPainter.h"
#include "LevelPropPainter.h"
#include "PngEncoder.h"

namespace fs = std::filesystem;

namespace {
// Files the game writes itself (the best score, the editor's saves): copied only when
// missing, so a rebuild keeps a player's scores and an author's edits.
const std::set<std::string> kGameWrittenFiles = {"highScore.txt", "levelData.txt"};
// The painting recipe stays with the generator, and the finishing run with CI's tests; the
// game never reads either.
const char* const kLookFile = "look.txt";
const char* const kFinishRunFile = "finish.replay";

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool CopyAuthoredFiles(const fs::path& from, const fs::path& to) {
    bool ok = true;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(from, error)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (name == kLookFile || name == kFinishRunFile) continue;
        std::vector<uint8_t> bytes = ReadBytes(entry.path());
        bool written = kGameWrittenFiles.count(name) ? WriteFileIfMissing(to / name, bytes)
                                                     : WriteFileIfChanged(to / name, bytes);
        if (!written)
            std::fprintf(stderr, "korvel_assetgen: cannot write %s\n", (to / name).string().c_str());
        ok = written && ok;
    }
    return ok;
}

bool WritePicture(const fs::path& path, const Canvas& picture) {
    std::vector<uint8_t> bytes = PngEncoder::Encode(picture);
    if (bytes.empty() || !WriteFileIfChanged(path, bytes)) {
        std::fprintf(stderr, "korvel_assetgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool WriteText(const fs::path& path, const std::string& text) {
    if (WriteFileIfChanged(path, BytesOf(text))) return true;
    std::fprintf(stderr, "korvel_assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

// The outline and the picture size of a level's hit.svg (its width and height attributes).
bool ReadOutline(const fs::path& svg, LevelPainter::Outline& outline, int& widthPx, int& heightPx) {
    std::vector<uint8_t> bytes = ReadBytes(svg);
    std::string text(bytes.begin(), bytes.end());
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("<svg[^>]*width=\"([0-9]+)\"[^>]*height=\"([0-9]+)\"")))
        return false;
    widthPx = std::stoi(match[1]);
    heightPx = std::stoi(match[2]);
    if (!std::regex_search(text, match, std::regex("<path[^>]* d=\"([^\"]*)\""))) return false;
    outline = LevelPainter::OutlineFromSvgPath(match[1]);
    return !outline.empty() && widthPx > 0 && heightPx > 0 && widthPx <= 4096 && heightPx <= 4096;
}

bool PaintLevel(const fs::path& from, const fs::path& to, const LevelLook& look) {
    LevelPainter::Outline outline;
    int width = 0, height = 0;
    if (!ReadOutline(from / "hit.svg", outline, width, height)) {
        std::fprintf(stderr, "korvel_assetgen: %s has no outline with a size\n",
                     (from / "hit.svg").string().c_str());
        return false;
    }
    bool ok = true;
    Canvas ground = LevelGround::Paint(outline, width, height, look);
    ok = WritePicture(to / "ground.png", ground) && ok;
    // The build replaces this card with the level drawn by the game itself (tools/level_shot);
    // the painted one only stands in until then.
    if (!fs::exists(to / "thumbnail.png"))
        ok = WritePicture(to / "thumbnail.png", LevelPainter::Thumbnail(ground)) && ok;
    uint32_t seed = look.seed * 7919u;
    for (const LevelLook::PropTexture& prop : look.props) {
        if (!LevelPropPainter::IsKnown(prop.kind)) {
            std::fprintf(stderr, "korvel_assetgen: %s: no prop kind \"%s\"\n", from.string().c_str(),
                         prop.kind.c_str());
            ok = false;
            continue;
        }
        ok = WritePicture(to / (prop.name + ".png"), LevelPropPainter::Upright(prop.kind, ++seed)) && ok;
        if (prop.fallen)
            ok = WritePicture(to / (prop.name + "_f.png"), LevelPropPainter::Fallen(prop.kind, seed)) && ok;
    }
    for (const LevelLook::RoofTexture& roof : look.roofs) {
        if (roof.fan) {
            ok = WritePicture(
                     to / (roof.name + ".png"),
                     LevelPainter::PaintFanRoofStrip(roof.widthPx, roof.heightPx, roof.frames, ++seed)) &&
                 ok;
            // The overlay's companion: frame width, least opacity, frames per second.
            char companion[96];
            std::snprintf(companion, sizeof companion, "%d\n%.2f\n%.2f\n", roof.widthPx, roof.minOpacity,
                          roof.framesPerSecond);
            ok = WriteText(to / (roof.name + ".txt"), companion) && ok;
        } else {
            ok = WritePicture(to / (roof.name + ".png"),
                              LevelPainter::PaintRoof(roof.widthPx, roof.heightPx, roof.roof, ++seed)) &&
                 ok;
        }
    }
    return ok;
}
// One folder and the folders inside it (the map makers' folder holds the template level).
bool GenerateFolder(const fs::path& from, const fs::path& to) {
    bool ok = CopyAuthoredFiles(from, to);
    LevelLook look;
    if (look.Read(from / kLookFile)) ok = PaintLevel(from, to, look) && ok;
    std::error_code error;
    std::vector<fs::path> inside;
    for (const auto& entry : fs::directory_iterator(from, error))
        if (entry.is_directory()) inside.push_back(entry.path());
    std::sort(inside.begin(), inside.end());
    for (const fs::path& folder : inside) ok = GenerateFolder(folder, to / folder.filename()) && ok;
    return ok;
}
}  // namespace

bool GenerateLevels(const GeneratorContext& context) {
    fs::path source = context.sourceDir / "levels";
    std::error_code error;
    if (!fs::is_directory(source, error)) return true;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(source, error))
        if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    // Every level is painted on its own thread: each writes only its own folder, and the
    // pictures do not depend on the order, so the bytes stay the same.
    std::vector<std::future<bool>> painted;
    for (const fs::path& folder : folders)
        painted.push_back(std::async(std::launch::async, GenerateFolder, folder,
                                     context.outDir / "Levels" / folder.filename()));
    bool ok = true;
    for (std::future<bool>& level : painted) ok = level.get() && ok;
    return ok;
}
