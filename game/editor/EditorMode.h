#pragma once

/// The editor's single current activity: placing one kind of object (1-13) or dragging the
/// selected object with a gizmo handle (14-17). The numbers are the ones the panel's help
/// and state texts are kept by.
enum EditorMode : int {
    ModeNone = 0,
    ModePlaceCrate = 1,
    ModePlaceBarrel = 2,
    ModePlaceCustomProp = 3,
    ModePlaceSaw = 4,
    ModePlaceMedkit = 5,
    ModePlaceFadingBitmap = 6,
    ModePlaceStunstickEnemy = 7,
    ModePlacePistolEnemy = 8,
    ModePlaceShotgunEnemy = 9,
    ModePlaceMachinegunEnemy = 10,
    ModePlaceZombie = 11,
    ModePlaceFastZombie = 12,
    ModePlaceAntlion = 13,
    ModeTranslateX = 14,
    ModeTranslateY = 15,
    ModeTranslateBoth = 16,
    ModeRotate = 17,
};

/// Modes 1-13: a left click in the level places an object.
inline bool IsPlacingMode(EditorMode mode) {
    return mode >= ModePlaceCrate && mode <= ModePlaceAntlion;
}

/// Modes 14-17: the selected object follows the mouse until the left button goes up.
inline bool IsDragMode(EditorMode mode) {
    return mode >= ModeTranslateX && mode <= ModeRotate;
}
