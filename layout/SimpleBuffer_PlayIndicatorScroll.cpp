// The playing indicator's scrolling: the per-tick controller that keeps the playing measure in
// view (at once, smoothly, early, slowly upwards or page by page), the skip mark of a jump in the
// play order, the pass number of a measure played again, and the spoken count-in.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4PlaybackLink.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"

#include <algorithm>
#include <cmath>

namespace
{
// What GetScrollUpSpeed falls back on when the line, its page, its measures or the tempo give
// nothing to compute with.
constexpr float cDefaultScrollUpSpeed = 2.0f;
// The share of the look-ahead a smooth scroll takes to reach its end.
constexpr float cSmoothScrollShare = 0.35f;
// The counting voice's channel (percussion) and velocity.
constexpr int cCountInChannel = 9;
constexpr int cCountInVelocity = 100;

// The callback is optional; without a panel or a handler the request is dropped.
void FastRedrawAll(TZvk4ScorePanelGeometry* APanel)
{
    if (APanel && APanel->OnFastRedrawAll)
        APanel->OnFastRedrawAll();
}

void FastRedrawPlayingIndicator(TZvk4ScorePanelGeometry* APanel)
{
    if (APanel && APanel->OnFastRedrawPlayingIndicator)
        APanel->OnFastRedrawPlayingIndicator();
}

TGPPointF Minus(const TGPPointF& A, const TGPPointF& B)
{
    return TGPPointF(A.X - B.X, A.Y - B.Y);
}
} // namespace

// The number of beats played in one second, held between 0.5 and 2: tempo 90 gives 1.5, 20 gives
// 0.5 and 240 gives 2. A tempo that is not positive counts as 2. The measure's length is applied
// last, so it may push the result below 0.5.
float TZvk4SimpleBuffer::PlayingIndicator_GetLookAheadDV(float ATempo, float AMeasureDV)
{
    float r = ATempo > 0.0f ? std::clamp(ATempo / 60.0f, 0.5f, 2.0f) : 2.0f;
    if (AMeasureDV > 0.0f)
        r = std::min(r, AMeasureDV);
    return r;
}

// Only records the run; the view starts to move on the next tick, when the controller finds
// bEnable set. Started at 10 with r 2, the scroll ends at 10.7 and the whole span at 12.
void TZvk4SimpleBuffer::PlayingIndicator_StartSmoothScroll(bool bTiQian, const TGPPointF& AFrom, const TGPPointF& ATo,
                                                           float AEscapedDV, float r)
{
    FSmoothScrollInfo.bEnable = true;
    FSmoothScrollInfo.bTiQian = bTiQian;
    FSmoothScrollInfo.ViewLocation_Start = AFrom;
    FSmoothScrollInfo.ViewLocation_End = ATo;
    FSmoothScrollInfo.EscapedDV_Start = AEscapedDV;
    FSmoothScrollInfo.EscapedDV_ScrollEnd = AEscapedDV + cSmoothScrollShare * r;
    FSmoothScrollInfo.EscapedDV_TotalEnd = AEscapedDV + r;
}

// Returns true when the view has to move to show the playing measure. NewViewLocation is first set
// to the current location, so with a panel present it is usable even after false. The call also
// overwrites the calculation records, so the last call decides what they describe.
bool TZvk4SimpleBuffer::PlayingNote_GetNewViewLocation_ForScrollVisible(int PlayingNote, int PartIndex,
                                                                        float EscapedDV, TGPPointF& NewViewLocation)
{
    if (!ScorePanel)
        return false;
    NewViewLocation = ScorePanel->GetViewLocation_World();
    const TrecApplicationOptions_PlayIndicator& Options = ApplicationOptions_Current().Play.AdvancedOptions.Indicator;
    // A negative note asks for the one sounding at EscapedDV; with a given note the time is not
    // used.
    if (PlayingNote < 0)
    {
        PlayingIndicator_GetCalcInfo_FromEscapedDV(EscapedDV, PartIndex, Options.GetIndicatorPos());
        if (FCalcInfoFromEscapedDV.IsInvalid())
            return false;
        PlayingNote = FCalcInfoFromEscapedDV.PlayingNote;
    }
    if (!PlayingIndicator_GetCalcInfo_FromNote(PlayingNote, ApplicationOptions_Current().MakeBufferOptions.PartIndexOfSolo,
                                               FCalcInfoFromEscapedDV.Indicator_ViewPosX, Options, 0.5f, 2.0f))
        return false;
    return TZvk4ScorePanelGeometry::_ScrollToVisible(ScorePanel->GetViewLocation_World(),
                                                     FCalcInfoFromNote.PlayingMeasureViewRect, FCalcInfoFromNote.ViewPort,
                                                     FCalcInfoFromNote.TotalLineRectOfThisPage, Options, NewViewLocation);
}

