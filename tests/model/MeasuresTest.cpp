/*
 * Builds small song models from voice text and checks how their symbols are grouped into measures,
 * and what the model then answers about durations, meters, barlines, lines, bar numbers and
 * positions. Each test makes its own model, so no state passes from one test to another. Symbols
 * and measures are addressed by zero-based index, and the expected numbers come from counting the
 * tokens of the voice, where barlines, meters and line breaks take an index just as notes do.
 * Tests about lines, systems or positions first overwrite that data in the model and then query
 * it, so the setup has to come before the lookups. Long-rest tests also attach signs through the
 * helpers in the middle of the file.
 */
#include "tests/model/ModelDocFixture.h"

#include "document/ZvkABCSectionAttachments.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Keeps the expected tables short. The pair need not be a real meter: 0/0 and 0/4 are passed as
// well, to ask for the measure's own final meter.
TrecZvk4Meter Meter(int n, int d)
{
    return TrecZvk4Meter::Create(n, d);
}

// One voice and the measures expected from it, written as first..last symbol indices joined by
// blanks. In "1 1 | 2 3" the barline is symbol 2 and closes measure 0, which gives "0..2 3..4".
struct TScanCase
{
    const char* Voice;
    const char* Measures;
    // -1 is itself an expected answer, meaning that measure 1 has no left barline, so the value
    // that skips the check has to be a different one.
    int LeftBarlineOfMeasure1; // -2: no such check
};

TEST(MeasuresTest, ScanFindsMeasuresAndTheirBarlines)
{
    const TScanCase Cases[] = {
        // A first barline opens measure 0 as its left barline.
        {"| 1 1 1 1 | 2 2 2 2 |", "0..5 6..10", -1},
        // The line break belongs to no measure.
        {"1 1 1 1 | $ 2 2 |", "0..4 6..8", -1},
        // Trailing notes without a barline are a last measure.
        {"1 1 | 2 3", "0..2 3..4", -1},
        // A second barline opens the next measure.
        {"1 1 | | 2 2 |", "0..2 3..6", 3},
        // A barline alone before a line break is a measure of one symbol.
        {"1 1 | | $ 2", "0..2 3..3 5..5", -1},
        {"$ $", "", -2},
    };
    for (const TScanCase& c : Cases)
    {
        SCOPED_TRACE(c.Voice);
        TDocModel m(QString::fromUtf8(c.Voice));
        EXPECT_EQ(MeasureRanges(*m), QString::fromUtf8(c.Measures));
        if (c.LeftBarlineOfMeasure1 != -2)
        {
            EXPECT_EQ(m->Measure_GetLeftBarline(1), c.LeftBarlineOfMeasure1);
        }
        // Checks the reverse lookup against the ranges: a symbol must lie inside the measure it is
        // mapped to, and a line break must map to -1.
        for (int i = 0; i < m->Basic_GetCount(); ++i)
        {
            const int k = m->GetMeasureIndexFromBasicIndex(i);
            if (m->Basic_IsReturn(i))
                EXPECT_EQ(k, -1) << i;
            else
                EXPECT_TRUE(m->Measure_GetBasicIndexRange(k).Include(i)) << i;
            // The fast variant, given 0 as its second argument, has to agree with the plain lookup
            // for every symbol, line breaks included.
            EXPECT_EQ(m->GetMeasureIndexFromBasicIndex_Fast(i, 0), k) << i;
        }
    }
    TDocModel m(QStringLiteral("| 1 1 1 1 | 2 2 2 2 |"));
    // Symbol 0 is the opening barline and symbol 5 the closing one, so leaving out the barlines
    // turns 0..5 into 1..4. Measure 1 starts directly with note 6, because barline 5 already
    // belongs to measure 0.
    EXPECT_EQ(m->Measure_GetLeftBarline(0), 0);
    EXPECT_EQ(m->Measure_GetRightBarline(0), 5);
    EXPECT_EQ(RangeText(m->Measure_GetBasicIndexRange_NoBarline(0)), QStringLiteral("1..4"));
    EXPECT_EQ(m->Measure_GetFirstNote(1), 6);
    EXPECT_EQ(m->Measure_GetLastNote(1), 9);
}

