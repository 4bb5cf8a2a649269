/*
 * Checks one level folder in a fixed series of passes and gathers what they find in m_Problems.
 * The early passes look at the files themselves; ReadOutline and ReadRecords then fill m_Loops,
 * m_HasOutline and m_Records, which the later passes compare with each other. A missing file is
 * reported by the folder pass, so the readers just return when they cannot open it. Parsing goes
 * through the game's own readers, and positions and distances are in pixels throughout.
 */
#include "LevelChecker.h"

#include <SDL2/SDL_image.h>

#include <fstream>
#include <sstream>

#include "OutlineLoops.h"
#include "WalkableGrid.h"
#include "engine/physics/ChainLoopVertices.h"
#include "engine/physics/SVGParser.h"
#include "game/level/LevelFolder.h"
#include "game/level/ObjectFileHandler.h"
#include "game/level/ObjectFileReader.h"

namespace {
constexpr double kPlayerRadiusPx = 10.0;
constexpr double kFoeRadiusPx = 10.0;
constexpr double kExitReachPx = 30.0;
// This id and the next are also positions in the kMarkers table in Describe, so they have to
// change together.
constexpr int kStartMarker = 4;
constexpr int kExitMarker = 5;
// Marker ids 0 to 9 are accepted; kMarkers needs an entry for each of them.
constexpr int kHighestMarker = 9;

// Returns false and leaves `text` untouched when the file cannot be opened; an empty file gives
// true and an empty text. Binary mode keeps any '\r', so callers deal with it themselves.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// Rounds to whole pixels: (12.4, 7.6) becomes "(12, 8)". The text is for messages only.
std::string PointText(const Vector2d& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

// Collects the records of one line of the object file.
class RecordCollector : public ObjectFileHandler {
public:
    using Placed = LevelChecker::Placed;
    std::vector<Placed> records;
    // Set by ReadRecords before it hands over each line; Add stamps it on the records that line
    // produces.
    int line = 0;

    void AddBarrel(double, int kind, const Vector2d& p) override { Add(Placed::Kind::Barrel, "", kind, p); }
    void AddCrate(double, int kind, const Vector2d& p) override { Add(Placed::Kind::Crate, "", kind, p); }
    void AddCustomProp(const String& texture, const Vector2d& p, double) override {
        Add(Placed::Kind::Custom, texture.ToUtf8(), 0, p);
    }
    void AddFadingBitmap(const String& texture, const Vector2d& p, double) override {
        Add(Placed::Kind::HiddenBitmap, texture.ToUtf8(), 0, p);
    }
    void AddMedkit(double, const Vector2d& p) override { Add(Placed::Kind::Medkit, "", 0, p); }
    void SpawnMarker(int id, const Vector2d& p) override { Add(Placed::Kind::Marker, "", id, p); }
    // Has no position to check, so it leaves no record.
    void EnableOverCharge() override {}

private:
    void Add(Placed::Kind kind, const std::string& id, int number, const Vector2d& p) {
        records.push_back({kind, id, number, p, line});
    }
};
}  // namespace

LevelChecker::LevelChecker(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

LevelProblems LevelChecker::Check() {
    m_Problems = LevelProblems();
    std::string name = m_Folder.filename().string();
    // The tool's main searches the problems for this wording to decide whether to load the level
    // in the engine, so a change here must be made there too. The folder path must not end in a
    // slash, or the name would be empty.
    if (!LevelFolder::IsSafeName(String(name.c_str())))
        m_Problems.Add(".", 0, "\"" + name + "\" is not a safe level folder name");
    CheckFolderFiles();
    CheckSmallFiles();
    // The two readers have to run before the checks below, which use the loops and records they
    // store.
    ReadOutline();
    ReadRecords();
    CheckTextures();
    CheckPositions();
    CheckStartAndExit();
    return m_Problems;
}

bool LevelChecker::HasFile(const std::string& name) const {
    std::ifstream file(m_Folder / name, std::ios::binary);
    return bool(file);
}

void LevelChecker::CheckFolderFiles() {
    for (const char* needed : {"levelData.txt", "hit.svg", "ground.png", "highScore.txt"})
        if (!HasFile(needed)) m_Problems.Add(needed, 0, "missing: the game needs this file");
    // Level folders travel between players: a link that leads out of the folder is not ours
    // to read.
    std::error_code error;
    // Both sides are resolved before they are compared, so a level folder that is itself reached
    // through a link still matches its own contents.
    std::filesystem::path root = std::filesystem::weakly_canonical(m_Folder, error);
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder, error)) {
        if (!entry.is_symlink()) continue;
        std::filesystem::path target = std::filesystem::weakly_canonical(entry.path(), error);
        // Compares whole path components, not characters. With root /a/lvl, a target /a/lvl/x.png
        // uses up the root and passes, while /a/lvl2/x.png stops at "lvl" and is reported.
        auto mismatch = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (mismatch.first != root.end())
            m_Problems.Add(entry.path().filename().string(), 0,
                           "unsafe: a link that leads out of the level folder");
    }
}

