#include "tests/model/ModelDocFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TrecZvk4Meter Meter(int n, int d)
{
    return TrecZvk4Meter::Create(n, d);
}

struct TScanCase
{
    const char* Voice;
    const char* Measures;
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
        for (int i = 0; i < m->Basic_GetCount(); ++i)
        {
            const int k = m->GetMeasureIndexFromBasicIndex(i);
            if (m->Basic_IsReturn(i))
                EXPECT_EQ(k, -1) << i;
            else
                EXPECT_TRUE(m->Measure_GetBasicIndexRange(k).Include(i)) << i;
            EXPECT_EQ(m->GetMeasureIndexFromBasicIndex_Fast(i, 0), k) << i;
        }
    }
    TDocModel m(QStringLiteral("| 1 1 1 1 | 2 2 2 2 |"));
    EXPECT_EQ(m->Measure_GetLeftBarline(0), 0);
    EXPECT_EQ(m->Measure_GetRightBarline(0), 5);
    EXPECT_EQ(RangeText(m->Measure_GetBasicIndexRange_NoBarline(0)), QStringLiteral("1..4"));
    EXPECT_EQ(m->Measure_GetFirstNote(1), 6);
    EXPECT_EQ(m->Measure_GetLastNote(1), 9);
}

TEST(MeasuresTest, SumsAndPositionsWithinMeasure)
{
    TDocModel m(QStringLiteral("1 2_ 3_ 4- | 5. 6_"));
    ASSERT_EQ(m->Measure_GetCount(), 2);
    EXPECT_FLOAT_EQ(m->Measure_GetDVSum(0), 4.0f);
    EXPECT_FLOAT_EQ(m->Measure_GetDVSum(1), 2.0f);
    const float Before[] = {0.0f, 1.0f, 1.5f, 2.0f, 4.0f, 0.0f, 1.5f};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(m->GetBeatPosWithinMeasure(i), Before[i]) << i;
    // The eighth after the first beat is off the beat, the one after it on.
    EXPECT_TRUE(m->Basic_GetCalcInfoPtr(1)->DV.bAtFullBeat_Before);
    EXPECT_FALSE(m->Basic_GetCalcInfoPtr(2)->DV.bAtFullBeat_Before);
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
    const TrecZvk4Meter Want[] = {Meter(3, 4), Meter(2, 4), Meter(2, 4), Meter(2, 4)};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(m->MeasureInfoArray[k].Meterrr, Want[k]) << k;
        EXPECT_EQ(m->Measure_GetFinalMeter(k), Want[k]) << k;
        EXPECT_FALSE(m->Measure_IsWithDVError(k)) << k;
    }
    // On the line break: 4/4 unless asked to look back.
    EXPECT_EQ(m->GetFinalMeterFromBasicIndex(11, false), Meter(4, 4));
    EXPECT_EQ(m->GetFinalMeterFromBasicIndex(11, true), Meter(2, 4));
    EXPECT_EQ(m->GetFinalMeterAtBasicIndex(0), Meter(3, 4));
}

TEST(MeasuresTest, MeasureOfOnlyAMeterHasNoExtraDurationNorError)
{
    TDocModel m(QStringLiteral("1 1 1 1 | 3/4 | 1 1 1 |"), QStringLiteral("{1=C,4/4}"));
    ASSERT_EQ(m->Measure_GetCount(), 3);
    EXPECT_FLOAT_EQ(m->Measure_GetDVSum(1), 0.0f);
    EXPECT_FLOAT_EQ(m->Measure_GetExtraDV(1, Meter(4, 4)), 0.0f);
    EXPECT_FALSE(m->Measure_IsWithDVError(1));
    EXPECT_EQ(m->Measure_GetFinalMeter(2), Meter(3, 4));
}

TEST(MeasuresTest, ExtraDurationUsesTheGivenMeterOrTheFinalOne)
{
    TDocModel m(QStringLiteral("1 1 1 | 1 1 1 1 |"), QStringLiteral("{1=C,3/4}"));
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
    EXPECT_FALSE(m->Measure_CheckIndex(TQXRange(1, 2)));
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
        EXPECT_EQ(m->GetFinalMeterFromBasicIndex(b, true), Meter(4, 4));
        EXPECT_FALSE(m->MeasureRange_GetBasicIndexRange(TQXRange(b, 2)).IsValid());
        EXPECT_FALSE(m->GetMeasureRangeFromBasicIndexRange(TQXRange(b, 2)).IsValid());
    }
    EXPECT_EQ(RangeText(m->MeasureRange_GetBasicIndexRange(TQXRange(0, 2))), QStringLiteral("0..5"));
    EXPECT_EQ(RangeText(m->GetMeasureRangeFromBasicIndexRange(TQXRange(1, 3))), QStringLiteral("0..1"));
}

TEST(MeasuresTest, LaterPartLongerThanTheFirstReadsOnlyTheFirstPart)
{
    // Line 0 (part 0): measures 0, 1; line 1 (part 1): measures 2, 3, 4, one system line.
    TDocModel m(QStringLiteral("1 1 1 | 2/4 1 1 | $ 1 1 1 | 1 1 | 1 1 | $"), QStringLiteral("{1=C,3/4}"));
    ASSERT_EQ(m->Measure_GetCount(), 5);
    m->LineRangeArray = {TQXRange::Create2(0, 1), TQXRange::Create2(2, 4)};
    m->SystemLineRangeArray = {TQXRange::Create2(0, 1)};
    m->SectionInfoArray[0].LineIndexRange = TQXRange::Create2(0, 1);
    for (auto& Item : m->MeasureInfoArray)
        Item.Meter_Final.SetToInvalid();
    m->MeasureInfo_UpdateFinalMeter_AllSong();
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
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        m->Basic_GetSymbol(i)->SetHideLevel(TrecSymbolHideLevel::CreateAll());
    EXPECT_TRUE(m->IsHidedRestMeasure(0));
    EXPECT_FALSE(m->IsHidedRestMeasure(1)); // holds a note
}

TEST(MeasuresTest, LookupsStayFastOnLongVoices)
{
    QString Voice;
    for (int i = 0; i < 20000; ++i)
        Voice += QStringLiteral("1 2 3 4 | ");
    TDocModel m(Voice);
    ASSERT_EQ(m->Measure_GetCount(), 20000);
    int Sum = 0;
    for (int i = 0; i < m->Basic_GetCount(); ++i)
        Sum += m->GetMeasureIndexFromBasicIndex(i) == i / 5 ? 1 : 0;
    EXPECT_EQ(Sum, m->Basic_GetCount());
}

} // namespace
