#include "GeneratorContext.h"

// The picture generator is written in its own files beside this one.
bool GeneratePictures(const GeneratorContext&) { return true; }
