#pragma once
#include <memory>
#include <vector>

#include "engine/String.h"
#include "engine/Vector2d.h"
#include "game/editor/EditorMode.h"

class Bitmap;
class Button;
class TextBox;

/// What the panel shows of the editor in one frame.
struct EditorPanelState {
    bool physicsEnabled = false;
    EditorMode mode = ModeNone;
    String stateText;
    /// The single line in the bottom-left corner: the editor's name and the level's state.
    String titleLine;
    /// Where the cursor is, in window pixels: the state text follows it.
    Vector2d mouseScreenPosition;
    /// Not owned; may be null.
    const Bitmap* mouseLayout = nullptr;
};

/// The editor's controls and their drawing: the top bar with the level name box, the save
/// and debug-drawing buttons; the side panel with the placing buttons, the parameter and
/// coordinate boxes, delete, physics and exit; the status, help and cursor texts. Every
/// control is placed once, for the window size the panel is made with.
class EditorPanel {
public:
    /// Height of the top bar and width of the side panel, in pixels: clicks on them never
    /// reach the level.
    static constexpr int kTopBarHeight = 60;
    static constexpr int kSidePanelWidth = 300;

    /// Creates the five text boxes and eighteen buttons in their fixed order (the order of
    /// the engine's control list) for a window `width` x `height` pixels.
    EditorPanel(int width, int height);
    ~EditorPanel();
    EditorPanel(const EditorPanel&) = delete;
    EditorPanel& operator=(const EditorPanel&) = delete;

    /// The text that names `mode` in the status line and beside the cursor ("" for none).
    static String StateTextFor(EditorMode mode);
    /// The help shown in the side panel for `mode`.
    static String HelpTextFor(EditorMode mode);
    /// The button that chooses a placing mode (1-13); null for other modes.
    Button* PlacingButtonFor(EditorMode mode) const;
    /// The placing mode of the last placing button clicked this frame, tested in the
    /// panel's fixed order; false when none was clicked.
    bool TakePlacingModeClicked(EditorMode& mode) const;
    /// True while one of the text boxes has the keyboard focus.
    bool IsTyping() const;
    /// True when the window point lies on the level, not on the top bar or the side panel.
    bool IsOverLevel(const Vector2d& screenPoint) const;

    /// The bars, the status and title lines, the mouse picture, the cursor label and the
    /// help text, in window pixels. Sets the physics button's text for this frame.
    void Draw(const EditorPanelState& state);

    std::unique_ptr<TextBox> levelNameBox;
    std::unique_ptr<Button> saveButton;
    std::unique_ptr<TextBox> parameterBox;
    std::unique_ptr<TextBox> xBox;
    std::unique_ptr<TextBox> yBox;
    std::unique_ptr<TextBox> rotationBox;
    std::unique_ptr<Button> debugDrawButton;
    std::unique_ptr<Button> barrelButton;
    std::unique_ptr<Button> crateButton;
    std::unique_ptr<Button> customItemButton;
    std::unique_ptr<Button> fadingBitmapButton;
    std::unique_ptr<Button> sawButton;
    std::unique_ptr<Button> medkitButton;
    std::unique_ptr<Button> antlionButton;
    std::unique_ptr<Button> stunstickButton;
    std::unique_ptr<Button> pistolButton;
    std::unique_ptr<Button> shotgunButton;
    std::unique_ptr<Button> machinegunButton;
    std::unique_ptr<Button> zombieButton;
    std::unique_ptr<Button> fastZombieButton;
    std::unique_ptr<Button> deleteButton;
    std::unique_ptr<Button> physicsButton;
    std::unique_ptr<Button> exitButton;

private:
    struct PlacingButton {
        Button* button;
        EditorMode mode;
    };

    void CreateBoxesAndTopButtons();
    void CreatePlacingAndPanelButtons();
    void DrawBars() const;
    void DrawShadowedText(const String& text, double left, double top) const;
    void DrawHelpText(EditorMode mode) const;

    int m_Width = 0;
    int m_Height = 0;
    // In the order the clicks are looked at.
    std::vector<PlacingButton> m_PlacingOrder;
};
