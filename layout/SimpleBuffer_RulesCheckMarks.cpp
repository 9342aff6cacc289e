// Marks of the rules check on the page: the bar numbers in the colour of their measure's
// duration verdict, the frame round a measure of a big error, frames and underlines at the
// other findings, and the frame of the finding picked in the health check-up.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXGDIPlusDrawing.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4Symbol.h"

#include <algorithm>

// Draws the stored findings of the rules check; nothing is checked here. The line and page methods
// go through a result array, and those that work from symbols keep the findings on the asked line
// or page and have them framed or underlined by _Draw_RulesCheckInicator_FromSymbol. The frames of
// these marks end in _Draw_RulesCheckIndicator_Bounds, which ignores empty rectangles. The switch
// bShowRulesCheckMarker turns these marks off, but the bar number is written either way and only
// loses its frame. The health check-up mark stands apart, with its own rectangle and colour.
void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_BarNumber(IGPGraphics* g, int AMeasureIndex)
{
    if (!g || !Measure_CheckIndex(AMeasureIndex))
        return;
    const TrecZvk4MeasureInfoItem& Measure = MeasureInfoArray.at(AMeasureIndex);
    const TQXRange Range = Measure.BasicIndexRange;
    // An empty measure has no first symbol to place the number at, so it gets neither number nor
    // frame.
    TZvk4Symbol* First = Range.IsNonEmpty() ? Basic_GetSymbol(Range.StartIndex) : nullptr;
    if (!First)
        return;
    const TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    // Stays in force for each ErrorType not named below.
    TGPColor Color = Aux.BarNumber_Color_Normal;
    if (Measure.ErrorType == detMaybe)
        Color = Aux.BarNumber_Color_Warning;
    else if (Measure.ErrorType == detError || Measure.ErrorType == detBigError)
        Color = Aux.BarNumber_Color_Irregular;
    // The offset is given in digit units and must become millimetres before it is added to the
    // symbol's position.
    const TGPPointF P = PointF_Add(First->Pos(), PointF_DigitUnitsToMM(Aux.BarNumber_OffsetCoef));
    TGPRectF Bounds;
    FontUsage_FillTextStamp_AtPos(g, fuAuxInfo, GetBarNumberOfMeasure(AMeasureIndex), P, rpLeftTop, Color, Bounds);
    // Only detBigError earns the frame; a detError measure shares the colour of the number but
    // stays unframed.
    if (Aux.bShowRulesCheckMarker && Measure.ErrorType == detBigError)
        _Draw_RulesCheckIndicator_Bounds(g, Measure_GetBounds_Note(AMeasureIndex), 1.0f);
}

// Delta is the gap on each side, so width and height grow by twice as much: a rectangle at (10,
// 20) of 30 x 8 with Delta 1 is framed at (9, 19) with 32 x 10.
void TZvk4SimpleBuffer::_Draw_RulesCheckIndicator_Bounds(IGPGraphics* g, const TGPRectF& Bounds, float Delta)
{
    if (!g || Symbol_RectIsEmptyArea(Bounds))
        return;
    const TGPRectF Frame(Bounds.X - Delta, Bounds.Y - Delta, Bounds.Width + 2.0f * Delta, Bounds.Height + 2.0f * Delta);
    TQXGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, Frame, References_Current().AuxInfo.RulesCheckMarker_Color_ErrorFrame);
}

// A frame round the symbol, or an underline 1 mm below it, never shorter than 3 mm.
void TZvk4SimpleBuffer::_Draw_RulesCheckInicator_FromSymbol(IGPGraphics* g, TZvk4Symbol* ASymbol, bool bFrame)
{
    if (!g || !ASymbol)
        return;
    const TGPRectF B = ASymbol->BoundsWithPos();
    if (bFrame)
    {
        _Draw_RulesCheckIndicator_Bounds(g, B, 1.0f);
        return;
    }
    // The centre keeps the widening of a short line even on both sides. A symbol from 10 to 11 has
    // its centre at 10.5 and is underlined from 9 to 12; one from 10 to 20 keeps its own ends.
    const float CX = B.X + B.Width / 2.0f;
    const float Y = B.GetBottom() + 1.0f;
    TQXGDIPlusDrawing::DrawLine(g, TGPPointF(std::min(B.X, CX - 1.5f), Y), TGPPointF(std::max(B.GetRight(), CX + 1.5f), Y),
                                0.5f, References_Current().AuxInfo.RulesCheckMarker_Color_ErrorFrame);
}

