#pragma once
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Keys.h"
#include "engine/TextBox.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Prop.h"
#include "game/editor/Editor.h"
#include "game/editor/EditorPanel.h"
#include "game/level/Level.h"
#include "game/level/LevelTestFolder.h"
#include "game/screens/ScreenHost.h"
#include "support/HeadlessEngine.h"

/// The level editor run headless with scripted mouse and keys in its own runtime folder.
/// Levels/workshop is the arena fixture with the editor's object file and a roof picture;
/// Levels/blank has only a ground picture and an outline.
class EditorScene {
public:
    static constexpr const char* kWorkshop = "workshop";
    static constexpr const char* kWorkshopFile = "Levels/workshop/levelData.txt";

    explicit EditorScene(uint32_t seed = 1) : m_Folder(std::make_unique<LevelTestFolder>()) {
        PrepareLevels();
        m_Host = new ScreenHost<Editor>([] { return std::make_unique<Editor>(); });
        m_Engine = std::make_unique<HeadlessEngine>(m_Host, seed);
        Run(1);
    }
    ~EditorScene() {
        // The engine (and the editor with it) goes before the folder it reads.
        m_Engine.reset();
        m_Folder.reset();
    }
    EditorScene(const EditorScene&) = delete;
    EditorScene& operator=(const EditorScene&) = delete;

    Editor& TheEditor() const { return *m_Host->screen; }
    EditorPanel& Panel() const { return TheEditor().GetPanel(); }
    Level& TheLevel() const { return *TheEditor().GetLevel(); }
    HeadlessEngine& Headless() const { return *m_Engine; }
    HeadlessPlatform& Platform() const { return m_Engine->Platform(); }
    GameEngine& Engine() const { return m_Engine->Engine(); }
    const LevelTestFolder& Folder() const { return *m_Folder; }

