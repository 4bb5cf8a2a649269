/*
 * Runs the whole picture stage: the painters fill one set in memory, which is then written out,
 * followed by the default texts and, if asked for, a contact sheet built from that same set.
 */
#include <cstdio>

#include "ContactSheet.h"
#include "GeneratorContext.h"
#include "PictureFamilies.h"
#include "PngEncoder.h"

bool PaintAllPictures(PictureSet& set) {
    TextPainter text;
    // Without a ready text painter nothing is painted at all, so the set stays empty.
    if (!text.Ready()) return false;
    AddPlayerPictures(set);
    AddEnemyPictures(set);
    AddRagdollPictures(set);
    AddPropPictures(set);
    AddAntlionPictures(set);
    AddExplosionPictures(set);
    AddEditorPictures(set, text);
    AddHudPictures(set, text);
    AddTapePictures(set, text);
    AddMenuScenePictures(set, text);
    AddMenuTextPictures(set, text);
    AddOptionsPictures(set, text);
    AddGlyphSheets(set);
    AddIntroPictures(set);
    // Asked again, so that a painter no longer ready after the work also fails the result.
    return text.Ready();
}

bool GeneratePictures(const GeneratorContext& context) {
    PictureSet set;
    bool ok = PaintAllPictures(set);
    // The call stands before ok, so it still runs after an earlier failure.
    ok = set.WriteAll(context.outDir) && ok;
    ok = WriteDefaultTexts(context) && ok;
    if (!context.contactSheet.empty()) {
        std::vector<uint8_t> bytes = PngEncoder::Encode(ContactSheet::Build(set));
        if (bytes.empty() || !WriteFileIfChanged(context.contactSheet, bytes)) {
            std::fprintf(stderr, "korvel_assetgen: cannot write the contact sheet %s\n",
                         context.contactSheet.string().c_str());
            ok = false;
        }
    }
    return ok;
}
