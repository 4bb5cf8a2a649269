/*
 * Runs the level editor screen: each tick turns mouse, keyboard and panel input into changes to
 * the loaded level, and each paint draws the result. Tick and Paint share a loop: Paint stores the
 * inverse of the view it drew with, and the next Tick uses it to turn the mouse position into
 * world pixels. Edits change the level's props first and are then recorded in the history by list
 * index, so undo and redo can repeat them. The history's revision, compared with the one at the
 * last load or save, tells whether there are unsaved changes; movement by the physics has a flag
 * of its own. The selection is a raw pointer into the level's prop list and must be cleared before
 * its prop goes.
 */
#include "game/editor/Editor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Bitmap.h"
#include "engine/Button.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/StateHash.h"
#include "engine/TextBox.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"
#include "game/actors/Prop.h"
#include "game/editor/EditorGizmo.h"
#include "game/editor/EditorPanel.h"
#include "game/editor/EditorPlacement.h"
#include "game/level/Level.h"
#include "game/level/LevelFolder.h"
#include "game/level/TextFile.h"
#include "game/screens/MenuDrawing.h"

namespace {
const char* const kMouseLayoutPicture = "Resources/mouse_layout.png";
constexpr double kPi = 3.14159265358979323846;
constexpr int kPlusKey = VK_OEM_PLUS;
constexpr int kMinusKey = VK_OEM_MINUS;
constexpr double kKeyZoomStep = 1.01;
// One wheel notch (120) zooms by 3 %.
constexpr double kWheelZoomDivisor = 4000.0;
// World pixels per tick, whatever the zoom.
constexpr double kCameraKeyStep = 3.0;
const uint32_t kBackground = MenuDrawing::PackRgba(20, 20, 20, 255);
const uint32_t kSelectionRed = MenuDrawing::PackRgba(220, 10, 10, 255);
const uint32_t kGridColour = MenuDrawing::PackRgba(255, 255, 255, 36);
// Grid lines closer than this on screen would only grey the level out.
constexpr double kThinnestGridPx = 4.0;

GameEngine* Engine() {
    return GameEngine::GetSingleton();
}

void PrintOpeningBanner() {
    std::string dashes(62, '-');
    Engine()->Print("\n" + dashes + "\n     OPENED EDITOR\n" + dashes + "\n\n");
}

// Whether the level's object file is there but cannot be read whole (a folder, a broken
// link, a file without read permission or too large).
bool IsObjectFileUnreadable(const LevelFolder& folder) {
    std::string path = folder.SystemPath("levelData.txt");
    // symlink_status does not follow links, so a broken link counts as present and then fails to
    // read. A missing file returns false below: such a level simply has no objects yet and may be
    // saved.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return false;
    std::string text;
    return !TextFile::ReadAll(path, text);
}

bool IsLevelFolder(const String& name) {
    // A name that would leave the Levels folder is no level, whatever is there.
    if (!LevelFolder::IsSafeName(name)) return false;
    LevelFolder folder(name);
    // The object file is not required, so a folder with just these two files opens as a level
    // without objects.
    return folder.HasFile("ground.png") && folder.HasFile("hit.svg");
}
}  // namespace

// Starts without a level: m_Level stays null until OpenLevel, so code reached from Tick and Paint
// has to test it. The window mode is set before the size is read for the screen centre and the
// panel.
Editor::Editor() {
    GameEngine* engine = Engine();
    engine->SetCursorClipped(false);
    engine->SetFont(nullptr);
    engine->GoWindowed();
    engine->SetCursorVisible(true);
    engine->SetViewMatrix(Matrix2x3());
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetTextAntialiasMode(true);
    PrintOpeningBanner();
    m_MouseLayout = std::make_unique<Bitmap>(String(kMouseLayoutPicture));
    m_Player = std::make_unique<Player>();
    screenCentre = Vector2d(engine->GetWidth() / 2, engine->GetHeight() / 2);
    m_Panel = std::make_unique<EditorPanel>(engine->GetWidth(), engine->GetHeight());
    m_Gizmo = std::make_unique<EditorGizmo>();
}

