#include "game/actors/OverlayFiles.h"

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "game/level/LevelFolder.h"
#include "game/level/NumberText.h"
#include "game/level/TextFile.h"

std::unique_ptr<Bitmap> OverlayFiles::LoadPicture(const String& levelName, const String& textureName) {
    String path = LevelFolder(levelName).FilePath(textureName + ".png");
    if (!LevelFolder::IsSafeName(levelName) || !LevelFolder::IsSafeName(textureName)) {
        // Never opened: the same outcome as a picture that is not there.
        GameEngine* engine = GameEngine::GetSingleton();
        engine->FatalError(engine->GetTitle(), String("IMAGE LOADING ERROR File ") + path);
    }
    return std::make_unique<Bitmap>(path);
}

bool OverlayFiles::ReadCompanion(const String& levelName, const String& textureName,
                                 std::vector<std::string>& lines) {
    lines.clear();
    LevelFolder folder(levelName);
    String fileName = textureName + ".txt";
    std::string text;
    if (!folder.HasFile(fileName) || !TextFile::ReadAll(folder.SystemPath(fileName), text)) return false;
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Files saved on Windows end their lines with a carriage return too.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return true;
}

int OverlayFiles::FrameWidthFrom(std::string_view line, int pictureWidth) {
    int width = 0;
    // A width that is no frame of the picture would show nothing, or read past it.
    if (!NumberText::ParseInt(line, width) || width <= 0 || width > pictureWidth) return 0;
    return width;
}
