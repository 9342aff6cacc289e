// The playing indicator's per-tick controller: the look-ahead, smooth and early scrolling,
// whole pages, the spoken count-in, skip marks, pass numbers, the speed of scrolling up slowly,
// and ticks that repaint the indicator alone.

#include "tests/layout/PlayingPanelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float cTick = 0.05f;

TrecApplicationOptions_PlayIndicator& Indicator()
{
    return ApplicationOptions_Current().Play.AdvancedOptions.Indicator;
}

// The song is played along these system-measure ranges from its first note at 0.
void PlayOrder(const QList<TQXRange>& AOrder)
{
    TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
    Info.FirstNote = 0;
    Info.DVEscaped_ForFirstNote = 0.0f;
    Info.RepeatMeasureRangeArray = AOrder;
}

QString Lines(const QString& ALine, int ACount)
{
    QStringList s;
    for (int i = 0; i < ACount; ++i)
        s << ALine;
    return s.join(QLatin1Char('\r'));
}

bool Same(const TGPPointF& A, const TGPPointF& B)
{
    return std::fabs(A.X - B.X) < 1e-3f && std::fabs(A.Y - B.Y) < 1e-3f;
}

TEST(PlayIndicatorScrollTest, LookAheadIsASecondWithinHalfToTwoBeatsAndAtMostAMeasure)
{
    struct TCase
    {
        float Tempo;
        TTact Tact;
        float Expected;
    };
    const TCase Cases[] = {
        {120.0f, TTact::Create(4, 4), 2.0f},  {40.0f, TTact::Create(4, 4), 0.6667f},
        {300.0f, TTact::Create(4, 4), 2.0f},  {20.0f, TTact::Create(4, 4), 0.5f},
        {120.0f, TTact::Create(2, 8), 1.0f},  {40.0f, TTact::Create(2, 8), 0.6667f},
        {90.0f, TTact::Create(3, 4), 1.5f},
        // A free beat has no measure to bound it; no tempo gives the longest look-ahead.
        {120.0f, TTact::Create(0, 4), 2.0f}, {0.0f, TTact::Create(4, 4), 2.0f},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.Tempo << " " << c.Tact.FenZi << "/" << c.Tact.FenMu);
        EXPECT_NEAR(TZvk4SimpleBuffer::PlayingIndicator_GetLookAheadDV(c.Tempo, c.Tact.Get4thPerMeasure()), c.Expected,
                    1e-3f);
    }
}

// A 3/4 count-in heard through the controller ticking ten times a beat.
TEST(PlayIndicatorScrollTest, SpokenCountInSoundsOncePerBeat)
{
    struct TCase
    {
        bool bVoice;
        bool bBackward;
        std::vector<int> Notes;
    };
    const TCase Cases[] = {{true, false, {1, 2, 3}}, {true, true, {3, 2, 1}}, {false, false, {}}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << c.bVoice << c.bBackward);
        TPlayingPanel S(PlayingPanelDocument(QStringLiteral("1 2 3 | 4 5 6 |")));
        ASSERT_NE(S.Model(), nullptr);
        ApplicationOptions_Current().MakeBufferOptions.Metronome.PrepareBeatMeasureCount = 1;
        Indicator().Others.bPrepareBeatCounterWithVoice = c.bVoice;
        Indicator().Others.bPrepareBeatCounterBackward = c.bBackward;
        TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
        PlayOrder({TQXRange::Create2(0, 1)});
        Info.DVEscaped_ForFirstNote = 3.0f;
        Info.PrepareBeat_Meter = TrecZvk4Meter::Create(3, 4);
        Info.PrepareBeat_MeasureCount = 1;
        std::vector<int> Notes;
        TZvk4PlaybackLink::NoteOn = [&Notes](int Channel, int Note, int Velocity) {
            EXPECT_EQ(Channel, 9);
            EXPECT_EQ(Velocity, 100);
            Notes.push_back(Note);
        };
        for (int k = 0; k <= 40; ++k)
            S.Model()->PlayingIndicator_ScrollToVisible_ThenRedraw(0.1f * float(k), false);
        EXPECT_EQ(Notes, c.Notes);
        EXPECT_EQ(Info.PrepareBeatCounter, -1);
    }
}