// The title item's bounds (entry AItem of TitleItemsBoundsArray) framed while its flag is set.
static void DrawTitleItemMark(TZvk4SimpleBuffer& M, IGPGraphics* g, bool bFlag, int AItem)
{
    // The size test leaves the mark out when the array holds no entry AItem, instead of reading
    // past its end.
    if (!bFlag || !References_Current().AuxInfo.bShowRulesCheckMarker || !M.bWithTitleBlock ||
        AItem >= M.TitleItemsBoundsArray.size())
        return;
    M._Draw_RulesCheckIndicator_Bounds(g, M.TitleItemsBoundsArray.at(AItem), 1.0f);
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(IGPGraphics* g)
{
    // The 1 here, like the 4 and 6 in the next two methods, is a position in
    // TitleItemsBoundsArray. It must follow the order in which that array is filled, or the frame
    // goes round another title item.
    DrawTitleItemMark(*this, g, RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, 1);
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(IGPGraphics* g)
{
    DrawTitleItemMark(*this, g, RulesCheckResult_Error_TitleBlock_KeyAndMeters, 4);
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_Tempo(IGPGraphics* g)
{
    DrawTitleItemMark(*this, g, RulesCheckResult_Error_TitleBlock_Tempo, 6);
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Locate(IGPGraphics* g, int ALineIndex)
{
    // The line index is checked before its range is asked for, and an empty result list saves that
    // lookup.
    if (!References_Current().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex) ||
        RulesCheckResult_ErrorArray_LyricLocate.isEmpty())
        return;
    const TQXRange LineRange = Line_GetBasicIndexRange(ALineIndex);
    // The stored numbers are attach indexes, while a line's range counts basic symbols. Each is
    // therefore turned into its basic index for the comparison, but the attached symbol itself is
    // underlined.
    for (int a : RulesCheckResult_ErrorArray_LyricLocate)
        if (LineRange.Include(Attach_GetBasicIndex(a)))
            _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(a), false);
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Overlap(IGPGraphics* g, int ALineIndex)
{
    if (!References_Current().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex))
        return;
    // There is no line test here: the helper is given the line, and an empty rectangle from it
    // draws nothing. Delta 0 puts the frame right on the bounds.
    for (const TrecZvk4RulesCheckItem_LyricOverlap& Item : RulesCheckResult_ErrorArray_LyricOverlap)
        _Draw_RulesCheckIndicator_Bounds(g, _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(ALineIndex, Item), 0.0f);
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_AttachBrace(IGPGraphics* g, int ALineIndex)
{
    if (!References_Current().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex) ||
        RulesCheckResult_ErrorArray_Brace.isEmpty())
        return;
    const TQXRange LineRange = Line_GetBasicIndexRange(ALineIndex);
    // Matched to the line like the lyric findings, by way of the basic index, but marked with a
    // frame.
    for (const TrecZvk4RulesCheckItem_Brace& Item : RulesCheckResult_ErrorArray_Brace)
        if (LineRange.Include(Attach_GetBasicIndex(Item.SymbolIndex)))
            _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(Item.SymbolIndex), true);
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_Barline(IGPGraphics* g, int ALineIndex)
{
    if (!References_Current().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex) ||
        RulesCheckResult_ErrorArray_Barline.isEmpty())
        return;
    const TQXRange LineRange = Line_GetBasicIndexRange(ALineIndex);
    // SymbolIndex is a basic index already, so it is compared with the range directly; it is
    // checked first because it also fetches the symbol.
    for (const TrecZvk4RulesCheckItem_Barline& Item : RulesCheckResult_ErrorArray_Barline)
        if (Basic_CheckIndex(Item.SymbolIndex) && LineRange.Include(Item.SymbolIndex))
            _Draw_RulesCheckInicator_FromSymbol(g, Basic_GetSymbol(Item.SymbolIndex), false);
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(IGPGraphics* g, int ALineIndex)
{
    if (!References_Current().AuxInfo.bShowRulesCheckMarker || !Line_CheckIndex(ALineIndex))
        return;
    // Compares line numbers rather than basic ranges, since the line can be had straight from the
    // attach index.
    for (const TrecZvk4RulesCheckItem_OutOfPageLayout& Item : RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol)
        if (GetLineIndexFromAttachIndex(Item.SymbolIndex) == ALineIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(Item.SymbolIndex), true);
}

// Slur findings have no mark.
void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_Arc(IGPGraphics* g, int ALineIndex)
{
    (void)g;
    (void)ALineIndex;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_PageSymbol(IGPGraphics* g, int APageIndex)
{
    if (!References_Current().AuxInfo.bShowRulesCheckMarker || !Page_CheckIndex(APageIndex))
        return;
    // Page symbols are matched by page and not by line, with an index into the page buffer.
    for (const TrecZvk4RulesCheckItem_OutOfPageLayout& Item : RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol)
        if (GetPageIndexFromPageSymbolIndex(Item.SymbolIndex) == APageIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, PageBuffer_GetSymbol(Item.SymbolIndex), true);
}

// The finding picked in the health check-up, in half-transparent red whatever the marker switch.
void TZvk4SimpleBuffer::Draw_HealthCheckupIndicator(IGPGraphics* g, int APageIndex)
{
    // The test for an empty array must stand before first(), which needs at least one entry.
    if (!g || !Page_CheckIndex(APageIndex) || HealthCheckup_IndicatorForItemClicked_PageRectArray.isEmpty())
        return;
    const TrecZvk4RectAtPage& Mark = HealthCheckup_IndicatorForItemClicked_PageRectArray.first();
    // Only the first rectangle is drawn, and only while its own page is being drawn.
    if (Mark.PageIndex != APageIndex)
        return;
    const TGPRectF& R = Mark.Rect;
    TQXGDIPlusDrawing::DrawRectangle_Dashed(g, TGPRectF(R.X - 1.0f, R.Y - 1.0f, R.Width + 2.0f, R.Height + 2.0f),
                                            GPColor_ChangeAlpha(0xFFFF0000u, 128), 0.5f);
}
