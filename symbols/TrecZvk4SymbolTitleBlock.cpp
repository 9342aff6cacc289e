/*
 * Lays out a title block across its own width and turns it into fill items, one per title line.
 * Drawing and measuring share GetPathes: GetBounds calls it with bOnlyCalc on, so both take their
 * bounds from the same layout call.
 */
#include "symbols/TrecZvk4SymbolTitleBlock.h"

#include "symbols/ZvkABCFieldValues.h"
#include "symbols/ZvkTitleBlock.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"

void TrecZvk4SymbolTitleBlock::SetToDefault()
{
    NoteStyleIndex.SetToDefault();
    LayoutWidth = DocOptions_Current().GetLayoutWidth();
    TitleBuffer.SetToDefault();
    Color = ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
}

TZvk4SymbolPathItems TrecZvk4SymbolTitleBlock::GetPathes(TGPRectF& Bounds, bool bOnlyCalc) const
{
    TZvk4SymbolPathItems Result;
    const float g = ApplicationOptions_Current().General.GapForTitleBlock;
    // With a LayoutWidth of 500 and a gap of 10 the lines start at x 10 and have 480 to fill.
    const TGPRectF LayoutRect(g, 0.0f, LayoutWidth - 2.0f * g, 0.0f);
    TrecZvk4SectionTitleBuffer Buffer = TitleBuffer;
    TZvk4TitlePathArrayArray Lines;
    QList<TGPRectF> ItemBounds;
    TitleBlock_CreatePathes_Cached(LayoutRect, Buffer, Bounds, Lines, bOnlyCalc, ItemBounds);
    // Bounds comes from the layout call above; only the joining of paths is skipped.
    if (bOnlyCalc)
        return Result;
    // The paths may be the cache's: join them into new ones.
    for (const QList<PGPGraphicsPath>& Line : Lines)
    {
        // Appending to a path held by the cache would change it for later calls too.
        PGPGraphicsPath Joined = IGPGraphicsPath::Create(FillModeAlternate);
        for (const PGPGraphicsPath& p : Line)
            if (p)
                TQXGDIPlusPath::PathAdd(Joined, p, false, true);
        SymbolPathes_AddFill(Result, Joined, false);
    }
    return Result;
}

TGPRectF TrecZvk4SymbolTitleBlock::GetBounds() const
{
    TGPRectF Bounds;
    GetPathes(Bounds, true);
    return Bounds;
}

TGPColor TrecZvk4SymbolTitleBlock::GetColor() const
{
    return bAutoColor ? ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

QString TrecZvk4SymbolTitleBlock::ToABCText() const
{
    const QString sep = QStringLiteral(", ");
    return QString::number(double(LayoutWidth), 'f', 1) + sep + TitleBuffer.ToABCText_SingleLine(false) + sep
        + ABC_DataToText_Color(Color) + sep + ABC_DataToText_Boolean(bAutoColor);
}
