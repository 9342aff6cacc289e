// Layout information records: arcs, measures, lines, systems, spacing facts, meter/key/tempo.

#include <gtest/gtest.h>

#include "symbols/TrecDataForAddBarNumber.h"
#include "symbols/TrecDataForAddLineNumber.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"
#include "symbols/TrecZvk4LineInfoItem.h"
#include "symbols/TrecZvk4ArcInfoItem.h"
#include "symbols/TrecZvk4MeasureInfoItem.h"
#include "symbols/TrecZvk4SystemLineInfoItem.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

namespace
{

// Takes the upper number of the meter first, so M(3, 8) is 3/8. The tables below also use an upper
// number of 0, as in M(0, 4), for a measure without a fixed beat count.
TrecZvk4Meter M(int fenZi, int fenMu)
{
    return TrecZvk4Meter::Create(fenZi, fenMu);
}

// The reset has to come first: SetToDefault clears Meters_System and makes Meter_Final invalid, so
// it would wipe the values given here if it ran after them. An omitted system argument leaves the
// list empty.
TrecZvk4MeasureInfoItem Measure(float dvSum, const TrecZvk4Meter& finalMeter, QList<TrecZvk4Meter> system = {})
{
    TrecZvk4MeasureInfoItem m;
    m.SetToDefault();
    m.DVSum = dvSum;
    m.Meter_Final = finalMeter;
    m.Meters_System = system;
    return m;
}

// A kind with a duration, control options and settable total bounds.
class TSpacingSymbol : public TZvk4Symbol
{
public:
    // The initialiser list fills FType and FDuration before the body runs, so the getters already
    // answer correctly if CreateFromRec calls them. The bounds are written last. ALeft and ARight
    // are distances from the origin: 1.0 and 1.5 give a rectangle starting at -1.0 with width 2.5,
    // so its right edge lies at 1.5.
    TSpacingSymbol(TZvk4SymbolType AType, TZvk4Duration ADuration, float ALeft, float ARight)
        : FType(AType), FDuration(ADuration)
    {
        CreateFromRec(nullptr);
        CalcInfo.Bounds_Total.Layout = TGPRectF(-ALeft, -3.0f, ALeft + ARight, 3.0f);
    }
    TGPRectF CalcBounds() override { return {}; }
    void BuildElements() override {}
    // The symbol has no record behind it, which matches the null passed to CreateFromRec; copying
    // from a record therefore does nothing.
    void* GetSymbolRecPtr() override { return nullptr; }
    void SymbolRec_CopyFrom(const void*) override {}
    TZvk4SymbolType GetSymbolType() const override { return FType; }
    void SymbolRec_SetNoteStyleIndex(const TrecZvk4NoteStyleIndex&) override {}
    void SymbolRec_SetMainStyle(TZvk4NoteMainStyle) override {}
    void SymbolRec_SetSubStyle(TZvk4NoteSubStyle) override {}
    // Hands out the address of the member, so a test can edit Options after construction and the
    // next reader sees the change. The pointer is good only while the symbol lives.
    TrecZvk4SymbolControlOptions* GetControlOptionsPtr() override { return &Options; }
    TZvk4Duration GetDuration() const override { return FDuration; }
    bool WithLeftExtra() const override { return bLeftExtra; }

    TrecZvk4SymbolControlOptions Options;
    bool bLeftExtra = false;

private:
    TZvk4SymbolType FType;
    TZvk4Duration FDuration;
};

} // namespace

