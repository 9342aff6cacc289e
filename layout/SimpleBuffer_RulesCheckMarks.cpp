// Marks of the rules check on the page: the bar numbers in the colour of their measure's
// duration verdict, the frame round a measure of a big error, and the places of the marks of
// the other findings.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXGDIPlusDrawing.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_BarNumber(IGPGraphics* g, int AMeasureIndex)
{
    if (!g || !Measure_CheckIndex(AMeasureIndex))
        return;
    const TrecZvk4MeasureInfoItem& Measure = MeasureInfoArray.at(AMeasureIndex);
    const TQXRange Range = Measure.BasicIndexRange;
    TZvk4Symbol* First = Range.IsNonEmpty() ? Basic_GetSymbol(Range.StartIndex) : nullptr;
    if (!First)
        return;
    const TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    TGPColor Color = Aux.BarNumber_Color_Normal;
    if (Measure.ErrorType == detMaybe)
        Color = Aux.BarNumber_Color_Warning;
    else if (Measure.ErrorType == detError || Measure.ErrorType == detBigError)
        Color = Aux.BarNumber_Color_Irregular;
    const TGPPointF P = PointF_Add(First->Pos(), PointF_DigitUnitsToMM(Aux.BarNumber_OffsetCoef));
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    FontUsage_GetCachedTextPath_AtLT(fuAuxInfo, GetBarNumberOfMeasure(AMeasureIndex), P, Path, false, Bounds);
    if (Path)
        TQXGDIPlusPath::PathFill(g, Path, Color, true);
    if (Aux.bShowRulesCheckMarker && Measure.ErrorType == detBigError)
        _Draw_RulesCheckIndicator_Bounds(g, Measure_GetBounds_Note(AMeasureIndex), 1.0f);
}

void TZvk4SimpleBuffer::_Draw_RulesCheckIndicator_Bounds(IGPGraphics* g, const TGPRectF& Bounds, float Delta)
{
    if (!g || Bounds.IsEmptyArea())
        return;
    const TGPRectF Frame(Bounds.X - Delta, Bounds.Y - Delta, Bounds.Width + 2.0f * Delta, Bounds.Height + 2.0f * Delta);
    TQXGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, Frame, References_Current().AuxInfo.RulesCheckMarker_Color_ErrorFrame);
}

// The marks of the other findings: called in their places by the page's marks, they draw once
// the findings' rectangles are drawn.
void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(IGPGraphics* g)
{
    (void)g;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(IGPGraphics* g)
{
    (void)g;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_Tempo(IGPGraphics* g)
{
    (void)g;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Locate(IGPGraphics* g, int ALineIndex)
{
    (void)g;
    (void)ALineIndex;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Overlap(IGPGraphics* g, int ALineIndex)
{
    (void)g;
    (void)ALineIndex;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_AttachBrace(IGPGraphics* g, int ALineIndex)
{
    (void)g;
    (void)ALineIndex;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_Barline(IGPGraphics* g, int ALineIndex)
{
    (void)g;
    (void)ALineIndex;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(IGPGraphics* g, int ALineIndex)
{
    (void)g;
    (void)ALineIndex;
}

// Slur findings have no mark.
void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_Arc(IGPGraphics* g, int ALineIndex)
{
    (void)g;
    (void)ALineIndex;
}

void TZvk4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_PageSymbol(IGPGraphics* g, int APageIndex)
{
    (void)g;
    (void)APageIndex;
}

void TZvk4SimpleBuffer::Draw_HealthCheckupIndicator(IGPGraphics* g, int APageIndex)
{
    (void)g;
    (void)APageIndex;
}
