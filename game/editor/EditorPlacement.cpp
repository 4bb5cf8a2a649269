/*
 * Turns a click in a placing mode into a new object in the level. Place works out angle and
 * position, picks the level call for the mode and tells success by whether the level's prop list
 * grew. Typed text passes through ReadKind, ReadTypedValue or IsUsableTextureName before the level
 * gets to use it. Custom props and fading bitmaps take a path of their own, PlaceTextured, which
 * can refuse the request and warn the user.
 */
#include "game/editor/EditorPlacement.h"

#include <cmath>
#include <iterator>

#include "engine/GameEngine.h"
#include "game/actors/Prop.h"
#include "game/level/Level.h"
#include "game/level/LevelFolder.h"
#include "game/level/NumberText.h"
#include "game/level/TextFile.h"

namespace {
constexpr int kKindCount = 3;
constexpr int kFullTurnDegrees = 360;

// The object file's reader decides a record's kind by the last of these words found in it,
// so a texture name holding one would turn a custom prop or fading bitmap into that kind.
const char* const kWordsAfterCustom[] = {"HiddenBitmap", "Dummy", "Medkit", "OverCharge"};
// HiddenBitmap is missing here on purpose: "HiddenBitmap2" is accepted for a fading bitmap but
// refused for a custom prop, whose record it would turn into the other kind.
const char* const kWordsAfterHiddenBitmap[] = {"Dummy", "Medkit", "OverCharge"};

// Matches anywhere inside the name, so "MyDummy2" is caught as well as "Dummy".
bool HoldsAny(const String& name, const char* const* words, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (name.Find(String(words[i])) >= 0) return true;
    }
    return false;
}

bool IsPrintableAscii(const String& name) {
    for (int i = 0; i < name.GetLength(); ++i) {
        wchar_t c = name.CharAt(i);
        // A space (32) passes, while an accented letter such as U+00E9 (233) does not.
        if (c < 32 || c > 126) return false;
    }
    return true;
}

void ShowRefusedName(const String& name) {
    GameEngine::GetSingleton()->ShowWarning(
        String("Oh no! This texture name can't be used:\n\n") + name +
        "\n\nType the file name without \".png\" and without folders. It must not hold \"]\", \"//\" "
        "or the name of another kind of object (HiddenBitmap, Dummy, Medkit, OverCharge).");
}

void ShowBitmapNotFound(const String& path) {
    GameEngine::GetSingleton()->ShowWarning(
        String("Oh no! Bitmap not found:\n\n") + path +
        "\n\nMake sure the file exists, has the right name, and is in the right folder.");
}
}  // namespace

int EditorPlacement::ReadKind(const String& text) {
    int kind = NumberText::ToInt(text.ToUtf8());
    // A typed 2 stays 2, while 7 or -1 is replaced by a random kind.
    if (kind < 0 || kind >= kKindCount) kind = GameEngine::Random() % kKindCount;
    return kind;
}

bool EditorPlacement::ReadTypedValue(const String& text, double& value) {
    double parsed = 0.0;
    if (!NumberText::ParseDouble(text.ToUtf8(), parsed)) return false;
    // Written as a negated <= because comparisons with NaN are false: NaN is refused here, whereas
    // a plain > test would let it through. Exactly 1e7 is still accepted.
    if (!(std::fabs(parsed) <= kLargestTypedValue)) return false;
    value = parsed;
    return true;
}

bool EditorPlacement::IsUsableTextureName(const String& name, EditorMode mode) {
    if (!LevelFolder::IsSafeName(name) || !IsPrintableAscii(name)) return false;
    if (name.Find(String("]")) >= 0 || name.Find(String("//")) >= 0) return false;
    if (mode == ModePlaceCustomProp) return !HoldsAny(name, kWordsAfterCustom, std::size(kWordsAfterCustom));
    return !HoldsAny(name, kWordsAfterHiddenBitmap, std::size(kWordsAfterHiddenBitmap));
}

// Marker ids are unrelated to mode numbers: ModePlacePistolEnemy is mode 8 but marker 0. Since 0
// is a valid id, callers have to test for a negative result, not for zero.
int EditorPlacement::MarkerIdFor(EditorMode mode) {
    switch (mode) {
        case ModePlaceSaw:
            return 9;
        case ModePlaceStunstickEnemy:
            return 3;
        case ModePlacePistolEnemy:
            return 0;
        case ModePlaceShotgunEnemy:
            return 1;
        case ModePlaceMachinegunEnemy:
            return 2;
        case ModePlaceZombie:
            return 6;
        case ModePlaceFastZombie:
            return 7;
        case ModePlaceAntlion:
            return 8;
        default:
            return -1;
    }
}

Prop* EditorPlacement::Place(Level& level, const PlacementRequest& request) {
    // The random angle is drawn for every click, also when Shift replaces it.
    double rotation = GameEngine::Random() % kFullTurnDegrees;
    Vector2d position = request.worldPointPx;
    if (request.exact) {
        double typed = 0.0;
        // trunc cuts toward zero, so a typed 45.9 gives 45 and -12.7 gives -12; text without a
        // usable number gives 0.
        rotation = ReadTypedValue(request.rotationText, typed) ? std::trunc(typed) : 0.0;
        position = Vector2d(std::trunc(position.x), std::trunc(position.y));
    }
    // Remembered so that growth of the list can show whether the call below added a prop; the last
    // entry is then the one returned.
    size_t before = level.props.size();
    switch (request.mode) {
        case ModePlaceCrate:
            level.AddCrate(rotation, ReadKind(request.parameter), position);
            break;
        case ModePlaceBarrel:
            level.AddBarrel(rotation, ReadKind(request.parameter), position);
            break;
        case ModePlaceCustomProp:
        case ModePlaceFadingBitmap:
            if (!PlaceTextured(level, request, position, rotation)) return nullptr;
            break;
        case ModePlaceMedkit:
            level.AddMedkit(0.0, position);
            break;
        default: {
            int marker = MarkerIdFor(request.mode);
            if (marker < 0) return nullptr;
            level.SpawnMarker(marker, position);
            break;
        }
    }
    if (level.props.size() <= before) return nullptr;
    // Nothing the simulation does may reach a placed object while editing, as for loaded ones.
    level.DetachContactListeners();
    return level.props.back().get();
}

// An empty name fails silently, the other refusals show a warning. The name is checked before it
// becomes part of the path, and the file before the level is touched, so a refusal leaves the
// level unchanged.
bool EditorPlacement::PlaceTextured(Level& level, const PlacementRequest& request, const Vector2d& positionPx,
                                    double rotationDegrees) {
    const String& name = request.parameter;
    if (name.GetLength() == 0) return false;
    if (!IsUsableTextureName(name, request.mode)) {
        ShowRefusedName(name);
        return false;
    }
    // Level "demo" and name "box" give "Levels/demo/box.png"; typing "box.png" would look for
    // "box.png.png".
    String path = String("Levels/") + level.levelName + "/" + name + ".png";
    if (!TextFile::CanOpen(path.ToUtf8())) {
        ShowBitmapNotFound(path);
        return false;
    }
    if (request.mode == ModePlaceCustomProp)
        level.AddCustomProp(name, positionPx, rotationDegrees);
    else
        level.AddFadingBitmap(name, positionPx, rotationDegrees);
    return true;
}