// Tears down in dependency order. The selection points into the level, and the level was given a
// raw pointer to the player, so the selection is cleared first and the player outlives the level.
Editor::~Editor() {
    m_Selection = nullptr;
    m_Panel.reset();
    if (m_Level) m_Level->DetachContactListeners();
    m_Level.reset();
    m_Player.reset();
    m_Gizmo.reset();
    m_MouseLayout.reset();
    // The menus the editor returns to are steered with the keyboard.
    Engine()->SetCursorVisible(false);
}

// The order matters. The mouse is read before anything uses it, and the gizmo runs before the
// camera because UpdateCamera overwrites the previous mouse position that a drag step needs;
// swapped, each drag step would see no movement.
void Editor::Tick(double step) {
    GameEngine* engine = Engine();
    engine->SetCursorVisible(true);
    ReadMouse();
    if (m_Selection) UpdateGizmo(SelectionScreenPosition());
    UpdateCamera();
    if (m_Panel->levelNameBox->IsEntered()) LoadLevelByName(m_Panel->levelNameBox->GetText());
    // Drag modes pass this test too: a press on a gizmo handle earlier in this tick has already
    // set one. The mode goes into the placement request, and a null result from Place records no
    // edit.
    if (engine->IsMouseButtonPressed(VK_LBUTTON) && m_Level && mode != ModeNone) PlaceObject();
    if (engine->IsMouseButtonPressed(VK_RBUTTON)) SelectObjectAt();
    if ((KeyPressedOnLevel(VK_DELETE) || m_Panel->deleteButton->IsPressed()) && m_Selection)
        DeleteSelection();
    // Runs after placing, so the click that picks a kind of object on the panel does not also
    // place one; the next click on the level does.
    HandlePanelButtons();
    HandleEditKeys();
    if (KeyPressedOnLevel(VK_SPACE) || m_Panel->physicsButton->IsPressed()) physicsEnabled = !physicsEnabled;
    if (m_Panel->exitButton->IsPressed()) RequestExit();
    if (m_Panel->debugDrawButton->IsPressed()) debugDrawEnabled = !debugDrawEnabled;
    // Stepping comes last, so edits made in this tick are recorded with the poses they produced,
    // before the simulation moves anything.
    if (physicsEnabled) StepPhysics(step);
}

void Editor::ReadMouse() {
    mouseScreenPosition = Engine()->GetMousePosition();
    // Uses the view of the last paint, so the point matches the picture under the cursor even if
    // the camera has been moved since.
    mouseWorldPosition = screenToWorld.TransformPoint(mouseScreenPosition);
}

bool Editor::KeyPressedOnLevel(int key) const {
    // Keys typed into a text box are the box's.
    return !m_Panel->IsTyping() && Engine()->IsKeyboardKeyPressed(key);
}

bool Editor::KeyDownOnLevel(int key) const {
    return !m_Panel->IsTyping() && Engine()->IsKeyboardKeyDown(key);
}

// Callers need a selection that has a body. The body holds metres; the editor works in world
// pixels.
Vector2d Editor::SelectionPositionPx() const {
    const b2Body* body = m_Selection->GetBody()->GetBody();
    return Vector2d(body->GetPosition().x * PixelsPerMetre, body->GetPosition().y * PixelsPerMetre);
}

Vector2d Editor::SelectionScreenPosition() const {
    // The inverse of screenToWorld is the view matrix of the last paint.
    return screenToWorld.Inverse().TransformPoint(SelectionPositionPx());
}

// Scales first, then moves the camera centre to the screen centre, then adds the running camera
// drag in screen pixels. With zoom 2, screen centre x 640 and camera x 512 the shift is 640 - 1024
// = -384, so world x 512 lands on 640 and 522 on 660.
Matrix2x3 Editor::ViewMatrix() const {
    Matrix2x3 scale = Matrix2x3::CreateScalingMatrix(zoom);
    Matrix2x3 shift = Matrix2x3::CreateTranslationMatrix(screenCentre.x - zoom * cameraCentre.x,
                                                         screenCentre.y - zoom * cameraCentre.y);
    return scale * shift * dragOffset;
}

