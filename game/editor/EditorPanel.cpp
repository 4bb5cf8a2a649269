/*
 * Builds the editor's buttons and text boxes, reports which placing button was clicked and paints
 * the bars and texts around them. The constructor creates the controls first and then a table that
 * pairs each placing button with its mode; both the click test and the lookup by mode read that
 * table. Draw gets the frame's changing data in an EditorPanelState and keeps none of it, apart
 * from the label it sets on the physics button. Positions follow from the window size given at
 * construction, so another size needs a new panel.
 */
#include "game/editor/EditorPanel.h"

#include "engine/Bitmap.h"
#include "engine/Button.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "engine/TextBox.h"
#include "game/screens/MenuDrawing.h"

namespace {
// Half transparent (alpha 128 of 255), so what lies below shows through; the other colours are
// opaque and cover whatever was drawn before them.
const uint32_t kShadow = MenuDrawing::PackRgba(0, 0, 0, 128);
const uint32_t kPanelGrey = MenuDrawing::PackRgba(45, 45, 45, 255);
const uint32_t kBlack = MenuDrawing::PackRgba(0, 0, 0, 255);
const uint32_t kWhite = MenuDrawing::PackRgba(255, 255, 255, 255);
// The side panel's translucent shadow on its left and the top bar's below it.
constexpr int kShadowWidth = 3;
// Placing buttons are 25 px high, in a column 230 px wide that splits at 115 px.
constexpr int kRowHeight = 25;
constexpr int kColumnWidth = 230;
constexpr int kHalfColumn = 115;

// Takes four edges, not a position and a size: SAVE LEVEL from 460 to 580 is 120 px wide.
std::unique_ptr<Button> MakeButton(const char* text, int left, int top, int right, int bottom) {
    auto button = std::make_unique<Button>(String(text));
    button->SetBounds(left, top, right, bottom);
    return button;
}

// Unlike MakeButton this takes a width and no bottom edge. The callers leave 40 px between the
// tops of the side panel's boxes.
std::unique_ptr<TextBox> MakeTextBox(const char* label, int left, int top, int width) {
    auto box = std::make_unique<TextBox>(String(label));
    box->SetBounds(left, top, width);
    return box;
}
}  // namespace

// The buttons must exist before m_PlacingOrder is filled, since the table stores raw pointers to
// them. The unique_ptr members stay the owners, so replacing a button later would leave its table
// entry dangling.
EditorPanel::EditorPanel(int width, int height) : m_Width(width), m_Height(height) {
    CreateBoxesAndTopButtons();
    CreatePlacingAndPanelButtons();
    // Barrel, Crate, Fading Bitmap, Custom Item, Medkit, Antlion, the four gunmen, the two
    // zombies, Saw: a later click in one frame wins.
    m_PlacingOrder = {
        {barrelButton.get(), ModePlaceBarrel},
        {crateButton.get(), ModePlaceCrate},
        {fadingBitmapButton.get(), ModePlaceFadingBitmap},
        {customItemButton.get(), ModePlaceCustomProp},
        {medkitButton.get(), ModePlaceMedkit},
        {antlionButton.get(), ModePlaceAntlion},
        {stunstickButton.get(), ModePlaceStunstickEnemy},
        {pistolButton.get(), ModePlacePistolEnemy},
        {shotgunButton.get(), ModePlaceShotgunEnemy},
        {machinegunButton.get(), ModePlaceMachinegunEnemy},
        {zombieButton.get(), ModePlaceZombie},
        {fastZombieButton.get(), ModePlaceFastZombie},
        {sawButton.get(), ModePlaceSaw},
    };
}

// Placed in this file because deleting the controls needs the complete Button and TextBox types,
// which the header only forward-declares.
EditorPanel::~EditorPanel() = default;

