/*
 * Parses a level's painting recipe into a LevelLook, one line at a time. Read strips comments and
 * takes the first word as the item, then ReadItem reads the remaining fields from the same stream.
 * Words for floors, decals, roofs and light colours go through small lookup functions that report
 * an unknown word by returning false. A bad line costs only itself: it is reported and reading
 * goes on.
 */
#include "LevelLook.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "Palette.h"

namespace {
// Leaves `floor` untouched when the name is unknown, as the other lookups here do with their
// results. Names must match exactly, including case.
bool FloorNamed(const std::string& name, LevelPainter::Floor& floor) {
    static const std::map<std::string, LevelPainter::Floor> kFloors = {
        {"concrete", LevelPainter::Floor::Concrete},
        {"tiles", LevelPainter::Floor::Tiles},
        {"planks", LevelPainter::Floor::Planks},
        {"grating", LevelPainter::Floor::Grating},
        {"dirt", LevelPainter::Floor::Dirt}};
    auto found = kFloors.find(name);
    if (found == kFloors.end()) return false;
    floor = found->second;
    return true;
}

bool DecalNamed(const std::string& name, LevelPainter::Decal& decal) {
    static const std::map<std::string, LevelPainter::Decal> kDecals = {
        {"blood", LevelPainter::Decal::Blood}, {"crack", LevelPainter::Decal::Crack},
        {"oil", LevelPainter::Decal::Oil},     {"scorch", LevelPainter::Decal::Scorch},
        {"drain", LevelPainter::Decal::Drain}, {"arrow", LevelPainter::Decal::Arrow}};
    auto found = kDecals.find(name);
    if (found == kDecals.end()) return false;
    decal = found->second;
    return true;
}

bool RoofNamed(const std::string& name, LevelPainter::Roof& roof) {
    if (name == "corrugated")
        roof = LevelPainter::Roof::Corrugated;
    else if (name == "tar")
        roof = LevelPainter::Roof::Tar;
    else if (name == "glass")
        roof = LevelPainter::Roof::Glass;
    else
        return false;
    return true;
}

bool LightColourNamed(const std::string& name, Rgba& colour) {
    // The words are not always the palette's own names: white gives Pale and green gives Lime.
    static const std::map<std::string, Rgba> kColours = {{"amber", Palette::Amber},
                                                         {"cyan", Palette::Cyan},
                                                         {"white", Palette::Pale},
                                                         {"red", Palette::Red},
                                                         {"green", Palette::Lime}};
    auto found = kColours.find(name);
    if (found == kColours.end()) return false;
    colour = found->second;
    return true;
}

// One line into the look; false when it cannot be read.
bool ReadItem(std::istringstream& in, const std::string& item, LevelLook& look) {
    std::string name, kind;
    if (item == "floor") {
        // An unknown name rejects the line before the look changes. The tile size after it is
        // optional: when the line ends at the name, the extraction fails without storing anything
        // and tilePx keeps its earlier value.
        if (!(in >> name) || !FloorNamed(name, look.floor)) return false;
        in >> look.tilePx;
        return true;
    }
    if (item == "seed") return bool(in >> look.seed);
    if (item == "area") {
        LevelLook::Area area{};
        // The item is appended only after every field was read and the name was found, so a
        // half-read area never reaches the list. The comma expression turns push_back, which
        // returns nothing, into true. The items below use the same form.
        return (in >> name >> area.tilePx >> area.left >> area.top >> area.right >> area.bottom) &&
               FloorNamed(name, area.floor) && (look.areas.push_back(area), true);
    }
    if (item == "decal") {
        LevelLook::DecalSpot spot{};
        return (in >> name >> spot.x >> spot.y >> spot.sizePx) && DecalNamed(name, spot.decal) &&
               (look.decals.push_back(spot), true);
    }
    if (item == "light") {
        LevelLook::Light light{};
        return (in >> light.x >> light.y >> light.radiusPx >> name) && LightColourNamed(name, light.colour) &&
               (look.lights.push_back(light), true);
    }
    if (item == "exit") {
        PointF exit;
        return (in >> exit.x >> exit.y) && (look.exits.push_back(exit), true);
    }
    if (item == "prop") {
        LevelLook::PropTexture prop;
        if (!(in >> prop.name >> prop.kind)) return false;
        std::string fallen;
        // Only the exact word "fallen" asks for the second picture; with no word or another one,
        // the prop is still accepted without it.
        prop.fallen = (in >> fallen) && fallen == "fallen";
        look.props.push_back(prop);
        return true;
    }
    if (item == "roof") {
        LevelLook::RoofTexture roof;
        return (in >> roof.name >> kind >> roof.widthPx >> roof.heightPx) && RoofNamed(kind, roof.roof) &&
               (look.roofs.push_back(roof), true);
    }
    if (item == "fanroof") {
        LevelLook::RoofTexture roof;
        // Makes PaintLevel paint an animation strip and write its companion text; the `roof` kind
        // is then not used, so this line takes no kind word.
        roof.fan = true;
        return (in >> roof.name >> roof.widthPx >> roof.heightPx >> roof.frames >> roof.minOpacity >>
                roof.framesPerSecond) &&
               (look.roofs.push_back(roof), true);
    }
    // An unknown item gets the same answer as a malformed one, so Read reports both.
    return false;
}
}  // namespace

// Adds to what the object already holds: lists grow, while a later floor or seed line replaces the
// earlier one. Start from a fresh LevelLook to get just one file's recipe.
bool LevelLook::Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) return false;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        // Counted before blank lines are skipped, so reported numbers match the file.
        ++number;
        std::string::size_type hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string item;
        if (!(in >> item)) continue;
        if (!ReadItem(in, item, *this))
            std::fprintf(stderr, "korvel_assetgen: %s:%d: cannot read \"%s\"\n", path.string().c_str(),
                         number, line.c_str());
    }
    // Rejected lines do not change the result, so the level is still painted from the lines that
    // could be read.
    return true;
}
