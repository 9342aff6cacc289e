// The repeat-sign records alone: sorting, the checks that normalise voltas and end repeats, and
// the passages of the patterns the song fixtures do not reach.

#include "model/TrecZvk5RepeatSymbolArray.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{

struct TSign
{
    int Measure;
    TZvk5RepeatSymbolType Type;
    QList<std::int32_t> Verses = {};
};

TrecZvk5RepeatSymbolArray Signs(int AMeasureCount, const QList<TSign>& ASigns)
{
    TrecZvk5RepeatSymbolArray a;
    a.SystemMeasureRange = TQXRange::Create(0, AMeasureCount);
    for (const TSign& s : ASigns)
    {
        TrecZvk5RepeatSymbol r;
        r.SystemMeasure = s.Measure;
        r.AType = s.Type;
        r.VerseArray = s.Verses;
        a.AddItem(r);
    }
    return a;
}

// "measure:type[verses]" of every sign.
QString SignsText(const TrecZvk5RepeatSymbolArray& A)
{
    QStringList Items;
    for (const TrecZvk5RepeatSymbol& s : A.Value)
    {
        QStringList Verses;
        for (int v : s.VerseArray)
            Verses << QString::number(v);
        Items << QStringLiteral("%1:%2[%3]").arg(s.SystemMeasure).arg(int(s.AType)).arg(Verses.join(QLatin1Char('.')));
    }
    return Items.join(QLatin1Char(' '));
}

// 1-based passages, "xN" for a pass count other than 1.
QString PiecesText(const TrecZvk5RepeatPieceArray& P)
{
    QStringList Items;
    for (const TrecZvk5RepeatPiece& p : P.Value)
    {
        const TQXRange& r = p.SystemMeasureRange;
        QString Item = r.Length == 1 ? QString::number(r.StartIndex + 1)
                                     : QStringLiteral("%1-%2").arg(r.StartIndex + 1).arg(r.GetEndIndex() + 1);
        if (p.PassCount != 1)
            Item += QStringLiteral("x%1").arg(p.PassCount);
        Items << Item;
    }
    return Items.join(QLatin1Char(','));
}

} // namespace

// Starts before the other signs of their measure, ends after them; the rest keep their order.
TEST(RepeatPatternsTest, SortPutsStartsFirstAndEndsLastWithinAMeasure)
{
    TrecZvk5RepeatSymbolArray a = Signs(4, {{2, rstDC},
                                            {1, rstRepeatEnd},
                                            {1, rstDS},
                                            {1, rstRepeatStart_3Dots},
                                            {1, rstFangZiEnd},
                                            {1, rstFine},
                                            {1, rstFangZiStart},
                                            {0, rstCodaEnd},
                                            {0, rstCodaStart}});
    a.Sort();
    EXPECT_EQ(SignsText(a), QStringLiteral("0:18[] 0:19[] 1:6[] 1:1[] 1:14[] 1:16[] 1:4[] 1:2[] 2:15[]"));
}