// Runs once per tick. Steps 1 and 2 prepare, step 3 serves a running scroll alone, steps 4 to 9
// work out where play is going, and steps 10 to 12 choose one way to move or repaint. Each branch
// that moves the view returns, so two kinds of scrolling never mix within a tick. The state
// carried between ticks is the smooth scroll, the skip mark, the repeat pass and the count-in
// counter.
void TZvk4SimpleBuffer::PlayingIndicator_ScrollToVisible_ThenRedraw(float EscapedDV, bool bWholePageMode)
{
    const TrecZvk4ApplicationOptions& App = ApplicationOptions_Current();
    const TrecApplicationOptions_PlayIndicator& Ind = App.Play.AdvancedOptions.Indicator;
    const TrecApplicationOptions_PlayIndicator_Others& O = Ind.Others;
    TrecZvk4References& Refs = References_Current();
    TrecNoteInfoForContinueScrollInfo& Continue = NoteInfoForContinueScrollInfo_Current();

    // 1. The count-in counter, and its voice once per beat.
    if (App.MakeBufferOptions.Metronome.HasPrepareBeat() && O.bWithPrepareBeatCounter)
    {
        const int c = Continue.GetPrepareCounterInfoFromEscapedDV(EscapedDV, O.bPrepareBeatCounterBackward);
        // The second half of a beat (-1) says nothing.
        if (O.bPrepareBeatCounterWithVoice && c != Continue.PrepareBeatCounter && c >= 0 && TZvk4PlaybackLink::NoteOn)
            TZvk4PlaybackLink::NoteOn(cCountInChannel, c + 1, cCountInVelocity);
        // Stored after the comparison, so the further ticks of a beat stay silent. The -1 is
        // stored as well, which makes the next beat count as new.
        Continue.PrepareBeatCounter = c;
    }
    if (!ScorePanel)
        return;

    // 2. The part followed.
    int P = App.MakeBufferOptions.PartIndexOfSolo;
    if (P < 0)
        P = O.bBeatPosForAllParts ? -1 : 0;

    // 3. A running smooth scroll goes on.
    if (FSmoothScrollInfo.bEnable && O.bSmoothScroll)
    {
        // A negative coordinate means the run has no location for this time. The run is then
        // dropped and the next tick takes the ordinary path.
        const TGPPointF L = FSmoothScrollInfo.GetNewViewLocationAtDV(EscapedDV);
        if (L.X >= 0.0f && L.Y >= 0.0f)
            ScorePanel->SetViewLocation(L);
        else
            FSmoothScrollInfo.SetToDefault();
        TGPPointF Ignored;
        // The returned location is not wanted here. The call refreshes the calculation records,
        // and it comes after the view has moved because they hold view coordinates.
        PlayingNote_GetNewViewLocation_ForScrollVisible(-1, P, EscapedDV, Ignored);
        // This branch returns before step 9, so a mark whose target note is reached during a
        // smooth scroll has to be cleared here.
        if (FSkipIndicatorInfo.bEnable && GetPlayingNote() == FSkipIndicatorInfo.Note_After)
            FSkipIndicatorInfo.SetToDefault();
        FastRedrawAll(ScorePanel);
        return;
    }

    // 4. The look-ahead.
    const float Tempo = TZvk4PlaybackLink::GetTempo_Get();
    const float r = PlayingIndicator_GetLookAheadDV(Tempo, TZvk4PlaybackLink::GetTact_Get().Get4thPerMeasure());

    // 5. The view the look-ahead position and the current one ask for; the current one last, so
    // the calculation records describe it.
    const TGPPointF Current = ScorePanel->GetViewLocation_World();
    TGPPointF L1;
    const bool A1 = PlayingNote_GetNewViewLocation_ForScrollVisible(-1, P, EscapedDV + r, L1);
    const TGPPointF D1 = Minus(L1, Current);
    // Read before the second calculation replaces the playing note with the current one.
    const int La = GetPlayingNote();
    const int Ma = GetMeasureIndexFromBasicIndex(La);
    const int Sa = System_GetSystemMeasureIndexFromMeasureIndex(Ma);
    TGPPointF L2;
    bool A2 = PlayingNote_GetNewViewLocation_ForScrollVisible(-1, P, EscapedDV, L2);
    const int Nc = GetPlayingNote();
    const int Mc = GetMeasureIndexFromBasicIndex(Nc);
    const int Sc = System_GetSystemMeasureIndexFromMeasureIndex(Mc);

    // 6. The title block stays in view while the first system line plays.
    if (A2 && Refs.ForPlayIndicator_EnableFixTitle && Ind.bKeepIndicatorCenterAsPossible)
    {
        float y = L2.Y;
        if (_PlayingIndicator_ForFixTitle_WhenKeepCenter_ModifyViewLocationY(Nc, y))
        {
            L2.Y = y;
            // L2 has changed, so the earlier answer no longer holds; a difference of 0.1 or less
            // counts as already in place.
            A2 = std::fabs(Current.Y - L2.Y) > 0.1f;
        }
    }
    // Taken after step 6 so that it includes the title's correction.
    const TGPPointF D2 = Minus(L2, Current);

    // 7. A jump in the play order between now and the look-ahead. Both positions must hold a
    // note: past the song's end nothing is ahead.
    bool bJump = false;
    bool bOtherSystemLine = false;
    bool bRepeatBarline = false;
    if (Nc >= 0 && La >= 0 && Mc >= 0 && Ma >= 0)
    {
        bOtherSystemLine = GetSystemLineIndexFromMeasureIndex(Ma) != GetSystemLineIndexFromMeasureIndex(Mc);
        bRepeatBarline = BarlineHasRepeatSymbol(Mc);
        // Staying in a system measure or going to the next one is normal: from 4, both 4 and 5
        // pass, while 2 or 7 is a jump. A change of system line counts too, as does leaving a
        // measure with a repeat barline. Within one measure, a smaller note index on the same line
        // means it starts again; indices of different lines are not compared.
        bJump = (Sa != Sc && Sa != Sc + 1) || bOtherSystemLine ||
                (Sa == Sc && GetLineIndexFromBasicIndex(Nc) == GetLineIndexFromBasicIndex(La) && La < Nc) ||
                (bRepeatBarline && Sa != Sc);
    }

    // 8. The pass through a measure played again right after itself.
    if (O.bEnablePassIndicator && Mc >= 0)
    {
        TrecSameMeasureRepeatInfo& R = FSameMeasureRepeatInfo;
        // A note index that falls back within the same measure means it has begun again. A measure
        // played three times in a row goes 1, 2, 3: the 1 is set on entry by looking one measure
        // ahead, and each fall back adds one. A measure not repeated stays at 0.
        if (Mc == R.LastMeasure && Nc < R.LastNote)
            ++R.Pass;
        else if (Mc != R.LastMeasure)
        {
            R.Pass = 0;
            // One measure later, in the measure's own part.
            const int Part = std::max(0, GetPartIndexFromLineIndex(Measure_GetLineIndex(Mc)));
            int Note = -1;
            float AtNote = 0.0f;
            int HorzBarLeft = -1;
            FindNote_FromEscapedDV(EscapedDV + Measure_GetDVSum(Mc), Part, Note, AtNote, HorzBarLeft);
            // Still in the same measure after its full length has passed, so this is the first of
            // several passes.
            if (Note >= 0 && GetMeasureIndexFromBasicIndex(Note) == Mc)
                R.Pass = 1;
        }
        // Updated last, since the comparisons above need the previous tick's values.
        R.LastNote = Nc;
        R.LastMeasure = Mc;
    }

    // 9. The skip mark.
    if (O.bEnableSkipIndicator)
    {
        TrecSkipIndicatorInfo& S = FSkipIndicatorInfo;
        // A standing mark is only checked against its range, so another jump seen meanwhile does
        // not replace it.
        if (S.bEnable)
            S.IfOverRangeThenInit(EscapedDV);
        else if (bJump)
        {
            S.bEnable = true;
            S.EscapedDV_Now = EscapedDV;
            S.EscapedDV_After = EscapedDV + r;
            S.Note_Now = Nc;
            S.Note_After = Measure_GetFirstNote(Ma);
            // A plain step to the next measure on another system line, with no repeat involved, is
            // flagged so it can be told from a real jump.
            S.bNormalLineChange = bOtherSystemLine && Sa == Sc + 1 && !bRepeatBarline;
        }
        // Also covers a mark set just above whose target is already playing.
        if (S.bEnable && Nc == S.Note_After)
            S.SetToDefault();
    }

    // 10. Early scroll towards what comes.
    if (O.bTiQianScroll && !bWholePageMode && !FSmoothScrollInfo.bEnable)
    {
        // A centred indicator scrolls all the time, so looking ahead matters to it only at a jump.
        // Otherwise every move the look-ahead asks for counts, provided the current measure is in
        // view; if it is not, step 11 comes first.
        const bool bAhead = Ind.bKeepIndicatorCenterAsPossible ? A1 && bJump : A1;
        if (bAhead && (!A2 || Ind.bKeepIndicatorCenterAsPossible))
        {
            FastRedrawPlayingIndicator(ScorePanel);
            if (O.bSmoothScroll)
                PlayingIndicator_StartSmoothScroll(true, Current, TGPPointF(Current.X + D1.X, Current.Y + D1.Y), EscapedDV,
                                                   r);
            return;
        }
    }

    // 11. The playing measure is out of view.
    if (A2)
    {
        // With a whole sheet in view the page of the playing note is brought up, and L2 is not
        // used.
        if (bWholePageMode)
        {
            ScorePanel->ScrollToPageVisible_2(GetPageIndexFromBasicIndex(Nc));
            FastRedrawAll(ScorePanel);
            return;
        }
        // In centred mode a purely horizontal shift is applied at once, because it recurs as the
        // indicator advances; only a vertical change is worth a smooth run.
        if (O.bSmoothScroll && !FSmoothScrollInfo.bEnable && (!Ind.bKeepIndicatorCenterAsPossible || D2.Y != 0.0f))
        {
            PlayingIndicator_StartSmoothScroll(false, Current, L2, EscapedDV, r);
            return;
        }
        ScorePanel->SetViewLocation(L2);
        FastRedrawAll(ScorePanel);
        return;
    }

    // 12. In view: creep upwards, or repaint the indicator alone.
    const TRect Dm = ScorePanel->ViewRectToDeviceRect(FCalcInfoFromNote.PlayingMeasureViewRect);
    const TRect Dt = ScorePanel->ViewRectToDeviceRect(FCalcInfoFromNote.TotalLineRectOfThisPage);
    const bool bReachesBelow = ScorePanel->CalcInfo.PaintBoxSize_Pixel.height() < Dt.Bottom ||
                               Refs.ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly;
    // The creep goes on only while the measure's top is still inside the paint box and the song's
    // area reaches below its bottom edge, or the reference setting allows going past it. The tests
    // are in device pixels.
    if (Ind.bScrollUpSlowly && !Ind.bKeepIndicatorCenterAsPossible && Dm.Top >= 1 && bReachesBelow)
    {
        // Units per second become units per tick: a speed of 2 with a 20 ms timer gives 0.04.
        const float s = GetScrollUpSpeed(Nc, Tempo) * float(Refs.PlayTimerInterval_ms) / 1000.0f;
        ScorePanel->SetViewLocation(TGPPointF(Current.X, Current.Y + s));
        FastRedrawAll(ScorePanel);
        // If the location reads back no further down than before, a step twice as large is tried
        // once. With a speed of 0 both steps leave the view where it is.
        if (!(ScorePanel->GetViewLocation_World().Y > Current.Y))
            ScorePanel->SetViewLocation(TGPPointF(Current.X, Current.Y + 2.0f * s));
        return;
    }
    FastRedrawPlayingIndicator(ScorePanel);
}

