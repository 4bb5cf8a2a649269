#pragma once
#include "engine/String.h"
#include "engine/Vector2d.h"
#include "game/editor/EditorMode.h"

class Level;
class Prop;

/// What one left click in a placing mode is made of.
struct PlacementRequest {
    EditorMode mode = ModeNone;
    /// The mouse in world pixels.
    Vector2d worldPointPx;
    /// Left Shift: the typed rotation instead of a random one, and whole pixels.
    bool exact = false;
    /// The extra parameter box: a crate or barrel kind, or a texture name.
    String parameter;
    /// The rotation box, in degrees.
    String rotationText;
};

/// Places new objects through the level's record handlers, as the object file's loader
/// does, and reads what the author typed for them. Names typed for textures end up in the
/// object file, so only names that read back as the same record are taken.
class EditorPlacement {
public:
    /// Typed coordinates and angles beyond this are refused (pixels or degrees): the
    /// physics works in single precision.
    static constexpr double kLargestTypedValue = 1e7;

    /// Adds the object `request` asks for to `level`, with its body's contacts detached
    /// like the loaded ones. Returns the new prop (owned by the level), or null when the
    /// mode places nothing or the texture was refused (after a warning box).
    static Prop* Place(Level& level, const PlacementRequest& request);

    /// A crate or barrel kind from the parameter box: 0 for text that is no number, a
    /// random kind 0-2 for numbers outside 0-2.
    static int ReadKind(const String& text);
    /// The typed number in `text` (leading white space skipped, trailing text ignored).
    /// False, and `value` untouched, for no number, infinities, NaN and magnitudes above
    /// kLargestTypedValue.
    static bool ReadTypedValue(const String& text, double& value);
    /// Whether `name` may name the texture of a custom prop (mode 3) or a fading bitmap
    /// (mode 6): one file name in the level folder, printable ASCII, and nothing that
    /// would change the record when the object file is read again.
    static bool IsUsableTextureName(const String& name, EditorMode mode);
    /// The marker id a placing mode spawns (saw, enemies, antlion), or -1.
    static int MarkerIdFor(EditorMode mode);

private:
    static bool PlaceTextured(Level& level, const PlacementRequest& request, const Vector2d& positionPx,
                              double rotationDegrees);
};