// The fields are set to other values before the reset, so the checks show what SetToDefault really
// writes. It leaves the two line indices alone, so code that reuses an item must set them itself.
TEST(LayoutInfoTest, ArcInfoDefaultsAndQuestions)
{
    TrecZvk4ArcInfoItem arc;
    arc.LineIndex_Start = 3;
    arc.LineIndex_End = 4;
    arc.bTie = true;
    arc.AttachIndex_Full = 9;
    arc.SetToDefault();
    EXPECT_EQ(arc.BasicIndexRange, TQXRange::Invalid());
    EXPECT_EQ(arc.Depth_Start, -1);
    EXPECT_FALSE(arc.bTie);
    EXPECT_EQ(arc.AttachIndex_Full, -1);
    EXPECT_EQ(arc.LineIndex_Start, 3); // kept
    EXPECT_EQ(arc.LineIndex_End, 4);
    // With no tie flag and no tuplet number the arc counts as a slur. Setting TupletNumber to 3
    // further down ends that.
    EXPECT_TRUE(arc.IsSlur());

    arc.AttachIndex_Full = 1;
    arc.AttachIndex_Left = 2;
    EXPECT_EQ(arc.GetAttachIndex(), 1);
    // The same indices give another answer once the arc wraps: unwrapped it uses the full index,
    // 1, and wrapped it uses the left one, 2.
    arc.bWrap = true;
    EXPECT_EQ(arc.GetAttachIndex(), 2);

    arc.SetToDefault();
    // Right side means that the right index is set while the left one is still -1. Index 0 is a
    // real position, so setting the left index to 0 is enough to turn the answer to false.
    arc.AttachIndex_Right = 5;
    EXPECT_TRUE(arc.IsRightSide());
    arc.AttachIndex_Left = 0;
    EXPECT_FALSE(arc.IsRightSide());

    arc.ABCInfo.TupletNumber = 3;
    EXPECT_TRUE(arc.IsTuplet());
    EXPECT_FALSE(arc.IsSlur());
    arc.ABCInfo.ExtraVertOffsetCoef = -0.5f;
    EXPECT_TRUE(arc.IsForceVertLocation());
}

// DVSum is counted in quarter notes, so a meter is filled when the sum equals upper number * 4 /
// lower number: 4/4 needs 4.0 and 3/8 needs 3 * 4 / 8 = 1.5.
struct TErrorCase
{
    float DVSum;
    TrecZvk4Meter Final;
    QList<TrecZvk4Meter> System;
    TZvk4DVErrorType Expected;
};

TEST(LayoutInfoTest, MeasureErrorTypes)
{
    // A sum 0.005 short still passes, and so do an empty measure and a free meter. A sum of 3.0
    // under 4/4 is only a possible error when the system also holds 3/4, and a plain error when it
    // holds just 4/4. 3.25 is 6.5 eighths, which no count of whole eighths can fill, and it is
    // expected as the big error.
    const TErrorCase cases[] = {
        {4.0f, M(4, 4), {}, detFine},
        {3.995f, M(4, 4), {}, detFine},
        {0.0f, M(4, 4), {}, detFine},
        {5.0f, M(0, 4), {}, detFine}, // free beat
        {3.0f, M(4, 4), {M(4, 4), M(3, 4)}, detMaybe},
        {3.0f, M(4, 4), {M(4, 4)}, detError},
        {3.25f, M(4, 4), {}, detBigError},
        {1.5f, M(3, 8), {M(3, 8)}, detFine},
    };
    for (const TErrorCase& c : cases)
    {
        const TrecZvk4MeasureInfoItem m = Measure(c.DVSum, c.Final, c.System);
        // Both values of the argument must give the same type for these rows.
        EXPECT_EQ(m.GetErrorType(false), c.Expected) << c.DVSum;
        EXPECT_EQ(m.GetErrorType(true), c.Expected) << c.DVSum;
    }
}

// An empty measure counts as full under a valid meter, but 3.0 in 2/4 does not, since too much is
// as wrong as too little. An invalid meter is never full here, even with a sum of 0.
TEST(LayoutInfoTest, MeasureFullness)
{
    EXPECT_TRUE(Measure(0.0f, M(4, 4)).bDVSumIsFull());
    EXPECT_TRUE(Measure(2.0f, M(2, 4)).bDVSumIsFull());
    EXPECT_FALSE(Measure(3.0f, M(2, 4)).bDVSumIsFull());
    EXPECT_TRUE(Measure(3.0f, M(2, 4)).bWithDVError(true));
    TrecZvk4Meter invalid;
    invalid.SetToInvalid();
    EXPECT_FALSE(Measure(0.0f, invalid).bDVSumIsFull());
}

