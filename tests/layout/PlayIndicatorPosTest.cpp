// The playing indicator's place for a play position, the lines and measure it covers, when it
// hides, and the song's area on the pages.

#include "tests/layout/StructureDocFixture.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4Symbol.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using TParam = TZvk4SimpleBuffer::TrecParam_For_GetTotalLineRectWhenRecordScreen;

// A laid-out document in a panel at 25.4 DPI (a device pixel per millimetre at scale 1),
// scrolled away from the origin so that view and page coordinates differ.
class TPanelDoc
{
public:
    // D is built in the initialiser list, before this body runs, so the document exists before the
    // column count changes and before a panel is attached. The panel is linked to the document
    // last, once its graphics, size, page count and scroll position are set.
    explicit TPanelDoc(const QStringList& AVoice, const QString& AKeyAndMeters = QStringLiteral("{1=C,4/4}"),
                       const QSize& AViewSize = QSize(500, 400))
        : D(AVoice, {}, AKeyAndMeters)
    {
        // ColumnCount belongs to the shared References object, so the old value is kept here and
        // the destructor puts it back; otherwise a zero would leak into later tests.
        FSavedColumnCount = References_Current().ColumnCount;
        References_Current().ColumnCount = 0;
        FImage = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FImage, 25.4f, 25.4f);
        FGraphics->SetPageUnit(UnitMillimeter);
        FGraphics->SetPageScale(1.0f);
        G.SetMemGraphics(FGraphics.get());
        // Answers that no modifier key is held, so a key pressed while the tests run cannot
        // influence the panel.
        G.OnQueryKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
        G.SetViewSize_Pixel(AViewSize);
        G.SetPageCount(D->GetPagesCount());
        G.GetCalcInfoAndUpdateHMI();
        G.SetViewLocation(TGPPointF(7.0f, 11.0f));
        D->ScorePanel = &G;
    }
    // Members are destroyed in reverse order: the graphics first, then the image, the panel and at
    // last the document. Both pointers are therefore cleared here, while the objects they point to
    // still exist.
    ~TPanelDoc()
    {
        D->ScorePanel = nullptr;
        G.SetMemGraphics(nullptr);
        References_Current().ColumnCount = FSavedColumnCount;
    }
    TZvk4SimpleBuffer* operator->() { return D.Model.get(); }
    TZvk4SimpleBuffer& M() { return *D; }

    // Page places of a symbol, in millimetres, and their view x.
    TZvk4Symbol* S(int i) { return D->Basic_GetSymbol(i); }
    // Turns a page x into a view x by adding the page's left edge. The page rectangle is asked for
    // at each call, so nothing has to be refreshed after the view moves.
    float ViewX(int APage, float X) const { return G.GetPageRect(APage).X + X; }
    float ViewY(int APage, float Y) const { return G.GetPageRect(APage).Y + Y; }

    // The order of the members matters: FGraphics draws on FImage and so has to come after it, and
    // G is given a pointer to the graphics that the destructor withdraws.
    TStructureDoc D;
    TZvk4ScorePanelGeometry G;

private:
    int FSavedColumnCount = 0;
    QImage FImage;
    std::unique_ptr<IGPGraphics> FGraphics;
};

// Leaves every other setting of the position options at its default, so a test varies the stepping
// mode alone.
TrecIndicatorPos Mode(TIndicatorPosMode AMode)
{
    TrecIndicatorPos r;
    r.Mode = AMode;
    return r;
}

// The options are shared by the whole process, hence the reset on both sides of each test: before,
// against what earlier tests left, and after, for the tests that follow.
class PlayIndicatorPosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationOptions_Current().SetToDefault();
        DocOptions_Current().SetToDefault();
    }
    void TearDown() override
    {
        // Drops the play order a test has set, so the next one does not find its ranges.
        NoteInfoForContinueScrollInfo_Current() = TrecNoteInfoForContinueScrollInfo();
        ApplicationOptions_Current().SetToDefault();
        DocOptions_Current().SetToDefault();
    }
    // AFirstNoteDV is the playing time in quarter notes at which the first note sounds: 4 leaves
    // room for one 4/4 count-in measure. ARanges are the measure ranges in the order they are
    // played.
    static void SetPlayOrder(float AFirstNoteDV, const QList<TQXRange>& ARanges)
    {
        NoteInfoForContinueScrollInfo_Current().DVEscaped_ForFirstNote = AFirstNoteDV;
        NoteInfoForContinueScrollInfo_Current().RepeatMeasureRangeArray = ARanges;
    }
};

} // namespace

