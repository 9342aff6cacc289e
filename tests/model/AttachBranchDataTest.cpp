// The parsed voice of a temporary voice: build, queries, layout and paths.

#include "tests/model/AttachBranchDataFixture.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TBranchDataTest = TAttachBranchDataTest;

// Writes a list as one string of inclusive ranges, for example "0..1 2..4", so that a test can
// compare it in one go.
QString Ranges(const QList<TQXRange>& ARanges)
{
    QStringList s;
    for (const TQXRange& r : ARanges)
        s << QStringLiteral("%1..%2").arg(r.StartIndex).arg(r.GetEndIndex());
    return s.join(QLatin1Char(' '));
}

QString MeasureRanges(const TrecZvk4AttachBranchData& D)
{
    QList<TQXRange> r;
    for (const TrecZvk4MeasureInfoItem& m : D.MeasureInfoArray)
        r << m.BasicIndexRange;
    return Ranges(r);
}

// --- build -------------------------------------------------------------------------------------

TEST_F(TBranchDataTest, AnEmptyVoiceTextGivesNoDataAndOneWithoutSymbolsGivesEmptyData)
{
    PZvk4AttachBranchData D = AttachBranchData_MakeNew();
    // CreateData returns false here and also in the next case. What tells them apart is D: it
    // stays null for an empty text and holds an object once a token has been read.
    EXPECT_FALSE(TrecZvk4AttachBranchData::AttachBranch_CreateData(QString(), QString(), Settings, D));
    EXPECT_EQ(D, nullptr);

    // A line break first: a token is read but nothing becomes a symbol.
    EXPECT_FALSE(TrecZvk4AttachBranchData::AttachBranch_CreateData(QStringLiteral("$ 1 2"), QString(), Settings, D));
    ASSERT_NE(D, nullptr);
    EXPECT_TRUE(D->Basic_IsEmpty());
    // The tokens after the break are kept in the buffer even though none of them becomes a symbol.
    EXPECT_EQ(D->ABCBuf_Voice.size(), 3u);
    EXPECT_EQ(D->Basic_GetSymbolCount_WithRightline(), 0);
    TGPRectF Bounds(1, 1, 1, 1);
    EXPECT_TRUE(D->GetPathes(Bounds, false).empty());
    EXPECT_TRUE(D->GetPlayInfo().isEmpty());

    EXPECT_TRUE(TrecZvk4AttachBranchData::AttachBranch_VoiceTextHasSymbols(QStringLiteral("1 2")));
    // A text passes this check as soon as it has a token. "$" passes although building it yields
    // no symbol, as seen above, while blanks alone do not.
    EXPECT_TRUE(TrecZvk4AttachBranchData::AttachBranch_VoiceTextHasSymbols(QStringLiteral("$")));
    EXPECT_FALSE(TrecZvk4AttachBranchData::AttachBranch_VoiceTextHasSymbols(QStringLiteral("   ")));
    EXPECT_FALSE(TrecZvk4AttachBranchData::AttachBranch_VoiceTextHasSymbols(QString()));
}

TEST_F(TBranchDataTest, TheSettingsAreCopiedAndEverySymbolIsMarkedAsTheBranchs)
{
    Settings.PlayMode = abpmPlayAsCh3;
    Settings.bHide = true;
    Settings.InitBeatPos_8thCount = 2.0f;
    Settings.InitMeter = TrecZvk4Meter::Create(3, 4);
    Settings.FontUsageForLyric = fuLyricExtra1;
    Settings.bForceUseSubStyle = true;
    Settings.SubStyleToForceUse = nssSmallSize;
    Build(QStringLiteral("1 2 | 3"));
    EXPECT_EQ(D->PlayMode, abpmPlayAsCh3);
    EXPECT_TRUE(D->bHide);
    EXPECT_EQ(D->InitBeatPos_8thCount, 2.0f);
    EXPECT_EQ(D->InitMeter, TrecZvk4Meter::Create(3, 4));
    EXPECT_EQ(D->FontUsageForLyric, fuLyricExtra1);
    EXPECT_EQ(D->ABCText_Voice, QStringLiteral("1 2 | 3"));
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        const TZvk4Symbol* s = D->Basic_GetSymbol(i);
        EXPECT_TRUE(s->bWithinAttachBranch);
        EXPECT_TRUE(s->bWithinAttachBranchAndForceSubStyle);
        EXPECT_EQ(s->SubStyle(), nssSmallSize);
        // Each symbol remembers the place of its token in the voice buffer. In this text every
        // token becomes a symbol, so the two indices agree.
        EXPECT_EQ(s->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex(), i);
    }
}

TEST_F(TBranchDataTest, ALineBreakAsThirdTokenEndsTheSymbols)
{
    Build(QStringLiteral("1 2 $ 3 4"));
    // All five tokens are read, but only the two before the break turn into symbols.
    EXPECT_EQ(D->ABCBuf_Voice.size(), 5u);
    EXPECT_EQ(D->Basic_GetCount(), 2);
    EXPECT_EQ(D->Basic_GetNoteCount(), 2);
}

TEST_F(TBranchDataTest, ArcEndsPairWithTheNearestOpenStartBeforeThem)
{
    // Two ends on the third note: the nearer start first.
    Build(QStringLiteral("(1 (2 3)) 4"));
    EXPECT_EQ(Ranges(D->ArcRangeArray), QStringLiteral("1..2 0..2"));
    ASSERT_EQ(D->ArcInfoArray.size(), 2);
    // Kept in end order, shared ends by start descending.
    EXPECT_EQ(D->ArcInfoArray[0].BasicIndexRange, TQXRange::Create2(1, 2));
    // The depth ranks the arcs that share this end note from the inside: 0 for 1..2, 1 for 0..2.
    // No other arc starts on note 0, so the outer arc has start depth 0.
    EXPECT_EQ(D->ArcInfoArray[0].Depth_End, 0);
    EXPECT_EQ(D->ArcInfoArray[1].Depth_End, 1);
    EXPECT_EQ(D->ArcInfoArray[1].Depth_Start, 0);

    // An end without a start and a start without an end stay unpaired.
    Build(QStringLiteral("1) 2 (3 4"));
    EXPECT_TRUE(D->ArcRangeArray.isEmpty());
}