// One line that fits the view: every tick repaints the indicator alone and the view stays.
TEST(PlayIndicatorScrollTest, NoScrollWhileTheSongIsInView)
{
    TPlayingPanel S(PlayingPanelDocument(QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 |")), QSize(1000, 1200));
    ASSERT_NE(S.Model(), nullptr);
    PlayOrder({TQXRange::Create2(0, 2)});
    // No marks: they are not what this counts.
    Indicator().Others.bEnableSkipIndicator = false;
    const TGPPointF Start = S.Panel.GetViewLocation_World();
    int Ticks = 0;
    for (float E = 0.0f; E < 12.0f; E += cTick, ++Ticks)
        S.Model()->PlayingIndicator_ScrollToVisible_ThenRedraw(E, false);
    EXPECT_GE(S.Model()->GetPlayingNote(), 0);
    EXPECT_EQ(S.FastRedrawIndicatorCount, Ticks);
    EXPECT_EQ(S.FastRedrawAllCount, 0);
    EXPECT_TRUE(Same(S.Panel.GetViewLocation_World(), Start));
    EXPECT_FALSE(S.Model()->FSmoothScrollInfo.bEnable);
}

// Pages of three lines, a view one page high: the view jumps from page top to page top.
TEST(PlayIndicatorScrollTest, WholePageModeTurnsPages)
{
    TPlayingPanel S(PlayingPanelDocument(Lines(QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), 6),
                                         QStringLiteral("Paper = 210, 80, 20, 20, 20, 20")),
                    QSize(900, 320));
    ASSERT_NE(S.Model(), nullptr);
    ASSERT_GE(S.Model()->GetPagesCount(), 2);
    PlayOrder({TQXRange::Create2(0, 11)});
    const TGPRectF Page1 = S.Panel.GetPageRect(1);
    const int FirstNoteOfPage1 = S.Model()->Line_GetFirstNote(S.Model()->Page_GetLineIndexRange(1).StartIndex);
    bool bTurned = false;
    for (float E = 0.0f; E < 48.0f && !bTurned; E += cTick)
    {
        S.ResetCounts();
        const TGPPointF Before = S.Panel.GetViewLocation_World();
        S.Model()->PlayingIndicator_ScrollToVisible_ThenRedraw(E, true);
        const TGPPointF After = S.Panel.GetViewLocation_World();
        ASSERT_FALSE(S.Model()->FSmoothScrollInfo.bEnable) << E;
        if (Same(Before, After))
            continue;
        // Every move lands on the top left of a page and repaints everything.
        EXPECT_EQ(S.FastRedrawAllCount, 1) << E;
        if (Same(After, TGPPointF(Page1.X, Page1.Y)))
        {
            bTurned = true;
            EXPECT_EQ(S.Model()->GetPlayingNote(), FirstNoteOfPage1) << E;
        }
        else
            EXPECT_TRUE(Same(After, TGPPointF(S.Panel.GetPageRect(0).X, S.Panel.GetPageRect(0).Y))) << E;
    }
    EXPECT_TRUE(bTurned);
}

// Lines taller than the view, the indicator not kept in the centre: the view follows the line
// change early (smoothly), or only once the playing measure has left the view.
TEST(PlayIndicatorScrollTest, EarlyScrollWithAndWithoutSmoothScroll)
{
    for (const bool bSmooth : {true, false})
    {
        SCOPED_TRACE(bSmooth);
        TPlayingPanel S(PlayingPanelDocument(Lines(QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), 4)), QSize(900, 50));
        ASSERT_NE(S.Model(), nullptr);
        PlayOrder({TQXRange::Create2(0, 7)});
        Indicator().bKeepIndicatorCenterAsPossible = false;
        Indicator().Others.bTiQianScroll = true;
        Indicator().Others.bSmoothScroll = bSmooth;
        TZvk4SimpleBuffer& M = *S.Model();
        // The first line brought into view (smoothly over a look-ahead of 2), at rest.
        for (float E = 0.0f; E < 3.0f; E += cTick)
            M.PlayingIndicator_ScrollToVisible_ThenRedraw(E, false);
        ASSERT_FALSE(M.FSmoothScrollInfo.bEnable);
        const TGPPointF Rest = S.Panel.GetViewLocation_World();
        const int SecondLineNote = M.Line_GetFirstNote(1);

        float FirstMove = -1.0f;
        float SmoothStart = -1.0f;
        for (float E = 3.0f; E < 9.0f && FirstMove < 0.0f; E += cTick)
        {
            M.PlayingIndicator_ScrollToVisible_ThenRedraw(E, false);
            if (M.FSmoothScrollInfo.bEnable && SmoothStart < 0.0f)
            {
                SmoothStart = E;
                EXPECT_TRUE(M.FSmoothScrollInfo.bTiQian);
                EXPECT_NEAR(M.FSmoothScrollInfo.EscapedDV_ScrollEnd, E + 0.7f, 1e-3f);
                EXPECT_NEAR(M.FSmoothScrollInfo.EscapedDV_TotalEnd, E + 2.0f, 1e-3f);
                EXPECT_GT(M.FSmoothScrollInfo.ViewLocation_End.Y, Rest.Y);
            }
            if (!Same(S.Panel.GetViewLocation_World(), Rest))
                FirstMove = E;
        }
        ASSERT_GE(FirstMove, 0.0f);
        if (bSmooth)
        {
            // Two quarter notes (a second at 120) before the second line starts at 8.
            EXPECT_NEAR(SmoothStart, 6.0f, 0.2f);
            EXPECT_LT(FirstMove, 8.0f);
        }
        else
        {
            EXPECT_LT(SmoothStart, 0.0f);
            EXPECT_GE(FirstMove, 8.0f);
            EXPECT_EQ(M.GetPlayingNote(), SecondLineNote);
        }
    }
}