// The handles are moved before the hit test, so a press is tested against where the object is now.
// Press, drag step and release are checked in that order, so all three can happen in one tick.
void Editor::UpdateGizmo(const Vector2d& selectionScreenPx) {
    GameEngine* engine = Engine();
    m_Gizmo->MoveHandles(selectionScreenPx);
    if (engine->IsMouseButtonPressed(VK_LBUTTON) && m_Panel->IsOverLevel(mouseScreenPosition)) {
        EditorMode handle = m_Gizmo->HandleAt(mouseScreenPosition);
        if (handle != ModeNone) BeginDrag(handle);
    }
    if (IsDragMode(mode)) {
        m_Gizmo->DragStep(mode, *m_Selection->GetBody(), previousMouseWorldPosition, mouseWorldPosition,
                          engine->IsKeyboardKeyDown(VK_LSHIFT), gridSnap);
    }
    // Not limited to the level area, unlike the press: a drag let go over the panel still ends.
    if (engine->IsMouseButtonReleased(VK_LBUTTON) && IsDragMode(mode)) EndDrag();
}

void Editor::BeginDrag(EditorMode handleMode) {
    // A press during a running drag keeps the first start pose, so the whole movement becomes one
    // undo step.
    if (!IsDragMode(mode)) m_DragStartPose = PropPose::Of(*m_Selection);
    SetMode(handleMode);
    m_Gizmo->BeginDrag(*m_Selection->GetBody());
}

// Closes a drag and records it as one edit. The mode is reset even when the selection or level is
// gone.
void Editor::EndDrag() {
    SetMode(ModeNone);
    if (!m_Selection || !m_Level) return;
    RefreshCoordinateBoxes();
    // RecordChange adds nothing when the object did not move, so the revision shows whether an
    // edit was made. Clicking a handle without moving it leaves a pending confirmation in place.
    int64_t revision = m_History.Revision();
    m_History.RecordChange(*m_Level, IndexOf(m_Selection), m_DragStartPose);
    if (m_History.Revision() != revision) NoteEdit();
}

void Editor::UpdateCamera() {
    GameEngine* engine = Engine();
    // Kept for the next tick's gizmo step, which measures the drag from here.
    previousMouseWorldPosition = mouseWorldPosition;
    // Rebuilt each tick from the total distance since the press, while the camera centre stays
    // untouched until release.
    dragOffset = Matrix2x3();
    if (engine->IsMouseButtonPressed(VK_MBUTTON)) {
        dragStart = mouseScreenPosition;
        m_CameraDragging = true;
    }
    if (m_CameraDragging && engine->IsMouseButtonDown(VK_MBUTTON))
        dragOffset = Matrix2x3::CreateTranslationMatrix(mouseScreenPosition - dragStart);
    if (m_CameraDragging && engine->IsMouseButtonReleased(VK_MBUTTON)) {
        // Folds the finished drag into the camera without a jump. At zoom 2, a drag of 100 screen
        // pixels to the right moves the centre 50 world pixels left, which shifts the view by the
        // same 100 pixels.
        cameraCentre = cameraCentre - (mouseScreenPosition - dragStart) * (1.0 / zoom);
        m_CameraDragging = false;
    }
    if (KeyDownOnLevel(kPlusKey)) ZoomBy(kKeyZoomStep);
    if (KeyDownOnLevel(kMinusKey)) ZoomBy(1.0 / kKeyZoomStep);
    // One notch forward multiplies by 1 + 120 / 4000 = 1.03 and one notch back divides by 1.03, so
    // equal turns cancel out unless a zoom limit was hit. The delta is then zeroed, so a turn is
    // used once.
    double wheel = engine->m_MouseWheelDelta;
    if (wheel > 0) ZoomBy(1.0 + wheel / kWheelZoomDivisor);
    if (wheel < 0) ZoomBy(1.0 / (1.0 + -wheel / kWheelZoomDivisor));
    engine->m_MouseWheelDelta = 0.0;
    if (KeyDownOnLevel('D')) cameraCentre.x += kCameraKeyStep;
    if (KeyDownOnLevel('A')) cameraCentre.x -= kCameraKeyStep;
    if (KeyDownOnLevel('W')) cameraCentre.y -= kCameraKeyStep;
    if (KeyDownOnLevel('S')) cameraCentre.y += kCameraKeyStep;
}

// Zooms about the screen centre, because the view keeps the camera centre there. The lower bound
// also keeps the zoom above zero, which the divisions by it and the inverse of the view depend on.
void Editor::ZoomBy(double factor) {
    zoom = std::clamp(zoom * factor, kMinZoom, kMaxZoom);
}