TEST_F(TBranchDataTest, TiesNeedEqualPitchesAndNoNoteBetween)
{
    // A barline between the notes does not matter, a note between them does, even with equal
    // pitches at the ends. A tuplet arc is not a tie, and chords have to match in all their
    // pitches.
    struct TCase
    {
        const char* Voice;
        bool bTie;
    } Cases[] = {
        {"(1 1) 2", true},
        {"(#4 b5) 2", true}, // enharmonic spellings sound alike
        {"(1 | 1) 2", true},
        {"(1 2) 2", false},
        {"(1 1 1) 2", false},
        {"{(3}1_ 1_ 1_) 2", false},
        {"([13] [13]) 2", true},
        {"([13] [15]) 2", false},
    };
    for (const TCase& c : Cases)
    {
        Build(QString::fromUtf8(c.Voice));
        ASSERT_FALSE(D->ArcInfoArray.isEmpty()) << c.Voice;
        // Each of these voices has exactly one arc, so last() is the arc in question.
        EXPECT_EQ(D->ArcInfoArray.last().bTie, c.bTie) << c.Voice;
    }
}

TEST_F(TBranchDataTest, PassTypesAddUpOverArcs)
{
    Build(QStringLiteral("(1 (2 3) 4) 5"));
    // A missing flag becomes an empty text, so the result holds just the letters that apply, in
    // the order S, E, P. Note 1 starts the inner arc inside the outer one and reads "SP".
    const auto Flags = [this](int i) {
        const TrecZvk4CalcInfo_Arc& a = D->Basic_GetSymbol(i)->CalcInfo.Arc;
        return QStringLiteral("%1%2%3")
            .arg(a.Contains(aptStart) ? "S" : "")
            .arg(a.Contains(aptEnd) ? "E" : "")
            .arg(a.Contains(aptPass) ? "P" : "");
    };
    EXPECT_EQ(Flags(0), QStringLiteral("S"));
    EXPECT_EQ(Flags(1), QStringLiteral("SP"));
    EXPECT_EQ(Flags(2), QStringLiteral("EP"));
    EXPECT_EQ(Flags(3), QStringLiteral("E"));
    EXPECT_EQ(Flags(4), QString());
}

// --- durations and measures ----------------------------------------------------------------------

TEST_F(TBranchDataTest, TheFirstMeasureStartsAtTheInitialBeatAndTheNextAtZero)
{
    Settings.InitMeter = TrecZvk4Meter::Create(2, 4);
    // The initial position counts eighths while the sums below count quarters: 3 eighths are 1.5.
    // The eighth note adds 0.5 and ends on 2.0, a full beat.
    Settings.InitBeatPos_8thCount = 3.0f;
    Build(QStringLiteral("1_ | 2 2 | 3"));
    // A barline belongs to the measure it closes. The last measure, 5..5, has no barline and is
    // kept because it holds a note.
    EXPECT_EQ(MeasureRanges(*D), QStringLiteral("0..1 2..4 5..5"));
    const TrecZvk4CalcInfo_DV& First = D->Basic_GetSymbol(0)->CalcInfo.DV;
    EXPECT_FLOAT_EQ(First.DVSumWithinMeasure_Before, 1.5f);
    EXPECT_FLOAT_EQ(First.DVSumWithinMeasure_After, 2.0f);
    EXPECT_TRUE(First.bAtFullBeat_After);
    EXPECT_FLOAT_EQ(D->GetBeatPos_Before(2), 0.0f);
    EXPECT_FLOAT_EQ(D->GetBeatPos_Before(3), 1.0f);
    EXPECT_EQ(D->MeasureInfoArray[0].Meterrr, TrecZvk4Meter::Create(2, 4));
    EXPECT_EQ(D->MeasureInfoArray[0].Meter_Final, TrecZvk4Meter::Create(2, 4));
}

TEST_F(TBranchDataTest, MeasuresCloseAtBarlinesAfterContentAndTakeMeterChanges)
{
    struct TCase
    {
        const char* Voice;
        const char* Measures;
    } Cases[] = {
        {"| 1 1 |", "0..3"},              // a leading barline belongs to the first measure
        {"1 1 | 2 2", "0..2 3..4"},       // an unclosed last measure with content
        {"1 1 | | 2", "0..2 3..4"},       // a barline after a barline opens the measure
        {"1 | 3/4 2 2 2 |", "0..1 2..6"}, // the measure holding a meter takes it
    };
    for (const TCase& c : Cases)
    {
        Build(QString::fromUtf8(c.Voice));
        EXPECT_EQ(MeasureRanges(*D), QString::fromUtf8(c.Measures)) << c.Voice;
    }
    // These checks read the last case, "1 | 3/4 2 2 2 |", which is still in D. The meter is symbol
    // 2 and opens measure 1, so symbol 4 belongs to that measure, and 7 is one past the last
    // symbol.
    EXPECT_EQ(D->MeasureInfoArray[0].Meterrr, TrecZvk4Meter::Create(4, 4));
    EXPECT_EQ(D->MeasureInfoArray[1].Meterrr, TrecZvk4Meter::Create(3, 4));
    EXPECT_EQ(D->GetMeasureIndexFromBasicIndex(4), 1);
    EXPECT_EQ(D->GetMeasureIndexFromBasicIndex(7), -1);
    EXPECT_EQ(D->Measure_GetRightBarline(0), 1);
    EXPECT_EQ(D->Measure_GetRightBarline(2), -1);

    // An invalid initial meter counts as 4/4.
    Settings.InitMeter.SetToInvalid();
    Build(QStringLiteral("1 1 1 1 | 1"));
    EXPECT_EQ(D->MeasureInfoArray[0].Meterrr, TrecZvk4Meter::Create(4, 4));
}

TEST_F(TBranchDataTest, TupletsCountIn44AndTakeTheCompoundRuleInX8Meters)
{
    // The sums follow from the notes. In 6/8 the triplet keeps 3 * 1/3 = 1 and the three eighths
    // add 1.5, giving 2.5. The duplet without a stated duration stretches to three eighths, 2 *
    // 0.75 + 1.5 = 3.0. With the duration written as 2:3 its notes stay at 0.5, and the measure
    // comes to 2.5.
    struct TCase
    {
        const char* Meter;
        const char* Voice;
        float DV;       // each note of the tuplet
        float MeasureDV; // the measure's sum after the correction
    } Cases[] = {
        {"4/4", "{(3}1_ 2_ 3_) 4 |", 1.0f / 3.0f, 2.0f},
        {"6/8", "{(3}1_ 2_ 3_) 4_ 4_ 4_ |", 1.0f / 3.0f, 2.5f},
        {"6/8", "{(2}1_ 2_) 4_ 4_ 4_ |", 0.75f, 3.0f},
        // An explicit duration keeps the 4/4 rule.
        {"6/8", "{(2:3}1_ 2_) 4_ 4_ 4_ |", 0.5f, 2.5f},
    };
    for (const TCase& c : Cases)
    {
        const QStringList m = QString::fromUtf8(c.Meter).split(QLatin1Char('/'));
        Settings.InitMeter = TrecZvk4Meter::Create(m[0].toInt(), m[1].toInt());
        Build(QString::fromUtf8(c.Voice));
        SCOPED_TRACE(c.Voice);
        EXPECT_NEAR(D->Basic_GetSymbol(0)->GetDV(), c.DV, 1e-5f);
        EXPECT_NEAR(D->Basic_GetSymbol(1)->GetDV(), c.DV, 1e-5f);
        const int Bar = D->Measure_GetRightBarline(0);
        ASSERT_GE(Bar, 0);
        // The sum after the closing barline is that of the whole measure, since the barline adds
        // no time.
        EXPECT_NEAR(D->Basic_GetSymbol(Bar)->CalcInfo.DV.DVSumWithinMeasure_After, c.MeasureDV, 1e-4f);
    }
    // The corrected measure's sum is kept.
    EXPECT_NEAR(D->MeasureInfoArray[0].DVSum, 2.5f, 1e-4f);
}