TEST(MeasuresTest, SumsAndPositionsWithinMeasure)
{
    // An underscore halves a note, a dash adds a beat and a dot adds half the value. Measure 0 is
    // 1 + 0.5 + 0.5 + 2 = 4 beats and measure 1 is 1.5 + 0.5 = 2.
    TDocModel m(QStringLiteral("1 2_ 3_ 4- | 5. 6_"));
    ASSERT_EQ(m->Measure_GetCount(), 2);
    EXPECT_FLOAT_EQ(m->Measure_GetDVSum(0), 4.0f);
    EXPECT_FLOAT_EQ(m->Measure_GetDVSum(1), 2.0f);
    // Beats elapsed before each symbol, counted from the start of its own measure. The barline at
    // index 4 reads the full 4.0 of the measure it closes, and the count restarts at 0 for symbol
    // 5.
    const float Before[] = {0.0f, 1.0f, 1.5f, 2.0f, 4.0f, 0.0f, 1.5f};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(m->GetBeatPosWithinMeasure(i), Before[i]) << i;
    // The eighth after the first beat is off the beat, the one after it on.
    EXPECT_TRUE(m->Basic_GetCalcInfoPtr(1)->DV.bAtFullBeat_Before);
    EXPECT_FALSE(m->Basic_GetCalcInfoPtr(2)->DV.bAtFullBeat_Before);
    // Symbol 2 starts at beat 1.5 and lasts half a beat, so it ends on beat 2: off the beat before
    // it, on the beat after it.
    EXPECT_TRUE(m->Basic_GetCalcInfoPtr(2)->DV.bAtFullBeat_After);
    EXPECT_TRUE(m->IsFirstNoteWithinMeasure(0));
    EXPECT_FALSE(m->IsFirstNoteWithinMeasure(1));
    EXPECT_TRUE(m->IsFirstNoteWithinMeasure(5));
    EXPECT_FALSE(m->IsFirstNoteWithinMeasure(4)); // a barline
}

TEST(MeasuresTest, MeterSymbolsSetTheMetersInForce)
{
    // The meter in the middle of measure 1 is that measure's meter; the title gives 3/4 before.
    TDocModel m(QStringLiteral("1 1 1 | 1 2/4 1 | 1 1 | $ 2 2"), QStringLiteral("{1=C,3/4}"));
    ASSERT_EQ(m->Measure_GetCount(), 4);
    // The 2/4 stands after the first note of measure 1 yet holds for that whole measure, and it
    // stays in force for measures 2 and 3, across the line break. With these meters the sums 3, 2,
    // 2 and 2 all fit, so no measure has a duration error.
    const TrecZvk4Meter Want[] = {Meter(3, 4), Meter(2, 4), Meter(2, 4), Meter(2, 4)};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(m->MeasureInfoArray[k].Meterrr, Want[k]) << k;
        EXPECT_EQ(m->Measure_GetFinalMeter(k), Want[k]) << k;
        EXPECT_FALSE(m->Measure_IsWithDVError(k)) << k;
    }
    // On the line break: 4/4 unless asked to look back.
    EXPECT_EQ(m->GetFinalMeterFromBasicIndex(11, false), Meter(4, 4));
    // Symbol 11 is the line break, which belongs to no measure. Looking back reaches measure 2 and
    // its 2/4.
    EXPECT_EQ(m->GetFinalMeterFromBasicIndex(11, true), Meter(2, 4));
    EXPECT_EQ(m->GetFinalMeterAtBasicIndex(0), Meter(3, 4));
}

TEST(MeasuresTest, MeasureOfOnlyAMeterHasNoExtraDurationNorError)
{
    TDocModel m(QStringLiteral("1 1 1 1 | 3/4 | 1 1 1 |"), QStringLiteral("{1=C,4/4}"));
    ASSERT_EQ(m->Measure_GetCount(), 3);
    EXPECT_FLOAT_EQ(m->Measure_GetDVSum(1), 0.0f);
    // Measure 1 holds just the meter and its barline. Its sum is 0, but the difference to 4/4 is
    // reported as 0 and not as -4, so a measure without notes does not count as too short.
    EXPECT_FLOAT_EQ(m->Measure_GetExtraDV(1, Meter(4, 4)), 0.0f);
    EXPECT_FALSE(m->Measure_IsWithDVError(1));
    EXPECT_EQ(m->Measure_GetFinalMeter(2), Meter(3, 4));
}

