/*
 * Builds volta brackets as a label path plus stroked lines, whole or split into a left and a right
 * part. The three factories fill a record, and CreatePath_FangZi turns a record into path items in
 * one of two styles picked by an application option. BuildElements moves those items into elements
 * without copying and keeps the bounds that CalcBounds later returns.
 */
#include "symbols/TZvk4SymbolFangZi.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"

#include <vector>

namespace
{

std::unique_ptr<TZvk4SymbolFangZi> CreatePart(TZvk4LineSymbolContinueStyle AStyle, float ALength,
                                              const QString& AText, float AHeight)
{
    TrecZvk4SymbolFangZi rec;
    // The defaults go in first, so that the values given to Initialize stand on top of them.
    rec.SetToDefault();
    rec.Initialize(AStyle, ALength, AHeight, AText);
    return std::make_unique<TZvk4SymbolFangZi>(rec);
}

void AddPolyline(const PGPGraphicsPath& APath, const std::vector<TGPPointF>& APoints)
{
    // Starting a new figure keeps a second polyline from being joined to the first. In the old
    // style that join would run straight through the label.
    APath->StartFigure();
    APath->AddLines(APoints);
}

} // namespace

TZvk4SymbolFangZi::TZvk4SymbolFangZi(const TrecZvk4SymbolFangZi& ARec)
{
    CreateFromRec(ARec);
}

std::unique_ptr<TZvk4SymbolFangZi> TZvk4SymbolFangZi::Create_Full(float ALength_Full, const QString& AText,
                                                                  float AHeight)
{
    return CreatePart(lscsFull, ALength_Full, AText, AHeight);
}

std::unique_ptr<TZvk4SymbolFangZi> TZvk4SymbolFangZi::Create_Left(float ALength_Left, const QString& AText,
                                                                  float AHeight)
{
    return CreatePart(lscsLeft, ALength_Left, AText, AHeight);
}

std::unique_ptr<TZvk4SymbolFangZi> TZvk4SymbolFangZi::Create_Right(float ALength_Right, float AHeight)
{
    return CreatePart(lscsRight, ALength_Right, QString(), AHeight);
}

int TZvk4SymbolFangZi::HeaderBasicIndex() const
{
    const auto& info = CalcInfo.InfoWhenAsAttachSymbol;
    return IsRight() ? info.SourceIndex2 : info.SourceIndex;
}

TZvk4SymbolPathItems TZvk4SymbolFangZi::CreatePath_FangZi(const TrecZvk4SymbolFangZi& ARec, TGPRectF& Bounds,
                                                          bool bOnlyCalc, bool bShareLabel)
{
    TZvk4SymbolPathItems pathes;
    float t = 0.0f;
    float h = 0.0f;
    TGPPointF textOffset;
    ARec.GetFangZiParams(t, textOffset, h, Bounds);
    // Bounds are filled by now, so the caller gets a box even when nothing is drawn.
    if (bOnlyCalc || !ARec.IsDrawableLength())
        return pathes;
    const float L = ARec.DrawableLength();
    const bool bRight = ARec.ContinueStyle == lscsRight;
    const bool bFull = ARec.ContinueStyle == lscsFull;

    float labelRight = textOffset.X;
    if (!bRight)
    {
        const QString label = ABC_UnescapeText(ARec.GetRealText());
        if (!label.isEmpty())
        {
            PGPGraphicsPath labelPath;
            TGPRectF labelBounds;
            if (bShareLabel)
                FontUsage_GetSharedCachedTextPath_AtLT(fuFangZiText, label, textOffset, labelPath, labelBounds);
            else
                FontUsage_GetCachedTextPath_AtLT(fuFangZiText, label, textOffset, labelPath, false, labelBounds);
            SymbolPathes_AddFill(pathes, labelPath, true);
            if (labelBounds.Width > 0.0f)
                labelRight = labelBounds.GetRight();
        }
    }

    PGPGraphicsPath lines = IGPGraphicsPath::Create(FillModeAlternate);
    if (!ApplicationOptions_Current().General.bFangZiUseOldStyle)
    {
        // A right part runs leftwards from the origin with its hook there. A full bracket has
        // hooks at both ends, while a left part stays open at L, where the bracket goes on.
        if (bRight)
            AddPolyline(lines, {{-L, 0.0f}, {0.0f, 0.0f}, {0.0f, h}});
        else if (bFull)
            AddPolyline(lines, {{0.0f, h}, {0.0f, 0.0f}, {L, 0.0f}, {L, h}});
        else
            AddPolyline(lines, {{0.0f, h}, {0.0f, 0.0f}, {L, 0.0f}});
    }
    else
    {
        // The line runs at mid-height, broken around the label.
        const float m = h / 2.0f;
        constexpr float cGap = 0.8f;
        if (bRight)
            AddPolyline(lines, {{-L, m}, {0.0f, m}, {0.0f, h}});
        else
        {
            // With the label from x = 3 to 8, the line stops at 2.2 and resumes at 8.8. Without a
            // label the break is still there, 1.6 wide about the text offset.
            AddPolyline(lines, {{0.0f, h}, {0.0f, m}, {textOffset.X - cGap, m}});
            if (bFull)
                AddPolyline(lines, {{labelRight + cGap, m}, {L, m}, {L, h}});
            else
                AddPolyline(lines, {{labelRight + cGap, m}, {L, m}});
        }
    }
    SymbolPathes_AddStrokeSolid(pathes, lines, t);
    return pathes;
}

// Also fills FBounds, which is all that CalcBounds returns, so a changed record shows in the
// bounds only after the next build.
void TZvk4SymbolFangZi::BuildElements()
{
    // The label is the font's cached path, shared by every bracket with that text; the lines
    // are the symbol's own. Neither is copied.
    for (TrecZvk4SymbolPathItem& item : CreatePath_FangZi(FRec, FBounds, false, true))
    {
        // Adopt leaves the fill mode alone. Sharing through the constructor would set it on the
        // font's cached label path.
        if (item.AType == spitFill)
            AddElement(TZvk4SymbolElementFillPath::Adopt(std::move(item.APath)));
        else
            AddElement(TZvk4SymbolElementStrokePath::Adopt(std::move(item.APath), item.PenWidth, item.IsDashed()));
    }
}
