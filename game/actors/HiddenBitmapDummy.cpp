/*
 * Builds the editor's placeholder for an overlay picture, with all the work done in the
 * constructor. The picture is loaded first because its size is needed to check the frame width
 * read from the companion file. That one width then sets the body, the source rectangle and the
 * sprite offset, so the three stay in step.
 */
#include "game/actors/HiddenBitmapDummy.h"

#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/OverlayFiles.h"

namespace {
constexpr double kPlaceholderOpacity = 0.5;

/// The first line of the overlay's ".txt" companion, or empty without one.
std::string CompanionLine(const String& textureName, const String& levelName) {
    // A companion that exists but is empty reads successfully with no lines, so the emptiness test
    // has to come before `front()`.
    std::vector<std::string> lines;
    if (!OverlayFiles::ReadCompanion(levelName, textureName, lines) || lines.empty()) return std::string();
    return lines.front();
}
}  // namespace

HiddenBitmapDummy::HiddenBitmapDummy(Player* player, PhysicsActor* levelOutline, const String& textureName,
                                     const String& levelName, const Vector2d& positionPx)
    : Prop(player, levelOutline, String("<HiddenBitmap id=[") + textureName) {
    m_OwnSprite = OverlayFiles::LoadPicture(levelName, textureName);
    m_OwnSprite->SetOpacity(kPlaceholderOpacity);
    SetBitmap(m_OwnSprite.get());
    int height = m_OwnSprite->GetHeight();
    m_FrameWidth =
        FrameWidthFrom(String(CompanionLine(textureName, levelName).c_str()), m_OwnSprite->GetWidth());
    CreateBoxBody(positionPx, 0.0, b2_staticBody, m_FrameWidth, height, 0.3, 0.7, 1.0, true);
    frameRect = {0, 0, m_FrameWidth, height};
    CentreSprite(m_FrameWidth, height);
}

HiddenBitmapDummy::~HiddenBitmapDummy() = default;

// For a picture 300 wide, "100" gives 100, while "400" or "-5" comes back as 0 and turns into 300.
int HiddenBitmapDummy::FrameWidthFrom(const String& companionLine, int pictureWidth) {
    int width = OverlayFiles::FrameWidthFrom(companionLine.ToNarrow(), pictureWidth);
    return width > 0 ? width : pictureWidth;
}
