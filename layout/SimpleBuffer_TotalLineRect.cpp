/*
 * Finds the area that a song's lines cover and brings it into view for recording. The rectangle is
 * built in page coordinates from a range of lines, with the title added on the first page, then
 * mapped into the view, where the pages can be joined. The last method scrolls the score panel to
 * that area if part of it is out of sight, and returns it in screen coordinates. Bad or empty
 * ranges give an empty rectangle in the steps before it.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "layout/TZvk4ScorePanelGeometry.h"

#include <algorithm>
#include <cmath>

TGPRectF TZvk4SimpleBuffer::GetTotalLineRectFromLineRange(const TQXRange& ALineRange, float ExtraCoefX_Left,
                                                          float ExtraCoefX_Right, float ExtraCoefY,
                                                          const TrecParam_For_GetTotalLineRectWhenRecordScreen& AParam) const
{
    if (ALineRange.IsInvalidOrEmpty() || !Line_CheckIndex(ALineRange.StartIndex) ||
        !Line_CheckIndex(ALineRange.GetEndIndex()))
        return {};
    int First = ALineRange.StartIndex;
    int Last = ALineRange.GetEndIndex();
    if (AParam.bIgnoreNoNoteLine)
    {
        while (First <= Last && !Line_HasNote(First))
            ++First;
        while (Last >= First && !Line_HasNote(Last))
            --Last;
    }
    else
    {
        if (AParam.bIgnoreHeaderEmtpyLine)
            while (First <= Last && Line_IsEmpty(First))
                ++First;
        if (AParam.bIgnoreTailerEmtpyLine)
            while (Last >= First && Line_IsEmpty(Last))
                --Last;
    }
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const float Left = Paper.MarginLeft - CoefToWorld_X(ExtraCoefX_Left);
    const float LayoutRight = Paper.GetLayoutRight();
    const float ExtraRight = CoefToWorld_X(ExtraCoefX_Right);
    const float ExtraY = CoefToWorld_Y(ExtraCoefY);
    TGPRectF Result;
    for (int l = First; l <= Last; ++l)
    {
        const TGPRectF R = Line_GetLineRect(l);
        // A line running past the layout is cut before the extra is added: right edge 205, layout
        // 195 and extra 2 give 197. A shorter line keeps its own end.
        const float Right = std::min(R.GetRight(), LayoutRight) + ExtraRight;
        const TGPRectF Line(Left, R.Y - ExtraY, Right - Left, R.Height + 2 * ExtraY);
        RectF_Union(Result, Line, Result);
    }
    return Result;
}

TGPRectF TZvk4SimpleBuffer::GetTotalLineRect_FromPageIndexAndSongIndex(
    int APageIndex, int ASongIndex, const TrecParam_For_GetTotalLineRectWhenRecordScreen& AParam, float ExtraCoefY,
    float ExtraCoefX_Left, float ExtraCoefX_Right) const
{
    // A song can run over several pages and a page can hold several songs, so only the lines
    // common to both count.
    const TQXRange Lines =
        TQXRange::Intersect(Page_GetLineIndexRange(APageIndex), SectionInfo_Get_LineIndexRange(ASongIndex));
    if (Lines.IsInvalidOrEmpty())
        return {};
    TGPRectF Result = GetTotalLineRectFromLineRange(Lines, ExtraCoefX_Left, ExtraCoefX_Right, ExtraCoefY, AParam);
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    // The title belongs to the first song on the first page. An empty Result is left alone, so the
    // title never makes up an area by itself.
    if (!AParam.bIgnoreTitle && APageIndex == 0 && ASongIndex == 0 && bWithTitleBlock && !Result.IsEmptyArea())
    {
        const float Top = Paper.MarginTop - CoefToWorld_Y(ExtraCoefY);
        const float Right = Paper.GetLayoutRight() + CoefToWorld_X(ExtraCoefX_Right);
        // Height must be set before Y, because GetBottom depends on Y. With Y 60, height 100 and
        // Top 10, the height becomes 150 and the bottom stays at 160; with Y moved first, the
        // bottom would end at 110.
        Result.Height = Result.GetBottom() - Top;
        Result.Y = Top;
        // Widened to the layout's right edge, as the title may reach further than the lines.
        Result.Width = Right - Result.X;
    }
    // The extras can push the area over the paper's edge, so it is cut back to the sheet.
    return RectF_Intersect(Result, TGPRectF(0, 0, Paper.Width, Paper.Height));
}

TGPRectF TZvk4SimpleBuffer::GetTotalLineRect_FromPageIndexAndSongIndex_View(
    int APageIndex, int ASongIndex, const TrecParam_For_GetTotalLineRectWhenRecordScreen& AParam, float ExtraCoefY,
    float ExtraCoefX_Left, float ExtraCoefX_Right) const
{
    if (!ScorePanel)
        return {};
    const TGPRectF R = GetTotalLineRect_FromPageIndexAndSongIndex(APageIndex, ASongIndex, AParam, ExtraCoefY,
                                                                 ExtraCoefX_Left, ExtraCoefX_Right);
    if (R.IsEmptyArea())
        return {};
    return ScorePanel->PageRectToViewRect(TrecZvk4RectAtPage::Create(APageIndex, R));
}

TGPRectF TZvk4SimpleBuffer::GetTotalLineRect_ForAllPage_View(int ASongIndex,
                                                             const TrecParam_For_GetTotalLineRectWhenRecordScreen& AParam,
                                                             float ExtraCoefY, float ExtraCoefX_Left,
                                                             float ExtraCoefX_Right) const
{
    const TQXRange Lines = SectionInfo_Get_LineIndexRange(ASongIndex);
    if (Lines.IsInvalidOrEmpty())
        return {};
    const int FirstPage = GetPageIndexFromLineIndex(Lines.StartIndex);
    const int LastPage = GetPageIndexFromLineIndex(Lines.GetEndIndex());
    TGPRectF Result;
    if (FirstPage < 0 || LastPage < FirstPage)
        return Result;
    // The union is made in view coordinates because page coordinates start anew on each page and
    // would lay the pages over each other.
    for (int p = FirstPage; p <= LastPage; ++p)
        RectF_Union(Result,
                    GetTotalLineRect_FromPageIndexAndSongIndex_View(p, ASongIndex, AParam, ExtraCoefY, ExtraCoefX_Left,
                                                                    ExtraCoefX_Right),
                    Result);
    return Result;
}

// Not a plain getter: it may move the view and ask for a redraw.
TRect TZvk4SimpleBuffer::GetRecordRect_TotalLineRect(int ASongIndex)
{
    if (!ScorePanel)
        return TRect(0, 0, 0, 0);
    TrecParam_For_GetTotalLineRectWhenRecordScreen Param;
    Param.Initialize(ApplicationOptions_Current().Play.AdvancedOptions.aRecord.Others.bNoTitle_WhenGetTotalLineRect);
    float ExtraLeft = 0;
    float ExtraRight = 0;
    GetParam_For_GetTotalLineRect_ExtraCoefX(ExtraLeft, ExtraRight);
    const TGPRectF R = GetTotalLineRect_ForAllPage_View(ASongIndex, Param, 2, ExtraLeft, ExtraRight);
    const TGPRectF V = ScorePanel->GetWorldRect_PaintBox();
    bool bLeft = false;
    bool bRight = false;
    bool bTop = false;
    bool bBottom = false;
    TZvk4ScorePanelGeometry::RectIsVisible2(R, V, bLeft, bRight, bTop, bBottom);
    // With both edges in sight the axis stays put; otherwise the area's left edge goes to the
    // view's left edge, so R.X 300 and V.X 0 give 300. An area larger than the view is thus shown
    // from its top-left corner.
    const float dx = bLeft && bRight ? 0.0f : R.X - V.X;
    const float dy = bTop && bBottom ? 0.0f : R.Y - V.Y;
    // Shifts of 0.01 or less are ignored, which spares a redraw for rounding leftovers.
    if (std::abs(dx) > 0.01f || std::abs(dy) > 0.01f)
    {
        const TGPPointF L = ScorePanel->GetViewLocation_World();
        ScorePanel->SetTransformInfo_Location(TGPPointF(L.X + dx, L.Y + dy));
        if (ScorePanel->OnRequestRedraw)
            ScorePanel->OnRequestRedraw();
    }
    // Converted after the move, so that the screen position fits the view's new location.
    return ScorePanel->ViewRectToScreenRect(R);
}