// 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1' 9:|, one count-in measure.
TEST_F(PlayIndicatorPosTest, IndicatorStandsOnThePlayingNoteInViewCoordinates)
{
    TPanelDoc P({"1 2 3 4 | 5 6 7 1' |"});
    ASSERT_EQ(P->Basic_GetCount(), 10);
    // With the page's left edge at 0, view and page x would be equal and a missing conversion
    // would go unnoticed.
    ASSERT_NE(P.G.GetPageRect(0).X, 0.0f);
    // Each measure a play-order range of its own: the second one's bar starts at the barline.
    SetPlayOrder(4.0f, {TQXRange::Create2(0, 0), TQXRange::Create2(1, 1)});
    const float Margin = DocOptions_Current().Param_Paper.MarginLeft;
    // The bar starts 0.8 digit widths left of the first symbol, but no further left than the
    // paper's margin.
    const float LineStartLeft = std::max(P.S(0)->BoundsWithPos().X - CoefToWorld_X(0.8f), Margin);
    struct TCase
    {
        const char* Name;
        // Playing time in quarter notes, count-in included.
        float E;
        TIndicatorPosMode Mode;
        int Note;
        // Quarter notes passed since the playing note began, after any snapping by the mode.
        float AtNote;
        int XOf;        // the indicator stands on this symbol's x
        float HorzLeft; // page x of the horizontal bar's left end
    };
    // The first note sounds at 4, so 6.0 is two quarters into the song, on symbol 2. 9.0 is five
    // quarters in: four fill the first measure, and the fifth leads past the barline at 4 and the
    // note at 5 to symbol 6. Snapping to beats turns 6.7 into 6.0 and leaves 0 at the note;
    // stepping by notes keeps the 0.7, yet the indicator stays on the note's x.
    const TCase Cases[] = {
        {"first note", 4.0f, ipmSmooth_Exactly, 0, 0.0f, 0, LineStartLeft},
        {"boundary: the later note", 6.0f, ipmSmooth_Exactly, 2, 0.0f, 2, LineStartLeft},
        {"second measure: the bar from the barline", 9.0f, ipmSmooth_Exactly, 6, 0.0f, 6, P.S(4)->Pos().X},
        {"every beat snaps 6.7 to 6", 6.7f, ipmJump_EveryBeat_4th, 2, 0.0f, 2, LineStartLeft},
        {"every note stays on the note", 6.7f, ipmJump_EveryNote, 2, 0.7f, 2, LineStartLeft},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        P->PlayingIndicator_GetCalcInfo_FromEscapedDV(c.E, 0, Mode(c.Mode));
        const TrecCalcInfoFromEscapedDV& I = P->FCalcInfoFromEscapedDV;
        EXPECT_FALSE(I.IsInvalid());
        EXPECT_EQ(I.PlayingNote, c.Note);
        EXPECT_NEAR(I.DVEscapedAtNote, c.AtNote, 1e-4f);
        EXPECT_NEAR(I.Indicator_ViewPosX, P.ViewX(0, P.S(c.XOf)->Pos().X), 1e-3f);
        EXPECT_NEAR(I.HorzBarLeft_ViewPosX, P.ViewX(0, c.HorzLeft), 1e-3f);
    }
}