// The name is checked before the question about unsaved changes, so a mistyped name neither asks
// nor uses up a confirmation already given.
void Editor::LoadLevelByName(const String& name) {
    if (!IsLevelFolder(name)) {
        Engine()->ShowWarning(String("INVALID MAP! BAD USER BAD!"));
        return;
    }
    if (!MayDiscardChanges(Confirmation::Load)) return;
    OpenLevel(name);
}

// Replaces the level without asking; LoadLevelByName has done that. Camera, zoom, physics and grid
// settings carry over. The drag is dropped with SetMode, not EndDrag, since its edit would belong
// to a history about to be cleared.
void Editor::OpenLevel(const String& name) {
    // A drag ends with the level it was in.
    if (IsDragMode(mode)) SetMode(ModeNone);
    m_Selection = nullptr;
    if (m_Level) m_Level->DetachContactListeners();
    // Destroys the old level before the new one is built; assignment alone would construct the new
    // one while the old still existed.
    m_Level.reset();
    m_Level = std::make_unique<Level>(name, m_Player.get(), true, nullptr);
    m_Level->DetachContactListeners();
    m_Panel->levelNameBox->SetFocused(false);
    // Edits name props by index, which means nothing in another level. The saved revision is taken
    // after the clearing, so the new level starts without unsaved changes.
    m_History.Clear();
    m_SavedRevision = m_History.Revision();
    m_SimulationMoved = false;
    m_AskedBefore = Confirmation::None;
    m_SaveRefused = IsObjectFileUnreadable(m_Level->GetFolder());
    if (m_SaveRefused) {
        Engine()->ShowWarning(String("Could not read ") + m_Level->GetFolder().FilePath("levelData.txt") +
                              "!\n\nThe level is shown without its objects, and saving it is switched off "
                              "so that the file is not replaced by an empty level.");
    }
}

void Editor::SaveLevel() {
    if (!m_Level) return;
    if (m_SaveRefused) {
        Engine()->ShowWarning(String("Level not saved! ") + m_Level->GetFolder().FilePath("levelData.txt") +
                              " could not be read when the level was opened, and saving would replace "
                              "it with what the editor shows.");
        return;
    }
    // A failed save leaves the saved revision and the simulation flag alone, so the level still
    // counts as unsaved.
    if (!m_Level->SaveObjects()) return;
    m_SavedRevision = m_History.Revision();
    m_SimulationMoved = false;
    m_AskedBefore = Confirmation::None;
}

// Needs a loaded level, which Tick checks. The mode is kept, so further clicks place more objects
// of the same kind.
void Editor::PlaceObject() {
    if (!m_Panel->IsOverLevel(mouseScreenPosition)) return;
    PlacementRequest request;
    request.mode = mode;
    request.worldPointPx = mouseWorldPosition;
    request.exact = Engine()->IsKeyboardKeyDown(VK_LSHIFT);
    request.parameter = m_Panel->parameterBox->GetText();
    // This box also shows the selection's angle, so after selecting a turned object the next
    // placement is handed that angle.
    request.rotationText = m_Panel->rotationBox->GetText();
    Prop* placed = EditorPlacement::Place(*m_Level, request);
    if (!placed) return;
    m_History.RecordPlace(*m_Level, IndexOf(placed));
    NoteEdit();
}

void Editor::SelectObjectAt() {
    if (!m_Level) return;
    // Ends the drag while the old selection is still set, so its movement is recorded for the
    // right object.
    if (IsDragMode(mode)) EndDrag();
    SetMode(ModeNone);
    // Truncation goes toward zero: 3.7 becomes 3 and -3.7 becomes -3. A null result clears the
    // selection and empties the boxes.
    m_Selection = m_Level->FindPropAt(std::trunc(mouseWorldPosition.x), std::trunc(mouseWorldPosition.y));
    RefreshCoordinateBoxes();
}

// A running drag is recorded first, so undoing brings the object back and then undoes its move.
// Index, prefix and pose are read before RemoveProp, after which the pointer must not be used.
void Editor::DeleteSelection() {
    if (!m_Level) return;
    if (IsDragMode(mode)) EndDrag();
    int index = IndexOf(m_Selection);
    String prefix = m_Selection->GetRecordPrefix();
    PropPose pose = PropPose::Of(*m_Selection);
    size_t before = m_Level->props.size();
    // The level keeps the player start and the exit, with its warning.
    m_Level->RemoveProp(m_Selection);
    m_Selection = nullptr;
    // An unchanged count means the level refused, so nothing is recorded, though the object is no
    // longer selected.
    if (m_Level->props.size() >= before) return;
    m_History.RecordDelete(index, prefix, pose);
    NoteEdit();
}

