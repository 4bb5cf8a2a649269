#pragma once
#include "Canvas.h"

/// The one palette of the game: a cold, dirty city at night with rust, blood and a few neon
/// accents. Every picture picks its colours from here so the world reads as one place.
namespace Palette {
// Darks and the outline ink.
constexpr Rgba Ink{13, 11, 20};
constexpr Rgba Night{24, 20, 37};
constexpr Rgba Slate{38, 43, 68};
constexpr Rgba Steel{58, 68, 102};
constexpr Rgba SteelLight{90, 105, 136};
constexpr Rgba Fog{139, 155, 180};
constexpr Rgba Pale{192, 203, 220};
constexpr Rgba White{244, 244, 244};
// Warm earth, rust and skin.
constexpr Rgba RustDark{62, 39, 49};
constexpr Rgba Rust{115, 62, 57};
constexpr Rgba Clay{184, 111, 80};
constexpr Rgba Tan{228, 166, 114};
constexpr Rgba Sand{234, 212, 170};
constexpr Rgba Skin{232, 183, 150};
constexpr Rgba SkinDark{194, 133, 105};
// Blood and fire.
constexpr Rgba BloodDark{110, 20, 34};
constexpr Rgba Blood{162, 38, 51};
constexpr Rgba Red{228, 59, 68};
constexpr Rgba Orange{247, 118, 34};
constexpr Rgba Amber{254, 174, 52};
constexpr Rgba Yellow{254, 231, 97};
// Greens of rot and old paint.
constexpr Rgba Moss{38, 92, 66};
constexpr Rgba Green{62, 137, 72};
constexpr Rgba Lime{99, 199, 77};
constexpr Rgba Swamp{25, 60, 62};
// Blues and the neon of the city.
constexpr Rgba Navy{18, 78, 137};
constexpr Rgba Blue{0, 153, 219};
constexpr Rgba Cyan{44, 232, 245};
constexpr Rgba Plum{104, 56, 108};
constexpr Rgba Magenta{181, 80, 136};
constexpr Rgba Pink{246, 117, 122};
constexpr Rgba Hot{255, 0, 68};
constexpr Rgba Clear{0, 0, 0, 0};
}  // namespace Palette
