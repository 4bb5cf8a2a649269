#pragma once
#include <memory>

#include "game/actors/Prop.h"

/// The editor's stand-in for a fading overlay (a roof): a static sensor of the overlay's
/// frame size, drawn half transparent.
class HiddenBitmapDummy : public Prop {
public:
    /// Loads its own copy of "Levels/<level>/<texture>.png"; the frame width comes from the
    /// first line of the ".txt" companion, else the picture's width. A name that would leave
    /// the level folder counts as a missing file.
    HiddenBitmapDummy(Player* player, PhysicsActor* levelOutline, const String& textureName,
                      const String& levelName, const Vector2d& positionPx);
    ~HiddenBitmapDummy() override;

    int GetFrameWidth() const { return m_FrameWidth; }

    /// The frame width of a picture `pictureWidth` wide given the companion's first line
    /// (empty when there is none): widths of 0 or less, or wider than the picture, give
    /// the picture's width.
    static int FrameWidthFrom(const String& companionLine, int pictureWidth);

private:
    std::unique_ptr<Bitmap> m_OwnSprite;
    int m_FrameWidth = 0;
};
