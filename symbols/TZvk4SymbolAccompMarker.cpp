/*
 * Sizes and places one parenthesis glyph of the music font to suit the digits of the record's note
 * style. GetBounds and BuildElements both end in CreatePath_AccompMarker, one asking only for
 * measurements, the other for a path to fill. Without a loaded music font the bounds stay empty
 * and no element is added.
 */
#include "symbols/TZvk4SymbolAccompMarker.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"

TZvk4SymbolAccompMarker::TZvk4SymbolAccompMarker(const TrecZvk4SymbolAccompMarker& ARec)
{
    CreateFromRec(ARec);
}

void TZvk4SymbolAccompMarker::BuildElements()
{
    AddElementsFromSymbolPathes(GetPathes(FRec));
}

TGPRectF TZvk4SymbolAccompMarker::GetBounds(const TrecZvk4SymbolAccompMarker& ARec)
{
    TGPRectF bounds;
    CreatePath_AccompMarker(ARec, bounds, true);
    return bounds;
}

TZvk4SymbolPathItems TZvk4SymbolAccompMarker::GetPathes(const TrecZvk4SymbolAccompMarker& ARec)
{
    TZvk4SymbolPathItems pathes;
    TGPRectF bounds;
    const PGPGraphicsPath path = CreatePath_AccompMarker(ARec, bounds, false);
    if (path)
        SymbolPathes_SetFill(path, pathes);
    return pathes;
}

PGPGraphicsPath TZvk4SymbolAccompMarker::CreatePath_AccompMarker(const TrecZvk4SymbolAccompMarker& ARec,
                                                                 TGPRectF& ABounds, bool bOnlyCalc)
{
    ABounds = TGPRectF();
    if (!gZvk4MusicFont)
        return nullptr;
    const TGPSizeF D = ARec.NoteStyleIndex.GetDigitSize();
    // Digits 10 wide and 20 high at Scale 1 give a box of 5 by 28.
    const TGPSizeF box(D.Width * 0.5f * ARec.Scale, D.Height * 1.4f * ARec.Scale);
    PGPGraphicsPath path = gZvk4MusicFont->CreatePath_CoreFont_Char(
        DocOptions_GetDestGraphics(), &Zvk4CoreFontSymbols[cfsZuoKuoHao], box, ABounds, bOnlyCalc);
    // Shifted before the early return, so a measuring call reports the same height above the base
    // line as the drawn path.
    ABounds.Y -= D.Height / 2.0f;
    if (bOnlyCalc || !path)
        return nullptr;
    TQXGDIPlusPath::PathTranslate(path, 0.0f, -D.Height / 2.0f);
    if (ARec.aType == sctEnd)
        TQXGDIPlusPath::PathMirrorY(path, 0.0f);
    return path;
}