// Compares a snapped time with the exact result for the beat it should snap to, so no x has to be
// worked out by hand.
TEST_F(PlayIndicatorPosTest, EveryBeatModeComputesTheBeatStart)
{
    TPanelDoc P({"1 2 3 4 | 5 6 7 1' |"});
    SetPlayOrder(0.0f, {TQXRange::Create2(0, 1)});
    P->PlayingIndicator_GetCalcInfo_FromEscapedDV(2.0f, 0, Mode(ipmSmooth_Exactly));
    // A copy, because the next call overwrites the model's single result record.
    const TrecCalcInfoFromEscapedDV Exact = P->FCalcInfoFromEscapedDV;
    P->PlayingIndicator_GetCalcInfo_FromEscapedDV(2.7f, 0, Mode(ipmJump_EveryBeat_4th));
    // A reference is enough here, but its checks must come before the next calculation replaces
    // the values.
    const TrecCalcInfoFromEscapedDV& Beat = P->FCalcInfoFromEscapedDV;
    // The stored time is the snapped one, 2.0, not the 2.7 passed in.
    EXPECT_FLOAT_EQ(Beat.EscapedDV, 2.0f);
    EXPECT_EQ(Beat.PlayingNote, Exact.PlayingNote);
    EXPECT_FLOAT_EQ(Beat.Indicator_ViewPosX, Exact.Indicator_ViewPosX);
    // A half-beat step: 2.7 gives 2.5, between the notes' x.
    P->PlayingIndicator_GetCalcInfo_FromEscapedDV(2.7f, 0, Mode(ipmJump_EveryBeat_8th));
    EXPECT_FLOAT_EQ(P->FCalcInfoFromEscapedDV.EscapedDV, 2.5f);
    EXPECT_GT(P->FCalcInfoFromEscapedDV.Indicator_ViewPosX, Exact.Indicator_ViewPosX);
}

TEST_F(PlayIndicatorPosTest, NoPositionBeforeTheFirstNoteOrWithoutAPanel)
{
    TPanelDoc P({"1 2 3 4 |"});
    SetPlayOrder(4.0f, {TQXRange::Create2(0, 0)});
    // The only measure sounds from 4.0 up to, but not including, 8.0. The first three times lie
    // before it and the last is exactly its end, which already counts as outside.
    for (const float E : {-1.0f, 0.0f, 3.9f, 8.0f})
    {
        P->PlayingIndicator_GetCalcInfo_FromEscapedDV(E, -1, Mode(ipmSmooth_Exactly));
        EXPECT_EQ(P->FCalcInfoFromEscapedDV.PlayingNote, -1) << E;
        EXPECT_TRUE(P->FCalcInfoFromEscapedDV.IsInvalid()) << E;
    }
    // Without a panel the note is known but not its place.
    P->ScorePanel = nullptr;
    // 5.0 is one quarter after the first note, hence note 1. The note comes from the play order
    // alone, while the x needs the panel's page rectangle.
    P->PlayingIndicator_GetCalcInfo_FromEscapedDV(5.0f, -1, Mode(ipmSmooth_Exactly));
    EXPECT_EQ(P->FCalcInfoFromEscapedDV.PlayingNote, 1);
    EXPECT_TRUE(P->FCalcInfoFromEscapedDV.IsInvalid());
    // Starting from a known note does not help either: without a panel the call reports failure.
    EXPECT_FALSE(P->PlayingIndicator_GetCalcInfo_FromNote(1, -1, 0, ApplicationOptions_Current().Play.AdvancedOptions.Indicator,
                                                          0.5f, 2.0f));
    P->ScorePanel = &P.G;
}