void Editor::HandlePanelButtons() {
    if (m_Selection) HandleTypedValues();
    EditorMode clicked = ModeNone;
    if (m_Panel->TakePlacingModeClicked(clicked)) SetMode(clicked);
    GameEngine* engine = Engine();
    // Asks the engine directly instead of KeyPressedOnLevel, so Ctrl+S also saves while a text box
    // has the focus.
    bool ctrlS = engine->IsKeyboardKeyDown(VK_CONTROL) && engine->IsKeyboardKeyPressed('S');
    if ((m_Panel->saveButton->IsPressed() || ctrlS) && m_Level) SaveLevel();
}

void Editor::HandleTypedValues() {
    if (m_Panel->xBox->IsEntered()) ApplyTypedPosition(true);
    if (m_Panel->yBox->IsEntered()) ApplyTypedPosition(false);
    if (m_Panel->rotationBox->IsEntered()) ApplyTypedRotation();
}

// Changes one coordinate and keeps the other, along with the angle. The pose is taken before the
// move, so the history can compare it with the new one.
void Editor::ApplyTypedPosition(bool alongX) {
    TextBox& box = alongX ? *m_Panel->xBox : *m_Panel->yBox;
    double typed = 0.0;
    if (!EditorPlacement::ReadTypedValue(box.GetText(), typed)) {
        // Not a coordinate the world can hold: the object stays where it is.
        RefreshCoordinateBoxes();
        return;
    }
    PropPose before = PropPose::Of(*m_Selection);
    b2Body* body = m_Selection->GetBody()->GetBody();
    Vector2d position = SelectionPositionPx();
    if (alongX)
        position.x = typed;
    else
        position.y = typed;
    body->SetTransform(PixelsToMetres(position.x, position.y), body->GetAngle());
    // SetTransform does not wake a sleeping body; without this an object moved into the air could
    // hang there once the physics runs.
    body->SetAwake(true);
    m_History.RecordChange(*m_Level, IndexOf(m_Selection), before);
    NoteEdit();
}

void Editor::ApplyTypedRotation() {
    double typed = 0.0;
    if (!EditorPlacement::ReadTypedValue(m_Panel->rotationBox->GetText(), typed)) {
        RefreshCoordinateBoxes();
        return;
    }
    PropPose before = PropPose::Of(*m_Selection);
    // Degrees to radians: 90 gives about 1.5708. The body stores it as a float, the spawn angle as
    // a double.
    double angle = typed * kPi / 180.0;
    b2Body* body = m_Selection->GetBody()->GetBody();
    body->SetTransform(body->GetPosition(), static_cast<float>(angle));
    body->SetAwake(true);
    // Set before RecordChange, which reads the pose as it is now, so that redo restores the spawn
    // angle too.
    m_Selection->spawnAngle = angle;
    m_History.RecordChange(*m_Level, IndexOf(m_Selection), before);
    NoteEdit();
}

// Ctrl+Shift+Z and Ctrl+Y both redo. While a text box has the focus none of these keys reach the
// level.
void Editor::HandleEditKeys() {
    if (m_Panel->IsTyping()) return;
    GameEngine* engine = Engine();
    bool ctrl = engine->IsKeyboardKeyDown(VK_CONTROL);
    if (ctrl && engine->IsKeyboardKeyPressed('Z')) {
        if (engine->IsKeyboardKeyDown(VK_SHIFT))
            Redo();
        else
            Undo();
    } else if (ctrl && engine->IsKeyboardKeyPressed('Y')) {
        Redo();
    }
    if (!ctrl && engine->IsKeyboardKeyPressed('G')) gridSnap = !gridSnap;
}

bool Editor::Undo() {
    if (!m_Level) return false;
    // A drag that has moved the object becomes an edit here, and that edit is the one undone.
    if (IsDragMode(mode)) EndDrag();
    EditHistory::Step step = m_History.Undo(*m_Level);
    AfterHistoryStep(step);
    return step.done;
}

