#pragma once
#include "Canvas.h"
#include "LevelLook.h"
#include "LevelPainter.h"

/// The ground image of a campaign level: the level painter's floors, walls and faces, then
/// the rooms' own floors, decals, pools of lamp light over a dimmer floor, and a lit pad
/// under each exit that reads from across the level.
class LevelGround {
public:
    /// Paints a `widthPx` x `heightPx` ground for `outline` as `look` says.
    static Canvas Paint(const LevelPainter::Outline& outline, int widthPx, int heightPx,
                        const LevelLook& look);

private:
    static void LightFloor(Canvas& ground, const LevelPainter& painter, const LevelLook& look);
    static void PaintExitPad(Canvas& ground, const LevelPainter& painter, PointF centre);
};