// Matches the scroll to the music: the view covers the distance to the next system line in the
// time this line takes to play. It reads FCalcInfoFromNote for the dynamic part, so that record
// must already describe the current note.
float TZvk4SimpleBuffer::GetScrollUpSpeed(int ANote, float ATempo)
{
    const int Line = Basic_GetLineIndex(ANote);
    const int Page = GetPageIndexFromLineIndex(Line);
    if (Line < 0 || Page < 0)
        return cDefaultScrollUpSpeed;
    const TQXRange Measures = Line_GetMeasureRange(Line);
    if (Measures.IsInvalidOrEmpty() || !Measure_CheckIndex(Measures))
        return cDefaultScrollUpSpeed;
    float T = 0.0f;
    for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
        T += Measure_GetDVSum(m);
    // A line of no length or a tempo that is not positive has no playing time to match.
    if (!(T > 0.0f) || !(ATempo > 0.0f))
        return cDefaultScrollUpSpeed;

    const int SystemLine = GetSystemLineIndexFromLineIndex(Line);
    int NextLine = SystemLine >= 0 ? System_GetLineIndex(SystemLine + 1, 0) : -1;
    // Line positions are relative to their page, so a line on another page gives no usable
    // distance; the height of the current line is taken instead.
    if (NextLine >= 0 && GetPageIndexFromLineIndex(NextLine) != Page)
        NextLine = -1;
    const TGPRectF LineRect = Line_GetLineRect(Line);
    const float H = NextLine >= 0 ? Line_GetLineRect(NextLine).Y - LineRect.Y : LineRect.Height;

    const TrecApplicationOptions_PlayIndicator& Ind = ApplicationOptions_Current().Play.AdvancedOptions.Indicator;
    // A line of 16 beats at tempo 120 lasts 8 seconds; with H 40 that is 5 units per second before
    // the user's ratio.
    float Speed = H / (T / (ATempo / 60.0f)) * Ind.Others.ScrollUpSpeedRatio;

    if (Ind.Others.bDynamicScrollUpSpeed && ScorePanel)
    {
        const TGPRectF& M = FCalcInfoFromNote.PlayingMeasureViewRect;
        const TGPRectF& Port = FCalcInfoFromNote.ViewPort;
        const float Above = WorldToCoef_Y(M.GetTop() - Port.GetTop());
        const float Below = WorldToCoef_Y(Port.GetBottom() - M.GetBottom());
        const TGPRectF Lower = NextLine >= 0 ? Line_GetLineRect(NextLine) : LineRect;
        // Space left in the viewport under the next line, or under this one when no next line is
        // on the page.
        const float Room = WorldToCoef_Y(Port.GetBottom() - (ScorePanel->GetPageRect(Page).Y + Lower.GetBottom()));
        // A measure low in the view speeds the scroll up and one near the top slows it down: 6
        // above and 3 below give 2, while 1 above and 4 below give 0.25, raised to 0.3. The 0.01
        // keeps the divisor positive when the measure reaches the bottom or beyond.
        const float Ratio = std::clamp(Above / (Below > 0.0f ? Below : 0.01f), 0.3f, 2.0f);
        // With less than one unit of room the ratio is ignored and the speed doubled, to bring the
        // next line into view in time.
        Speed *= Room >= 1.0f ? Ratio : 2.0f;
    }

    // A speed of 0 holds the view while the title is to stay. The check may also clear the flag
    // that holds it, so it is more than a query.
    if (_PlayingIndicator_ForFixTitle_WhenScrollupSlowly_CannotScrollUp(Line))
        return 0.0f;
    return Speed;
}