struct TSkipCase
{
    const char* Name;
    QString Voice;
    QList<TQXRange> Order;
    float JumpAt;         // where the play order leaves the measures in writing
    int NoteAfterMeasure; // whose first note plays next
    bool bNormalLineChange;
};

// A mark starts a look-ahead before the play order leaves the written order and ends when the
// target's first note plays.
TEST(PlayIndicatorScrollTest, SkipMarkOnAJumpAndOnAPlainLineChange)
{
    const TSkipCase Cases[] = {
        {"back to the start", QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 |"),
         {TQXRange::Create2(0, 3), TQXRange::Create2(0, 1)}, 16.0f, 0, false},
        {"to the next line", QStringLiteral("1 2 3 4 | 5 6 7 1 | $\r2 3 4 5 | 6 7 1 2 |"), {TQXRange::Create2(0, 3)},
         8.0f, 2, true},
    };
    for (const TSkipCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TPlayingPanel S(PlayingPanelDocument(c.Voice), QSize(1000, 1200));
        ASSERT_NE(S.Model(), nullptr);
        PlayOrder(c.Order);
        TZvk4SimpleBuffer& M = *S.Model();
        const TrecSkipIndicatorInfo& Mark = M.FSkipIndicatorInfo;
        const int Target = M.Measure_GetFirstNote(c.NoteAfterMeasure);
        float Started = -1.0f;
        float Ended = -1.0f;
        for (float E = 0.0f; E < c.JumpAt + 2.0f && Ended < 0.0f; E += cTick)
        {
            M.PlayingIndicator_ScrollToVisible_ThenRedraw(E, false);
            if (Mark.bEnable && Started < 0.0f && E > c.JumpAt - 3.0f)
            {
                Started = E;
                EXPECT_EQ(Mark.Note_After, Target);
                EXPECT_EQ(Mark.Note_Now, M.GetPlayingNote());
                EXPECT_NEAR(Mark.EscapedDV_After, E + 2.0f, 1e-3f);
                EXPECT_EQ(Mark.bNormalLineChange, c.bNormalLineChange);
            }
            if (Started >= 0.0f && !Mark.bEnable)
            {
                Ended = E;
                EXPECT_EQ(M.GetPlayingNote(), Target);
            }
        }
        EXPECT_NEAR(Started, c.JumpAt - 2.0f, 0.1f);
        EXPECT_NEAR(Ended, c.JumpAt, 0.1f);
    }
}

TEST(PlayIndicatorScrollTest, SkipMarkAtTheSongsEndNeverStarts)
{
    TPlayingPanel S(PlayingPanelDocument(QStringLiteral("1 2 3 4 | 5 6 7 1 |")), QSize(1000, 1200));
    ASSERT_NE(S.Model(), nullptr);
    PlayOrder({TQXRange::Create2(0, 1)});
    for (float E = 0.0f; E < 8.0f; E += cTick)
    {
        S.Model()->PlayingIndicator_ScrollToVisible_ThenRedraw(E, false);
        ASSERT_FALSE(S.Model()->FSkipIndicatorInfo.bEnable) << E;
    }
}

