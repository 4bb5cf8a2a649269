#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/String.h"

class Bitmap;

/// The files of a level's fading overlay (a roof): its picture and the optional ".txt"
/// companion beside it, whose lines are the frame width, the minimum opacity and the
/// animation speed. Level folders are shared, so a name that would leave the folder is
/// never opened.
class OverlayFiles {
public:
    /// "Levels/<level>/<texture>.png". A missing picture, or a name that would leave the
    /// level folder, ends the program with "IMAGE LOADING ERROR File <path>".
    static std::unique_ptr<Bitmap> LoadPicture(const String& levelName, const String& textureName);
    /// The lines of "Levels/<level>/<texture>.txt" without their line ends; false (and
    /// `lines` empty) when there is no such file or a name is unsafe.
    static bool ReadCompanion(const String& levelName, const String& textureName,
                              std::vector<std::string>& lines);
    /// The frame width a companion's first line gives a picture `pictureWidth` wide: 0 when
    /// the line holds no integer, or one of 0 or less, or one wider than the picture.
    static int FrameWidthFrom(std::string_view line, int pictureWidth);
};