void LevelChecker::CheckSmallFiles() {
    std::string text;
    if (ReadWholeFile(m_Folder / "highScore.txt", text)) {
        size_t pos = text.find_first_not_of(" \t\r\n");
        // The npos test comes first so that a blank file never indexes `text`. The cast is needed
        // because isdigit is undefined for negative char values.
        if (pos == std::string::npos ||
            !(std::isdigit(static_cast<unsigned char>(text[pos])) || text[pos] == '-'))
            m_Problems.Add("highScore.txt", 1, "the best score is not a number (write \"0\")");
    }
    // This file and levelTitle.txt are optional: when absent, they cause no problem. Only the
    // first line counts, and without a '\n' that is the whole text.
    if (ReadWholeFile(m_Folder / "nextLevel.txt", text)) {
        std::string next = text.substr(0, text.find('\n'));
        if (!next.empty() && next.back() == '\r') next.pop_back();
        if (!LevelFolder::IsSafeName(String(next.c_str())))
            m_Problems.Add("nextLevel.txt", 1, "unsafe: \"" + next + "\" is not a level folder name");
    }
    // An empty file counts as an empty title line too.
    if (HasFile("levelTitle.txt") && ReadWholeFile(m_Folder / "levelTitle.txt", text) &&
        text.substr(0, text.find('\n')).find_first_not_of(" \t\r") == std::string::npos)
        m_Problems.Add("levelTitle.txt", 1, "the title line is empty");
}

void LevelChecker::ReadOutline() {
    std::string text;
    if (!ReadWholeFile(m_Folder / "hit.svg", text)) return;
    std::string pathData;
    int pathLine = 0;
    // Sets pathLine, which the outline problems below give as their line.
    if (!OutlineLoops::FindPathData(text, pathData, pathLine)) {
        m_Problems.Add("hit.svg", 0, "no path element with a d attribute: the level has no walls");
        return;
    }
    // The game's own reader, with its messages.
    std::vector<SVGPathReader::PointList> chains;
    // Holds pathLine by reference and adds to m_Problems while the parser runs. The parser sees
    // the file joined into one line, so the line has to come from here.
    SVGParser parser([&](const std::string& message) { m_Problems.Add("hit.svg", pathLine, message); });
    std::string joined;
    for (char c : text)
        if (c != '\n' && c != '\r') joined += c;
    parser.ParseGeometryText(joined, "hit.svg", chains);

    // A second reading of the same path, kept apart from `chains`: it serves to name the faulty
    // loop in messages, while `chains` supplies the geometry.
    std::vector<OutlineLoops::Loop> drawn = OutlineLoops::Read(pathData);
    for (size_t i = 0; i < drawn.size(); ++i) {
        std::string which = "loop " + std::to_string(i + 1);
        if (!drawn[i].pointsPx.empty())
            which += " (starting at " + PointText(drawn[i].pointsPx.front()) + ")";
        if (!drawn[i].closed) m_Problems.Add("hit.svg", pathLine, which + " is not closed with Z");
        // Prepare is called only for its verdict here; the vertices are thrown away.
        std::vector<b2Vec2> vertices;
        if (!ChainLoopVertices::Prepare(drawn[i].pointsPx, vertices))
            m_Problems.Add("hit.svg", pathLine,
                           which + " has " + std::to_string(drawn[i].pointsPx.size()) +
                               " points but needs three distinct ones: the game leaves it out");
    }
    // Keeps the chains Prepare accepts, but in their original pixel form, since the position
    // checks compare them with positionPx.
    for (const SVGPathReader::PointList& chain : chains) {
        std::vector<b2Vec2> vertices;
        if (ChainLoopVertices::Prepare(chain, vertices)) m_Loops.push_back(chain);
    }
    if (m_Loops.empty())
        m_Problems.Add("hit.svg", pathLine, "the outline has no usable loop: the level has no walls");
    m_HasOutline = !m_Loops.empty();
}

