#pragma once

/// The leak checker's suppressions for what Mesa's GL and EGL drivers and fontconfig keep
/// for the life of the process. Programs that run the game headless return it from their
/// `__lsan_default_suppressions`, which the leak checker reads when the program ends.
inline constexpr const char* kDriverLeakSuppressions =
    "leak:swrast_dri.so\n"
    "leak:libEGL_mesa.so\n"
    "leak:libEGL.so\n"
    "leak:libGLX_mesa.so\n"
    "leak:libglapi.so\n"
    "leak:libLLVM\n"
    "leak:libgallium\n"
    "leak:libdbus\n"
    "leak:libX11\n"
    "leak:libfontconfig.so\n";
