/*
 * Turns a play position or a note into the view coordinates that drawing and scrolling the playing
 * indicator need. The work runs in two stages: elapsed time leads to a note and an indicator x in
 * FCalcInfoFromEscapedDV, then a note and that x lead to line heights, the playing measure's
 * rectangle and the song's area in FCalcInfoFromNote. The scrolling code calls them in that order
 * and reads both records afterwards. Each stage resets its record first and fills it step by step,
 * so an early return leaves the later fields at their reset values. Results are view coordinates
 * and go stale once the view or the layout moves.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "symbols/TZvk4Symbol.h"

#include <algorithm>
#include <cmath>

// Finds the note sounding at EscapedDV, then the indicator's x from the beat position within its
// measure. The record shows how far it got: a negative time keeps only EscapedDV, and a note
// without a page or panel keeps the note but gets no x.
void TZvk4SimpleBuffer::PlayingIndicator_GetCalcInfo_FromEscapedDV(float EscapedDV, int PartIndex,
                                                                   const TrecIndicatorPos& IndicatorPos)
{
    float Beat = 0;
    if (IndicatorPos.IsEveryBeat_Detail(Beat))
    {
        // The every-beat setting steps back to the last full beat and runs again with the exact
        // one: with Beat 1, 2.7 becomes 2. Zero and below become -1, which the second run takes as
        // no position.
        const float E = EscapedDV <= 0 ? -1.0f : std::trunc(EscapedDV / Beat) * Beat;
        TrecIndicatorPos Exactly;
        Exactly.SetToExactly();
        PlayingIndicator_GetCalcInfo_FromEscapedDV(E, PartIndex, Exactly);
        return;
    }
    TrecCalcInfoFromEscapedDV& Info = FCalcInfoFromEscapedDV;
    Info.SetToInvalid();
    Info.EscapedDV = EscapedDV;
    if (EscapedDV < 0)
        return;

    int Note = -1;
    float AtNote = 0;
    int HorzBarLeft = -1;
    FindNote_FromEscapedDV(EscapedDV, PartIndex, Note, AtNote, HorzBarLeft);
    Info.PlayingNote = Note;
    if (Note < 0)
        return;
    Info.DVEscapedAtNote = AtNote;

    const int Measure = GetMeasureIndexFromBasicIndex(Note);
    if (Measure < 0)
        return;
    // A note that starts at beat 1 and has sounded for 0.5 gives 1.5.
    const float P = GetBeatPosWithinMeasure(Note) + AtNote;
    int Playing = -1;
    const float x = GetPagePosXFromBeatPos_FromPartIndex(
        PartIndex, System_GetSystemMeasureIndexFromMeasureIndex(Measure), P, Playing, true, IndicatorPos);
    // The x lookup may settle on another note than the search by time. Note and offset are then
    // replaced together, so that they still add up to P: with P 2.5 and a note starting at 2, the
    // offset becomes 0.5.
    if (Playing >= 0 && Playing != Note)
    {
        Info.PlayingNote = Playing;
        Info.DVEscapedAtNote = P - GetBeatPosWithinMeasure(Playing);
    }

    const int Page = GetPageIndexFromBasicIndex(Info.PlayingNote);
    if (Page < 0 || !ScorePanel)
        return;
    Info.Indicator_ViewPosX = ScorePanel->PagePosXToViewPosX(Page, x);

    TZvk4Symbol* Left = Basic_GetSymbol(HorzBarLeft);
    if (!Left)
        return;
    const int LeftMeasure = GetMeasureIndexFromBasicIndex(HorzBarLeft);
    // A bar begins its line either at a line-start symbol or at the first symbol of the line's
    // first measure.
    const bool bBeginsLine = Basic_IsLineStart(HorzBarLeft) ||
                             (Measure_IsAtLineStart(LeftMeasure) && Measure_GetFirstBasicIndex(LeftMeasure) == HorzBarLeft);
    // At the start of a line the bar reaches 0.8 units left of the symbol but stops at the paper's
    // left margin; elsewhere it begins at the symbol's position.
    const float LeftX = bBeginsLine ? std::max(Left->BoundsWithPos().X - CoefToWorld_X(0.8f),
                                               DocOptions_Current().Param_Paper.MarginLeft)
                                    : Left->Pos().X;
    Info.HorzBarLeft_ViewPosX = ScorePanel->PagePosXToViewPosX(Page, LeftX);
}

// Returns true only once the whole record is filled; after false some fields may already be set
// and must not be relied on. The extra coefficients widen the measure's rectangle sideways and the
// long and short indicator heights up and down.
bool TZvk4SimpleBuffer::PlayingIndicator_GetCalcInfo_FromNote(int APlayingNote, int SoloPart, float AIndicatorX,
                                                              const TrecApplicationOptions_PlayIndicator& APlayIndicatorOptions,
                                                              float ExtraCoefY, float ExtraCoefX)
{
    TrecZvk5PlayingNoteCalcInfo& Info = FCalcInfoFromNote;
    Info.SetToDefault();
    if (APlayingNote < 0 || !ScorePanel)
        return false;
    const float EX = CoefToWorld_X(ExtraCoefX);
    const float EY = CoefToWorld_Y(ExtraCoefY);

    Info.PageIndex = GetPageIndexFromBasicIndex(APlayingNote);
    if (Info.PageIndex < 0)
        return false;
    const int Page = Info.PageIndex;
    const TGPRectF ScrollRect = ScorePanel->GetScrollPageRect_Page();
    if (!Basic_IsNote(APlayingNote))
        return false;
    Info.LineIndex = Basic_GetLineIndex(APlayingNote);
    Info.SongIndex = Info.LineIndex >= 0 ? SectionInfo_IndexOf_FromLineIndex(Info.LineIndex) : -1;
    if (Info.LineIndex < 0 || Info.SongIndex < 0)
        return false;

    // The lines of the note's system line the indicator spans: at most eight parts, or the solo part.
    const int SystemLine = GetSystemLineIndexFromBasicIndex(APlayingNote);
    if (SystemLine < 0)
        return false;
    const TQXRange Lines = System_GetLineIndexRange(SystemLine);
    if (Lines.IsInvalidOrEmpty())
        return false;
    int Start = Lines.StartIndex;
    int End = Lines.GetEndIndex();
    if (System_GetPartsCount_FromSystemLineIndex(SystemLine) > 8)
    {
        // Part indices start at 0, so 7 is the eighth part. If that line is not found the full
        // range stays.
        const int Line7 = System_GetLineIndex(SystemLine, 7);
        if (Line7 >= 0)
            End = Line7;
    }
    // Applied after the cap, so a solo part beyond the eighth still gets its own line. A solo part
    // with no line in this system leaves the range as it was.
    if (SoloPart >= 0)
    {
        const int Solo = System_GetLineIndex(SystemLine, SoloPart);
        if (Solo >= 0)
            Start = End = Solo;
    }
    Info.PlayingLineIndex_Start = Start;
    Info.PlayingLineIndex_End = End;
    Info.bIsMultiPartsLine = Start != End;

    const auto ViewY = [&](float Y) { return ScorePanel->PagePosYToViewPosY(Page, Y); };
    const float LongTop = Line_GetTop(Start) - EY;
    const float LongBottom = Line_GetBottom(End) + EY;
    // Three heights are offered: long covers the full lines plus the margin, short the barlines
    // plus the margin, and shortest the barlines alone. The digit and barline values after them
    // describe the first line of the range only.
    Info.IndicatorViewPos_Y1_long = ViewY(LongTop);
    Info.IndicatorViewPos_Y2_long = ViewY(LongBottom);
    Info.IndicatorViewPos_Y1_short = ViewY(Line_GetBarlineTop(Start) - EY);
    Info.IndicatorViewPos_Y2_short = ViewY(Line_GetBarlineBottom(End) + EY);
    Info.IndicatorViewPos_Y1_shortest = ViewY(Line_GetBarlineTop(Start));
    Info.IndicatorViewPos_Y2_shortest = ViewY(Line_GetBarlineBottom(End));
    Info.PlayingLine_DigitCenterY = ViewY(Line_GetDigitMiddle(Start));
    Info.PlayingLine_BarlineTop = ViewY(Line_GetBarlineTop(Start));
    Info.PlayingLine_BarlineBottom = ViewY(Line_GetBarlineBottom(Start));

    // The playing measure, from its first symbol to its last (or to the note with early scroll).
    const int Measure = GetMeasureIndexFromBasicIndex(APlayingNote);
    if (Measure < 0)
        return false;
    TZvk4Symbol* FirstSymbol = Basic_GetSymbol(Measure_GetFirstBasicIndex(Measure));
    if (!FirstSymbol)
        return false;
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    // The first measure of a line counts from the paper's margin, so whatever stands before its
    // first symbol is kept in view too.
    float Left = Measure_IsAtLineStart(Measure) ? Paper.MarginLeft - EX : FirstSymbol->BoundsWithPos().X - EX;
    TZvk4Symbol* RightSymbol = APlayIndicatorOptions.Others.bTiQianScroll
                                   ? Basic_GetSymbol(APlayingNote)
                                   : Basic_GetSymbol(Measure_GetLastBasicIndex(Measure));
    if (!RightSymbol)
        return false;
    float Right = RightSymbol->BoundsWithPos().GetRight() + EX;
    const float W = ScorePanel->GetWorldRect_PaintBox().Width;
    // A measure wider than 80 percent of the view is replaced by a half-view window that starts at
    // the playing note. With W 1000, a measure of 900 becomes 500 wide, and the window moves on
    // with each note.
    if (Right - Left > 0.8f * W)
    {
        Left = Basic_GetSymbol(APlayingNote)->Pos().X;
        Right = Left + 0.5f * W;
    }
    // Clipped while still in page coordinates, as the scroll rectangle is; the change to view
    // coordinates has to follow.
    const TGPRectF MeasureRect =
        RectF_Intersect(TGPRectF(Left, LongTop, Right - Left, LongBottom - LongTop), ScrollRect);
    TGPRectF ViewRect = ScorePanel->PageRectToViewRect(TrecZvk4RectAtPage::Create(Page, MeasureRect));
    // When the indicator is kept centred, the target is a strip one unit wide around its x instead
    // of the measure, so scrolling follows the indicator itself. The vertical extent stays.
    if (APlayIndicatorOptions.bKeepIndicatorCenterAsPossible)
    {
        const float DigitWidth = CoefToWorld_X(1.0f);
        ViewRect.X = AIndicatorX - DigitWidth / 2;
        ViewRect.Width = DigitWidth;
    }
    const float Raise = CoefToWorld_Y(0.5f);
    // Y and height change by the same amount, so the top rises by half a unit and the bottom
    // stays.
    ViewRect.Y -= Raise;
    ViewRect.Height += Raise;
    Info.PlayingMeasureViewRect = ViewRect;

    // The song's area on all pages and on this one.
    TrecParam_For_GetTotalLineRectWhenRecordScreen Param;
    Param.Initialize(ApplicationOptions_Current().Play.AdvancedOptions.aRecord.Others.bNoTitle_WhenGetTotalLineRect);
    float ExtraLeft = 0;
    float ExtraRight = 0;
    GetParam_For_GetTotalLineRect_ExtraCoefX(ExtraLeft, ExtraRight);
    // Asked on every tick: the union over the song's pages is kept while nothing it hangs on moves.
    TrecTotalLineRectCache& Cache = FTotalLineRectCache;
    // The cached rectangle is in view coordinates, so a shift or resize of the first page makes it
    // stale. With the column count, the song, the title choice and the margins this forms the key;
    // one difference, or a cleared bValid, has it computed again.
    const TGPRectF FirstPageRect = ScorePanel->GetPageRect(0);
    const int Columns = ScorePanel->GetPageColumnCount_fromCalcInfo();
    if (!Cache.bValid || Cache.SongIndex != Info.SongIndex || Cache.bIgnoreTitle != Param.bIgnoreTitle ||
        Cache.ExtraLeft != ExtraLeft || Cache.ExtraRight != ExtraRight || !(Cache.FirstPageRect == FirstPageRect) ||
        Cache.PageColumnCount != Columns)
    {
        Cache.bValid = true;
        Cache.SongIndex = Info.SongIndex;
        Cache.bIgnoreTitle = Param.bIgnoreTitle;
        Cache.ExtraLeft = ExtraLeft;
        Cache.ExtraRight = ExtraRight;
        Cache.FirstPageRect = FirstPageRect;
        Cache.PageColumnCount = Columns;
        Cache.Rect = GetTotalLineRect_ForAllPage_View(Info.SongIndex, Param, 2, ExtraLeft, ExtraRight);
    }
    Info.TotalLineRectOfAllPage = Cache.Rect;
    Info.ViewPort = ScorePanel->GetWorldRect_PaintBox();
    // Not cached: it belongs to the page of the current note and is worked out on each call.
    Info.TotalLineRectOfThisPage =
        GetTotalLineRect_FromPageIndexAndSongIndex_View(Page, Info.SongIndex, Param, 2, ExtraLeft, ExtraRight);
    return true;
}

// With the option on, the indicator disappears only over a hidden rest of the accompaniment that
// has no style or colour of its own. One condition failing keeps it visible.
bool TZvk4SimpleBuffer::PlayingIndicator_ShouldBeHiden(int ANote) const
{
    return ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bAllowHide && Basic_IsRest(ANote) &&
           Basic_IsHided(ANote) && Basic_IsAccompForPlay(ANote) && !Basic_StyleAndColorIsSetted(ANote);
}

// True when the view has nearly the size of one sheet, each side within 5 percent of the paper: a
// paper 1000 wide accepts views between 950 and 1050, both ends excluded.
bool TZvk4SimpleBuffer::PlayingIndicator_GetWholePageMode() const
{
    if (!ScorePanel)
        return false;
    const TGPRectF View = ScorePanel->GetWorldRect_PaintBox();
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    return std::abs(Paper.Width - View.Width) < 0.05f * Paper.Width &&
           std::abs(Paper.Height - View.Height) < 0.05f * Paper.Height;
}
