#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/String.h"

class Bitmap;

/// A level's texture cache: every texture is loaded once and handed out by name. A level
/// folder may replace any standard texture with a file of its own.
class ResourceManager {
public:
    /// The standard textures, in the order they load.
    static constexpr const char* kStandardTextures[] = {"std_barrel",   "std_crate",     "std_enemy",
                                                        "std_ragdolls", "std_enemyfeet", "std_medkit",
                                                        "std_grenade",  "std_saw",       "std_antlion"};

    /// Loads the nine standard textures, each from the level folder when it holds its own.
    explicit ResourceManager(const String& levelName);
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    /// The cached texture of that name, loaded from "Levels/" + levelName + "/" + name + ".png"
    /// on first use. The cache owns it until it is destroyed. A name that would leave the
    /// level folder is treated as a missing file.
    Bitmap* GetBitmap(const String& levelName, const String& name);
    /// How many textures are cached.
    int GetCount() const { return static_cast<int>(m_Bitmaps.size()); }

private:
    void LoadStandardBitmap(const String& levelName, const String& name);
    static Bitmap* LoadLevelBitmap(const String& levelName, const String& name);
    static std::wstring KeyOf(const String& name) { return name.ToWChar(); }

    std::map<std::wstring, std::unique_ptr<Bitmap>> m_Bitmaps;
};