TEST(MeasuresTest, ExtraDurationUsesTheGivenMeterOrTheFinalOne)
{
    TDocModel m(QStringLiteral("1 1 1 | 1 1 1 1 |"), QStringLiteral("{1=C,3/4}"));
    // Extra is the measure's sum minus the length of the given meter, in quarter beats. Measure 0
    // has 3 beats, so against 4/4 it gives -1. Measure 1 has 4, which is 1 too many for the final
    // 3/4 but exactly fills 2/2. Measures that do not exist give 0.
    struct
    {
        int Measure;
        TrecZvk4Meter ShouldBe;
        float Extra;
    } const Cases[] = {
        {0, Meter(4, 4), -1.0f}, {0, Meter(0, 0), 0.0f}, {0, Meter(0, 4), 0.0f}, // free beat: the final meter
        {1, Meter(0, 0), 1.0f},  {1, Meter(2, 2), 0.0f}, {5, Meter(4, 4), 0.0f},  {-1, Meter(4, 4), 0.0f},
    };
    for (const auto& c : Cases)
        EXPECT_FLOAT_EQ(m->Measure_GetExtraDV(c.Measure, c.ShouldBe), c.Extra)
            << c.Measure << " " << c.ShouldBe.FenZi << "/" << c.ShouldBe.FenMu;
    EXPECT_TRUE(m->Measure_IsWithDVError(1));
}

TEST(MeasuresTest, BadIndicesAnswerNone)
{
    TDocModel m(QStringLiteral("1 1 | 2 2 |"));
    // Two measures, six symbols: 6 is bad for both.
    EXPECT_FALSE(m->Measure_CheckIndex(2));
    // The constructor takes a start and a count, while Create2 takes a first and a last index.
    // This range therefore means measures 1 and 2, and it fails because measure 2 does not exist.
    EXPECT_FALSE(m->Measure_CheckIndex(TQXRange(1, 2)));
    // Besides the near misses, the list holds both ends of int, where index arithmetic such as b -
    // 1 or b + 1 would overflow.
    const int Bad[] = {-1, 6, 1000, INT_MIN, INT_MAX};
    for (int b : Bad)
    {
        SCOPED_TRACE(b);
        EXPECT_FALSE(m->Measure_CheckIndex(b));
        EXPECT_FALSE(m->Measure_GetBasicIndexRange(b).IsValid());
        EXPECT_EQ(m->Measure_GetFirstBasicIndex(b), -1);
        EXPECT_EQ(m->Measure_GetLastNote(b), -1);
        EXPECT_EQ(m->Measure_GetLeftBarline(b), -1);
        EXPECT_FALSE(m->Measure_HasNote(b));
        EXPECT_FALSE(m->Measure_GetFinalMeter(b).IsValid());
        EXPECT_FALSE(m->Measure_GetMeter_System(b).IsValid());
        EXPECT_FALSE(m->Measure_IsWithDVError(b));
        EXPECT_FALSE(m->Measure_IsPickupMeasure(b));
        EXPECT_FALSE(m->IsHidedRestMeasure(b));
        EXPECT_FLOAT_EQ(m->Measure_GetDVSum(b), 0.0f);
        EXPECT_FALSE(m->Measure_IsAtLineStart(b));
        EXPECT_EQ(m->GetMeasureIndexFromBasicIndex(b), -1);
        EXPECT_FALSE(m->GetFinalMeterAtBasicIndex(b).IsValid());
        // The one lookup here that answers a bad index with a usable meter: 4/4, even when asked
        // to look back. GetFinalMeterAtBasicIndex returns an invalid meter for the same index.
        EXPECT_EQ(m->GetFinalMeterFromBasicIndex(b, true), Meter(4, 4));
        // With b = -1 the range covers -1 and 0, so it is partly inside the song and must still be
        // refused as a whole, not clipped. With INT_MAX the end of the range no longer fits an
        // int.
        EXPECT_FALSE(m->MeasureRange_GetBasicIndexRange(TQXRange(b, 2)).IsValid());
        EXPECT_FALSE(m->GetMeasureRangeFromBasicIndexRange(TQXRange(b, 2)).IsValid());
        // The two long-rest queries treat their outputs differently on failure. The single one
        // leaves Count as it was, while the multi one resets the attachment index to -1 and the
        // range to invalid.
        int Count = 7;
        EXPECT_FALSE(m->Measure_IsSingleLongRest(b, Count));
        EXPECT_EQ(Count, 7);
        int AttachIndex = 0;
        TQXRange Range;
        EXPECT_FALSE(m->Measure_IsMultiLongRest(b, AttachIndex, Range, Count));
        EXPECT_EQ(AttachIndex, -1);
        EXPECT_FALSE(Range.IsValid());
        EXPECT_EQ(m->GetBarNumberOfMeasure(b), QString());
        EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(b), -1);
        EXPECT_TRUE(m->Measure_GetBounds_Note(b).IsEmptyArea());
        EXPECT_FALSE(m->Measure_GetBounds_Note_RectAtPage(b).IsValid());
        TrecZvk5MeterAndKeyAndTempo Change;
        EXPECT_FALSE(m->Measure_WithMeterAndKeyAndTempoChange(b, Change));
        EXPECT_FALSE(m->Basic_GetPagePos(b).IsValid());
        EXPECT_FALSE(m->Basic_GetSymbolBounds_RectAtPage(b).IsValid());
        EXPECT_FALSE(m->Basic_GetSymbolBounds_RectAtPage_Range(TQXRange(b, 2)).IsValid());
        EXPECT_FALSE(m->Basic_IsLineStart(b));
    }
    EXPECT_EQ(RangeText(m->MeasureRange_GetBasicIndexRange(TQXRange(0, 2))), QStringLiteral("0..5"));
    // Symbols 1 to 3 touch both measures, since symbol 3 is the first note of measure 1, so the
    // result is widened to whole measures 0..1.
    EXPECT_EQ(RangeText(m->GetMeasureRangeFromBasicIndexRange(TQXRange(1, 3))), QStringLiteral("0..1"));
}

