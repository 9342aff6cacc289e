// The screen's auxiliary marks, which never reach the printer or PDF: line numbers with their
// return, indent and song tags, bar numbers, "*" at locked spacing, page-break guides, the link
// from a highlighted attachment to its note, the measure numbers and areas of a custom play
// order; and the preview of an attachment being edited and the frame of a range for EMF export.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TrecChorusModeParams.h"
#include "foundation/TQXGDIPlusDrawing.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "model/TrecChorusModeInfoItems.h"
#include "model/TrecZvk4LineAuxInfo.h"
#include "platform/IGPGraphics.h"
#include "symbols/TrecZvk5CustomPlayOrderItem.h"

#include <algorithm>

namespace
{
// Colours are 0xAARRGGBB and fully opaque here. Most marks take a thinner copy through
// GPColor_ChangeAlpha, so that the score stays readable beneath them.
constexpr TGPColor cGrey = 0xFF808080u;
constexpr TGPColor cBlue = 0xFF0000FFu;
constexpr TGPColor cRed = 0xFFFF0000u;
constexpr TGPColor cPurple = 0xFF800080u;

// The height of an A4 page, whose ends the guides of a long page show.
constexpr float cA4Height = 297.0f;
constexpr float cA4Width = 210.0f;

// All four comparisons are strict, so rectangles that merely share an edge do not intersect: spans
// 0 to 10 and 10 to 20 give false. Both rectangles must be in the same coordinates.
bool RectsIntersect(const TGPRectF& A, const TGPRectF& B)
{
    return A.X < B.GetRight() && B.X < A.GetRight() && A.Y < B.GetBottom() && B.Y < A.GetBottom();
}

// Fills the text of the auxiliary font anchored at Pt; its bounds in ABounds.
void FillAuxText(IGPGraphics* g, const QString& AText, const TGPPointF& Pt, TTextRectPos APos, TGPColor AColor,
                 TGPRectF& ABounds)
{
    FontUsage_FillTextStamp_AtPos(g, fuAuxInfo, AText, Pt, APos, AColor, ABounds);
}

// Fills the text of the auxiliary font anchored at Pt, scaled about Pt to AHeight; nothing
// when the text has no extent.
void FillAuxTextOfHeight(IGPGraphics* g, const QString& AText, const TGPPointF& Pt, TTextRectPos APos,
                         float AHeight, TGPColor AColor)
{
    // The text path is built twice. The first pass measures the text at its natural size, the
    // second builds it again with the factor that brings it to AHeight.
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    FontUsage_GetCachedTextPath_AtPos(fuAuxInfo, AText, Pt, Path, true, Bounds, APos);
    // This exit also protects the division below from a zero height.
    if (Bounds.IsEmptyArea())
        return;
    // One factor serves both axes, which keeps the proportions of the glyphs. Text measured 4 high
    // and wanted 3 high is scaled by 0.75 in width and height.
    const float Scale = AHeight / Bounds.Height;
    FontUsage_GetTextPath_AtPos_Scale(fuAuxInfo, AText, Pt, Path, false, Bounds, Scale, Scale, APos);
    if (Path && !Bounds.IsEmptyArea())
        TQXGDIPlusPath::PathFill(g, Path, AColor, true);
}
} // namespace

// ---- the marks of one page ----