// Brings the start of the song at the caret into view, at time 0. An empty song, or a first note
// without a page, leaves the view alone.
void TZvk4SimpleBuffer::PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong()
{
    if (!ScorePanel)
        return;
    const int Song = GetSongOfCaret();
    if (Song < 0 || Song_IsEmpty(Song))
        return;
    const int FirstNote = Song_GetFirstNote(Song);
    if (FirstNote < 0 || GetPageIndexFromBasicIndex(FirstNote) < 0)
        return;
    const int Solo = ApplicationOptions_Current().MakeBufferOptions.PartIndexOfSolo;
    TGPPointF L;
    // The result can be ignored: if no move is needed L holds the current location, and setting
    // that changes nothing.
    PlayingNote_GetNewViewLocation_ForScrollVisible(FirstNote, Solo >= 0 ? Solo : 0, 0.0f, L);
    if (References_Current().ForPlayIndicator_EnableFixTitle)
        _PlayingIndicator_ForFixTitle_WhenKeepCenter_ModifyViewLocationY(FirstNote, L.Y);
    ScorePanel->SetViewLocation(L);
    if (ScorePanel->OnRequestRedraw)
        ScorePanel->OnRequestRedraw();
}

// The view's y half a unit above the title block, or 0 when there is no title to hold: no title
// block, no panel, or a line outside the first system line. Callers take 0 or less as no limit.
float TZvk4SimpleBuffer::_PlayingIndicator_ForFixTitle_GetMaxViewLocationY(int ALine) const
{
    if (!ScorePanel || !bWithTitleBlock || !Line_CheckIndex(ALine) || GetSystemLineIndexFromLineIndex(ALine) != 0)
        return 0.0f;
    return ScorePanel->PagePosYToViewPosY(0, TitleBlockBounds.Y - CoefToWorld_Y(0.5f));
}

