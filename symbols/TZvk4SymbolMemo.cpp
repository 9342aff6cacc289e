/*
 * Turns a memo record's text into drawable path items and measures it. Measuring and drawing both
 * go through GetPathes, so the bounds come from the same layout call and options as the drawn
 * text. With bOnlyCalc that method fills in the bounds and returns an empty list.
 */
#include "symbols/TZvk4SymbolMemo.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/ZvkMemoPathCache.h"

namespace
{

constexpr float cMemoFramePenWidth = 0.2f;

TGPStringAlignment MemoAlignment(TZvk4TextAlignType AAlign)
{
    // Any value other than centre and far falls back to near alignment.
    switch (AAlign)
    {
    case matCenter: return StringAlignmentCenter;
    case matFar: return StringAlignmentFar;
    default: return StringAlignmentNear;
    }
}

} // namespace

TZvk4SymbolMemo::TZvk4SymbolMemo(const TrecZvk4SymbolMemo& ARec)
{
    CreateFromRec(ARec);
}

void TZvk4SymbolMemo::BuildElements()
{
    TGPRectF bounds;
    AddElementsFromSymbolPathes(GetPathes(FRec.PrivateOptions, bounds, false));
}

TGPRectF TZvk4SymbolMemo::GetBounds(const TrecZvk4SymbolMemoPrivateOptions& AOptions)
{
    TGPRectF bounds;
    GetPathes(AOptions, bounds, true);
    return bounds;
}

TZvk4SymbolPathItems TZvk4SymbolMemo::GetPathes(const TrecZvk4SymbolMemoPrivateOptions& AOptions, TGPRectF& Bounds,
                                                bool bOnlyCalc)
{
    Bounds = TGPRectF();
    TZvk4SymbolPathItems pathes;
    const QString text = ABC_UnescapeText(AOptions.GetABCText());
    PGPGraphicsPath path;
    Memo_CreateTextPath_Cached(DocOptions_GetDestGraphics(), AOptions.FontUsage, text, path, bOnlyCalc, Bounds,
                               AOptions.LineSpacingCoef, MemoAlignment(AOptions.Align), AOptions.LayoutWidth,
                               TGPPointF(0.0f, 0.0f));
    if (bOnlyCalc || !path)
        return pathes;
    // The text goes in before the frame, so the item list keeps that order.
    SymbolPathes_SetFill(path, pathes);
    if (AOptions.bWithFrame)
    {
        PGPGraphicsPath frame = IGPGraphicsPath::Create(FillModeAlternate);
        // The rectangle runs exactly along the text bounds. Bounds is not widened for the pen, so
        // it is the same with and without a frame.
        frame->AddRectangle(Bounds);
        SymbolPathes_AddStrokeSolid(pathes, frame, cMemoFramePenWidth);
    }
    return pathes;
}