bool Editor::Redo() {
    if (!m_Level) return false;
    if (IsDragMode(mode)) EndDrag();
    EditHistory::Step step = m_History.Redo(*m_Level);
    AfterHistoryStep(step);
    return step.done;
}

void Editor::AfterHistoryStep(const EditHistory::Step& step) {
    // The removed prop is already destroyed, so its address is compared and never followed.
    // Without this the refresh below would read a dead object.
    if (step.removed && step.removed == m_Selection) m_Selection = nullptr;
    if (m_Selection) RefreshCoordinateBoxes();
    m_AskedBefore = Confirmation::None;
}

// Raises a flag for the owner to read through ExitRequested. Turning the physics off also skips
// the step at the end of this tick.
void Editor::RequestExit() {
    if (!MayDiscardChanges(Confirmation::Exit)) return;
    physicsEnabled = false;
    exitRequested = true;
}

// The first request stores the action and warns; the same action again passes and clears the
// question. A different action asks anew: Exit, then Load, then Exit warns three times. Saving, an
// edit, undo or redo also withdraws the question.
bool Editor::MayDiscardChanges(Confirmation action) {
    if (!HasUnsavedChanges() || m_AskedBefore == action) {
        m_AskedBefore = Confirmation::None;
        return true;
    }
    m_AskedBefore = action;
    String again = action == Confirmation::Load ? String("Press [ENTER] again to load the other level")
                                                : String("Press \"EXIT LEVEL EDITOR\" again to leave");
    Engine()->ShowWarning(String("This level has unsaved changes!\n\n") + again +
                          " without saving them, or save the level first.");
    return false;
}

bool Editor::HasUnsavedChanges() const {
    // Undoing back to the saved revision clears the first condition. Simulated movement is not in
    // the history, so undo cannot clear the second; saving or opening a level does.
    return m_Level && (m_History.Revision() != m_SavedRevision || m_SimulationMoved);
}

void Editor::StepPhysics(double step) {
    GameEngine* engine = Engine();
    // The world is stepped even without a level, with 6 velocity and 2 position iterations.
    if (engine->GetWorld()) engine->GetWorld()->Step(static_cast<float>(step), 6, 2);
    // Once movement is noted, later ticks skip the scan until a save or a load resets the flag.
    if (!m_Level || m_SimulationMoved) return;
    // Objects the simulation moves are saved where they come to lie.
    for (const auto& prop : m_Level->props) {
        const b2Body* body = prop->GetBody() ? prop->GetBody()->GetBody() : nullptr;
        if (!body || !body->IsAwake()) continue;
        // An awake body at rest does not count, so switching the physics on over a settled level
        // leaves it unchanged.
        if (body->GetLinearVelocity().LengthSquared() > 0.0f || body->GetAngularVelocity() != 0.0f) {
            m_SimulationMoved = true;
            return;
        }
    }
}

// Mode and panel text change together here; setting the mode alone would leave the old text on the
// panel.
void Editor::SetMode(EditorMode newMode) {
    mode = newMode;
    stateText = EditorPanel::StateTextFor(newMode);
}

void Editor::RefreshCoordinateBoxes() {
    if (!m_Selection || !m_Selection->GetBody()) {
        m_Panel->xBox->SetText(String(""));
        m_Panel->yBox->SetText(String(""));
        m_Panel->rotationBox->SetText(String(""));
        return;
    }
    Vector2d position = SelectionPositionPx();
    double angle = m_Selection->GetBody()->GetBody()->GetAngle();
    m_Panel->xBox->SetText(String(position.x));
    m_Panel->yBox->SetText(String(position.y));
    m_Panel->rotationBox->SetText(String(angle * 180.0 / kPi));
}

void Editor::NoteEdit() {
    // A question asked before this edit was about another state of the level.
    m_AskedBefore = Confirmation::None;
}

// Compares addresses in list order and gives -1 for null, for no level or for a prop not in the
// list. The index holds only until the list changes.
int Editor::IndexOf(const Prop* prop) const {
    if (!m_Level || !prop) return -1;
    for (size_t i = 0; i < m_Level->props.size(); ++i) {
        if (m_Level->props[i].get() == prop) return static_cast<int>(i);
    }
    return -1;
}