// Lowers the y to the title's limit and never raises it: with a limit of 30, a y of 50 becomes 30
// and returns true, while 20 stays and returns false. False also switches off the shared
// keep-centre flag, although the method is const.
bool TZvk4SimpleBuffer::_PlayingIndicator_ForFixTitle_WhenKeepCenter_ModifyViewLocationY(int ANote,
                                                                                         float& AVewLocationY) const
{
    const float M = _PlayingIndicator_ForFixTitle_GetMaxViewLocationY(Basic_GetLineIndex(ANote));
    if (M <= 0.0f || M >= AVewLocationY)
    {
        References_Current().ForPlayIndicator_EnableFixTitle_WhenKeepCenter = false;
        return false;
    }
    AVewLocationY = M;
    return true;
}

// True while a line of the first system line plays with its base inside the viewport, which stops
// the upward creep. Once a later line plays in view, the shared flag is cleared and the title is
// no longer held. A line outside the viewport returns false but leaves the flag set.
bool TZvk4SimpleBuffer::_PlayingIndicator_ForFixTitle_WhenScrollupSlowly_CannotScrollUp(int ALine) const
{
    TrecZvk4References& Refs = References_Current();
    if (!ScorePanel || !ApplicationOptions_Current().Play.AdvancedOptions.Indicator.bScrollUpSlowly ||
        !Refs.ForPlayIndicator_EnableFixTitle || !Refs.ForPlayIndicator_EnableFixTitle_WhenScrollUpSlowly ||
        !bWithTitleBlock || !Line_CheckIndex(ALine))
        return false;
    const float y = ScorePanel->PagePosYToViewPosY(0, Line_GetLineBaseY(ALine));
    const TGPRectF Port = ScorePanel->GetViewPortRect();
    if (y < Port.GetTop() || y > Port.GetBottom())
        return false;
    if (GetSystemLineIndexFromLineIndex(ALine) == 0)
        return true;
    Refs.ForPlayIndicator_EnableFixTitle_WhenScrollUpSlowly = false;
    return false;
}
