/*
 * Draws a line break as one glyph of the music font, scaled from the digit size of the record's
 * style. Measuring and drawing both go through GetPathes, so they use the same box.
 */
#include "symbols/TZvk4SymbolReturn.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"

TZvk4SymbolReturn::TZvk4SymbolReturn(const TrecZvk4SymbolReturn& ARec)
{
    CreateFromRec(ARec);
}

void TZvk4SymbolReturn::BuildElements()
{
    TGPRectF bounds;
    AddElementsFromSymbolPathes(GetPathes(FRec, bounds, false));
}

TGPRectF TZvk4SymbolReturn::GetBounds(const TrecZvk4SymbolReturn& ARec)
{
    TGPRectF bounds;
    GetPathes(ARec, bounds, true);
    return bounds;
}

TZvk4SymbolPathItems TZvk4SymbolReturn::GetPathes(const TrecZvk4SymbolReturn& ARec, TGPRectF& Bounds, bool bOnlyCalc)
{
    // The bounds are cleared first, so a missing font gives an empty box and no items.
    Bounds = TGPRectF();
    TZvk4SymbolPathItems pathes;
    if (!gZvk4MusicFont)
        return pathes;
    const TGPSizeF D = ARec.NoteStyleIndex.GetDigitSize();
    // A digit of 2 by 4 gives a box of 2.6 by 5.2, and 3.9 by 7.8 for a new section.
    TGPSizeF box(1.3f * D.Width, 1.3f * D.Height);
    QStringView glyphName = u"Return";
    if (ARec.PrivateOptions.bNewSection)
    {
        glyphName = u"Return_Section";
        box = TGPSizeF(box.Width * 1.5f, box.Height * 1.5f);
    }
    const PGPGraphicsPath path = gZvk4MusicFont->CreatePath_CoreFont_Char(
        DocOptions_GetDestGraphics(), CoreFontSymbol_Find(glyphName), box, Bounds, bOnlyCalc);
    if (!bOnlyCalc && path)
        SymbolPathes_SetFill(path, pathes);
    return pathes;
}
