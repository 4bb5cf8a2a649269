#pragma once
#include "GeneratorContext.h"
#include "PictureSet.h"
#include "TextPainter.h"

// One painter per family of pictures; each adds its pictures under their runtime paths.
void AddPlayerPictures(PictureSet& set);
void AddEnemyPictures(PictureSet& set);
void AddPropPictures(PictureSet& set);
void AddRagdollPictures(PictureSet& set);
void AddAntlionPictures(PictureSet& set);
void AddExplosionPictures(PictureSet& set);
void AddEditorPictures(PictureSet& set, TextPainter& text);
void AddHudPictures(PictureSet& set, TextPainter& text);
void AddTapePictures(PictureSet& set, TextPainter& text);
void AddMenuScenePictures(PictureSet& set, TextPainter& text);
void AddMenuTextPictures(PictureSet& set, TextPainter& text);
void AddOptionsPictures(PictureSet& set, TextPainter& text);
void AddGlyphSheets(PictureSet& set);
void AddIntroPictures(PictureSet& set);

/// The default text files of Resources/; the ones the game rewrites are only written when missing.
bool WriteDefaultTexts(const GeneratorContext& context);
/// Paints every picture of the game into a set (without writing anything).
bool PaintAllPictures(PictureSet& set);