void TZvk4SimpleBuffer::Draw_AuxInfo_3(IGPGraphics* g, int APageIndex)
{
    if (!g || !Page_CheckIndex(APageIndex))
        return;
    const TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    if (Aux.PageNumber_bDraw)
        DrawPageNumber_3(g, APageIndex, true, false, false, QString(), 0, TGPSizeF());
    // The title block checks belong to page 0 alone, and only when the document has a title block.
    if (APageIndex == 0 && bWithTitleBlock)
    {
        Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(g);
        Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(g);
        Draw_RulesCheckIndicator_TitleBlock_Tempo(g);
    }

    // PageRangeArray is tested on its own, although the page index has already passed, because
    // at() must not be given an index beyond its end.
    if (APageIndex < PageRangeArray.size())
    {
        const TQXRange Lines = PageRangeArray.at(APageIndex);
        // Line bounds are relative to their page while ScoreArea is compared in view coordinates,
        // so the bounds are moved by the page's place in the view first. On a page starting at Y
        // 300, a line at Y 50 is tested at 350. Without a view rectangle the origin stays at zero.
        const TGPPointF Origin = APageIndex < PageRectArray_View.size()
                                     ? TGPPointF(PageRectArray_View.at(APageIndex).X, PageRectArray_View.at(APageIndex).Y)
                                     : TGPPointF();
        if (Lines.IsNonEmpty())
            for (int Line = Lines.StartIndex; Line <= Lines.GetEndIndex(); ++Line)
            {
                // The index check must come first, since it guards the array access in the second
                // test. Lines whose black bounds lie wholly outside ScoreArea are skipped, which
                // saves the work of all the marks and checks below.
                if (!Line_CheckIndex(Line) ||
                    !RectsIntersect(RectF_Offset(LineInfoArray.at(Line).Bounds.Black, Origin), ScoreArea))
                    continue;
                // Origin serves the visibility test only and is not handed on: the line marks are
                // drawn in page coordinates, so g must already be placed on the page.
                Draw_BarNumberAndLineNumber(g, Line, Aux.BarNumber_bDraw, Aux.LineNumber_bDraw);
                if (Aux.AWCeofLockedMarker_bDraw)
                    DrawAWCoefLockedIndicator_Line(g, Line);
                Draw_RulesCheckIndicator_Lyric_Locate(g, Line);
                Draw_RulesCheckIndicator_Lyric_Overlap(g, Line);
                Draw_RulesCheckIndicator_AttachBrace(g, Line);
                Draw_RulesCheckIndicator_Barline(g, Line);
                Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(g, Line);
                Draw_RulesCheckIndicator_Arc(g, Line);
            }
    }
    // These two run once per page and stand outside the line loop, so a page without lines still
    // gets them.
    Draw_RulesCheckIndicator_OutOfPage_PageSymbol(g, APageIndex);
    Draw_HealthCheckupIndicator(g, APageIndex);
}

// Draws the line number at the left edge of the page, strings the tags to its right, puts the part
// name below, and then numbers each bar of the line. The two flags are independent: with only
// bBarNumber set, the whole left-hand group is skipped.
void TZvk4SimpleBuffer::Draw_BarNumberAndLineNumber(IGPGraphics* g, int ALineIndex, bool bBarNumber, bool bLineNumber)
{
    if (!g || (!bBarNumber && !bLineNumber) || Basic_IsEmpty() || !Line_CheckIndex(ALineIndex))
        return;
    const TrecZvk4LineInfoItem& Info = LineInfoArray.at(ALineIndex);
    if (bLineNumber)
    {
        TrecZvk4LineAuxInfo Aux;
        Line_GetAuxInfo(ALineIndex, Aux);
        const TGPColor Grey = GPColor_ChangeAlpha(cGrey, 128);
        const TGPColor Blue = GPColor_ChangeAlpha(cBlue, 128);
        // The number and its tags share this middle height, which keeps them on one row whatever
        // the height of each text.
        const float Y = Info.GetDigitMiddle();
        TGPRectF Bounds;
        FillAuxText(g, GetLineNumberOfLine(ALineIndex), TGPPointF(0.0f, Y), rpLeftMiddle, Grey, Bounds);
        // X and Bottom act as a pen that Tag moves along. If the number ends at X 6, the first tag
        // is anchored at 6 and the next one at the right edge of the first.
        float X = Bounds.GetRight();
        float Bottom = Bounds.GetBottom();
        auto Tag = [&](const QString& AText, TGPColor AColor) {
            FillAuxText(g, AText, TGPPointF(X, Y), rpLeftMiddle, AColor, Bounds);
            // A tag that produced no area leaves the pen where it was, so the next tag and the
            // part name are not thrown to the position of an empty rectangle.
            if (!Bounds.IsEmptyArea())
            {
                X = Bounds.GetRight();
                Bottom = Bounds.GetBottom();
            }
        };
        // The colour carries information: the return tag is grey when the paragraph is justified
        // horizontally and blue when it is not.
        if (!Aux.bIsEmpty && Aux.bWithReturn)
            Tag(QStringLiteral("B"), ParagraphIsJustifyHorzFromLineIndex(ALineIndex) ? Grey : Blue);
        if (Aux.bWithIndent)
            Tag(QStringLiteral("I"), Blue);
        // With a single section the tag would say nothing, so it appears from two sections on. The
        // index counts from 0 and the tag from 1: section 0 shows as "S1".
        if (SectionInfo_GetCount() > 1)
            Tag(QStringLiteral("S%1").arg(SectionInfo_IndexOf_FromLineIndex(ALineIndex) + 1), Grey);
        // The part name in force on the line, under the tags.
        const TrecChorusModeParams& Chorus = ChorusModeParams_Current();
        // Needs chorus mode switched on and a line that is not empty. The name starts again at X
        // 0, below the last text that Tag or the line number left in Bottom; a solo part is red,
        // the others blue.
        if (Chorus.bEnable && !Aux.bIsEmpty)
        {
            const QString Part = ChorusModeInfoItems_Current().GetPartNameFromLine(ALineIndex);
            FillAuxText(g, QStringLiteral("[%1]").arg(Part), TGPPointF(0.0f, Bottom), rpLeftTop,
                        Chorus.IsSoloPart(Part) ? cRed : cBlue, Bounds);
        }
    }
    // GetEndIndex is inclusive, so the loop runs up to and including it, and an empty range has to
    // be turned away beforehand.
    if (bBarNumber && Info.MeasureIndexRange.IsNonEmpty())
        for (int m = Info.MeasureIndexRange.StartIndex; m <= Info.MeasureIndexRange.GetEndIndex(); ++m)
            Draw_RulesCheckIndicator_BarNumber(g, m);
}