TEST(LayoutInfoTest, NewMeterFromRealDV)
{
    struct TCase
    {
        float DVSum;
        int FenZi, FenMu; // 0/0: stays invalid
    };
    // Whole quarters are preferred, so 3.0 becomes 3/4 and not 6/8; 3.5 is no whole number of
    // quarters but is 7 eighths, hence 7/8. 1.995 is close enough to 2. 3.25 fits neither unit, 0
    // has nothing to count, and 1e30 is far beyond the range of an int, so these yield no meter.
    const TCase cases[] = {
        {3.0f, 3, 4}, {3.5f, 7, 8}, {1.995f, 2, 4}, {3.25f, 0, 0}, {0.0f, 0, 0}, {1e30f, 0, 0},
    };
    for (const TCase& c : cases)
    {
        // The measure keeps 4/4 as its final meter in every row, so the result depends on the sum
        // alone.
        const TrecZvk4Meter m = Measure(c.DVSum, M(4, 4)).GetNewMeterFromRealDV();
        EXPECT_EQ(m.FenZi, c.FenZi) << c.DVSum;
        EXPECT_EQ(m.FenMu, c.FenMu) << c.DVSum;
    }
}

TEST(LayoutInfoTest, MeasureSetToDefaultKeepsRepeatInfo)
{
    TrecZvk4MeasureInfoItem m = Measure(3.0f, M(3, 4), {M(3, 4)});
    m.RepeatInfo.Types.Include(mrtWithRepeatEnd);
    m.SongInfo.PartIndex = 2;
    // The song information, the system meters and the final meter are reset, but the repeat types
    // survive. Code that reuses an item for another measure has to clear them separately.
    m.SetToDefault();
    EXPECT_TRUE(m.RepeatInfo.Types.Contains(mrtWithRepeatEnd));
    EXPECT_EQ(m.SongInfo.PartIndex, 0);
    EXPECT_TRUE(m.Meters_System.isEmpty());
    EXPECT_FALSE(m.Meter_Final.IsValid());
}

TEST(LayoutInfoTest, SystemLineParts)
{
    TrecZvk4SystemLineInfoItem s;
    // A fresh item has no lines at all, yet it answers as a single part, and the meter of its last
    // measure is invalid.
    EXPECT_TRUE(s.IsSinglePart());
    EXPECT_FALSE(s.GetMeterForLastMeasure().IsValid());
    s.NonEmptyLineArray = {4, 6, 7};
    s.MeasureMeterArray = {M(4, 4), M(3, 4)};
    EXPECT_TRUE(s.IsMultiParts());
    EXPECT_EQ(s.GetPartsCount(), 3);
    EXPECT_EQ(s.GetLineIndex(1), 6);
    EXPECT_EQ(s.GetLineIndex(-1), -1);
    EXPECT_EQ(s.GetLineIndex(3), -1);
    EXPECT_EQ(s.GetPartIndex(7), 2);
    EXPECT_EQ(s.GetPartIndex(5), -1);
    EXPECT_EQ(s.GetMeterForLastMeasure(), M(3, 4));
}