// The column's left edge lies 30 px inside the side panel: in a window 1280 px wide the panel
// starts at 980 and the column spans 1010 to 1240. Vertical positions are fixed numbers, so the
// window's height moves no control.
void EditorPanel::CreateBoxesAndTopButtons() {
    int left = m_Width - 270;
    levelNameBox = MakeTextBox("Level Name ([ENTER] to load)", 240, 30, 200);
    saveButton = MakeButton("SAVE LEVEL", 460, 10, 580, 50);
    parameterBox = MakeTextBox("Extra parameter", left, 540, kColumnWidth);
    xBox = MakeTextBox("X Coordinate", left, 580, kColumnWidth);
    yBox = MakeTextBox("Y Coordinate", left, 620, kColumnWidth);
    rotationBox = MakeTextBox("Rotation (degrees)", left, 660, kColumnWidth);
    debugDrawButton = MakeButton("Enable Box2D Debug rendering", 10, 10, 210, 50);
}

void EditorPanel::CreatePlacingAndPanelButtons() {
    // Left edge, split and right edge of the column: 1010, 1125 and 1240 at a window width of
    // 1280. Paired buttons meet at the split.
    int l = m_Width - 270, m = l + kHalfColumn, r = l + kColumnWidth;
    // The top of one row is the bottom of the row above. row(0) is 70, row(1) is 95 and row(9) is
    // 295, so the last row ends 5 px above the help text at 300; one more row would run into that
    // text.
    auto row = [](int index) { return 70 + index * kRowHeight; };
    barrelButton = MakeButton("Place Barrel", l, row(0), r, row(1));
    crateButton = MakeButton("Place Crate", l, row(1), r, row(2));
    customItemButton = MakeButton("Place Custom Item", l, row(2), r, row(3));
    fadingBitmapButton = MakeButton("Place Fading Bitmap", l, row(3), r, row(4));
    sawButton = MakeButton("Place Saw", l, row(4), r, row(5));
    medkitButton = MakeButton("Place Medkit", l, row(5), m, row(6));
    antlionButton = MakeButton("Place Antlion", m, row(5), r, row(6));
    stunstickButton = MakeButton("Stunstick En.", l, row(6), m, row(7));
    pistolButton = MakeButton("Pistol Enemy", m, row(6), r, row(7));
    shotgunButton = MakeButton("Shotgun Enemy", l, row(7), m, row(8));
    machinegunButton = MakeButton("Machinegun En.", m, row(7), r, row(8));
    zombieButton = MakeButton("Headcrab Zombie", l, row(8), m, row(9));
    fastZombieButton = MakeButton("Fast Zombie", m, row(8), r, row(9));
    deleteButton = MakeButton("Delete selected object", l, 710, r, 735);
    physicsButton = MakeButton("Disable Physics", l, 750, r, 775);
    exitButton = MakeButton("EXIT LEVEL EDITOR", l, 10, r, 35);
}

// There is no default case, so a compiler that checks enum switches can point out a new mode that
// has no text. ModeNone and values outside the enum reach the final return.
String EditorPanel::StateTextFor(EditorMode mode) {
    switch (mode) {
        case ModePlaceCrate:
            return String("Placing crate");
        case ModePlaceBarrel:
            return String("Placing barrel");
        case ModePlaceCustomProp:
            return String("Placing custom object");
        case ModePlaceSaw:
            return String("Placing saw");
        case ModePlaceMedkit:
            return String("Placing medkit");
        case ModePlaceFadingBitmap:
            return String("Placing fading bitmap");
        case ModePlaceStunstickEnemy:
            return String("Placing stunstick enemy");
        case ModePlacePistolEnemy:
            return String("Placing pistol enemy");
        case ModePlaceShotgunEnemy:
            return String("Placing shotgun enemy");
        case ModePlaceMachinegunEnemy:
            return String("Placing machinegun enemy");
        case ModePlaceZombie:
            return String("Placing headcrab zombie");
        case ModePlaceFastZombie:
            return String("Placing fast headcrab zombie");
        case ModePlaceAntlion:
            return String("Placing Antion");
        case ModeTranslateX:
            return String("Translating X");
        case ModeTranslateY:
            return String("Translating Y");
        case ModeTranslateBoth:
            return String("Translating Both Axis");
        case ModeRotate:
            return String("Rotating");
        case ModeNone:
            break;
    }
    return String("");
}