TEST(MeasuresTest, LaterPartLongerThanTheFirstReadsOnlyTheFirstPart)
{
    // Line 0 (part 0): measures 0, 1; line 1 (part 1): measures 2, 3, 4, one system line.
    TDocModel m(QStringLiteral("1 1 1 | 2/4 1 1 | $ 1 1 1 | 1 1 | 1 1 | $"), QStringLiteral("{1=C,3/4}"));
    ASSERT_EQ(m->Measure_GetCount(), 5);
    // The layout is set by hand so that the second line has one measure more than the first.
    // Measure 4 is then a third column with no partner in the first part.
    m->LineRangeArray = {TQXRange::Create2(0, 1), TQXRange::Create2(2, 4)};
    m->SystemLineRangeArray = {TQXRange::Create2(0, 1)};
    TrecZvk4SystemLineInfoItem System;
    System.LineIndexRange = TQXRange::Create2(0, 1);
    System.NonEmptyLineArray = {0, 1};
    m->SystemLineInfoArray = {System};
    m->SectionInfoArray[0].LineIndexRange = TQXRange::Create2(0, 1);
    // Clearing the final meters first makes sure that the values compared below were written by
    // the update and were not there before it.
    for (auto& Item : m->MeasureInfoArray)
        Item.Meter_Final.SetToInvalid();
    m->MeasureInfo_UpdateFinalMeter_AllSong();
    // Meters go by column and not by symbol order. Measure 2 follows the 2/4 of measure 1 in the
    // voice, but it stands in column 0 and so gets 3/4 like measure 0. Measure 4, past the end of
    // the first part, gets the 2/4 of the column before it.
    const TrecZvk4Meter Want[] = {Meter(3, 4), Meter(2, 4), Meter(3, 4), Meter(2, 4), Meter(2, 4)};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(m->Measure_GetFinalMeter(k), Want[k]) << k;
}

TEST(MeasuresTest, LineEndsSkipEmptyLines)
{
    TDocModel m(QStringLiteral("1 | 2 | 3 | 4 | 5 |"));
    m->LineRangeArray = {TQXRange::Create2(0, 1), TQXRange::Invalid(), TQXRange::Create2(2, 2), TQXRange::Invalid(),
                         TQXRange::Create2(3, 4)};
    const int Line[] = {0, 0, 2, 4, 4};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(m->Measure_GetLineIndex(k), Line[k]) << k;
    EXPECT_TRUE(m->Measure_IsAtLineStart(2));
    EXPECT_TRUE(m->Measure_IsAtLineEnd(2));
    EXPECT_FALSE(m->Measure_IsAtLineEnd(3));
    EXPECT_TRUE(m->Measure_IsAtLineEnd(4));
    EXPECT_EQ(m->Measure_GetLineIndex(5), -1);
    EXPECT_EQ(RangeText(m->MeasureRange_GetLineRange(TQXRange::Create2(1, 3))), QStringLiteral("0..4"));
    EXPECT_TRUE(m->MeasureRangeIsAtSameLine(TQXRange::Create2(3, 4)));
    EXPECT_FALSE(m->MeasureRangeIsAtSameLine(TQXRange::Create2(1, 2)));
    EXPECT_TRUE(m->MeasureRange_AtSameLine(TQXRange::Create2(0, 1)));
    EXPECT_EQ(m->GetMeasureCountFromLineRange(TQXRange::Create2(1, 4)), 3);
    EXPECT_EQ(m->GetMeasureCountFromLineRange(TQXRange::Create2(3, 9)), 2);
    EXPECT_EQ(m->GetMeasureCountFromLineRange(TQXRange::Invalid()), 0);
}