// ---- locked spacing ----

namespace
{
// The top-left of the "*" at a symbol, in page coordinates.
TGPPointF LockedMarkPos(TZvk4Symbol* S)
{
    // The mark hangs from the symbol's right edge, one unit above its top; callers anchor the "*"
    // by its left top corner, so it grows away from the symbol.
    const TGPRectF B = S->BoundsWithPos();
    return TGPPointF(B.GetRight(), B.Y - 1.0f);
}
} // namespace

// Marks the whole document on the current destination graphics. As that surface holds all pages in
// view coordinates, each mark is moved by its page's origin; DrawAWCoefLockedIndicator_Line draws
// the same marks for one line without that shift.
void TZvk4SimpleBuffer::DrawAWCoefLockedIndicator()
{
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (!g)
        return;
    const TGPColor Color = GPColor_ChangeAlpha(cBlue, 128);
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        TZvk4Symbol* S = Basic_GetSymbol(i);
        if (!S)
            break;
        if (!S->AWCoefIsLocked())
            continue;
        // A symbol that has no page, or whose page has no view rectangle, cannot be placed and is
        // passed over; the walk goes on with the next one.
        const int Page = GetPageIndexFromBasicIndex(i);
        if (Page < 0 || Page >= PageRectArray_View.size())
            continue;
        const TGPRectF& PageRect = PageRectArray_View.at(Page);
        const TGPPointF Pt = PointF_Add(LockedMarkPos(S), TGPPointF(PageRect.X, PageRect.Y));
        TGPRectF Bounds;
        FillAuxText(g, QStringLiteral("*"), Pt, rpLeftTop, Color, Bounds);
    }
}

// The per-line form used by Draw_AuxInfo_3. It adds no page origin, so g must already be set to
// the line's page; calling it on a surface in view coordinates would put the marks of later pages
// in the wrong place.
void TZvk4SimpleBuffer::DrawAWCoefLockedIndicator_Line(IGPGraphics* g, int ALineIndex)
{
    if (!g || !Line_CheckIndex(ALineIndex))
        return;
    const TQXRange Range = LineInfoArray.at(ALineIndex).BasicIndexRange;
    if (Range.IsInvalidOrEmpty())
        return;
    const TGPColor Color = GPColor_ChangeAlpha(cBlue, 128);
    for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
    {
        TZvk4Symbol* S = Basic_GetSymbol(i);
        if (!S)
            break;
        if (!S->AWCoefIsLocked())
            continue;
        TGPRectF Bounds;
        FillAuxText(g, QStringLiteral("*"), LockedMarkPos(S), rpLeftTop, Color, Bounds);
    }
}

// ---- page breaks ----