String Editor::TitleLine() const {
    String line("KORVEL LEVEL EDITOR");
    line += m_Level ? String("   |   Level: ") + m_Level->levelName : String("   |   No level loaded");
    if (HasUnsavedChanges()) line += "   |   * UNSAVED CHANGES *";
    line += gridSnap ? "   |   Grid snap: ON [G]" : "   |   Grid snap: off [G]";
    line += "   |   Undo [Ctrl+Z]  Redo [Ctrl+Y]";
    return line;
}

void Editor::Paint() {
    GameEngine* engine = Engine();
    engine->ClearBackground(kBackground);
    Matrix2x3 view = ViewMatrix();
    // Stored from the very view used for drawing, so the mouse and the grid agree with what is on
    // screen.
    screenToWorld = view.Inverse();
    engine->SetViewMatrix(view);
    if (m_Level) m_Level->Paint();
    // Set again so that the debug shapes, grid and marker do not depend on what view the level's
    // painting left behind.
    engine->SetViewMatrix(view);
    if (debugDrawEnabled && engine->GetWorld()) {
        engine->SetWorldMatrix(Matrix2x3());
        engine->GetWorld()->DebugDraw();
    }
    engine->SetWorldMatrix(Matrix2x3());
    if (gridSnap) DrawGrid();
    if (m_Selection) DrawSelectionMarker();
    // From here on drawing is in screen pixels, so the gizmo and panel keep their size at any
    // zoom; the gizmo gets the selection's position already transformed.
    engine->SetViewMatrix(Matrix2x3());
    if (m_Selection) m_Gizmo->Paint(view.TransformPoint(SelectionPositionPx()));
    EditorPanelState state;
    state.physicsEnabled = physicsEnabled;
    state.mode = mode;
    state.stateText = stateText;
    state.titleLine = TitleLine();
    state.mouseScreenPosition = mouseScreenPosition;
    state.mouseLayout = m_MouseLayout.get();
    m_Panel->Draw(state);
    engine->SetWorldMatrix(Matrix2x3());
}

void Editor::DrawSelectionMarker() const {
    // In world pixels, so it grows and shrinks with the zoom.
    GameEngine* engine = Engine();
    Vector2d p = SelectionPositionPx();
    engine->SetColor(kSelectionRed);
    engine->DrawEllipse(p.x, p.y, 10, 10, 1);
    engine->FillEllipse(p.x, p.y, 2, 2);
}

void Editor::DrawGrid() const {
    double spacing = EditorGizmo::kGridPx;
    // With a 10 px grid the lines vanish below zoom 0.4, where they would be under 4 screen pixels
    // apart. This also limits how many are drawn.
    if (spacing * zoom < kThinnestGridPx) return;
    GameEngine* engine = Engine();
    Vector2d topLeft = screenToWorld.TransformPoint(Vector2d(0, 0));
    Vector2d bottomRight = screenToWorld.TransformPoint(Vector2d(engine->GetWidth(), engine->GetHeight()));
    // One screen pixel wide at any zoom, since the view scales the width back up.
    double lineWidth = 1.0 / zoom;
    engine->SetColor(kGridColour);
    // Starts at the grid multiple at or left of the window's edge: 37 gives 30 and -37 gives -40,
    // so lines stay on world multiples while the camera moves.
    for (double x = std::floor(topLeft.x / spacing) * spacing; x <= bottomRight.x; x += spacing)
        engine->DrawLine(x, topLeft.y, x, bottomRight.y, lineWidth);
    for (double y = std::floor(topLeft.y / spacing) * spacing; y <= bottomRight.y; y += spacing)
        engine->DrawLine(topLeft.x, y, bottomRight.x, y, lineWidth);
}

void Editor::AddStateToHash(StateHash& hash) const {
    hash.Add(physicsEnabled);
    hash.Add(debugDrawEnabled);
    hash.Add(gridSnap);
    hash.Add(cameraCentre);
    hash.Add(zoom);
    hash.Add(static_cast<int>(mode));
    hash.Add(exitRequested);
    // Hashed as an index, because the prop's address can differ between runs of the same replay.
    hash.Add(IndexOf(m_Selection));
    hash.Add(static_cast<int>(m_History.UndoSteps()));
    hash.Add(HasUnsavedChanges());
    hash.Add(m_Level != nullptr);
    if (m_Level) m_Level->AddStateToHash(hash);
    if (m_Player) m_Player->AddStateToHash(hash);
}