TEST(MeasuresTest, HiddenRestMeasureNeedsHiddenRestsOnly)
{
    TDocModel m(QStringLiteral("0 0 | 1 0 |"));
    EXPECT_FALSE(m->IsHidedRestMeasure(0)); // nothing hidden
    // Hides every symbol, barlines and the note included, so the two measures now differ only in
    // that measure 1 contains a note.
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        m->Basic_GetSymbol(i)->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    EXPECT_TRUE(m->IsHidedRestMeasure(0));
    EXPECT_FALSE(m->IsHidedRestMeasure(1)); // holds a note
}

TEST(MeasuresTest, LookupsStayFastOnLongVoices)
{
    QString Voice;
    // Five symbols per measure, so symbol i belongs to measure i / 5. With about 100,000 lookups,
    // a search that walked the measures from the start each time would take around a billion
    // steps.
    for (int i = 0; i < 20000; ++i)
        Voice += QStringLiteral("1 2 3 4 | ");
    TDocModel m(Voice);
    ASSERT_EQ(m->Measure_GetCount(), 20000);
    int Sum = 0;
    // Matches are counted and compared once at the end, which avoids an assertion per symbol.
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        Sum += m->GetMeasureIndexFromBasicIndex(i) == i / 5 ? 1 : 0;
    EXPECT_EQ(Sum, m->Basic_GetCount());
}

// An ".Attachments" Text item read and made into its symbol as the build does, bound to the
// basic symbol.
void AttachText(TZvk4SimpleBuffer& AModel, int ABasicIndex, const QString& AText)
{
    // The item text numbers symbols from 1, hence the + 1, while Initialize below takes the
    // zero-based index. The text is filled in last, so a percent sign with a number inside it is
    // not taken for a placeholder.
    const QString Line = QStringLiteral("Text@@%1(0.00,-2.50) = Text, %2").arg(ABasicIndex + 1).arg(AText);
    TrecZvk4SectiontItemWithParseInfo_Attachments Item;
    int End = -1;
    // A failing ASSERT returns from this helper only; the calling test goes on and fails at its
    // own checks.
    ASSERT_TRUE(ABC_SectionAttachments_ParseItem(Line, TQXRange(0, int(Line.size())), Item, End));
    TrecZvk4AttachBufferItem A;
    A.Initialize(ABasicIndex);
    A.Symbol = TZvk4SimpleBuffer::CreateAttachSymbol_FromSectionItem(Item.Value);
    ASSERT_TRUE(A.Symbol);
    A.Symbol->Update(true);
    ASSERT_GE(AModel.Attach_AddItem(A), 0);
}

// A long-rest sign for ACount measures attached to the basic symbol.
void AttachLongRest(TZvk4SimpleBuffer& AModel, int ABasicIndex, int ACount)
{
    AttachText(AModel, ABasicIndex, QStringLiteral("{ims:0,20.0,%1}").arg(ACount));
}

TEST(MeasuresTest, LongRestSignIsAnInsideMeasureCount)
{
    int Count = 0;
    TDocModel m(QStringLiteral("1 1 | 0 0 |"));
    // Symbol 3 is the first rest of measure 1. The sign is the first attachment added, so it is
    // asked for below as attachment 0.
    AttachLongRest(*m, 3, 8);
    EXPECT_TRUE(m->Attach_IsLongRestText(0, Count));
    EXPECT_EQ(Count, 8);
    // Plain texts, other attachments and bad indices are no signs.
    AttachText(*m, 3, QStringLiteral("rit."));
    EXPECT_FALSE(m->Attach_IsLongRestText(1, Count));
    // A text that is no sign sets Count to 0, unlike Measure_IsSingleLongRest, which leaves it
    // alone. That is why Count is set to 99 again before the measure query.
    EXPECT_EQ(Count, 0);
    EXPECT_FALSE(m->Attach_IsLongRestText(2, Count));
    EXPECT_FALSE(m->Attach_IsLongRestText(-1, Count));
    Count = 99;
    EXPECT_FALSE(m->Measure_IsSingleLongRest(0, Count));
    EXPECT_EQ(Count, 99); // unchanged without a sign
    // Symbol 3 now carries both the sign and "rit."; the plain text must not keep the sign from
    // being found.
    EXPECT_TRUE(m->Measure_IsSingleLongRest(1, Count));
    EXPECT_EQ(Count, 8);
    EXPECT_FALSE(m->Measure_IsSingleLongRest(7, Count));
}