void LevelChecker::ReadRecords() {
    std::ifstream file(m_Folder / "levelData.txt", std::ios::binary);
    if (!file) return;
    RecordCollector collector;
    std::string skipReason;
    // Keeps a message only from the word "skipped" on, so the report below can read "record
    // skipped" plus the reason. Messages without that word are ignored.
    ObjectFileReader reader(collector, [&](const String& text) {
        std::string line = text.ToUtf8();
        size_t skipped = line.find("skipped");
        if (skipped != std::string::npos) skipReason = line.substr(skipped);
    });
    std::string line;
    // Feeding the reader one line at a time is what ties records and messages to a line number.
    // The count goes up before the read, so the first line is 1.
    while (std::getline(file, line)) {
        ++collector.line;
        skipReason.clear();
        // getline removes the line break, so it is put back for the reader.
        reader.ReadText(line + "\n");
        if (!skipReason.empty()) {
            while (!skipReason.empty() && (skipReason.back() == '\n' || skipReason.back() == '\r'))
                skipReason.pop_back();
            m_Problems.Add("levelData.txt", collector.line, "record " + skipReason);
        }
    }
    m_Records = collector.records;
    // Such markers are reported but stay in m_Records, which is why CheckPositions filters them
    // out again.
    for (const Placed& placed : m_Records)
        if (placed.kind == Placed::Kind::Marker && (placed.number < 0 || placed.number > kHighestMarker))
            m_Problems.Add(
                "levelData.txt", placed.line,
                "record skipped: marker id " + std::to_string(placed.number) + " creates nothing in play");
}

void LevelChecker::CheckTextures() {
    for (const Placed& placed : m_Records) {
        if (placed.kind != Placed::Kind::Custom && placed.kind != Placed::Kind::HiddenBitmap) continue;
        // A rejected name must not reach HasFile, which would join it to the folder path and open
        // the result.
        if (!LevelFolder::IsSafeName(String(placed.id.c_str()))) {
            m_Problems.Add("levelData.txt", placed.line, "unsafe texture name \"" + placed.id + "\"");
            continue;
        }
        if (!HasFile(placed.id + ".png"))
            m_Problems.Add("levelData.txt", placed.line,
                           "texture missing: " + placed.id + ".png is not in the folder");
    }
}

// The clearance a thing needs from the walls; 0 turns the wall test in CheckPositions off, leaving
// only the test for lying inside the outline.
double LevelChecker::BodyRadiusPx(const Placed& placed) const {
    switch (placed.kind) {
        case Placed::Kind::Barrel:
            return 5.5;
        case Placed::Kind::Crate:
            return 10.0;
        case Placed::Kind::Medkit:
            return 6.0;
        case Placed::Kind::HiddenBitmap:
            return 0.0;
        case Placed::Kind::Custom: {
            // Same guard as in CheckTextures, as this method also builds a path from the name.
            if (!LevelFolder::IsSafeName(String(placed.id.c_str()))) return 0.0;
            SDL_Surface* surface = IMG_Load((m_Folder / (placed.id + ".png")).string().c_str());
            if (!surface) return 0.0;
            // Half the shorter side: a 40 by 16 image gives 8. An image that does not load gives 0
            // above.
            double radius = std::min(surface->w, surface->h) / 2.0;
            SDL_FreeSurface(surface);
            return radius;
        }
        case Placed::Kind::Marker:
            if (placed.number == kStartMarker) return kPlayerRadiusPx;
            if (placed.number == kExitMarker) return 0.0;
            return kFoeRadiusPx;
    }
    return 0.0;
}