TEST(LayoutInfoTest, MeterAndKeyAndTempo)
{
    TrecZvk5MeterAndKeyAndTempo a;
    a.SetToInvalid();
    EXPECT_FALSE(a.IsValid());
    // Writing the text changes the record: the invalid meter, key and tempo are replaced by the
    // defaults that are written, 4/4, 1=C and 120. The merge below depends on this, because it
    // copies the record after it was filled.
    EXPECT_EQ(a.ToABCText(), "{1=C,4/4}\\s{J=120.00}");
    EXPECT_TRUE(a.MeterIsValid() && a.KeyIsValid() && a.TempoIsValid()); // the record now holds them

    TrecZvk5MeterAndKeyAndTempo b;
    b.SetToInvalid();
    b.Meter = M(3, 4);
    b.Tempo = 96.0f;
    // Meter and tempo are enough to make the record valid although its key is not set.
    EXPECT_TRUE(b.IsValid());
    TrecZvk5MeterAndKeyAndTempo merged = a;
    // Merge takes over only what is valid in the argument. Meter and tempo change to 3/4 and 96,
    // and the key stays because b has none.
    merged.Merge(b);
    EXPECT_EQ(merged.Meter, M(3, 4));
    EXPECT_FLOAT_EQ(merged.Tempo, 96.0f);
    EXPECT_TRUE(merged.Key.SameWith(a.Key));
    EXPECT_FALSE(merged.SameWith(a));
    TrecZvk5MeterAndKeyAndTempo near = merged;
    // Tempos are compared with a tolerance, so a difference of 0.005 still counts as the same.
    near.Tempo = 96.005f;
    EXPECT_TRUE(near.SameWith(merged));
}

TEST(LayoutInfoTest, CommandDataDefaults)
{
    // The nested mode and style records are changed before the reset, so the checks show that
    // SetToDefault reaches into them as well as the outer fields.
    TrecDataForAddBarNumber bar;
    bar.Mode.EveryCount = 9;
    bar.Style.DigitCount = 4;
    bar.Color = 0xFF00FF00u;
    bar.SetToDefault();
    EXPECT_EQ(bar.Mode.Every, 0);
    EXPECT_EQ(bar.Mode.EveryCount, 5);
    EXPECT_EQ(bar.Mode.Start, 1);
    EXPECT_FLOAT_EQ(bar.Style.PosYCoef, -2.0f);
    EXPECT_EQ(bar.Style.DigitCount, 2);
    EXPECT_EQ(bar.Style.FrameType, 1);
    EXPECT_EQ(bar.Color, 0xFF000000u);
    EXPECT_TRUE(bar.bAutoColor && bar.bAlignToLeftMarginWhenLineStart && !bar.bDetectPickup);

    TrecDataForAddLineNumber line;
    line.StartNumber = 7;
    line.Style.ScaleXY = 2.0f;
    line.SetToDefault();
    EXPECT_EQ(line.StartNumber, 1);
    EXPECT_FLOAT_EQ(line.Style.ScaleXY, 1.0f);
    EXPECT_EQ(line.Style.DeltaPosCoef, TGPPointF(0.0f, 0.0f));
}

TEST(LayoutInfoTest, LineInfo)
{
    // The document options are global and shared by the tests in one process, so they are reset
    // before anything is measured against them.
    DocOptions_Current().SetToDefault();
    TrecZvk4LineInfoItem line;
    line.BaselineY = 7.0f;
    line.SetToDefault();
    EXPECT_FLOAT_EQ(line.ZoomFactor, 1.0f);
    EXPECT_EQ(line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1);
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(line.GetBasicIndexRangeExcludeReturn(), TQXRange::Invalid());

    // A range is a start and a length: (10, 6) covers 10 to 15. With a return at the end of the
    // line the last index drops out, so the length becomes 5 and the start stays.
    line.BasicIndexRange = TQXRange(10, 6);
    line.MeasureIndexRange = TQXRange(2, 2);
    EXPECT_EQ(line.GetBasicIndexRangeExcludeReturn(), TQXRange(10, 6));
    line.bWithReturn = true;
    EXPECT_EQ(line.GetBasicIndexRangeExcludeReturn(), TQXRange(10, 5));

    line.BaselineY = 50.0f;
    // Y grows downwards, so heights above the baseline are subtracted. With a digit height of 10
    // the barline would run from 50 - 16 = 34 to 50 + 5 = 55, and the digit middle would be at 45.
    const float h = GetNormalDigitSize().Height;
    EXPECT_FLOAT_EQ(line.GetBarlineTop(), 50.0f - 1.6f * h);
    EXPECT_FLOAT_EQ(line.GetBarlineBottom(), 50.0f + 0.5f * h);
    EXPECT_FLOAT_EQ(line.GetDigitMiddle(), 50.0f - 0.5f * h);
    line.Bounds.Layout = TGPRectF(0, 40, 100, 15);
    EXPECT_FLOAT_EQ(line.GetBoundsTop(), 40.0f);
    EXPECT_FLOAT_EQ(line.GetBoundsBottom(), 55.0f);
}