    /// Loop passes of one tick and one paint each.
    void Run(int passes) const { m_Engine->RunTicks(passes); }
    void MoveMouse(double x, double y) const {
        Platform().SetMousePosition(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
    /// Moves the mouse there and runs a pass, so the next pass sees no mouse motion.
    void Settle(const Vector2d& windowPoint) const {
        MoveMouse(windowPoint.x, windowPoint.y);
        Run(1);
    }
    void Hold(int key, bool down = true) const { Platform().SetKeyDown(key, down); }
    /// A pass with `key` down, then a pass with it up; `modifiers` stay down through both.
    void Press(int key, const std::vector<int>& modifiers = {}) const {
        for (int modifier : modifiers) Hold(modifier);
        Hold(key);
        Run(1);
        Hold(key, false);
        Run(1);
        for (int modifier : modifiers) Hold(modifier, false);
        // The release shows in a snapshot of its own: a modifier let go and pressed again
        // before the next tick would read up for that tick, as a real key table does.
        if (!modifiers.empty()) Run(1);
    }
    /// A button press and release at the window point.
    void Click(int button, double x, double y) const {
        MoveMouse(x, y);
        Press(button);
    }
    void ClickButton(const Button& button) const {
        GUIBase::IntRect r = button.GetBounds();
        Click(VK_LBUTTON, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    /// Focuses the box with a click, types `text` after what it holds and, with `enter`, Enter.
    void TypeInto(TextBox& box, const std::string& text, bool enter = true) const {
        GUIBase::IntRect r = box.GetBounds();
        Click(VK_LBUTTON, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        for (char c : text)
            Platform().QueueEvent(PlatformEventType::Character, static_cast<unsigned char>(c));
        if (enter) Platform().QueueEvent(PlatformEventType::Character, VK_RETURN);
        Run(1);
    }
    /// Empties the box (it keeps the focus) and types `text` into it.
    void Retype(TextBox& box, const std::string& text, bool enter = true) const {
        box.SetText(String(""));
        TypeInto(box, text, enter);
    }
    void Wheel(int delta) const {
        Platform().QueueEvent(PlatformEventType::Wheel, delta);
        Run(1);
    }
    /// Types the name into the level name box and presses Enter.
    void Load(const std::string& name) const { Retype(*Panel().levelNameBox, name); }

    /// Where a world point is drawn now, in window pixels.
    Vector2d ScreenOf(const Vector2d& worldPx) const {
        return TheEditor().ViewMatrix().TransformPoint(worldPx);
    }
    /// A left click at the window point of the world point.
    void ClickWorld(const Vector2d& worldPx, int button = VK_LBUTTON) const {
        Vector2d p = ScreenOf(worldPx);
        Click(button, p.x, p.y);
    }
    /// Chooses the placing mode and places one object at the world point.
    void PlaceAt(EditorMode mode, const Vector2d& worldPx) const {
        ClickButton(*Panel().PlacingButtonFor(mode));
        ClickWorld(worldPx);
    }
    /// Selects the first object at the world point with a right click.
    void Select(const Vector2d& worldPx) const { ClickWorld(worldPx, VK_RBUTTON); }
    /// Presses the left button on the selection's gizmo handle at `handleOffset` from the
    /// object on screen, moves the mouse by `move` window pixels over `steps` passes and
    /// releases it.
    void DragHandle(const Vector2d& handleOffset, const Vector2d& move, int steps = 4) const {
        Vector2d start = ScreenOf(SelectionCentre()) + handleOffset;
        Settle(start);
        Hold(VK_LBUTTON);
        Run(1);
        for (int i = 1; i <= steps; ++i) {
            Vector2d p = start + move * (double(i) / steps);
            MoveMouse(p.x, p.y);
            Run(1);
        }
        Hold(VK_LBUTTON, false);
        Run(1);
    }
    /// Where the X, Y, both-axes and rotation handles sit relative to the selected object.
    static Vector2d XHandle() { return {28, 8}; }
    static Vector2d YHandle() { return {-8, -27}; }
    static Vector2d BothHandle() { return {21, -21}; }
    static Vector2d RotationHandle() { return {-20, 20}; }

    /// The body centre of a prop in world pixels.
    static Vector2d CentreOf(const Prop& prop) {
        b2Vec2 p = prop.GetBody()->GetBody()->GetPosition();
        return Vector2d(p.x * PixelsPerMetre, p.y * PixelsPerMetre);
    }
    static double AngleOf(const Prop& prop) { return prop.GetBody()->GetBody()->GetAngle(); }
    Vector2d SelectionCentre() const { return CentreOf(*TheEditor().GetSelection()); }
    std::string PrefixOf(size_t index) const {
        return TheLevel().props.at(index)->GetRecordPrefix().ToNarrow();
    }

    /// The message box texts shown so far, oldest first.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : Headless().MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    std::string LastMessage() const {
        const auto& boxes = Headless().MessageBoxes();
        return boxes.empty() ? std::string() : boxes.back().text;
    }
    size_t MessageCount() const { return Headless().MessageBoxes().size(); }

    /// The workshop's object file as the fixture gives it.
    static std::string WorkshopObjects() {
        std::ifstream file(std::filesystem::path(KORVEL_FIXTURES_DIR) / "editor" / "workshop.levelData.txt",
                           std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    void PrepareLevels() const {
        m_Folder->CopyLevel("arena", kWorkshop);
        m_Folder->Write(kWorkshopFile, WorkshopObjects());
        std::filesystem::copy_file(m_Folder->Root() / "Levels/arena/box.png",
                                   m_Folder->Root() / "Levels/workshop/roof.png");
        std::filesystem::create_directories(m_Folder->Root() / "Levels/blank");
        for (const char* file : {"ground.png", "hit.svg"}) {
            std::filesystem::copy_file(m_Folder->Root() / "Levels/arena" / file,
                                       m_Folder->Root() / "Levels/blank" / file);
        }
    }

    std::unique_ptr<LevelTestFolder> m_Folder;
    ScreenHost<Editor>* m_Host = nullptr;
    std::unique_ptr<HeadlessEngine> m_Engine;
};
