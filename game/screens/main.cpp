// The program entry: the game object, handed to the engine, run to the end.
#include <malloc.h>

#include "engine/GameEngine.h"
#include "engine/platform/Platform.h"
#include "game/screens/Korvel.h"

int main() {
    // Stop at once when the heap is found corrupted, rather than run on.
    mallopt(M_CHECK_ACTION, 3);
    GameEngine* engine = GameEngine::GetSingleton();
    // Every path of the game ("Resources/...", "Levels/...") is relative to the program.
    engine->GetPlatform().ChangeToExecutableFolder();
    engine->SetGame(new Korvel());
    return engine->Run();
}
