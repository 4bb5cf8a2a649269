/*
 * Initialises SDL_ttf on construction and quits only if that succeeded.
 */
#include "engine/platform/TtfSession.h"

#include <SDL_ttf.h>

TtfSession::TtfSession() : m_Initialised(TTF_Init() == 0) {}

TtfSession::~TtfSession() {
    if (m_Initialised) TTF_Quit();
}