// Ten braced lines: the indicator spans the first eight, or the solo part alone.
TEST_F(PlayIndicatorPosTest, IndicatorSpansAtMostEightPartsOrTheSoloPart)
{
    QStringList Voice;
    for (int i = 0; i < 10; ++i)
        Voice << QStringLiteral("1 2 3 4 | $");
    TPanelDoc P(Voice);
    AddBrace(P.M(), 0, 0, 9);
    RebuildSystems(P.M());
    ASSERT_EQ(P->System_GetPartsCount_FromSystemLineIndex(0), 10);
    const float EY = CoefToWorld_Y(0.5f);
    struct TCase
    {
        const char* Name;
        int Solo;
        int Start, End;
    };
    const TCase Cases[] = {{"all parts", -1, 0, 7}, {"solo part 3", 3, 3, 3}, {"solo part beyond", 12, 0, 7}};
    TrecApplicationOptions_PlayIndicator Options;
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(P->PlayingIndicator_GetCalcInfo_FromNote(1, c.Solo, 0, Options, 0.5f, 2.0f));
        const TrecZvk5PlayingNoteCalcInfo& I = P->FCalcInfoFromNote;
        EXPECT_EQ(I.PlayingLineIndex_Start, c.Start);
        EXPECT_EQ(I.PlayingLineIndex_End, c.End);
        EXPECT_EQ(I.bIsMultiPartsLine, c.Start != c.End);
        EXPECT_EQ(I.PageIndex, 0);
        EXPECT_EQ(I.LineIndex, 0);
        EXPECT_EQ(I.SongIndex, 0);
        // The long form reaches half a digit beyond the lines' full height. The short form ends
        // half a digit below the last barline, and the shortest begins exactly at the first
        // barline's top.
        EXPECT_NEAR(I.IndicatorViewPos_Y1_long, P.ViewY(0, P->Line_GetTop(c.Start) - EY), 1e-3f);
        EXPECT_NEAR(I.IndicatorViewPos_Y2_long, P.ViewY(0, P->Line_GetBottom(c.End) + EY), 1e-3f);
        EXPECT_NEAR(I.IndicatorViewPos_Y2_short, P.ViewY(0, P->Line_GetBarlineBottom(c.End) + EY), 1e-3f);
        EXPECT_NEAR(I.IndicatorViewPos_Y1_shortest, P.ViewY(0, P->Line_GetBarlineTop(c.Start)), 1e-3f);
        EXPECT_NEAR(I.PlayingLine_DigitCenterY, P.ViewY(0, P->Line_GetDigitMiddle(c.Start)), 1e-3f);
    }
}

