/*
 * Checks how braces stack lines into system lines and how the model then maps lines, parts and
 * measures to each other. The stacked lines become parts whose measures share system measure
 * numbers, called columns here. Tests with braces add them with AddBrace and then call
 * RebuildSystems, because the records they read depend on the braces. The helpers at the top turn
 * those records into strings, so a whole layout can be compared at once.
 */
#include "tests/layout/StructureDocFixture.h"

#include <gtest/gtest.h>

namespace {

QString SystemLines(const TZvk4SimpleBuffer& M)
{
    return JoinRanges(M.SystemLineRangeArray);
}

QString Parts(const TZvk4SimpleBuffer& M)
{
    QStringList s;
    for (const TrecZvk4SystemLineInfoItem& Item : M.SystemLineInfoArray)
    {
        QStringList p;
        for (int l : Item.NonEmptyLineArray)
            p << QString::number(l);
        s << QLatin1Char('[') + p.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return s.join(QLatin1Char(' '));
}

// One system measure number per measure, in document order. Stacked parts repeat the numbers: two
// lines of two measures under one brace give "0 1 0 1".
QString SystemMeasureOfEachMeasure(const TZvk4SimpleBuffer& M)
{
    QStringList s;
    for (int m = 0; m < M.Measure_GetCount(); ++m)
        s << QString::number(M.System_GetSystemMeasureIndexFromMeasureIndex(m));
    return s.join(QLatin1Char(' '));
}

QString MeterText(const TrecZvk4Meter& m)
{
    return QStringLiteral("%1/%2").arg(m.FenZi).arg(m.FenMu);
}

} // namespace

// Where the braces stand decides the system lines: a table of documents, each with its braces
// as (line bound to, first line spanned, last line spanned).
TEST(SystemsTest, BracesJoinLinesIntoSystemLines)
{
    struct TBrace
    {
        int OnLine, From, To;
    };
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        QList<TBrace> Braces;
        const char* Ranges;
        const char* Parts;
        const char* SystemMeasures;
        // Counts within the row's own list, because the index AddBrace returns is not known to the
        // table; BraceIndex translates it in the loop.
        int BraceOfFirstSystem; // position in Braces, -1 none
    };
    const QStringList FourLines = {"1 2 | 3 4 | $", "5 6 | 7 1' | $", "1 2 | 3 4 | $", "5 6 | 7 1' |] $"};
    const TCase Cases[] = {
        {"no brace, an empty line", {"1 2 | 3 4 | $", "$", "5 6 | 7 1' |] $"}, {}, "0..0 2..2", "[0] [2]", "0 1 2 3", -1},
        {"three lines, the middle one empty",
         {"1 2 | 3 4 | $", "$", "5 6 | 7 1' | $", "1 2 |] $"},
         {{0, 0, 2}},
         "0..2 3..3",
         "[0,2] [3]",
         "0 1 0 1 2",
         0},
        // The taller of two braces on one line decides.
        {"two braces on one line", FourLines, {{0, 0, 1}, {0, 0, 2}}, "0..2 3..3", "[0,1,2] [3]", "0 1 0 1 0 1 2 3", 1},
        // A brace reaching only the lines above its own joins nothing; the search goes on.
        {"brace ending above its line", FourLines, {{1, 0, 0}, {2, 2, 3}}, "0..0 1..1 2..3", "[0] [1] [2,3]",
         "0 1 2 3 4 5 4 5", -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TStructureDoc D(c.Voice);
        QList<int> BraceIndex;
        for (const TBrace& b : c.Braces)
            BraceIndex << AddBrace(*D, b.OnLine, b.From, b.To);
        // Has to follow the last AddBrace, or the records would not show the new braces.
        RebuildSystems(*D);
        EXPECT_EQ(SystemLines(*D), QString::fromUtf8(c.Ranges));
        EXPECT_EQ(Parts(*D), QString::fromUtf8(c.Parts));
        EXPECT_EQ(SystemMeasureOfEachMeasure(*D), QString::fromUtf8(c.SystemMeasures));
        EXPECT_EQ(D->System_GetBraceFromSystemLineIndex(0), c.BraceOfFirstSystem < 0 ? -1 : BraceIndex[c.BraceOfFirstSystem]);
    }
}

// One-part lines with an empty line among them, a braced pair and a brace at the end: only the
// braced system lines keep their brace, and every line and column finds its system line as
// the records say (the first record holding it).
TEST(SystemsTest, LinesAndColumnsFindTheirSystemLines)
{
    QStringList Voice;
    for (int l = 0; l < 12; ++l)
        Voice << (l == 3 ? QStringLiteral("$") : QStringLiteral("1 2 | 3 4 | $"));
    Voice << QStringLiteral("5 6 | 7 1' |] $");
    TStructureDoc D(Voice);
    const int Middle = AddBrace(*D, 6, 6, 7);
    const int AtEnd = AddBrace(*D, 11, 11, 12);
    RebuildSystems(*D);
    ASSERT_EQ(SystemLines(*D), QStringLiteral("0..0 1..1 2..2 4..4 5..5 6..7 8..8 9..9 10..10 11..12"));
    QStringList Braces;
    for (const TrecZvk4SystemLineInfoItem& Item : D->SystemLineInfoArray)
        Braces << QString::number(Item.AttachIndex_Brace);
    EXPECT_EQ(Braces.join(QLatin1Char(' ')),
              QStringLiteral("-1 -1 -1 -1 -1 %1 -1 -1 -1 %2").arg(Middle).arg(AtEnd));

    const QList<TrecZvk4SystemLineInfoItem>& S = D->SystemLineInfoArray;
    // Runs one step past both ends, so -1 and the line count are tried too. Expected comes from a
    // plain scan of the records, independent of the lookup being tested.
    for (int l = -1; l <= D->Line_GetCount(); ++l)
    {
        SCOPED_TRACE(l);
        int Expected = -1;
        for (int s = 0; s < S.size() && Expected < 0; ++s)
            if (S[s].LineIndexRange.IsNonEmpty() && S[s].LineIndexRange.Include(l))
                Expected = s;
        int System = -2;
        int Part = -2;
        EXPECT_EQ(D->System_GetLineInfoFromLineIndex(l, System, Part), Expected >= 0);
        EXPECT_EQ(System, Expected);
        EXPECT_EQ(Part, Expected >= 0 ? S[Expected].GetPartIndex(l) : -1);
    }
    for (int c = -1; c <= D->GetSystemMeasureCount(); ++c)
    {
        SCOPED_TRACE(c);
        int Expected = -1;
        for (int s = 0; s < S.size() && Expected < 0; ++s)
            if (S[s].MeasureIndexRange_System.IsNonEmpty() && S[s].MeasureIndexRange_System.Include(c))
                Expected = s;
        EXPECT_EQ(D->System_GetSystemLineIndexFromSystemMeasureIndex(c), Expected);
    }
    EXPECT_EQ(D->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(10, 1), 12);
    EXPECT_EQ(D->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(12, 1), -1);
    EXPECT_EQ(D->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(19, 0), 21);
    EXPECT_EQ(D->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(19, 1), 23);
}

TEST(SystemsTest, EmptyLineInsideABraceIsInTheSystemButNoPart)
{
    TStructureDoc D({"1 2 | 3 4 | $", "$", "5 6 | 7 1' | $", "1 2 |] $"});
    AddBrace(*D, 0, 0, 2);
    RebuildSystems(*D);
    EXPECT_EQ(D->GetSystemLineIndexFromLineIndex(1), 0);
    EXPECT_EQ(D->GetPartIndexFromLineIndex(1), -1);
    EXPECT_EQ(D->GetPartIndexFromLineIndex(2), 1);
    EXPECT_TRUE(D->IsMultiParts());
    EXPECT_EQ(D->GetMaxPartCount(), 2);
    EXPECT_FALSE(D->IsSinglePartFromLineIndex(0));
    EXPECT_TRUE(D->IsSinglePartFromLineIndex(3));
    EXPECT_FALSE(D->IsSinglePartFromLineIndex(1)); // an empty line has no part

    bool bSame = true;
    EXPECT_EQ(D->GetPartsCountFormLineRange(TQXRange(1, 1), bSame), 0);
    EXPECT_FALSE(bSame);
    // The range covers a system line of two parts and one of a single part: the larger count is
    // returned, and bSame reports that they differ.
    EXPECT_EQ(D->GetPartsCountFormLineRange(TQXRange(0, 4), bSame), 2);
    EXPECT_FALSE(bSame);
    // The only system line without a brace is the second one.
    EXPECT_EQ(D->System_GetSystemLineIndexFromBrace(-1), 1);
}

// Parts of three and four measures, the first one the shorter, then a one-part line.
TEST(SystemsTest, PartsOfUnequalLength)
{
    TStructureDoc D({"1 2 3 | 2/4 5 3 | 1 2 | $", "1, 2, 3, | 5, 3, | 1, 2, | 3, - | $", "1 2 | 3 4 | 5 6 | 7 1' |] $"},
                    {}, QStringLiteral("{1=C,3/4}"));
    AddBrace(*D, 0, 0, 1);
    RebuildSystems(*D);
    ASSERT_EQ(SystemLines(*D), QStringLiteral("0..1 2..2"));

    // A system line is as wide as its longest part, so it has columns 0..3, while the normal range
    // spans the measures of both parts, 3 + 4 = 7.
    const TrecZvk4SystemLineInfoItem& S = D->SystemLineInfoArray[0];
    EXPECT_EQ(S.MaxMeasureCount_Line, 4);
    EXPECT_EQ(S.MinMeasureCount_Line, 3);
    EXPECT_EQ(RangeText(S.MeasureIndexRange_System), QStringLiteral("0..3"));
    EXPECT_EQ(RangeText(S.MeasureIndexRange_Normal), QStringLiteral("0..6"));
    EXPECT_EQ(RangeText(D->SystemLineInfoArray[1].MeasureIndexRange_System), QStringLiteral("4..7"));
    EXPECT_EQ(D->GetSystemMeasureCount(), 8);

    // Column meters: the fourth column repeats the shorter first part's last meter.
    QStringList Meters;
    for (const TrecZvk4Meter& m : S.MeasureMeterArray)
        Meters << MeterText(m);
    EXPECT_EQ(Meters.join(QLatin1Char(' ')), QStringLiteral("3/4 2/4 2/4 2/4"));
    EXPECT_EQ(MeterText(D->MeasureInfoArray[6].Meter_System), QStringLiteral("2/4"));
    // Final meters follow the columns: every part's measure takes its column's meter.
    QStringList Final;
    for (int m = 0; m < D->Measure_GetCount(); ++m)
        Final << MeterText(D->Measure_GetFinalMeter(m));
    // Measures 3..6 are the second line, which writes no meter itself: from measure 4 on it takes
    // the 2/4 that the first part brings in at column 1.
    EXPECT_EQ(Final.join(QLatin1Char(' ')), QStringLiteral("3/4 2/4 2/4 3/4 2/4 2/4 2/4 2/4 2/4 2/4 2/4"));

    // Column to measure, per part; nothing beyond a part's own measures.
    struct TMap
    {
        int Column, Part, Measure;
    };
    // Column 3 exists only in part 1, as measure 6. Column 4 opens the second system line, at
    // measure 7, which has no part 1.
    const TMap Maps[] = {{0, 0, 0}, {2, 0, 2}, {3, 0, -1}, {3, 1, 6}, {0, 1, 3}, {4, 0, 7}, {4, 1, -1}, {8, 0, -1}};
    for (const TMap& m : Maps)
        EXPECT_EQ(D->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(m.Column, m.Part), m.Measure)
            << "column " << m.Column << " part " << m.Part;
    EXPECT_EQ(D->System_GetMeasureIndexFromSystemInfo(0, 0, 3), -1);
    // Gathers one column over the parts and leaves out part 0, which ends after three measures.
    EXPECT_EQ(D->System_GetMeasureArray(0, 3), QList<int>({6}));
    EXPECT_EQ(D->System_GetMeasureArray(0, 1), QList<int>({1, 4}));
    // Columns 0..3 reach past part 0's three measures, so its answer is none rather than a
    // shortened 0..2.
    EXPECT_EQ(RangeText(D->System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(TQXRange(0, 4), 0)),
              QStringLiteral("none"));
    EXPECT_EQ(RangeText(D->System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(TQXRange(0, 4), 1)),
              QStringLiteral("3..6"));

    // The song's system ranges follow the system-measure numbers.
    EXPECT_EQ(RangeText(D->SectionInfo_Get_SystemMeasureIndexRange(0)), QStringLiteral("0..7"));
    EXPECT_EQ(RangeText(D->SectionInfo_Get_SystemLineIndexRange(0)), QStringLiteral("0..1"));
}

TEST(SystemsTest, WithoutBracesEverySystemMeasureIsItsMeasure)
{
    TStructureDoc D({"1 2 | 3 4 | $", "$", "5 6 | 7 1' |] $"});
    EXPECT_TRUE(D->IsSinglePart_BySystemLineRangeArray());
    EXPECT_FALSE(D->IsMultiParts());
    // Unlike an empty line inside a brace, this one is in no system line. It takes no measure
    // number either, so the numbers run on across it.
    EXPECT_EQ(D->GetSystemLineIndexFromLineIndex(1), -1);
    for (int m = 0; m < D->Measure_GetCount(); ++m)
    {
        EXPECT_EQ(D->System_GetSystemMeasureIndexFromMeasureIndex(m), m);
        EXPECT_EQ(D->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(m, 0), m);
    }
    EXPECT_EQ(D->System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(0, 1), -1);
}

TEST(SystemsTest, BadIndicesGiveTheirNeutralValues)
{
    TStructureDoc D({"1 2 | 3 4 |] $"});
    EXPECT_EQ(RangeText(D->System_GetLineIndexRange(5)), QStringLiteral("none"));
    EXPECT_EQ(D->System_GetMaxMeasureCount(-1), 0);
    EXPECT_FALSE(D->System_IsSinglePart(1));
    EXPECT_EQ(D->System_GetLineIndex(0, 1), -1);
    EXPECT_EQ(D->System_GetMeasureIndexFromSystemInfo(3, 0, 0), -1);
    EXPECT_EQ(D->System_GetSystemMeasureIndexFromMeasureIndex(99), -1);
    // Both start from a valid index, so the checks below show that a failed lookup overwrites them
    // with -1.
    int s = 0;
    int p = 0;
    EXPECT_FALSE(D->System_GetLineInfoFromLineIndex(7, s, p));
    EXPECT_EQ(s, -1);
    EXPECT_EQ(p, -1);
    // There is only one system line, so a range of two is refused whole.
    EXPECT_EQ(RangeText(D->System_GetPartCountRange_FromSystemLineRange(TQXRange(0, 2))), QStringLiteral("none"));
    EXPECT_TRUE(D->System_IsSinglePart_FromSystemLineRange(TQXRange(0, 1)));
    EXPECT_FALSE(D->System_IsMultiPart_FromSystemLineRange(TQXRange(0, 1)));
}