QList<float> TZvk4SimpleBuffer::PageBreakMarker_GetA4GuideArray(int APageCount, float APaperWidth,
                                                                float APaperHeight, float AMarginTop)
{
    QList<float> Result;
    // Guides are made only for a single page exactly 210 wide and taller than 297. The width is
    // compared without tolerance, so 210.1 gives none.
    if (APageCount != 1 || APaperWidth != cA4Width || !(APaperHeight > cA4Height))
        return Result;
    // A top margin of half an A4 page or more leaves no step: no guides rather than no end.
    const float Step = cA4Height - 2.0f * AMarginTop;
    // The loop below advances by Step, so a step of zero or less would never reach the paper's
    // end. A margin of 148.5 gives exactly 0 and is turned away here.
    if (!(Step > 0.0f))
        return Result;
    // Each step is the height left on an A4 page between equal top and bottom margins. With paper
    // 600 high and a margin of 10 the step is 277, and the guides fall at 287 and 564; the next,
    // 841, is past the end. A guide exactly on the bottom edge is left out.
    for (float Y = AMarginTop + Step; Y < APaperHeight; Y += Step)
        Result.append(Y);
    return Result;
}

// Draws two kinds of line in view coordinates: faint A4 guides across one long page, and dashed
// lines where a paragraph carries a page break of its own.
void TZvk4SimpleBuffer::DrawPageBreakMarker()
{
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (!g)
        return;
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    if (!PageRectArray_View.isEmpty())
    {
        // The guide heights count from the top of the paper, so they are moved by the first page's
        // origin. Page 0 is enough because guides exist only for a document of one page.
        const TGPRectF& Page0 = PageRectArray_View.at(0);
        const TGPColor Color = GPColor_ChangeAlpha(cGrey, 32);
        for (const float Y : PageBreakMarker_GetA4GuideArray(GetPagesCount(), Paper.Width, Paper.Height, Paper.MarginTop))
            TQXGDIPlusDrawing::DrawHairLine(g, TGPPointF(Page0.X, Page0.Y + Y),
                                            TGPPointF(Page0.X + Paper.Width, Page0.Y + Y), Color);
    }
    const TGPColor Color = GPColor_ChangeAlpha(cPurple, 128);
    // The loop stops at the shortest of the page count and the two arrays, so neither array is
    // read past its end if their lengths differ.
    for (int Page = 0; Page < GetPagesCount() && Page < PageRangeArray.size() && Page < PageRectArray_View.size(); ++Page)
    {
        const TQXRange Lines = PageRangeArray.at(Page);
        if (Lines.IsInvalidOrEmpty())
            continue;
        const int Last = Lines.GetEndIndex();
        // Only a page's last line can carry the mark: it must end its paragraph with a return, and
        // that paragraph must have the page break set. A page that ended merely because it was
        // full gets no line.
        if (!Line_CheckIndex(Last) || !Line_IsWithReturn(Last) ||
            !Paragraph_GetPageBreak(GetParagraphIndexFromLineIndex(Last)))
            continue;
        const TGPRectF& PageRect = PageRectArray_View.at(Page);
        // The line lies at the lower edge of the last line's layout bounds, directly under the
        // music and not at the foot of the paper.
        const float Y = PageRect.Y + LineInfoArray.at(Last).Bounds.Layout.GetBottom();
        TQXGDIPlusDrawing::DrawDashedLine(g, TGPPointF(PageRect.X, Y), TGPPointF(PageRect.X + Paper.Width, Y), Color);
    }
}

// ---- the highlighted attachment ----

void TZvk4SimpleBuffer::DrawHighlightSymbolIndicator()
{
    IGPGraphics* g = DocOptions_GetDestGraphics();
    if (!g || !Highlight_IsAttach())
        return;
    const int AttachIndex = Highlight_GetAttachIndex();
    TZvk4Symbol* Attach = Attach_GetSymbol(AttachIndex);
    const int BasicIndex = Attach_GetBasicIndex(AttachIndex);
    TZvk4Symbol* Basic = Basic_GetSymbol(BasicIndex);
    if (!Attach || !Basic)
        return;
    const int Page = GetPageIndexFromBasicIndex(BasicIndex);
    if (Page < 0 || Page >= PageRectArray_View.size())
        return;
    // The note decides the page, and both ends of the link are moved by that page's origin, so the
    // attachment's position is read as relative to the same page as its note.
    const TGPPointF Origin(PageRectArray_View.at(Page).X, PageRectArray_View.at(Page).Y);
    TQXGDIPlusDrawing::DrawDashedLine(g, PointF_Add(Basic->Pos(), Origin), PointF_Add(Attach->Pos(), Origin),
                                      GPColor_ChangeAlpha(cPurple, 128));
}

// ---- custom play order ----