TEST(MeasuresTest, BarNumbersCountLongRestsInFull)
{
    //          measure  0       1       2       3       4
    TDocModel m(QStringLiteral("1 1 | 0 0 | 0 0 | 0 0 | 2 2 |"), QStringLiteral("{1=C,2/4}"));
    ASSERT_EQ(m->Measure_GetCount(), 5);
    SetLinesAndSystems(*m, 1);
    EXPECT_EQ(m->GetMeasureCount_WithLongRest(TQXRange(0, 5)), 5);

    // One visible measure standing for eight.
    AttachLongRest(*m, 3, 8);
    // Measure 1 counts 8 instead of 1, so the total is 4 + 8 = 12. Bar numbers here are zero-based
    // and count what lies before the measure: measure 2 gets 1 + 8 = 9 and measure 4 gets 11.
    EXPECT_EQ(m->GetMeasureCount_WithLongRest(TQXRange(0, 5)), 12);
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(0), 0);
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(1), 1);
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(2), 9);
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(4), 11);

    // Three hidden rest measures with the sign for three on one of their notes count three.
    m->Basic_GetCalcInfoPtr(3)->AttachmentsInfo.Attachments.AttachIndexArray.clear();
    // Symbols 3 to 10 are all the rests of measures 1 to 3 and the two barlines between them. The
    // closing barline of the group, symbol 11, stays visible.
    for (int i = 3; i <= 10; ++i)
        m->Basic_GetSymbol(i)->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    AttachLongRest(*m, 6, 3);
    int AttachIndex = -1;
    int Count = 0;
    TQXRange Range;
    // The query goes through measure 2, which carries the sign on symbol 6, and has to find the
    // whole group 1..3. The sign's count equals the number of hidden measures, so the totals
    // return to plain counting.
    EXPECT_TRUE(m->Measure_IsMultiLongRest(2, AttachIndex, Range, Count));
    EXPECT_EQ(AttachIndex, 1);
    EXPECT_EQ(Count, 3);
    EXPECT_EQ(RangeText(Range), QStringLiteral("1..3"));
    EXPECT_FALSE(m->Measure_IsMultiLongRest(0, AttachIndex, Range, Count));
    EXPECT_EQ(AttachIndex, -1);
    EXPECT_EQ(m->GetMeasureCount_WithLongRest(TQXRange(0, 5)), 5);
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(4), 4);

    // Ranges reaching past the last column count nothing.
    EXPECT_EQ(m->GetMeasureCount_WithLongRest(TQXRange(0, 6)), 0);
    EXPECT_EQ(m->GetMeasureCount_WithLongRest(TQXRange::Invalid()), 0);
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(5), -1);
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(-1), -1);
}

TEST(MeasuresTest, BarNumberTextNamesTheColumnWhenThereAreParts)
{
    TDocModel m(QStringLiteral("1 1 | 2 2 | $ 3 3 | 4 4 | $ 5 5 | $ 6 6 | $"), QStringLiteral("{1=C,2/4}"));
    ASSERT_EQ(m->Measure_GetCount(), 6);
    // With one part the text is just the measure index plus one.
    SetLinesAndSystems(*m, 1);
    EXPECT_EQ(m->GetBarNumberOfMeasure(0), QStringLiteral("1"));
    EXPECT_EQ(m->GetBarNumberOfMeasure(5), QStringLiteral("6"));
    EXPECT_EQ(m->GetBarNumberOfMeasure(6), QString());
    EXPECT_EQ(m->GetBarNumberOfMeasure(-1), QString());

    SetLinesAndSystems(*m, 2); // lines 0+1 and 2+3: columns 0, 1 and 2
    EXPECT_EQ(m->GetBarNumberOfMeasure(0), QStringLiteral("1(1)"));
    EXPECT_EQ(m->GetBarNumberOfMeasure(3), QStringLiteral("4(2)"));
    EXPECT_EQ(m->GetBarNumberOfMeasure(5), QStringLiteral("6(3)"));
    // Only first-part measures have a bar number counted with long rests.
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(4), 2);
    EXPECT_EQ(m->GetBarNumberWithLongRestFromMeasureIndex(3), -1);
}