// Measure 0 played twice in a row, then measures 1 and 2.
TEST(PlayIndicatorScrollTest, PassNumberOfAMeasurePlayedTwiceInARow)
{
    TPlayingPanel S(PlayingPanelDocument(QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 |")), QSize(1000, 1200));
    ASSERT_NE(S.Model(), nullptr);
    PlayOrder({TQXRange::Create2(0, 0), TQXRange::Create2(0, 2)});
    struct TCase
    {
        float Until;
        int Pass;
    };
    const TCase Cases[] = {{3.9f, 1}, {7.9f, 2}, {11.9f, 0}, {15.9f, 0}};
    float E = 0.0f;
    for (const TCase& c : Cases)
    {
        for (; E < c.Until; E += cTick)
            S.Model()->PlayingIndicator_ScrollToVisible_ThenRedraw(E, false);
        EXPECT_EQ(S.Model()->FSameMeasureRepeatInfo.Pass, c.Pass) << c.Until;
    }
}

// One line height per playing time of the line; without a playing time or a tempo the default.
TEST(PlayIndicatorScrollTest, ScrollUpSpeedMatchesTheLineOrFallsBackToTheDefault)
{
    TPlayingPanel S(PlayingPanelDocument(QStringLiteral("1 2 3 4 | 5 6 7 1 | $\r2 3 4 5 | 6 7 1 2 |")));
    ASSERT_NE(S.Model(), nullptr);
    TZvk4SimpleBuffer& M = *S.Model();
    Indicator().Others.bDynamicScrollUpSpeed = false;
    const float H = M.Line_GetLineRect(1).Y - M.Line_GetLineRect(0).Y;
    ASSERT_GT(H, 0.0f);
    struct TCase
    {
        float Tempo;
        float Expected;
    };
    const TCase Cases[] = {
        {120.0f, H / 4.0f}, // eight quarter notes take four seconds
        {60.0f, H / 8.0f},
        {0.0f, 2.0f},
        {-30.0f, 2.0f},
        {std::numeric_limits<float>::quiet_NaN(), 2.0f},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Tempo);
        const float v = M.GetScrollUpSpeed(0, c.Tempo);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(v, c.Expected, 1e-3f);
    }
    // No note, no line.
    EXPECT_EQ(M.GetScrollUpSpeed(-1, 120.0f), 2.0f);
}

TEST(PlayIndicatorScrollTest, ScrollUpSpeedOfALineWithoutPlayingTimeIsTheDefault)
{
    // The second line's measure holds a text and no duration.
    TPlayingPanel S(PlayingPanelDocument(QStringLiteral("1 2 3 4 | $\r\"text\" |")));
    ASSERT_NE(S.Model(), nullptr);
    TZvk4SimpleBuffer& M = *S.Model();
    const int Line = 1;
    ASSERT_TRUE(M.Line_GetMeasureRange(Line).IsNonEmpty());
    float T = 0.0f;
    for (int m = M.Line_GetMeasureRange(Line).StartIndex; m <= M.Line_GetMeasureRange(Line).GetEndIndex(); ++m)
        T += M.Measure_GetDVSum(m);
    ASSERT_EQ(T, 0.0f);
    const int Symbol = M.Line_GetFirstBasicIndex(Line);
    EXPECT_EQ(M.GetScrollUpSpeed(Symbol, 120.0f), 2.0f);
}

} // namespace

// Before playing, the view goes to the song's first note; with the fixed title on, the view's
// top stays above the title block while the first line plays.
TEST(PlayIndicatorScrollTest, ViewGoesToTheFirstNoteKeepingTheTitle)
{
    for (const bool bFixTitle : {false, true})
    {
        SCOPED_TRACE(bFixTitle);
        TPlayingPanel S(PlayingPanelDocument(Lines(QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), 12)), QSize(900, 60));
        ASSERT_NE(S.Model(), nullptr);
        TZvk4SimpleBuffer& M = *S.Model();
        ASSERT_TRUE(M.bWithTitleBlock);
        References_Current().ForPlayIndicator_EnableFixTitle = bFixTitle;
        S.Panel.SetViewLocation(TGPPointF(0.0f, 150.0f));
        M.PlayingNote_ScrollToVisible_ForFirstNoteOfCaretSong();
        EXPECT_EQ(S.RedrawCount, 1);
        const TGPRectF Port = S.Panel.GetViewPortRect();
        const float NoteY = S.Panel.PagePosYToViewPosY(0, M.Basic_GetSymbol(0)->Pos().Y);
        const float TitleY = S.Panel.PagePosYToViewPosY(0, M.TitleBlockBounds.Y - CoefToWorld_Y(0.5f));
        if (bFixTitle)
            EXPECT_NEAR(Port.Y, TitleY, 1e-3f);
        else
        {
            EXPECT_GT(Port.Y, TitleY);
            EXPECT_TRUE(NoteY > Port.Y && NoteY < Port.GetBottom()) << NoteY << " " << Port.Y;
        }
    }
}