void TZvk4SimpleBuffer::_Draw_SongBarlineNumber_FromSongIndex(int ASongIndex,
                                                              const TQXRange& SelectedSystemeasureRange_WithinSong,
                                                              int APageIndex, bool bSmallStyle, IGPGraphics* g)
{
    if (APageIndex < 0 || !g || ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount())
        return;
    const TQXRange Columns = SectionInfoArray.at(ASongIndex).SystemMeasureIndexRange;
    if (Columns.IsInvalidOrEmpty())
        return;
    // The selection arrives counted within the song, while the loop runs over columns of the
    // document. It is converted once here so that the two can be compared.
    const TQXRange Selected = Song_GetSystemMeasureRange_FromSongToDoc(ASongIndex, SelectedSystemeasureRange_WithinSong);
    const int RepeatCount = References_Current().DisplayOption_CustomPlay.SelectedRepeatCount;
    for (int Column = Columns.StartIndex; Column <= Columns.GetEndIndex(); ++Column)
    {
        // Part 0 stands for the whole column, so a system of several parts gets one number per
        // column and not one per part.
        const int Measure = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(Column, 0);
        const bool bSelected = Selected.IsNonEmpty() && Selected.Include(Column);
        // Only the first selected column receives the repeat count; the others get 0, which
        // suppresses the label. With columns 8 to 11 selected and a count of 3, the label appears
        // at column 8 alone.
        _Draw_SongBarlineNumber_FromMeasureIndex(Measure, g, APageIndex, bSmallStyle, bSelected,
                                                 bSelected && Column == Selected.StartIndex ? RepeatCount : 0);
    }
}

// Draws one measure's number, centred over the measure, and the repeat label where asked for. A
// measure on another page is silently left out, which lets _Draw_SongBarlineNumber_FromSongIndex
// pass every column of the song for each page.
void TZvk4SimpleBuffer::_Draw_SongBarlineNumber_FromMeasureIndex(int AMeasureIndex, IGPGraphics* g, int APageIndex,
                                                                 bool bSmallStyle, bool bSelected, int RepeatCount)
{
    if (!Measure_CheckIndex(AMeasureIndex) || !g || !Page_CheckIndex(APageIndex))
        return;
    const int Column = System_GetSystemMeasureIndexFromMeasureIndex(AMeasureIndex);
    const int Song = SectionInfo_IndexOf_FromMeasureIndex(AMeasureIndex);
    const int Line = Measure_GetLineIndex(AMeasureIndex);
    if (Column < 0 || Song < 0 || GetPageIndexFromLineIndex(Line) != APageIndex)
        return;
    const TQXRange Range = MeasureInfoArray.at(AMeasureIndex).BasicIndexRange;
    // The first and last symbols give the measure its left and right ends; without both there is
    // no width to centre on, and nothing is drawn.
    TZvk4Symbol* First = Range.IsNonEmpty() ? Basic_GetSymbol(Range.StartIndex) : nullptr;
    TZvk4Symbol* Last = Range.IsNonEmpty() ? Basic_GetSymbol(Range.GetEndIndex()) : nullptr;
    if (!First || !Last)
        return;
    const float Left = First->BoundsWithPos().X;
    const float Top = Line_GetBarlineTop(Line);
    const TGPPointF Centre((Left + Last->BoundsWithPos().GetRight()) / 2.0f, Top);
    const float Height = CoefToWorld_Y(3.0f);
    // Numbering restarts with each song and counts from 1. In a song that begins at document
    // column 10, column 12 has index 2 and shows "3".
    const QString Number = QString::number(Song_GetSystemMeasureIndex_FromDocToSong(Song, Column) + 1);
    FillAuxTextOfHeight(g, Number, Centre, rpMiddleMiddle, bSmallStyle ? Height * 0.7f : Height,
                        bSelected ? GPColor_ChangeAlpha(cRed, 192) : GPColor_ChangeAlpha(cBlue, 128));
    // A count of 0 or 1 needs no label. The text is anchored by its right middle at the measure's
    // left edge, so it ends where the measure begins and stays clear of the number; it keeps the
    // full height in the small style too.
    if (RepeatCount > 1)
        FillAuxTextOfHeight(g, QStringLiteral("%1遍").arg(RepeatCount), TGPPointF(Left, Top), rpRightMiddle, Height,
                            GPColor_ChangeAlpha(cRed, 192));
}