// The crate and barrel texts describe how EditorPlacement::ReadKind treats the extra parameter,
// and the texture texts describe the path PlaceTextured builds. A change to either needs a
// matching change here.
String EditorPanel::HelpTextFor(EditorMode mode) {
    switch (mode) {
        case ModePlaceCrate:
            return String(
                "Placing crates. \nUse the extra parameter field to change the type of crate:\n 0 = "
                "small(standard)  \n 1 = small\n 2 = big\nAny value above this will place a random crate");
        case ModePlaceBarrel:
            return String(
                "Placing barrels. \nUse the extra parameter field to change the type of barrel:\n 0 = "
                "explosive (standard) \n 1 = blue\n 2 = white\nAny value above this will place a random "
                "barrel");
        case ModePlaceCustomProp:
            return String(
                "Placing custom prop. \nUse the extra parameter field to define the texture of the "
                "object.\nThis texture should be in\n\n /Levels/yourlevel/customprop.png\n\nand your extra "
                "parameter below should be \"customprop\"\n\nIt needs to be a .png.  \n\nSize of object is "
                "adjusted according to the bitmap size");
        case ModePlaceSaw:
            return String(
                "Placing saw. \nNo parameters used\nThis item can slice trough multiple enemies and sticks "
                "into walls");
        case ModePlaceMedkit:
            return String(
                "Placing medkit. \nNo parameters used\nThis item replenishes the health of the player once "
                "picked up");
        case ModePlaceFadingBitmap:
            return String(
                "Placing fading bitmap. \nUse the extra parameter field to define the texture.\nThis texture "
                "should be in\n\n /Levels/yourlevel/customprop.png\n\nand your extra parameter below should "
                "be \"customprop\" \n\nIt needs to be a .png.  \n\nThis bitmap fades out as the player walks "
                "underneath it");
        case ModePlaceStunstickEnemy:
            return String("Placing Stunstick (Metropolice) Enemy.\n\nClick to place.\n\nNo extra parameters");
        case ModePlacePistolEnemy:
            return String("Placing Pistol Enemy.\n\nClick to place.\n\nNo extra parameters");
        case ModePlaceShotgunEnemy:
            return String("Placing Shotgun Enemy.\n\nClick to place.\n\nNo extra parameters");
        case ModePlaceMachinegunEnemy:
            return String("Placing Sub Machine Gun Enemy.\n\nClick to place.\n\nNo extra parameters");
        case ModePlaceZombie:
            return String("Placing Zombie Enemy.\n\nClick to place.\n\nNo extra parameters");
        case ModePlaceFastZombie:
            return String("Placing Fast Zombie Enemy.\n\nClick to place.\n\nNo extra parameters");
        case ModePlaceAntlion:
            return String(
                "Placing Antion.\nThis Enemy will spawn here once the player is nearby.\n\nClick to "
                "place.\n\nNo extra parameters");
        // The axis modes share one text here; StateTextFor is what tells them apart.
        case ModeTranslateX:
        case ModeTranslateY:
        case ModeTranslateBoth:
            return String("Translating...");
        case ModeRotate:
            return String("Rotating...");
        case ModeNone:
            break;
    }
    return String(
        "Click a button above to perform an action, or select an object in the environment.\n[RMB] to "
        "select an object\n[LMB] to move object around\n[MMB] to move the camera\n[+/-] to zoom in and "
        "out\n[DEL] to delete the selected object");
}

// Searches the same table the clicks are read from, so the two cannot disagree about which button
// belongs to a mode.
Button* EditorPanel::PlacingButtonFor(EditorMode mode) const {
    for (const PlacingButton& entry : m_PlacingOrder) {
        if (entry.mode == mode) return entry.button;
    }
    return nullptr;
}

// Runs through the whole table without stopping at a hit: with Barrel and Saw both pressed, mode
// ends as ModePlaceSaw. When nothing was clicked, mode keeps the value the caller passed in.
bool EditorPanel::TakePlacingModeClicked(EditorMode& mode) const {
    bool clicked = false;
    for (const PlacingButton& entry : m_PlacingOrder) {
        if (!entry.button->IsPressed()) continue;
        mode = entry.mode;
        clicked = true;
    }
    return clicked;
}

