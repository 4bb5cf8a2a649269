/*
 * Forwards the two factory calls where SdlRenderDevice and AudioOutput are complete types, as
 * destroying a unique_ptr to them requires, and ends Exit with an abort so that its noreturn
 * promise holds.
 */
#include "engine/replay/PlatformDecorator.h"

#include <cstdlib>

#include "engine/platform/AudioOutput.h"
#include "engine/platform/SdlRenderDevice.h"

std::unique_ptr<SdlRenderDevice> PlatformDecorator::CreateRenderDevice(int backBufferWidth,
                                                                       int backBufferHeight, bool vsync,
                                                                       std::string& error) {
    return m_Inner->CreateRenderDevice(backBufferWidth, backBufferHeight, vsync, error);
}

std::unique_ptr<AudioOutput> PlatformDecorator::CreateAudioOutput() {
    return m_Inner->CreateAudioOutput();
}

void PlatformDecorator::Exit(int code) {
    m_Inner->Exit(code);
    std::abort();  // not reached: the backend's Exit ends the process or throws
}
