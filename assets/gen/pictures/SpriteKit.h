#pragma once
#include "Canvas.h"
#include "PixelEffects.h"

/// Helpers shared by the character and prop sprites.
namespace SpriteKit {
/// Outline in ink, then light the upper-left edges and shade the lower-right ones, inside
/// one frame of a sheet.
void Finish(Canvas& sheet, PixelRect frame);
/// Nine 8 x 23 stride frames: one boot seen from above walking along -y (the top row leads),
/// beside column 6; the game draws the second foot as the same frame turned half a turn.
Canvas StrideStrip(Rgba boot, Rgba bootLight, Rgba trouser);
/// A small star-shaped muzzle flash centred on (x, y).
void MuzzleFlash(Canvas& canvas, double x, double y, double size);
/// Bright specks of an electric arc around (x, y).
void Sparks(Canvas& canvas, double x, double y, uint32_t seed, Rgba colour);
}  // namespace SpriteKit
