#include "game/actors/HiddenBitmapDummy.h"

#include <string>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/physics/PhysicsActor.h"
#include "game/level/LevelFolder.h"
#include "game/level/NumberText.h"
#include "game/level/TextFile.h"

namespace {
constexpr double kPlaceholderOpacity = 0.5;

/// The overlay's picture; a name that would leave the level folder is never opened and
/// counts as a missing picture.
std::unique_ptr<Bitmap> LoadPicture(const String& textureName, const String& levelName) {
    LevelFolder folder(levelName);
    String path = folder.FilePath(textureName + ".png");
    if (!LevelFolder::IsSafeName(levelName) || !LevelFolder::IsSafeName(textureName)) {
        GameEngine* engine = GameEngine::GetSingleton();
        engine->FatalError(engine->GetTitle(), String("IMAGE LOADING ERROR File ") + path);
    }
    return std::make_unique<Bitmap>(path);
}

/// The first line of the overlay's ".txt" companion, or empty without one.
String CompanionLine(const String& textureName, const String& levelName) {
    LevelFolder folder(levelName);
    String fileName = textureName + ".txt";
    std::string line;
    if (!folder.HasFile(fileName) || !TextFile::ReadFirstLine(folder.SystemPath(fileName), line))
        return String();
    return String(line.c_str());
}
}  // namespace

HiddenBitmapDummy::HiddenBitmapDummy(Player* player, PhysicsActor* levelOutline, const String& textureName,
                                     const String& levelName, const Vector2d& positionPx)
    : Prop(player, levelOutline, String("<HiddenBitmap id=[") + textureName) {
    m_OwnSprite = LoadPicture(textureName, levelName);
    m_OwnSprite->SetOpacity(kPlaceholderOpacity);
    SetBitmap(m_OwnSprite.get());
    int height = m_OwnSprite->GetHeight();
    m_FrameWidth = FrameWidthFrom(CompanionLine(textureName, levelName), m_OwnSprite->GetWidth());
    CreateBoxBody(positionPx, 0.0, b2_staticBody, m_FrameWidth, height, 0.3, 0.7, 1.0, true);
    frameRect = {0, 0, m_FrameWidth, height};
    CentreSprite(m_FrameWidth, height);
}

HiddenBitmapDummy::~HiddenBitmapDummy() = default;

int HiddenBitmapDummy::FrameWidthFrom(const String& companionLine, int pictureWidth) {
    int width = 0;
    // A width that is no frame of the picture would show nothing or read past it.
    if (!NumberText::ParseInt(companionLine.ToNarrow(), width) || width <= 0 || width > pictureWidth)
        return pictureWidth;
    return width;
}