// The rectangle scrolling keeps visible: the playing measure with room on both sides.
TEST_F(PlayIndicatorPosTest, PlayingMeasureRectangle)
{
    // The room left on each side of the measure, two digit widths.
    const float EX = CoefToWorld_X(2.0f);
    struct TCase
    {
        const char* Name;
        int ViewWidth;
        int Note;
        bool bEarlyScroll;
        bool bKeepCenter;
        // page x of the left and right edge (the right is left + half the view when negative)
        std::function<float(TPanelDoc&)> Left;
        // Null for a measure too wide to be shown whole; the loop then expects the right edge half
        // a view width from the left one.
        std::function<float(TPanelDoc&)> Right;
    };
    // Symbols 4 and 9 are the barlines closing the two measures. The first measure is taken from
    // the paper margin, the second from symbol 5. Early scrolling stops at the playing note 6
    // instead of barline 9. In the narrow view the rectangle starts at the playing note, not at
    // the measure.
    const TCase Cases[] = {
        {"first measure from the margin", 500, 1, false, false, [&](TPanelDoc&) { return DocOptions_Current().Param_Paper.MarginLeft - EX; },
         [&](TPanelDoc& P) { return P.S(4)->BoundsWithPos().GetRight() + EX; }},
        {"second measure from its first symbol", 500, 6, false, false,
         [&](TPanelDoc& P) { return P.S(5)->BoundsWithPos().X - EX; },
         [&](TPanelDoc& P) { return P.S(9)->BoundsWithPos().GetRight() + EX; }},
        {"early scroll ends at the note", 500, 6, true, false, [&](TPanelDoc& P) { return P.S(5)->BoundsWithPos().X - EX; },
         [&](TPanelDoc& P) { return P.S(6)->BoundsWithPos().GetRight() + EX; }},
        {"wider than 80 % of the view", 40, 6, false, false, [&](TPanelDoc& P) { return P.S(6)->Pos().X; }, nullptr},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TPanelDoc P({"1 2 3 4 | 5 6 7 1' |"}, QStringLiteral("{1=C,4/4}"), QSize(c.ViewWidth, 400));
        TrecApplicationOptions_PlayIndicator Options;
        Options.Others.bTiQianScroll = c.bEarlyScroll;
        // Has to be switched off, as it is on by default and would reduce the rectangle to one
        // digit around the indicator.
        Options.bKeepIndicatorCenterAsPossible = c.bKeepCenter;
        ASSERT_TRUE(P->PlayingIndicator_GetCalcInfo_FromNote(c.Note, -1, 0, Options, 0.5f, 2.0f));
        const TGPRectF R = P->FCalcInfoFromNote.PlayingMeasureViewRect;
        const float W = P.G.GetWorldRect_PaintBox().Width;
        const float Left = c.Left(P);
        const float Right = c.Right ? c.Right(P) : Left + 0.5f * W;
        ASSERT_GT(R.Width, 0.0f);
        EXPECT_NEAR(R.X, P.ViewX(0, Left), 1e-3f);
        EXPECT_NEAR(R.GetRight(), P.ViewX(0, Right), 1e-3f);
        // Makes sure the case falls on the intended side of the 80 % limit, so a change in symbol
        // widths cannot silently turn it into a test of the other rule.
        if (c.Right)
            EXPECT_LE(Right - Left, 0.8f * W);
        else
            EXPECT_GT(P.S(9)->BoundsWithPos().GetRight() - P.S(5)->BoundsWithPos().X + 2 * EX, 0.8f * W);
        // The top is raised by half a digit over the long indicator's.
        EXPECT_NEAR(R.Y, P->FCalcInfoFromNote.IndicatorViewPos_Y1_long - CoefToWorld_Y(0.5f), 1e-3f);
    }
    // Kept centred: one digit wide about the indicator.
    TPanelDoc P({"1 2 3 4 | 5 6 7 1' |"});
    TrecApplicationOptions_PlayIndicator Options;
    ASSERT_TRUE(Options.bKeepIndicatorCenterAsPossible);
    // The third argument is the indicator's view x. With 123 the rectangle runs from half a digit
    // left of 123 to half a digit right of it.
    ASSERT_TRUE(P->PlayingIndicator_GetCalcInfo_FromNote(6, -1, 123.0f, Options, 0.5f, 2.0f));
    EXPECT_NEAR(P->FCalcInfoFromNote.PlayingMeasureViewRect.X, 123.0f - CoefToWorld_X(0.5f), 1e-3f);
    EXPECT_NEAR(P->FCalcInfoFromNote.PlayingMeasureViewRect.Width, CoefToWorld_X(1.0f), 1e-3f);
    // Not a note: nothing.
    EXPECT_FALSE(P->PlayingIndicator_GetCalcInfo_FromNote(4, -1, 0, Options, 0.5f, 2.0f));
    // Symbol 4 is a barline. The earlier success had filled the record, so -1 shows that a failed
    // call clears it.
    EXPECT_EQ(P->FCalcInfoFromNote.PlayingLineIndex_Start, -1);
}

