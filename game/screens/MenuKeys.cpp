/*
 * Turns this tick's key presses into a menu step; the up letter is looked up again at each call,
 * so a layout change takes effect at once.
 */
#include "game/screens/MenuKeys.h"

#include "engine/GameEngine.h"
#include "engine/Keys.h"

int MenuKeys::UpLetter() {
    return GameEngine::GetSingleton()->m_AzertyLayout ? 'Z' : 'W';
}

int MenuKeys::VerticalStep() {
    GameEngine* engine = GameEngine::GetSingleton();
    int step = 0;
    if (engine->IsKeyboardKeyPressed('S') || engine->IsKeyboardKeyPressed(VK_DOWN)) ++step;
    if (engine->IsKeyboardKeyPressed(UpLetter()) || engine->IsKeyboardKeyPressed(VK_UP)) --step;
    return step;
}