TEST(LayoutInfoTest, HorzSpacingFromSymbols)
{
    DocOptions_Current().SetToDefault();
    TSpacingSymbol note(sbstNote, sd2th, 1.0f, 1.5f);
    note.CalcInfo.DV.DV = 2.0f;
    note.CalcInfo.DV.bAtFullBeat_After = true;
    TSpacingSymbol next(sbstNote, sd8th, 0.75f, 1.0f);
    next.bLeftExtra = true;
    const float w = note.DigitSize().Width;
    // The width is the divisor in the checks below, so the test stops here if it is not positive.
    ASSERT_GT(w, 0.0f);

    TrecZvk4HorzSpacingInfoForGetAW info;
    EXPECT_TRUE(info.IsInvalid());
    // The first symbol is required: without it the record stays invalid even though a next symbol
    // is given.
    info.InitializeFromSymbol(nullptr, &next);
    EXPECT_TRUE(info.IsInvalid());

    info.InitializeFromSymbol(&note, &next);
    EXPECT_TRUE(info.ThisSymbolIsNote());
    EXPECT_TRUE(info.NextSymbolIsNote());
    EXPECT_FLOAT_EQ(info.ThisSymbol_DV, 2.0f);
    EXPECT_TRUE(info.bAtFullBeat());
    EXPECT_TRUE(info.IsWithRightLine());
    EXPECT_TRUE(info.NextIsWithUnderline());
    EXPECT_TRUE(info.NextSymbol_bWithLeftExtra);
    EXPECT_TRUE(info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked);
    // The gap-free advance is the right part of this symbol plus the left part of the next one, in
    // digit widths: (1.5 + 0.75) / w.
    EXPECT_FLOAT_EQ(info.GetAWCoefForNoGap(), (1.5f + 0.75f) / w);

    // A return adds no width of its own. Its left part of 0.5 is left out, so the result equals
    // that of a missing next symbol.
    TSpacingSymbol ret(sbstReturn, sdNone, 0.5f, 0.5f);
    info.InitializeFromSymbol(&note, &ret);
    EXPECT_TRUE(info.ThisSymbolIsLastSymbol());
    EXPECT_FLOAT_EQ(info.GetAWCoefForNoGap(), 1.5f / w);
    info.InitializeFromSymbol(&note, nullptr);
    EXPECT_EQ(info.NextSymbol_Type, sbstNone);
    EXPECT_FALSE(info.NextSymbol_bWithLeftExtra);
    EXPECT_FLOAT_EQ(info.GetAWCoefForNoGap(), 1.5f / w);

    note.Options.AWCoef.RightLineSpacingCoefArray[0] = 1.0f; // locked dash spacing
    // The record holds what was read during the call, so it must be filled again before the
    // changed option shows. The half note still has its right line, but the entry in the array now
    // counts as a lock.
    info.InitializeFromSymbol(&note, nullptr);
    EXPECT_FALSE(info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked);

    // No next symbol is passed here; the flag decides which one is assumed. True gives a quarter
    // note with a left width coefficient of 0.5, false a barline with 0.1.
    info.InitializeFromSymbol_ForBranchAlign(&note, true);
    EXPECT_TRUE(info.NextSymbolIsNote());
    EXPECT_EQ(info.NextSymbol_Duration, sd4th);
    EXPECT_FLOAT_EQ(info.NextSymbol_LeftWidth, CoefToWorld_X(0.5f));
    info.InitializeFromSymbol_ForBranchAlign(&note, false);
    EXPECT_TRUE(info.NextSymbolIsBarline());
    EXPECT_FLOAT_EQ(info.NextSymbol_LeftWidth, CoefToWorld_X(0.1f));
}