TEST_F(TBranchDataTest, ACorrectedFirstMeasureKeepsItsInitialBeat)
{
    Settings.InitMeter = TrecZvk4Meter::Create(6, 8);
    Settings.InitBeatPos_8thCount = 3.0f;
    Build(QStringLiteral("{(2}1_ 2_) |"));
    // Three eighths of offset are 1.5. Each duplet note lasts 0.75, so the second begins at 2.25
    // and ends at 3.0, on a full beat. Correcting the durations must not reset the start to zero.
    EXPECT_FLOAT_EQ(D->GetBeatPos_Before(0), 1.5f);
    EXPECT_FLOAT_EQ(D->GetBeatPos_Before(1), 2.25f);
    EXPECT_TRUE(D->Basic_GetSymbol(1)->CalcInfo.DV.bAtFullBeat_After);
}

TEST_F(TBranchDataTest, TheNoteAtABeatFindsDashesOfLongNotes)
{
    // Symbol 0 lasts two beats, so the eighths begin at 2.0 and 2.5 and the 4 at 3.0. Position 1.0
    // is found as the dash of note 0. At 1.5 and 3.5 a note is sounding but neither a note nor a
    // dash begins, so nothing is found.
    Build(QStringLiteral("1- 2_ 3_ 4 | 5 |"));
    struct TCase
    {
        int Measure;
        float Pos;
        int Note;
        // The zero-based dash at that position, or -1 when the note itself begins there or nothing
        // is found.
        int RightLine;
    } Cases[] = {
        {0, 0.0f, 0, -1}, {0, 1.0f, 0, 0}, {0, 2.0f, 1, -1}, {0, 2.5f, 2, -1},
        {0, 1.5f, -1, -1}, {0, 3.5f, -1, -1}, {1, 0.0f, 5, -1}, {2, 0.0f, -1, -1},
    };
    for (const TCase& c : Cases)
    {
        // 99 matches no case, so the call has to write the dash index even when it finds no note.
        int R = 99;
        EXPECT_EQ(D->Basic_FindNote_FromMeasureAndDV(c.Measure, c.Pos, R), c.Note) << c.Measure << " " << c.Pos;
        EXPECT_EQ(R, c.RightLine) << c.Measure << " " << c.Pos;
    }
}

TEST_F(TBranchDataTest, DurationsAndTieChains)
{
    Build(QStringLiteral("(1- (1) 1_) 2 | 3"));
    // The four notes last 2, 1, 0.5 and 1. The tied chain 0..2 takes the first three, which makes
    // the 3.5 checked below.
    EXPECT_FLOAT_EQ(D->GetTotalDuration(TQXRange::Create2(0, 3)), 4.5f);
    EXPECT_FLOAT_EQ(D->GetTotalDuration(TQXRange::Invalid()), 0.0f);
    int End = -1;
    // A limit of -1 leaves the chain free to run to its end; a limit of 1 stops it on note 1.
    EXPECT_TRUE(D->FindTieArc(0, End, -1));
    EXPECT_EQ(End, 2);
    EXPECT_TRUE(D->FindTieArc(0, End, 1));
    EXPECT_EQ(End, 1);
    EXPECT_FALSE(D->FindTieArc(3, End, -1));
    EXPECT_EQ(End, -1);
    EXPECT_FLOAT_EQ(D->GetNoteDurationWithTie(0, End), 3.5f);
    EXPECT_EQ(End, 2);
    // Without a tie the end is the note itself, whereas FindTieArc reports -1 for the same note.
    EXPECT_FLOAT_EQ(D->GetNoteDurationWithTie(3, End), 1.0f);
    EXPECT_EQ(End, 3);
}

TEST_F(TBranchDataTest, ForCheckTellsTheFirstNoteAndTheFirstMeasure)
{
    Build(QStringLiteral("| 1 2_ 3_ | 4"));
    float X = -1.0f, DV = -1.0f;
    bool bBar = false;
    D->ForCheck_GetInfo(X, DV, bBar);
    // The leading barline is symbol 0, so the first note is symbol 1 and stands to the right of
    // zero. The duration is the sum of the first measure, 1 + 0.5 + 0.5.
    EXPECT_FLOAT_EQ(X, D->Basic_GetSymbolPos(1).X);
    EXPECT_GT(X, 0.0f);
    EXPECT_FLOAT_EQ(DV, 2.0f);
    EXPECT_TRUE(bBar);

    Build(QStringLiteral("1 2"));
    D->ForCheck_GetInfo(X, DV, bBar);
    EXPECT_FLOAT_EQ(X, 0.0f);
    // A measure that no barline closes is summed as well.
    EXPECT_FLOAT_EQ(DV, 2.0f);
    EXPECT_FALSE(bBar);
}

// --- accompaniment markers ------------------------------------------------------------------------