// 0:1 1:( 2:0 3:3 4:) 5:0 6:|; an optional temporary voice on the main line over the first notes.
TEST_F(PlayIndicatorPosTest, HiddenAccompanimentRestHidesTheIndicator)
{
    struct TCase
    {
        const char* Name;
        int Note;
        bool bAllowHide;
        bool bHide;
        bool bBranch;
        bool Want;
    };
    // The indicator hides only when all conditions meet: hiding is allowed, the symbol is a rest,
    // it is hidden, it lies inside the parentheses and no colour branch covers it. The first case
    // meets them all and each other case breaks one.
    const TCase Cases[] = {
        {"hidden rest in the accompaniment", 2, true, true, false, true},
        {"hiding not allowed", 2, false, true, false, false},
        {"rest shown", 2, true, false, false, false},
        {"with a colour branch", 2, true, true, true, false},
        {"hidden rest outside the accompaniment", 5, true, true, false, false},
        {"hidden note in the accompaniment", 3, true, true, false, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r"
                                      "1 ( 0 3 ) 0 |\r\r.Words\r\r.Attachments\r");
        // The branch must stand in the attachments section, so it is added before the page section
        // is appended. It covers the symbols 1 ( 0 3, and so the rest at 2.
        if (c.bBranch)
            Text += QStringLiteral("Branch@1,1(0.00,0.00) = False, 4, 4, 0.000, {1 0 3}, {}, {}, [], False, SubStyleNormal");
        Text += QStringLiteral("\r\r.Page\r");
        TZvk4ABCBuffer Doc(Text);
        TZvk4SimpleBuffer M(&Doc);
        ASSERT_EQ(M.Basic_StyleAndColorIsSetted(2), c.bBranch);
        // The returned ranges are not used; the call comes first so that the accompaniment checks
        // below have them worked out.
        M.Song_GetAccompRangeArrayForPlay(0);
        ASSERT_TRUE(M.Basic_IsAccompForPlay(2));
        ASSERT_FALSE(M.Basic_IsAccompForPlay(5));
        if (c.bHide)
            M.Basic_GetSymbol(c.Note)->SetHideLevel(TrecSymbolHideLevel::CreateAll());
        // Set in every round, since the shared option would otherwise carry over from the case
        // before.
        ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bAllowHide = c.bAllowHide;
        EXPECT_EQ(M.PlayingIndicator_ShouldBeHiden(c.Note), c.Want);
    }
}

// --- the song's area on the pages ------------------------------------------------------------------