std::string LevelChecker::Describe(const Placed& placed) const {
    // Indexed by marker id, so the order matters: entry 4 is the start and entry 5 the exit.
    static const char* kMarkers[] = {
        "pistol enemy", "shotgun enemy", "sub-machine-gun enemy", "stunstick enemy", "player start",
        "exit",         "zombie",        "fast zombie",           "antlion",         "saw"};
    switch (placed.kind) {
        case Placed::Kind::Barrel:
            return "barrel";
        case Placed::Kind::Crate:
            return "crate";
        case Placed::Kind::Medkit:
            return "medkit";
        case Placed::Kind::Custom:
            return "custom prop " + placed.id;
        case Placed::Kind::HiddenBitmap:
            return "roof " + placed.id;
        case Placed::Kind::Marker:
            // The range test keeps the index within the table.
            if (placed.number >= 0 && placed.number <= kHighestMarker) return kMarkers[placed.number];
            return "marker " + std::to_string(placed.number);
    }
    return "object";
}

void LevelChecker::CheckPositions() {
    if (!m_HasOutline) return;
    for (const Placed& placed : m_Records) {
        if (placed.kind == Placed::Kind::HiddenBitmap) continue;  // roofs may lie over walls
        if (placed.kind == Placed::Kind::Marker && (placed.number < 0 || placed.number > kHighestMarker))
            continue;
        std::string what = Describe(placed) + " at " + PointText(placed.positionPx);
        if (!WalkableGrid::IsInside(m_Loops, placed.positionPx)) {
            m_Problems.Add("levelData.txt", placed.line, what + " lies outside the outline");
            // One report is enough: a thing outside is not measured against the walls as well.
            continue;
        }
        double radius = BodyRadiusPx(placed);
        double distance = WalkableGrid::DistanceToWalls(m_Loops, placed.positionPx);
        // Touching is allowed: a crate needs 10, so 10.0 px passes and 9.5 is reported.
        if (radius > 0 && distance < radius) {
            char text[96];
            std::snprintf(text, sizeof text, " is stuck in a wall (%.1f px from it, needs %.1f)", distance,
                          radius);
            m_Problems.Add("levelData.txt", placed.line, what + text);
        }
    }
}

void LevelChecker::CheckStartAndExit() {
    // These point into m_Records, which must not change while they are in use.
    const Placed* start = nullptr;
    const Placed* exit = nullptr;
    for (const Placed& placed : m_Records) {
        if (placed.kind != Placed::Kind::Marker) continue;
        if (placed.number == kStartMarker) start = &placed;  // the later one wins, as in the game
        if (placed.number == kExitMarker) exit = &placed;
    }
    // Without the file, CheckFolderFiles has already reported it, and two more problems would add
    // nothing.
    if (!HasFile("levelData.txt")) return;
    if (!start) m_Problems.Add("levelData.txt", 0, "no player start (<Dummy id=[4] ...>)");
    if (!exit) m_Problems.Add("levelData.txt", 0, "no exit (<Dummy id=[5] ...>)");
    if (!start || !exit || !m_HasOutline) return;
    if (!WalkableGrid::IsInside(m_Loops, start->positionPx) ||
        !WalkableGrid::IsInside(m_Loops, exit->positionPx))
        return;  // already reported as outside
    // The search needs both points inside the outline, as checked above. The grid is built for the
    // player's radius, so a gap too narrow for the player should not count as a way through.
    WalkableGrid grid(m_Loops, kPlayerRadiusPx);
    // The problem is filed under the exit's line; the start's line goes into the text so that both
    // records can be found.
    if (!grid.CanReach(start->positionPx, exit->positionPx, kExitReachPx))
        m_Problems.Add("levelData.txt", exit->line,
                       "the exit at " + PointText(exit->positionPx) +
                           " cannot be reached from the start at " + PointText(start->positionPx) +
                           " (line " + std::to_string(start->line) + ")");
}