TEST(MeasuresTest, LeftBarlinesAndRangesOverMeasures)
{
    TDocModel m(QStringLiteral("| 1 1 | 2 2 | $ 3"));
    // 0 | 1 1 2 1 3 | 4 2 5 2 6 | 7 $ 8 3
    EXPECT_TRUE(m->Basic_IsLeftBarlineOfMeasure(0));
    // Barline 3 stands before the notes of measure 1 but closes measure 0, so it is nobody's left
    // barline.
    EXPECT_FALSE(m->Basic_IsLeftBarlineOfMeasure(3));
    EXPECT_FALSE(m->Basic_IsLeftBarlineOfMeasure(-1));
    EXPECT_FALSE(m->BasicRangeIsOverMeasure(TQXRange::Create2(0, 3)));
    // A range is over a measure when its symbols fall into different measures: symbol 2 is in
    // measure 0 and symbol 4 in measure 1. Range 5..8 crosses the line break as well, while 7..7
    // is the break alone and touches no measure.
    EXPECT_TRUE(m->BasicRangeIsOverMeasure(TQXRange::Create2(2, 4)));
    EXPECT_TRUE(m->BasicRangeIsOverMeasure(TQXRange::Create2(5, 8)));
    EXPECT_FALSE(m->BasicRangeIsOverMeasure(TQXRange::Create2(7, 7)));
    EXPECT_FALSE(m->BasicRangeIsOverMeasure(TQXRange::Invalid()));
}

TEST(MeasuresTest, SymbolsKnowTheirPlaceInTheLine)
{
    // Line 0: 0..5 with its line break; line 1: 6..8 without one.
    TDocModel m(QStringLiteral("1 1 | 2 2 $ 3 3 |"));
    m->Basic_GetSymbol(m->Basic_GetLast())->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    while (m->Basic_IsReturn(m->Basic_GetLast()))
        m->BasicBuffer.pop_back(); // the voice's own closing line break
    // Done after the buffer has been shortened and before the lines are built, so that both work
    // on the nine remaining symbols.
    m->Basic_UpdateNextNoteIndex();
    SetLinesAndSystems(*m, 1);
    ASSERT_EQ(m->Basic_GetCount(), 9);
    const struct
    {
        int Index;
        bool Start, End, EndNoReturn;
    } Cases[] = {{0, true, false, false}, {4, false, false, true}, {5, false, true, false}, {6, true, false, false},
                 {8, false, true, true},  {9, false, false, false}, {-1, false, false, false}};
    for (const auto& c : Cases)
    {
        EXPECT_EQ(m->Basic_IsLineStart(c.Index), c.Start) << c.Index;
        EXPECT_EQ(m->Basic_IsLineEnd(c.Index), c.End) << c.Index;
        EXPECT_EQ(m->Basic_IsLineEnd_NoReturn(c.Index), c.EndNoReturn) << c.Index;
    }
    // Distances to the next symbol stop at the line end.
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        m->Basic_GetSymbol(i)->SetPos(TGPPointF(10.0f * float(i), 0.0f));
    float Coef = -1.0f;
    float AW = -1.0f;
    EXPECT_TRUE(m->Basic_GetAW_2(1, Coef, AW));
    EXPECT_FLOAT_EQ(AW, 10.0f);
    EXPECT_GT(Coef, 0.0f);
    // Symbol 6 follows in the buffer but lies on the next line, so there is no distance to give.
    // Both outputs are set to 0, overwriting the results of the call before.
    EXPECT_FALSE(m->Basic_GetAW_2(5, Coef, AW));
    EXPECT_EQ(AW, 0.0f);
    EXPECT_EQ(Coef, 0.0f);
    EXPECT_FALSE(m->Basic_GetAW_2(8, Coef, AW));
    m->Basic_OffsetYSymbols(1, 3.0f);
    EXPECT_FLOAT_EQ(m->Basic_GetSymbol(5)->Pos().Y, 0.0f);
    EXPECT_FLOAT_EQ(m->Basic_GetSymbol(6)->Pos().Y, 3.0f);
    m->Basic_OffsetYSymbols(7, 3.0f); // no such line
}