// Names each text box by hand, so a new box has to be added here or typing in it would go
// unnoticed.
bool EditorPanel::IsTyping() const {
    return levelNameBox->IsFocused() || parameterBox->IsFocused() || xBox->IsFocused() || yBox->IsFocused() ||
           rotationBox->IsFocused();
}

// The edges themselves belong to the bars: at width 1280 the point (979, 61) is on the level,
// while y = 60 or x = 980 is not. The 3 px shadows count as level.
bool EditorPanel::IsOverLevel(const Vector2d& screenPoint) const {
    return screenPoint.y > kTopBarHeight && screenPoint.x < m_Width - kSidePanelWidth;
}

// The bars go first because their opaque fills would cover texts drawn earlier. The buttons and
// text boxes are not painted here.
void EditorPanel::Draw(const EditorPanelState& state) {
    GameEngine* engine = GameEngine::GetSingleton();
    // Puts the default matrix back, so that one set earlier, such as the translation
    // EditorGizmo::Paint leaves behind, does not shift the panel.
    engine->SetWorldMatrix(Matrix2x3());
    DrawBars();
    // The button names what a click would do and the status line names the present state: with
    // physics on they read "|| Disable Physics" and "Enabled". The label given at creation lasts
    // only until the first Draw.
    physicsButton->SetText(state.physicsEnabled ? String("|| Disable") + " Physics"
                                                : String("> Enable") + " Physics");
    String status = String("Physics: ") + (state.physicsEnabled ? "Enabled" : "Disabled") +
                    "\nEditor State: " + state.stateText;
    DrawShadowedText(status, 10, 70);
    DrawShadowedText(state.titleLine, 10, m_Height - 40);
    if (state.mouseLayout) engine->DrawBitmap(state.mouseLayout, m_Width - 560, m_Height - 110);
    engine->SetColor(kWhite);
    // The offset of 13 px right and down keeps the label out from under the cursor's tip.
    engine->DrawString(state.stateText, state.mouseScreenPosition.x + 13, state.mouseScreenPosition.y + 13);
    DrawHelpText(state.mode);
}

// Each shadow is painted larger than its bar, and the opaque grey then covers all but a 3 px rim.
// At width 1280 the side shadow starts at 977 and the panel at 980. The top bar follows the side
// panel so that its rim, y 60 to 63, falls across the panel too.
void EditorPanel::DrawBars() const {
    GameEngine* engine = GameEngine::GetSingleton();
    int w = m_Width, h = m_Height;
    engine->SetColor(kShadow);
    engine->FillRect(0, 0, w, kTopBarHeight);
    engine->FillRect(w - kSidePanelWidth - kShadowWidth, kTopBarHeight, w, h);
    engine->SetColor(kPanelGrey);
    engine->FillRect(w - kSidePanelWidth, kTopBarHeight, w, h);
    engine->SetColor(kShadow);
    engine->FillRect(0, 0, w, kTopBarHeight + kShadowWidth);
    engine->SetColor(kPanelGrey);
    engine->FillRect(0, 0, w, kTopBarHeight);
}

void EditorPanel::DrawShadowedText(const String& text, double left, double top) const {
    // A black copy 2 px down and right under the white text.
    GameEngine* engine = GameEngine::GetSingleton();
    // The black copy has to come first or it would cover the white text. White is left as the
    // current colour.
    engine->SetColor(kBlack);
    engine->DrawString(text, left + 2, top + 2);
    engine->SetColor(kWhite);
    engine->DrawString(text, left, top);
}

void EditorPanel::DrawHelpText(EditorMode mode) const {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetColor(kWhite);
    // The numbers are the left, top, right and bottom of the text's area: at width 1280 it runs
    // from 1010 to 1250, 10 px wider than the button column.
    engine->DrawString(HelpTextFor(mode), m_Width - 270, 300, m_Width - 30, 1000);
}
