#include "GeneratorContext.h"

// The sound generator is written in its own files beside this one.
bool GenerateSounds(const GeneratorContext&) { return true; }