TEST_F(TBranchDataTest, AccompanimentMarkersAtTheEdgesAndTheirSubStyle)
{
    DocOptions_Current().Param_Accomp.NoteSubStyle = nssSmallSize;
    struct TCase
    {
        const char* Voice;
        // bStarts and bEnds look past a barline at the edge, while bLeft and bRight want the
        // marker as the very first or last symbol. That is why "| ( 1 2 ) |" has the first two
        // true and the other two false.
        bool bStarts, bEnds, bLeft, bRight;
        const char* Ranges;
    } Cases[] = {
        {"( 1 2 )", true, true, true, true, "0..3"},
        {"| ( 1 2 ) |", true, true, false, false, "1..4"},
        {"1 ( 2 )", false, true, false, true, "1..3"},
        {"( ( 1 ) 2", true, false, true, false, "1..3"}, // a second start replaces the open one
        {"1 ) 2", false, false, false, false, ""},         // an end without a start
    };
    for (const TCase& c : Cases)
    {
        Build(QString::fromUtf8(c.Voice));
        SCOPED_TRACE(c.Voice);
        EXPECT_EQ(D->StartsWithKuoHao(), c.bStarts);
        EXPECT_EQ(D->EndsWithKuoHao(), c.bEnds);
        bool bLeft, bLeftHide, bRight, bRightHide;
        // The result is true even for "1 ) 2", where neither side has a marker. The flags tell
        // whether one is there, not the return value.
        EXPECT_TRUE(D->GetInfo_AccompMarkerOfTwoSides(bLeft, bLeftHide, bRight, bRightHide));
        EXPECT_EQ(bLeft, c.bLeft);
        EXPECT_EQ(bRight, c.bRight);
        EXPECT_FALSE(bLeftHide);
        EXPECT_FALSE(bRightHide);
        EXPECT_EQ(Ranges(D->AccompMarkerRangeArray), QString::fromUtf8(c.Ranges));
    }
    Build(QStringLiteral("1 ( 2 3 ) 4"));
    EXPECT_EQ(D->Basic_GetSymbol(0)->SubStyle(), nssNormal);
    EXPECT_EQ(D->Basic_GetSymbol(2)->SubStyle(), nssSmallSize);
    // Symbol 4 is the closing marker. It takes the small style together with the notes it
    // encloses, and the note after it is normal again.
    EXPECT_EQ(D->Basic_GetSymbol(4)->SubStyle(), nssSmallSize);
    EXPECT_EQ(D->Basic_GetSymbol(5)->SubStyle(), nssNormal);
    // The smaller notes are measured at their size.
    EXPECT_LT(D->Basic_GetSymbol(2)->CalcInfo.Bounds_Self.Layout.Height,
              D->Basic_GetSymbol(0)->CalcInfo.Bounds_Self.Layout.Height);

    Build(QStringLiteral("({C:0,None} 1 ){C:0,None}"));
    bool bLeft, bLeftHide, bRight, bRightHide;
    D->GetInfo_AccompMarkerOfTwoSides(bLeft, bLeftHide, bRight, bRightHide);
    // A hidden marker still counts as standing at its edge, so each side reports both that it is
    // there and that it is hidden.
    EXPECT_TRUE(bLeft && bLeftHide && bRight && bRightHide);
}

// --- edit positions -------------------------------------------------------------------------------

TEST_F(TBranchDataTest, EditPositionsCountTheDashesOfNotes)
{
    // Positions: 1- takes 0 and 1, the barline 2, 2-- takes 3, 4 and 5.
    Build(QStringLiteral("1- | 2--"));
    EXPECT_EQ(D->Basic_GetSymbolCount_WithRightline(), 6);
    // RightLine is 0 on the note itself and counts its dashes from 1. Position 4 is the first dash
    // of symbol 2, whose positions run from 3 to 5. Insert is the index after the current symbol,
    // 1 for both positions of symbol 0, but from the last position onwards it is 9999 and not 3.
    struct TCase
    {
        int Pos;
        int Symbol;
        int RightLine;
        int First, End;
        int Insert;
    } Cases[] = {
        {-1, -1, 0, -1, -1, 0},   {0, 0, 0, 0, 1, 1},     {1, 0, 1, 0, 1, 1}, {2, 1, 0, 2, 2, 2},
        {3, 2, 0, 3, 5, 3},       {4, 2, 1, 3, 5, 3},     {5, 2, 2, 3, 5, 9999},
        {8, 2, 5, 3, 5, 9999}, // beyond the end: the last symbol
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Pos);
        // The 7s match no case, so both fields have to be written even for position -1, where the
        // call returns false.
        TrecZvk4NormalIndexAndRightlineIndex p{7, 7};
        EXPECT_EQ(D->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(c.Pos, p), c.Symbol >= 0);
        EXPECT_EQ(p.ASymbolIndex, c.Symbol);
        // Beyond the end the dash index keeps counting from the start of the last symbol: position
        // 8 gives 8 - 3 = 5, although that note has two dashes.
        EXPECT_EQ(p.ARightlineIndex, c.RightLine);
        EXPECT_EQ(D->GetBasicIndexFromEditPos(c.Pos), c.Symbol);
        EXPECT_EQ(D->GetEditPos_First_OfSameSymbol(c.Pos), c.First);
        EXPECT_EQ(D->GetEditPos_End_OfSameSymbol(c.Pos), c.End);
        EXPECT_EQ(D->EditPosToInsertPos(c.Pos), c.Insert);
        EXPECT_EQ(D->EditPosIsHome(c.Pos), c.Pos < 0);
    }
    // The way back gives the last position of a symbol: 1 for symbol 0, which covers 0 and 1, and
    // 5 for symbol 2. There is no symbol 3, hence -1.
    EXPECT_EQ(D->Basic_GetIndexWithRightline_FromNormalIndex(0), 1);
    EXPECT_EQ(D->Basic_GetIndexWithRightline_FromNormalIndex(2), 5);
    EXPECT_EQ(D->Basic_GetIndexWithRightline_FromNormalIndex(3), -1);
    EXPECT_EQ(D->GetSymbolFromEditPos(4), D->Basic_GetSymbol(2));
}

// --- arc queries ---------------------------------------------------------------------------------