// Lines 0 (empty), 1, 2 with notes, 3 with a text only.
TEST_F(PlayIndicatorPosTest, TotalLineRectangle)
{
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    // EY and ER repeat the 2.0f and 3.0f passed to the calls below and must change together with
    // them.
    const float EY = CoefToWorld_Y(2.0f);
    const float ER = CoefToWorld_X(3.0f);
    struct TCase
    {
        const char* Name;
        bool bTitle;
        bool bIgnore;    // title and lines without notes
        int Overflow;    // line made wider than the layout, -1 none
        float ExtraLeft; // digit widths
        int TopLine;     // the area's top: this line's top, -1 the top margin
        int BottomLine;
        bool bRightAtLayout;
    };
    const TCase Cases[] = {
        {"every line", false, false, -1, 1.0f, 0, 2, false},
        {"lines without notes left out", false, true, -1, 1.0f, 1, 2, false},
        {"cut to the layout's right", false, false, 2, 1.0f, 0, 2, true},
        {"the title area", true, false, -1, 1.0f, -1, 2, true},
        {"the title left out", true, true, -1, 1.0f, 1, 2, false},
        {"never beyond the paper", false, false, -1, 100.0f, 0, 2, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TPanelDoc P({"$", "1 2 3 4 | $", "5 6 7 1' |"});
        // The title block's presence alone counts here.
        P->bWithTitleBlock = c.bTitle;
        ASSERT_EQ(P->Line_GetCount(), 3);
        ASSERT_FALSE(P->Line_HasNote(0));
        // As wide as the whole paper, so wider than the room between the margins.
        if (c.Overflow >= 0)
            P->LineInfoArray[c.Overflow].Bounds.Layout.Width = Paper.Width;
        TParam Param;
        Param.Initialize(c.bIgnore);
        const TGPRectF R = P->GetTotalLineRect_FromPageIndexAndSongIndex(0, 0, Param, 2.0f, c.ExtraLeft, 3.0f);
        const float Top = c.TopLine < 0 ? Paper.MarginTop - EY : P->Line_GetLineRect(c.TopLine).Y - EY;
        float Right = 0;
        for (int l = 0; l < 3; ++l)
            Right = std::max(Right, P->Line_GetLineRect(l).GetRight());
        // The extra width is added after the cut to the layout, so the area may reach into the
        // right margin; only the paper's edge limits it in the end.
        Right = (c.bRightAtLayout ? Paper.GetLayoutRight() : Right) + ER;
        EXPECT_NEAR(R.Y, std::max(Top, 0.0f), 1e-3f);
        EXPECT_NEAR(R.GetBottom(), P->Line_GetLineRect(c.BottomLine).GetBottom() + EY, 1e-3f);
        EXPECT_NEAR(R.X, std::max(Paper.MarginLeft - CoefToWorld_X(c.ExtraLeft), 0.0f), 1e-3f);
        EXPECT_NEAR(R.GetRight(), std::min(Right, Paper.Width), 1e-3f);
        EXPECT_GE(R.X, 0.0f);
        EXPECT_LE(R.GetRight(), Paper.Width);
        // In view coordinates on its page, and over all pages of the song.
        const TGPRectF V = P->GetTotalLineRect_FromPageIndexAndSongIndex_View(0, 0, Param, 2.0f, c.ExtraLeft, 3.0f);
        EXPECT_NEAR(V.X, P.ViewX(0, R.X), 1e-3f);
        EXPECT_NEAR(V.Y, P.ViewY(0, R.Y), 1e-3f);
        // The song's lines all lie on page 0, so the area over all pages equals that page's.
        EXPECT_EQ(P->GetTotalLineRect_ForAllPage_View(0, Param, 2.0f, c.ExtraLeft, 3.0f), V);
    }
}

// An invalid line range, a page and a song that do not exist, and a missing panel each have to
// give an empty rectangle.
TEST_F(PlayIndicatorPosTest, TotalLineRectangleOfNothing)
{
    TPanelDoc P({"1 2 3 4 |"});
    TParam Param;
    EXPECT_TRUE(P->GetTotalLineRectFromLineRange(TQXRange::Invalid(), 1, 1, 1, Param).IsEmptyArea());
    EXPECT_TRUE(P->GetTotalLineRect_FromPageIndexAndSongIndex(3, 0, Param, 2, 1, 1).IsEmptyArea());
    EXPECT_TRUE(P->GetTotalLineRect_ForAllPage_View(4, Param, 2, 1, 1).IsEmptyArea());
    P->ScorePanel = nullptr;
    EXPECT_EQ(P->GetRecordRect_TotalLineRect(0), TRect(0, 0, 0, 0));
    P->ScorePanel = &P.G;
}

// The recording area scrolls into view only when it is not wholly visible.
TEST_F(PlayIndicatorPosTest, RecordRectangleScrollsTheAreaIntoView)
{
    TPanelDoc P({"1 2 3 4 |"}, QStringLiteral("{1=C,4/4}"), QSize(300, 300));
    int Redraws = 0;
    P.G.OnRequestRedraw = [&] { ++Redraws; };
    TParam Param;
    float L = 0;
    float R = 0;
    // Takes the side margins from the model itself, so that Area matches the one the recording
    // call works out.
    P->GetParam_For_GetTotalLineRect_ExtraCoefX(L, R);
    const TGPRectF Area = P->GetTotalLineRect_ForAllPage_View(0, Param, 2, L, R);
    ASSERT_FALSE(Area.IsEmptyArea());
    // Far away: the view moves to the area's corner.
    P.G.SetViewLocation(TGPPointF(Area.X + 400, Area.Y + 400));
    // The view now starts 400 to the right of and below the area's corner, so this call has to
    // scroll. The returned rectangle is in screen pixels and must belong to the new view position,
    // which is why it is compared after the move.
    const TRect First = P->GetRecordRect_TotalLineRect(0);
    EXPECT_EQ(Redraws, 1);
    EXPECT_NEAR(P.G.GetViewLocation_World().X, Area.X, 0.02f);
    EXPECT_NEAR(P.G.GetViewLocation_World().Y, Area.Y, 0.02f);
    EXPECT_EQ(First, P.G.ViewRectToScreenRect(Area));
    // Now visible: no scroll.
    const TGPPointF Before = P.G.GetViewLocation_World();
    P->GetRecordRect_TotalLineRect(0);
    // The count is still 1: the second call found the area in view and asked for no redraw.
    EXPECT_EQ(Redraws, 1);
    EXPECT_EQ(P.G.GetViewLocation_World().X, Before.X);
}