// Tints the measures of one play order piece that lie on the given page. Each measure is filled
// separately, so a piece running over several lines or pages needs no special handling.
void TZvk4SimpleBuffer::_DrawCustomPlayPieceData_MeasureRangeArea_FromSongIndex(
    int ASongIndex, const TrecZvk5CustomPlayOrderItem& APieceData, int APageIndex, IGPGraphics* g)
{
    if (APageIndex < 0 || !g || ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount())
        return;
    const TQXRange Columns = SectionInfoArray.at(ASongIndex).SystemMeasureIndexRange;
    if (Columns.IsInvalidOrEmpty())
        return;
    const TQXRange Piece = Song_GetSystemMeasureRange_FromSongToDoc(ASongIndex, APieceData.MeasureRange);
    if (Piece.IsInvalidOrEmpty())
        return;
    const TGPColor Color = GPColor_ChangeAlpha(cRed, 48);
    // The piece is clipped to the columns of its song, so a range reaching too far cannot tint the
    // next song. With song columns 10 to 19 and a piece of 15 to 24, only 15 to 19 are filled.
    for (int Column = std::max(Columns.StartIndex, Piece.StartIndex);
         Column <= std::min(Columns.GetEndIndex(), Piece.GetEndIndex()); ++Column)
    {
        const int Measure = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(Column, 0);
        const int Line = Measure_GetLineIndex(Measure);
        if (!Measure_CheckIndex(Measure) || GetPageIndexFromLineIndex(Line) != APageIndex)
            continue;
        // The range without the barline makes the tint end at the last symbol before it, while the
        // bar number is centred over the measure's full range.
        const TQXRange Range = Measure_GetBasicIndexRange_NoBarline(Measure);
        TZvk4Symbol* First = Range.IsNonEmpty() ? Basic_GetSymbol(Range.StartIndex) : nullptr;
        TZvk4Symbol* Last = Range.IsNonEmpty() ? Basic_GetSymbol(Range.GetEndIndex()) : nullptr;
        if (!First || !Last)
            continue;
        const float Left = First->BoundsWithPos().X;
        // The height runs from the top to the bottom of the line's barline, so all tinted measures
        // of a line are equally high whatever symbols they hold.
        const float Top = LineInfoArray.at(Line).GetBarlineTop();
        const TGPRectF Area(Left, Top, Last->BoundsWithPos().GetRight() - Left,
                            LineInfoArray.at(Line).GetBarlineBottom() - Top);
        if (!Area.IsEmptyArea())
            TQXGDIPlusDrawing::FillRectangle(g, Area, Color);
    }
}

// ---- the preview of an attachment being edited ----