TEST_F(TBranchDataTest, ArcQueries)
{
    Build(QStringLiteral("(1 (2 3) 4) 5 6"));
    EXPECT_EQ(D->ArcInfoArray_BasicIndexOf(1, 2), 0);
    // The ends may be given in either order.
    EXPECT_EQ(D->ArcInfoArray_BasicIndexOf(3, 0), 1);
    EXPECT_EQ(D->ArcInfoArray_BasicIndexOf(0, 2), -1);
    EXPECT_EQ(D->ArcInfoArray_GetArcArray_StartsFrom(1), QList<int>{0});
    EXPECT_TRUE(D->ArcInfoArray_GetArcArray_StartsFrom(2).isEmpty());
    // The arc 0..3 fills the queried range exactly and is not listed; it appears only in the wider
    // range 0..5. The similar query of the simple buffer does list such an arc.
    EXPECT_EQ(D->ArcInfoArray_WithinBasicIndexRange(TQXRange::Create2(0, 3)), QList<int>{0});
    EXPECT_EQ(D->ArcInfoArray_WithinBasicIndexRange(TQXRange::Create2(0, 5)), (QList<int>{0, 1}));
    struct TCase
    {
        int A, B;
        bool bCan;
    } Cases[] = {
        {4, 5, true},   // apart
        {0, 5, true},   // around both
        {3, 5, true},   // shares an end
        {2, 5, false},  // crosses the outer arc
        {1, 2, false},  // already there
        {-1, 2, false}, {4, 4, false},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(D->ArcInfoArray_CanAddArc(c.A, c.B), c.bCan) << c.A << " " << c.B;
}

// --- lyrics --------------------------------------------------------------------------------------

TEST_F(TBranchDataTest, ALyricLineWithoutPrefixIsTheVerseOfItsLineAtTheFirstNote)
{
    Settings.FontUsageForLyric = fuLyricExtra1;
    // The doubled backslashes reach the parser as a backslash and an n, which stand for a new
    // lyric line. Blanks at the very front are dropped from the stored text, while those before
    // the break are kept.
    Build(QStringLiteral("| 0 1 2 3"), QStringLiteral("  a b c  \\n\\nd e"));
    EXPECT_EQ(D->ABCText_Lyrics, QStringLiteral("a b c  \\n\\nd e"));
    ASSERT_EQ(D->ABCBuf_Lyrics.size(), 3);
    const TrecZvk4ABCParseInfo_Lyrics_Verse& V0 = D->ABCBuf_Lyrics[0];
    EXPECT_EQ(V0.LyricsArray.size(), 3);
    EXPECT_EQ(V0.VersePrefix.Value.VertInfo.VerseNumber, 0);
    EXPECT_FALSE(V0.VersePrefix.Value.ExtraInfo.bOcupyHorz);
    EXPECT_TRUE(V0.VersePrefix.Value.ExtraInfo.bOcupyVert);
    EXPECT_EQ(V0.VersePrefix.Value.ExtraInfo.FontUsage, fuLyricExtra1);
    // The first note, past the barline and the rest.
    EXPECT_EQ(V0.FromBasicIndex, 1);
    EXPECT_TRUE(D->ABCBuf_Lyrics[1].IsEmpty());
    // The empty line in the middle keeps its number, so "d e" is verse 2 and not verse 1.
    EXPECT_EQ(D->ABCBuf_Lyrics[2].VersePrefix.Value.VertInfo.VerseNumber, 2);

    // a b c on notes 1 2 3 of verse 0, d e on 1 2 of verse 2, one lyric line lower.
    ASSERT_EQ(D->Attach_GetCount(), 5);
    EXPECT_EQ(D->Lyric_GetAttachIndexRange(), TQXRange::Create2(0, 4));
    QList<int> Notes, Verses;
    for (int a = 0; a < 5; ++a)
    {
        Notes << D->Attach_GetBasicIndex(a);
        Verses << D->Lyric_GetVerseBufferIndexFromAttachIndex(a);
        EXPECT_TRUE(D->Attach_IsLyric(a));
    }
    // The attachments are ordered verse by verse, so the note indices start over where verse 2
    // begins.
    EXPECT_EQ(Notes, (QList<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(Verses, (QList<int>{0, 0, 0, 2, 2}));
    EXPECT_TRUE(D->Attach_GetSymbol(0)->CalcInfo.bIsLyricVerseStart);
    EXPECT_FALSE(D->Attach_GetSymbol(1)->CalcInfo.bIsLyricVerseStart);
    // Two line spacings, because the empty verse 1 between them keeps its room.
    EXPECT_NEAR(D->Attach_GetSymbol(3)->Pos().Y - D->Attach_GetSymbol(0)->Pos().Y,
                2.0f * DocOptions_Current().GetLyricTextLineTotalSpacing(), 1e-3f);
    // Below the notes.
    EXPECT_GT(D->Attach_GetSymbol(0)->Pos().Y, D->LineInfo.VertOffset_BasicSymbol_Bottom);
    // The flag sets the direction. False searches forwards from symbol 0 and finds 1, true
    // searches backwards from 4 and finds 3, and backwards from 0 there is nothing.
    EXPECT_EQ(D->Lyric_FindBasicIndexWithLyric(0, false), 1);
    EXPECT_EQ(D->Lyric_FindBasicIndexWithLyric(4, true), 3);
    EXPECT_EQ(D->Lyric_FindBasicIndexWithLyric(0, true), -1);
}

TEST_F(TBranchDataTest, LyricLocationsAreResolvedInsideTheBranch)
{
    // The expected indices count barlines, so the notes are 0, 1, 3, 4, 5 and 7. Measures and
    // notes in a prefix count from 1, which makes "@2,2" symbol 4. Of the eight syllables in the
    // longest case, the last two find no note and are dropped.
    struct TCase
    {
        const char* Lyrics;
        QList<int> Notes;
    } Cases[] = {
        {"W1@2,2:x y", {4, 5}},      // the second note of the second measure
        {"W1@2,1:x", {3}},           // its first note
        {"W1@4,1:x", {}},            // no such measure
        {"W1@@4:x", {3}},            // the fourth symbol
        {"W1@2R:x", {}},             // a barline carries no lyric
        {"a b/ c", {0, 1, 4}},       // "/" passes one note
        {"a| b", {0, 3}},            // "|" goes to the next measure's first note
        {"a b c d e f g h", {0, 1, 3, 4, 5, 7}}, // runs out of notes
        {"\u3000\u3000a b", {0, 1, 3, 4}}, // full-width spaces hold the first two notes
    };
    for (const TCase& c : Cases)
    {
        Build(QStringLiteral("1 2 | 3 4 5 | 6"), QString::fromUtf8(c.Lyrics));
        QList<int> Notes;
        for (int a = 0; a < D->Attach_GetCount(); ++a)
            if (D->Attach_IsLyric(a))
                Notes << D->Attach_GetBasicIndex(a);
        EXPECT_EQ(Notes, c.Notes) << c.Lyrics;
    }
}

TEST_F(TBranchDataTest, LyricsThatTakeRoomSideways)
{
    Build(QStringLiteral("1_ 2_ 3_ 4_"));
    // Each Build fills D anew, so the positions to be compared later are copied out as numbers. A
    // symbol pointer must not be kept from one Build to the next.
    const float Plain = D->Basic_GetSymbolPos(1).X;
    // A line without a prefix keeps only the gap between the lyrics' centres.
    Build(QStringLiteral("1_ 2_ 3_ 4_"), QStringLiteral("{Wonderfully} {long} b c"));
    const float Centred = D->Basic_GetSymbolPos(1).X;
    // With a prefix the lyrics take room sideways: the next note moves to keep them apart.
    Build(QStringLiteral("1_ 2_ 3_ 4_"), QStringLiteral("W1@1,1:{Wonderfully} {long} b c"));
    const TZvk4Symbol* A = D->Basic_GetSymbol(0);
    const TZvk4Symbol* B = D->Basic_GetSymbol(1);
    EXPECT_GT(B->Pos().X, Centred + 1.0f);
    EXPECT_GE(Centred, Plain);
    const float Gap = DocOptions_Current().Param_Lyric.GapBetweenEnglishLyrics;
    // Lyric bounds are relative to their note, so the note's X is added on both sides. The left
    // edge of the second syllable lies exactly one gap after the right edge of the first.
    EXPECT_NEAR(B->Pos().X + B->GetLyricBounds().GetLeft(), A->Pos().X + A->GetLyricBounds().GetRight() + Gap, 1e-3f);
    const TZvk4Symbol* LA = D->Attach_GetSymbol(A->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray[0]);
    const TZvk4Symbol* LB = D->Attach_GetSymbol(B->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray[0]);
    EXPECT_LT(const_cast<TZvk4Symbol*>(LA)->BoundsWithPos().GetRight(), const_cast<TZvk4Symbol*>(LB)->BoundsWithPos().X);
}

TEST_F(TBranchDataTest, FillerSyllablesWithTheOptionOn)
{
    for (bool bOn : {true, false})
    {
        SCOPED_TRACE(bOn);
        ApplicationOptions_Current().General.bRecognizeLyricChenCi = bOn;
        Build(QStringLiteral("1 2 3 4 5 6 |"), QStringLiteral("好（啊 呀 哈） 好 啊）"));
        ASSERT_EQ(D->Lyric_GetAttachIndexRange().Length, 6);
        // The full-width brackets enclose the second to the fourth syllable, and these are marked
        // when the option is on. The last syllable has a closing bracket with no opening one
        // before it and stays an ordinary syllable.
        const bool Want[] = {false, bOn, bOn, bOn, false, false};
        for (int a = 0; a < 6; ++a)
            EXPECT_EQ(static_cast<const TZvk4SymbolLyric*>(D->Attach_GetSymbol(a))->SymbolRec.IsChenCi(), Want[a]) << a;
    }
}

// --- spacing -------------------------------------------------------------------------------------

TEST_F(TBranchDataTest, AutoAlignWithoutItemsFallsBackToAutomaticSpacing)
{
    Build(QStringLiteral("1 2_ 3_ | 4"));
    // The coefficients of automatic spacing serve as the reference. Turning alignment on without
    // supplying items must reproduce them one by one.
    QList<float> Auto;
    for (int i = 0; i < D->Basic_GetCount(); ++i)
        Auto << D->Basic_GetSymbol(i)->AWCoef();
    Settings.bAutoAlign = true;
    Build(QStringLiteral("1 2_ 3_ | 4"));
    for (int i = 0; i < D->Basic_GetCount(); ++i)
        EXPECT_FLOAT_EQ(D->Basic_GetSymbol(i)->AWCoef(), Auto[i]) << i;

    // With items, the items' coefficients win where they are set.
    TrecZvk4SymbolControlOptions_AWCoef Item;
    Item.InitializeToLock(5.0f);
    // Items count from SymbolStartIndex, so item 1 belongs to symbol 1 + 1 = 2, the one that has
    // to get 5.0. Item 0, for symbol 1, is left at its default, and symbols 0 and 3 have no item.
    Settings.AutoAlignInfo.SymbolStartIndex = 1;
    Settings.AutoAlignInfo.SymbolCount = 2;
    Settings.AutoAlignInfo.SetItem(1, Item);
    Build(QStringLiteral("1 2_ 3_ | 4"));
    // No item, or a default one: the coefficient the symbol was made with, from its duration.
    const TrecZvk4DocOptionsParam_HorzSpacing_AWCoef& AW = DocOptions_Current().Param_HorzSpacing_AW;
    EXPECT_FLOAT_EQ(D->Basic_GetSymbol(0)->AWCoef(), AW.GetAWCoef(1.0f));
    EXPECT_FLOAT_EQ(D->Basic_GetSymbol(1)->AWCoef(), AW.GetAWCoef(0.5f));
    EXPECT_FLOAT_EQ(D->Basic_GetSymbol(3)->AWCoef(), 0.0f); // a barline is made without one
    // Automatic spacing gave the barline more than 0.5. The zero above therefore shows that the
    // automatic pass is not run once there are items.
    EXPECT_GT(Auto[3], 0.5f);
    EXPECT_FLOAT_EQ(D->Basic_GetSymbol(2)->AWCoef(), 5.0f);
    EXPECT_NEAR(D->Basic_GetAWCoef_2(2), 5.0f, 1e-4f);
}

TEST_F(TBranchDataTest, AnEndMarkerAfterAPlainQuarterPullsItsGapToAFifth)
{
    struct TCase
    {
        const char* Voice;
        bool bCompact;
        // The share of the room between no gap and the automatic gap that is left before the
        // marker. It is 0.2 after a quarter, 0.3 after an eighth and 0.1 after a quarter with the
        // compact option.
        float Factor;
    } Cases[] = {
        {"( 2 3 ) 5", false, 0.2f},
        {"( 2 3_ ) 5", false, 0.3f},
        {"( 2 3 ) 5", true, 0.1f},
    };
    for (const TCase& c : Cases)
    {
        DocOptions_Current().Param_HorzSpacing_Gap.bCompactAccompMarkerGapX = c.bCompact;
        Build(QString::fromUtf8(c.Voice));
        SCOPED_TRACE(c.Voice);
        TrecZvk4HorzSpacingInfoForGetAW I;
        // Symbol 0 is the opening marker, so 2 and 3 are the last enclosed note and the closing
        // marker.
        I.InitializeFromSymbol(D->Basic_GetSymbol(2), D->Basic_GetSymbol(3));
        const float NoGap = I.GetAWCoefForNoGap();
        const float Auto = D->_AutoGetAWCoef(I);
        // If the two coefficients were nearly equal, the check below would pass with any factor.
        ASSERT_GT(Auto - NoGap, 0.1f);
        // Interpolates between the two: with 1.0 for no gap and 2.0 for automatic, a factor of 0.2
        // gives 1.2.
        EXPECT_NEAR(D->Basic_GetSymbol(2)->AWCoef(), NoGap + (Auto - NoGap) * c.Factor, 1e-4f);
    }
}

TEST_F(TBranchDataTest, SymbolsStandOneAdvanceApartFromZero)
{
    Build(QStringLiteral("1 2_ 3_ | 4-"));
    EXPECT_FLOAT_EQ(D->Basic_GetSymbolPos(0).X, 0.0f);
    for (int i = 1; i < D->Basic_GetCount(); ++i)
    {
        const TZvk4Symbol* Prev = D->Basic_GetSymbol(i - 1);
        EXPECT_NEAR(D->Basic_GetSymbolPos(i).X, Prev->Pos().X + Prev->AW(), 1e-4f) << i;
        EXPECT_FLOAT_EQ(D->Basic_GetSymbolPos(i).Y, 0.0f);
        EXPECT_NEAR(D->Basic_GetAWCoef_2(i - 1), Prev->AWCoef(), 1e-4f) << i;
    }
    // The last note with a dash spans it.
    const TZvk4Symbol* Last = D->Basic_GetSymbol(4);
    // No symbol follows from which a distance could be taken, so the coefficient is the symbol's
    // own width in digit widths. An index past the end, as in the next check, gives 0.
    EXPECT_NEAR(D->Basic_GetAWCoef_2(4), const_cast<TZvk4Symbol*>(Last)->Bounds().Width / Last->DigitSize().Width, 1e-4f);
    EXPECT_FLOAT_EQ(D->Basic_GetAWCoef_2(5), 0.0f);

    float Total, Left, Middle, Right;
    D->GetWidthInfo(Total, Left, Middle, Right);
    // The first symbol stands at 0, so Left is what reaches out before it, Middle is the X of the
    // last symbol, and Right is what that symbol takes up beyond its X.
    EXPECT_FLOAT_EQ(Left, D->Basic_GetSymbol(0)->LeftWidth());
    EXPECT_FLOAT_EQ(Middle, Last->Pos().X);
    EXPECT_FLOAT_EQ(Right, Last->RightWidth());
    EXPECT_FLOAT_EQ(Total, Left + Middle + Right);
    // These ranges are given as start and length: symbols 0..4 and measures 0..1.
    EXPECT_EQ(D->LineInfo.BasicIndexRange, TQXRange(0, 5));
    EXPECT_EQ(D->LineInfo.MeasureIndexRange, TQXRange(0, 2));
}

// --- arcs, articulations, hiding -------------------------------------------------------------------

TEST_F(TBranchDataTest, ArcSymbolsSitAboveTheirNotesAndNestedOnesStack)
{
    Build(QStringLiteral("(1 (2 3) 4) 5"));
    ASSERT_EQ(D->ArcInfoArray.size(), 2);
    const TrecZvk4ArcInfoItem& Inner = D->ArcInfoArray[0];
    const TrecZvk4ArcInfoItem& Outer = D->ArcInfoArray[1];
    for (const TrecZvk4ArcInfoItem* a : {&Inner, &Outer})
    {
        ASSERT_GE(a->AttachIndex_Full, 0);
        EXPECT_FALSE(a->bWrap);
        const auto* s = dynamic_cast<const TZvk4SymbolArc*>(D->Attach_GetSymbol(a->AttachIndex_Full));
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->IsFull());
        EXPECT_EQ(D->Attach_GetBasicIndex(a->AttachIndex_Full), a->BasicIndexRange.StartIndex);
        EXPECT_EQ(s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2, a->BasicIndexRange.GetEndIndex());
        EXPECT_LT(s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y, D->Basic_GetSymbol(0)->CalcInfo.Bounds_Self.Layout.Y);
    }
    // The outer arc passes over the inner one.
    const auto Top = [this](const TrecZvk4ArcInfoItem& a) {
        TZvk4Symbol* s = D->Attach_GetSymbol(a.AttachIndex_Full);
        // The attach position is relative to the note, and adding the Y of the symbol's own bounds
        // gives its top edge. The notes all stand at Y 0, so the tops of arcs on different notes
        // can be compared directly.
        return s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y + s->Bounds().Y;
    };
    // A smaller Y is higher. The margin demands a clear distance between the two arcs and not just
    // different values.
    EXPECT_LT(Top(Outer), Top(Inner) - CoefToWorld_Y(0.2f));
    // A tenth of a digit outside the outer arc's notes.
    const float Tenth = CoefToWorld_X(0.1f);
    const auto* OuterArc = static_cast<const TZvk4SymbolArc*>(D->Attach_GetSymbol(Outer.AttachIndex_Full));
    // Note 0 stands at X 0, so the X of note 3 is already the distance between the outer notes; a
    // tenth is added at each end.
    EXPECT_NEAR(OuterArc->Rec().ArcLength_Full, D->Basic_GetSymbolPos(3).X + 2 * Tenth, 1e-3f);
    EXPECT_NEAR(OuterArc->Pos().X, -Tenth, 1e-4f);
}

TEST_F(TBranchDataTest, ArticulationsStackUpwardsAndHideLevelsHideAttachments)
{
    Build(QStringLiteral("({DunYin,ZhongYin}1 2) 3"));
    TZvk4Symbol* Note = D->Basic_GetSymbol(0);
    const QList<std::int32_t> Art = Note->CalcInfo.AttachmentsInfo.Articulations.AttachIndexArray;
    ASSERT_EQ(Art.size(), 2);
    // The gap is added to a Y that grows downwards, so a negative value moves the marks further
    // from the note and a positive one moves them closer.
    const float Gap = DigitHeightToMM(DocOptions_Current().ArticulationPosCoefY);
    const TZvk4Symbol* First = D->Attach_GetSymbol(Art[0]);
    const TZvk4Symbol* Second = D->Attach_GetSymbol(Art[1]);
    EXPECT_NEAR(First->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y,
                static_cast<TZvk4SymbolNote*>(Note)->BasicBounds().Y + Gap, 1e-4f);
    // The second mark starts from the first instead of the note: up by the height of the first,
    // then the same gap again.
    EXPECT_NEAR(Second->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y,
                First->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y
                    - const_cast<TZvk4Symbol*>(First)->Bounds().Height + Gap,
                1e-4f);
    // The arc clears them.
    const TZvk4Symbol* Arc = D->Attach_GetSymbol(D->ArcInfoArray[0].AttachIndex_Full);
    EXPECT_LT(Arc->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y, Second->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y);
    EXPECT_FALSE(Arc->Hided());
    EXPECT_FALSE(First->Hided());

    // Hide level 384: arcs and articulations.
    Build(QStringLiteral("({DunYin}1{C:0,Detail384} 2) 3"));
    EXPECT_TRUE(D->Attach_GetSymbol(D->ArcInfoArray[0].AttachIndex_Full)->Hided());
    EXPECT_TRUE(D->Attach_GetSymbol(D->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Articulations.AttachIndexArray[0])->Hided());
}

// --- the example of an accompaniment with lyrics -----------------------------------------------------

TEST_F(TBranchDataTest, ASlurredVoiceWithFiveSyllables)
{
    Build(QStringLiteral("(1 2) 3 4 | 5--- |"), QStringLiteral("春 眠 不 觉 晓"));
    ASSERT_EQ(D->Basic_GetCount(), 7);
    const QList<TZvk4SymbolType> Types = {sbstNote, sbstNote, sbstNote, sbstNote, sbstBarline, sbstNote, sbstBarline};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(D->Basic_GetSymbolType(i), Types[i]) << i;
    for (int i = 1; i < 7; ++i)
        EXPECT_GT(D->Basic_GetSymbolPos(i).X, D->Basic_GetSymbolPos(i - 1).X) << i;
    EXPECT_EQ(MeasureRanges(*D), QStringLiteral("0..4 5..6"));
    EXPECT_FLOAT_EQ(D->Basic_GetSymbol(5)->GetDV(), 4.0f);
    // Seven symbols and the three dashes of the long note make ten positions.
    EXPECT_EQ(D->Basic_GetSymbolCount_WithRightline(), 10);
    EXPECT_EQ(D->Basic_GetFirstNote(), 0);
    EXPECT_EQ(D->Basic_GetLastNote(), 5);
    EXPECT_EQ(D->GetPitchOfFirstNote().Digit, Digit1);

    ASSERT_EQ(D->ArcInfoArray.size(), 1);
    const TrecZvk4ArcInfoItem& Slur = D->ArcInfoArray[0];
    EXPECT_EQ(Slur.BasicIndexRange, TQXRange::Create2(0, 1));
    EXPECT_FALSE(Slur.bTie);
    EXPECT_EQ(Slur.Depth_Start, 0);
    EXPECT_EQ(Slur.Depth_End, 0);
    EXPECT_TRUE(D->Attach_GetSymbol(Slur.AttachIndex_Full)->IsArc());

    QList<int> Notes;
    QStringList Texts;
    // The attachments also include the slur, so the cast picks out the lyrics and skips the rest.
    for (int a = 0; a < D->Attach_GetCount(); ++a)
        if (const auto* L = dynamic_cast<const TZvk4SymbolLyric*>(D->Attach_GetSymbol(a)))
        {
            Notes << L->GetBasicIndex();
            Texts << L->SymbolRec.Data.GetLyricText();
            EXPECT_NEAR(L->Pos().X, D->Basic_GetSymbolPos(L->GetBasicIndex()).X, 1e-4f);
        }
    // The second note under the slur gets a syllable of its own, and the fifth syllable passes
    // over the barline at 4 to note 5.
    EXPECT_EQ(Notes, (QList<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(Texts.join(QString()), QStringLiteral("春眠不觉晓"));

    TGPRectF Bounds;
    const TZvk4SymbolPathItems Pathes = D->GetPathes(Bounds, false);
    EXPECT_FALSE(Pathes.empty());
    for (const TrecZvk4SymbolPathItem& p : Pathes)
        ASSERT_TRUE(p.APath);
    EXPECT_GT(Bounds.Width, 0.0f);
    EXPECT_FLOAT_EQ(Bounds.X, D->LineInfo.Bounds.Layout.X);
    // The small tolerance lets a shape that touches the edge pass despite rounding in the float
    // sums.
    const auto Contains = [&](const TGPRectF& r) {
        return r.X >= Bounds.X - 1e-3f && r.Y >= Bounds.Y - 1e-3f && r.GetRight() <= Bounds.GetRight() + 1e-3f
            && r.GetBottom() <= Bounds.GetBottom() + 1e-3f;
    };
    for (int i = 0; i < D->Basic_GetCount(); ++i)
        EXPECT_TRUE(Contains(D->Basic_GetSymbol(i)->BoundsWithPos())) << "basic " << i;
    for (int a = 0; a < D->Attach_GetCount(); ++a)
        EXPECT_TRUE(Contains(D->Attach_GetSymbol(a)->BoundsWithPos())) << "attach " << a;
    // Every path stays within the bounds too.
    for (const TrecZvk4SymbolPathItem& p : Pathes)
        EXPECT_TRUE(Contains(p.APath->GetBounds()));

    // Only the bounds: the same rectangle and no paths.
    TGPRectF Only;
    EXPECT_TRUE(D->GetPathes(Only, true).empty());
    EXPECT_EQ(Only, Bounds);
}

TEST_F(TBranchDataTest, BeamsJoinUnderlinedNotesWithinABeat)
{
    Build(QStringLiteral("1_ 2_ 3_ 4_ 5"));
    // Eighths last 0.5, so each pair fills one beat, and a beam does not run on into the next. The
    // quarter at index 4 has no underline and joins none.
    EXPECT_EQ(Ranges(D->_UnderlineConnect_GetInfoArray(TQXRange(0, 5))), QStringLiteral("0..1 2..3"));
    const QList<TGPRectF> Beams = D->_UnderlineConnect_GetRectArray(TQXRange(0, 5));
    ASSERT_EQ(Beams.size(), 2);
    EXPECT_LT(Beams[0].X, D->Basic_GetSymbolPos(0).X + 1.0f);
    EXPECT_GT(Beams[0].GetRight(), D->Basic_GetSymbolPos(1).X);
    EXPECT_LT(Beams[0].GetRight(), D->Basic_GetSymbolPos(2).X);

    // The beams are one path of their own when the layout draws them.
    const auto BeamPath = [&](const TZvk4SymbolPathItems& P) {
        // The beams are recognised by their outline alone: one path that reaches from the left
        // edge of the first beam to the right edge of the second.
        for (const TrecZvk4SymbolPathItem& p : P)
        {
            const TGPRectF r = p.APath->GetBounds();
            if (std::abs(r.X - Beams[0].X) < 1e-3f && std::abs(r.GetRight() - Beams[1].GetRight()) < 1e-3f)
                return true;
        }
        return false;
    };
    TGPRectF B;
    EXPECT_TRUE(BeamPath(D->GetPathes(B, false)));
    // Beams still holds the rectangles of the first build. Comparing them with the paths of the
    // second build works because the same text puts the notes in the same places.
    DocOptions_Current().bAutoBeam = false;
    Build(QStringLiteral("1_ 2_ 3_ 4_ 5"));
    EXPECT_FALSE(BeamPath(D->GetPathes(B, false)));
}

TEST_F(TBranchDataTest, ExtenderLinesRunUnderHeldSyllables)
{
    // The underscores in the first two syllables call for the line, which begins to the left of
    // the second note. Plain syllables on the same notes, further down, produce none.
    Build(QStringLiteral("1_ 2_ 3 4"), QStringLiteral("{啊_} {_} b c"));
    const QList<TGPRectF> Lines = D->_UnderlineConnect_GetRectArray_Lyrics(TQXRange(0, 4));
    ASSERT_FALSE(Lines.isEmpty());
    EXPECT_GT(Lines[0].Width, 0.0f);
    EXPECT_LT(Lines[0].X, D->Basic_GetSymbolPos(1).X);
    Build(QStringLiteral("1_ 2_ 3 4"), QStringLiteral("a b c d"));
    EXPECT_TRUE(D->_UnderlineConnect_GetRectArray_Lyrics(TQXRange(0, 4)).isEmpty());
}

} // namespace
