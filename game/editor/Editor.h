#pragma once
#include <memory>

#include "engine/Matrix2x3.h"
#include "engine/String.h"
#include "engine/Vector2d.h"
#include "game/editor/EditHistory.h"
#include "game/editor/EditorMode.h"
#include "game/screens/EditorScreen.h"

class Bitmap;
class EditorGizmo;
class EditorPanel;
class Level;
class Player;
class Prop;
class StateHash;

/// The level editor screen: loads a level folder by name into a level in its editor mode,
/// places objects of thirteen kinds, selects one with the right button, moves and turns it
/// with the gizmo or by typed values, deletes it, runs the physics on demand and saves the
/// object file. Edits can be undone and redone, drags can snap to a grid, and loading
/// another level or leaving asks once when there are unsaved changes.
class Editor : public EditorScreen {
public:
    /// The zoom is kept within these bounds (screen pixels per world pixel).
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 50.0;

    /// Opens in a window with the cursor shown, no level, mode 0, camera (512, 512), zoom 1;
    /// logs "OPENED EDITOR" and makes the panel, the player and the gizmo.
    Editor();
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    /// One step of `step` seconds: gizmo, camera, loading, placing, selecting, deleting, the
    /// panel, undo and redo, physics and exit, in that order.
    void Tick(double step) override;
    /// The level under the editor's camera, the selection and gizmo, then the panel.
    void Paint() override;
    bool ExitRequested() const override { return exitRequested; }
    /// Adds the editor's state, its level's and its player's to a replay's hash.
    void AddStateToHash(StateHash& hash) const override;

    /// Opens the level folder `name` (its ground.png and hit.svg must open); otherwise
    /// "INVALID MAP! BAD USER BAD!" and the current level stays. With unsaved changes the
    /// first request only warns.
    void LoadLevelByName(const String& name);
    /// Writes the level's object file (the writer shows the outcome). Refused with a warning
    /// when the level's object file could not be read at loading.
    void SaveLevel();
    /// Undoes the last edit (a drag in progress ends first); false when there was none.
    bool Undo();
    /// Redoes the last undone edit; false when there was none.
    bool Redo();
    /// True when the level differs from what was loaded or last saved.
    bool HasUnsavedChanges() const;
    /// The single line in the bottom-left corner: the editor, the level and its state.
    String TitleLine() const;

    Level* GetLevel() const { return m_Level.get(); }
    Player* GetPlayer() const { return m_Player.get(); }
    /// The selected object (owned by the level), or null.
    Prop* GetSelection() const { return m_Selection; }
    EditorPanel& GetPanel() const { return *m_Panel; }
    const EditHistory& GetHistory() const { return m_History; }
    /// The view matrix that maps world pixels to the window now.
    Matrix2x3 ViewMatrix() const;

    bool physicsEnabled = false;
    bool debugDrawEnabled = false;
    Vector2d screenCentre;
    Vector2d cameraCentre{512.0, 512.0};
    Vector2d mouseScreenPosition;
    Vector2d mouseWorldPosition;
    Vector2d previousMouseWorldPosition;
    Vector2d dragStart;
    Matrix2x3 dragOffset;
    double zoom = 1.0;
    Matrix2x3 screenToWorld;
    String stateText;
    EditorMode mode = ModeNone;
    bool exitRequested = false;
    /// G: drags land on a 10 px grid and on 15 degree steps.
    bool gridSnap = false;

private:
    enum class Confirmation { None, Load, Exit };

    void ReadMouse();
    Vector2d SelectionPositionPx() const;
    Vector2d SelectionScreenPosition() const;
    void UpdateGizmo(const Vector2d& selectionScreenPx);
    void BeginDrag(EditorMode handleMode);
    void EndDrag();
    void UpdateCamera();
    void ZoomBy(double factor);
    void PlaceObject();
    void SelectObjectAt();
    void DeleteSelection();
    void HandlePanelButtons();
    void HandleTypedValues();
    void ApplyTypedPosition(bool alongX);
    void ApplyTypedRotation();
    void HandleEditKeys();
    void AfterHistoryStep(const EditHistory::Step& step);
    void RequestExit();
    void StepPhysics(double step);
    void SetMode(EditorMode newMode);
    void RefreshCoordinateBoxes();
    void NoteEdit();
    bool MayDiscardChanges(Confirmation action);
    void OpenLevel(const String& name);
    bool KeyPressedOnLevel(int key) const;
    bool KeyDownOnLevel(int key) const;
    int IndexOf(const Prop* prop) const;
    void DrawSelectionMarker() const;
    void DrawGrid() const;

    std::unique_ptr<Bitmap> m_MouseLayout;
    std::unique_ptr<EditorPanel> m_Panel;
    std::unique_ptr<Player> m_Player;
    std::unique_ptr<Level> m_Level;
    std::unique_ptr<EditorGizmo> m_Gizmo;
    EditHistory m_History;
    Prop* m_Selection = nullptr;
    // The selection's pose when the running drag began, for its undo step.
    PropPose m_DragStartPose;
    // The camera follows the middle button only after its press was seen.
    bool m_CameraDragging = false;
    int64_t m_SavedRevision = 0;
    bool m_SimulationMoved = false;
    // The level's object file existed but could not be read: saving would lose it.
    bool m_SaveRefused = false;
    Confirmation m_AskedBefore = Confirmation::None;
};