void TZvk4SimpleBuffer::ForPreview_DrawBackgroundAndSymbol(IGPGraphics* g, const TGPPointF& Translate, float Scale,
                                                           TZvk4Symbol* AttachSymbolToEdit, int AttachTo,
                                                           int AttachIndex, TGPColor Color_HidedSymbol,
                                                           TGPColor Color_BackGround, TGPColor Color_AttachSymbol,
                                                           TGPColor Color_AttachToSymbol,
                                                           const TrecZvk4References_AuxInfo& AuxInfo,
                                                           bool bDrawAttachLine)
{
    // AttachTo chooses the page and is the note the edited attachment hangs on, so without a valid
    // one there is nothing to preview.
    if (!g || !Basic_CheckIndex(AttachTo))
        return;
    const int Page = GetPageIndexFromBasicIndex(AttachTo);
    if (Page < 0 || Page >= PageRangeArray.size() || PageRangeArray.at(Page).IsInvalidOrEmpty())
        return;

    // g is the destination while it draws; the previous one and AuxInfo come back after.
    const TZvk4DestGraphicsGuard Dest(g, true);
    // Aux is a reference to the shared settings, while SavedAux is a full copy. The settings are
    // put back by the last statement of the method, so a return added in between would leave the
    // preview's values in force for later drawing.
    TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    const TrecZvk4References_AuxInfo SavedAux = Aux;
    Aux = AuxInfo;
    // Scaling and moving do not commute: swapping these two calls would shift the page whenever
    // Scale is not 1 and Translate is not zero.
    g->ScaleTransform(Scale, Scale);
    g->TranslateTransform(Translate.X, Translate.Y);

    const TQXRange Lines = PageRangeArray.at(Page);
    for (int Line = Lines.StartIndex; Line <= Lines.GetEndIndex(); ++Line)
    {
        if (!Line_CheckIndex(Line))
            continue;
        const TQXRange Range = LineInfoArray.at(Line).BasicIndexRange;
        if (Range.IsInvalidOrEmpty())
            continue;
        for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
        {
            TZvk4Symbol* S = Basic_GetSymbol(i);
            if (!S)
                continue;
            // The order of the tests matters: the note being attached to keeps its own colour even
            // when it is hidden, then hidden symbols are told apart, and the rest fall into the
            // background.
            S->SetColor(i == AttachTo ? Color_AttachToSymbol : S->Hided() ? Color_HidedSymbol : Color_BackGround);
            S->SetHighlighted(false);
            // Update comes after the colour and highlight are set and before Draw, so that the
            // symbol is drawn from its new state.
            S->Update(false);
            S->Draw(g);
        }
        // The underline connections are refreshed for this line before their rectangles are
        // fetched, for the notes here and for the lyrics further down.
        _UnderlineConnect_Update(Range);
        Draw_Underlines_2(g, _UnderlineConnect_GetRectArray_Notes(Range), Color_BackGround);
        for (int a = 0; a < Attach_GetCount(); ++a)
        {
            // Attachments are not stored by line, so all are scanned and those whose note lies in
            // this line are kept. The one being edited is left out, as AttachSymbolToEdit is drawn
            // in its place at the end; an AttachIndex of -1 leaves out none.
            if (a == AttachIndex || !Range.Include(Attach_GetBasicIndex(a)))
                continue;
            TZvk4Symbol* S = Attach_GetSymbol(a);
            if (!S)
                continue;
            S->SetColor(S->Hided() ? Color_HidedSymbol : Color_BackGround);
            S->SetHighlighted(false);
            S->Update(false);
            S->Draw(g);
        }
        // The call fills LyricColors, but the preview ignores them and draws every lyric underline
        // in the background colour.
        QList<TGPColor> LyricColors;
        const QList<TGPRectF> LyricUnderlines = _UnderlineConnect_GetRectArray_Lyrics(Range, LyricColors);
        Draw_Underlines_2(g, LyricUnderlines, Color_BackGround);
    }
    // Drawn after all lines, so the edited attachment lies on top of the page. Without one, only
    // the background is shown.
    if (AttachSymbolToEdit)
    {
        AttachSymbolToEdit->SetColor(Color_AttachSymbol);
        AttachSymbolToEdit->Update(false);
        AttachSymbolToEdit->Draw(g);
        if (bDrawAttachLine)
            TQXGDIPlusDrawing::DrawDashedLine(g, AttachSymbolToEdit->Pos(), Basic_GetSymbol(AttachTo)->Pos(),
                                              GPColor_ChangeAlpha(cRed, 96));
    }
    Aux = SavedAux;
}

// ---- the frame of a range for EMF export ----

TGPRectF TZvk4SimpleBuffer::ForExportEmf_GetFrameRect(const TQXRange& ABasicIndexRange)
{
    TGPRectF Result;
    // An invalid range gives the empty rectangle.
    if (!Basic_CheckIndex(ABasicIndexRange))
        return Result;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        TZvk4Symbol* S = Basic_GetSymbol(i);
        if (!S)
            continue;
        TGPRectF Own;
        // Both bounds are relative to the symbol. The lyrics are joined in so that the frame takes
        // in the text under a note and not the note alone.
        RectF_Union(S->CalcInfo.Bounds_Total.Layout, S->CalcInfo.AttachmentsInfo.Lyrics.Bounds.Layout, Own);
        if (Own.IsEmptyArea())
            continue;
        // Adding the symbol's position brings its bounds into the coordinates shared by the whole
        // range before they are joined to the frame.
        RectF_Union(Result, RectF_Offset(Own, S->Pos()), Result);
    }
    // An empty frame is not widened, so the caller can still recognise it as empty.
    if (!Result.IsEmptyArea())
    {
        const float Grow = CoefToWorld_X(0.2f);
        // The same margin goes on all four sides, hence twice in the width and height. With a
        // margin of 0.5, a frame at X 10 and 20 wide becomes X 9.5 and 21 wide.
        Result = TGPRectF(Result.X - Grow, Result.Y - Grow, Result.Width + 2.0f * Grow, Result.Height + 2.0f * Grow);
    }
    return Result;
}