TEST(RepeatPatternsTest, CheckNormalisesVoltasAndEndRepeats)
{
    struct TCase
    {
        const char* Name;
        int MeasureCount;
        QList<TSign> Signs;
        const char* Expected;
    };
    const TCase Cases[] = {
        // the end repeat on volta 1's end and the one before volta 2 go; a last volta without
        // number after [1] becomes [2]
        {"end repeats",
         5,
         {{1, rstFangZiStart, {1}},
          {2, rstFangZiEnd},
          {2, rstRepeatEnd_4Dots},
          {3, rstRepeatEnd},
          {4, rstFangZiStart},
          {4, rstFangZiEnd},
          {0, rstRepeatEnd}},
         "0:4[] 1:1[1] 4:1[2] 2:2[] 4:2[]"},
        // music after the last volta becomes a closing volta without number
        {"closing volta", 6, {{1, rstFangZiStart, {1}}, {1, rstFangZiEnd}, {2, rstFangZiStart, {2}}, {3, rstFangZiEnd}},
         "1:1[1] 2:1[2] 4:1[] 1:2[] 3:2[]"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk5RepeatSymbolArray a = Signs(c.MeasureCount, c.Signs);
        a.Sort();
        a.Check();
        TrecZvk5RepeatSymbolArray Voltas;
        for (const TrecZvk5RepeatSymbol& s : a.Value)
            if (s.AType != rstFangZiEnd)
                Voltas.Value.append(s);
        for (const TrecZvk5RepeatSymbol& s : a.Value)
            if (s.AType == rstFangZiEnd)
                Voltas.Value.append(s);
        EXPECT_EQ(SignsText(Voltas), QString::fromLatin1(c.Expected));
    }
}

TEST(RepeatPatternsTest, PassagesOfTheVoltaAndJumpPatterns)
{
    struct TCase
    {
        const char* Name;
        int MeasureCount;
        QList<TSign> Signs;
        TZvk5RepeatPatternType Pattern;
        const char* Pieces;
    };
    const TCase Cases[] = {
        // D.C. at the end of volta 2, the closing volta after it: the voltas twice, then the end
        {"D.C. before the closing volta",
         6,
         {{2, rstFangZiStart, {1}}, {2, rstFangZiEnd}, {3, rstFangZiStart, {2}}, {3, rstFangZiEnd}, {3, rstDC}},
         rptFangZiAndDCAndJieShuJv,
         "1-3,1-2,4,1-3,1-2,4,5-6"},
        // D.S. at the end of the second volta: back to the Segno, then the closing volta
        {"D.S. before the last volta",
         7,
         {{1, rstSegno},
          {2, rstFangZiStart, {1}},
          {2, rstFangZiEnd},
          {3, rstFangZiStart, {2}},
          {4, rstFangZiEnd},
          {4, rstDS}},
         rptFangZiAnd2thEndDSDC,
         "1-3,1-2,4-5,2,6-7"},
        // D.S. at the end of volta 1 with the Coda passage in the main body
        {"D.S. after volta 1 with a Coda",
         8,
         {{1, rstSegno},
          {2, rstCodaStart},
          {2, rstCodaEnd},
          {4, rstFangZiStart, {1}},
          {4, rstFangZiEnd},
          {4, rstDS},
          {5, rstFangZiStart, {2}},
          {7, rstFangZiEnd}},
         rptFangZiAndDSDC,
         "1-5,2,4,6-8"},
        // voltas [1],[2],[1],[2] with a D.S. before the last
        {"two layers closed by a D.S.",
         7,
         {{0, rstSegno},
          {1, rstFangZiStart, {1}},
          {1, rstFangZiEnd},
          {2, rstFangZiStart, {2}},
          {3, rstFangZiEnd},
          {4, rstFangZiStart, {1}},
          {5, rstFangZiEnd},
          {5, rstDS},
          {6, rstFangZiStart, {2}},
          {6, rstFangZiEnd}},
         rptFangZiQianTao_Layer2_WithDS_2,
         "1-2,1,3-6,1-2,1,3-4,7"},
        // a volta played in two passes: the main body with it once per pass
        {"volta of two passes",
         5,
         {{0, rstRepeatStart},
          {1, rstFangZiStart, {1, 2}},
          {1, rstFangZiEnd},
          {2, rstFangZiStart, {3}},
          {4, rstFangZiEnd}},
         rptFangZi,
         "1-2,1-2,1,3-5"},
        {"a jump without its Segno is no jump", 4, {{3, rstDS}, {1, rstRepeatEnd}}, rptSimpleRepeat, "1-2x0,3-4"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecZvk5RepeatSymbolArray a = Signs(c.MeasureCount, c.Signs);
        a.Sort();
        a.Check();
        TZvk5RepeatPatternType Pattern = rptNoRepeat;
        TrecZvk5RepeatPieceArray Pieces;
        EXPECT_TRUE(a.GetRepeatPatternAndRepeatPieces(Pattern, Pieces));
        EXPECT_EQ(int(Pattern), int(c.Pattern));
        EXPECT_EQ(PiecesText(Pieces), QString::fromLatin1(c.Pieces));
    }
    // No signs, no pattern.
    TZvk5RepeatPatternType Pattern = rptMultiDS;
    TrecZvk5RepeatPieceArray Pieces;
    EXPECT_FALSE(Signs(4, {}).GetRepeatPatternAndRepeatPieces(Pattern, Pieces));
    EXPECT_TRUE(Pieces.IsInvalid());
}
