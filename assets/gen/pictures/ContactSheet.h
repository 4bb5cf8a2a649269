#pragma once
#include "Canvas.h"
#include "PictureSet.h"

/// One review picture of every generated picture on a checkerboard, each labelled with its
/// file name, enlarged three times (large screen pictures less, so the sheet stays viewable).
class ContactSheet {
public:
    static Canvas Build(const PictureSet& pictures, int sheetWidth = 2400);
    /// The enlargement used for a picture of that width.
    static int ScaleFor(int pictureWidth);
};