TEST(MeasuresTest, BeatPositionUnderAnXPosition)
{
    // 0 1  1 1  2 |  3 2  4 2  5 |  6 $
    TDocModel m(QStringLiteral("1 1 | 2 2 |"), QStringLiteral("{1=C,2/4}"));
    SetLinesAndSystems(*m, 1);
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        m->Basic_GetSymbol(i)->SetPos(TGPPointF(10.0f + 10.0f * float(i), 0.0f));
    const struct
    {
        float X;
        bool Result;
        int AttachTo;
        float Beat;
    } Cases[] = {
        {0.0f, true, 0, 0.0f},   // left of the line: its first note
        {20.0f, true, 1, 1.0f},  // on a note
        {30.0f, true, 3, 0.0f},  // on a barline: the next note
        {40.0f, true, 3, 0.0f},
        {50.0f, true, 4, 1.0f},  // the last note
        {65.0f, false, -1, 0.0f}, // right of the closing barline
    };
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.X);
        // Set again for each case, so that a value left by an earlier case cannot pass as a
        // result.
        int AttachTo = 99;
        float Beat = 99.0f;
        EXPECT_EQ(m->GetBeatPosWithinMeasureFromPosX(0, c.X, AttachTo, Beat), c.Result);
        if (c.Result)
        {
            EXPECT_EQ(AttachTo, c.AttachTo);
            EXPECT_NEAR(Beat, c.Beat, 0.01);
        }
    }
    // Right of a note the position moves on within the note's duration.
    int AttachTo = 99;
    float Beat = 99.0f;
    // 55 is between the last note at 50 and the closing barline at 60. That note covers beats 1 to
    // 2, so the position has to fall within them; the exact value is left open.
    EXPECT_TRUE(m->GetBeatPosWithinMeasureFromPosX(0, 55.0f, AttachTo, Beat));
    EXPECT_EQ(AttachTo, 4);
    EXPECT_GT(Beat, 1.0f);
    EXPECT_LE(Beat, 2.0f);
    EXPECT_FALSE(m->GetBeatPosWithinMeasureFromPosX(5, 0.0f, AttachTo, Beat));
    EXPECT_EQ(AttachTo, -1);
    EXPECT_EQ(Beat, 0.0f);
}

TEST(MeasuresTest, BoundsOnThePageOfSymbolsAndMeasures)
{
    TDocModel m(QStringLiteral("| 1 2 | 3 4 |"));
    ASSERT_GE(m->GetPagesCount(), 1);
    const TrecZvk4RectAtPage One = m->Basic_GetSymbolBounds_RectAtPage(1);
    ASSERT_TRUE(One.IsValid());
    EXPECT_EQ(One.PageIndex, 0);
    const TrecZvk4PagePos Pos = m->Basic_GetPagePos(1);
    EXPECT_EQ(Pos.PageIndex, 0);
    EXPECT_FLOAT_EQ(Pos.PosAtPage.X, m->Basic_GetSymbol(1)->Pos().X);
    EXPECT_FALSE(TZvk4SimpleBuffer::_SymbolIsOutOfPage(One.Rect));
    EXPECT_TRUE(TZvk4SimpleBuffer::_SymbolIsOutOfPage(TGPRectF(-500.0f, -500.0f, 1.0f, 1.0f)));

    // The notes of measure 0 without its barlines.
    const TrecZvk4RectAtPage Notes = m->Measure_GetBounds_Note_RectAtPage(0);
    ASSERT_TRUE(Notes.IsValid());
    const TrecZvk4RectAtPage Two = m->Basic_GetSymbolBounds_RectAtPage(2);
    // Measure 0 has two notes, symbols 1 and 2, so its note bounds run from the left edge of the
    // first to the right edge of the second and stop short of barline 3.
    EXPECT_FLOAT_EQ(Notes.Rect.GetLeft(), One.Rect.GetLeft());
    EXPECT_FLOAT_EQ(Notes.Rect.GetRight(), Two.Rect.GetRight());
    EXPECT_LT(Notes.Rect.GetRight(), m->Basic_GetSymbolBounds_RectAtPage(3).Rect.GetRight());
    const TrecZvk4RectAtPage All = m->Basic_GetSymbolBounds_RectAtPage_Range(TQXRange::Create2(0, 6));
    ASSERT_TRUE(All.IsValid());
    EXPECT_LE(All.Rect.GetLeft(), Notes.Rect.GetLeft());
    EXPECT_GE(All.Rect.GetRight(), Notes.Rect.GetRight());

    // A measure made of barlines alone has no notes to enclose, so its bounds are empty and its
    // page rectangle is invalid, although the measure itself exists.
    TDocModel Rests(QStringLiteral("| |"));
    EXPECT_TRUE(Rests->Measure_GetBounds_Note(0).IsEmptyArea());
    EXPECT_FALSE(Rests->Measure_GetBounds_Note_RectAtPage(0).IsValid());
}

} // namespace
