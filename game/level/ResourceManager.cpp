/*
 * Fills and serves a name-keyed cache of a level's bitmaps. The constructor loads the standard set
 * up front, preferring the level folder's own file, and GetBitmap adds other textures on demand.
 * The key is the texture name alone, so the level name matters only when a texture is first
 * loaded.
 */
#include "game/level/ResourceManager.h"

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "game/level/LevelFolder.h"

ResourceManager::ResourceManager(const String& levelName) {
    for (const char* name : kStandardTextures) LoadStandardBitmap(levelName, String(name));
}

// Defined here because destroying the cached pointers needs the complete Bitmap type, which the
// header only forward-declares.
ResourceManager::~ResourceManager() = default;

void ResourceManager::LoadStandardBitmap(const String& levelName, const String& name) {
    String fileName = name + ".png";
    LevelFolder folder(levelName);
    String path =
        folder.HasFile(fileName) ? folder.FilePath(fileName) : String("Resources/Textures/") + fileName;
    m_Bitmaps[KeyOf(name)] = std::make_unique<Bitmap>(path);
}

Bitmap* ResourceManager::LoadLevelBitmap(const String& levelName, const String& name) {
    String path = LevelFolder(levelName).FilePath(name + ".png");
    if (!LevelFolder::IsSafeName(levelName) || !LevelFolder::IsSafeName(name)) {
        // Never opened: the same outcome as a texture file that is not there.
        GameEngine* engine = GameEngine::GetSingleton();
        engine->FatalError(engine->GetTitle(), String("IMAGE LOADING ERROR File ") + path);
    }
    return new Bitmap(path);
}

Bitmap* ResourceManager::GetBitmap(const String& levelName, const String& name) {
    auto found = m_Bitmaps.find(KeyOf(name));
    if (found != m_Bitmaps.end()) return found->second.get();
    Bitmap* bitmap = LoadLevelBitmap(levelName, name);
    // The map takes ownership of the raw pointer here, so callers must not delete what GetBitmap
    // returns.
    m_Bitmaps[KeyOf(name)].reset(bitmap);
    GameEngine::GetSingleton()->Print(String("      |  |-TEXTURE LOADED: ") + name + "\n");
    return bitmap;
}
