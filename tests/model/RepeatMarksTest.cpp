#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TrecZvk4SystemLineInfoItem.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets the play option for one test and puts the former value back.
class TRecognizeExtendRepeat
{
public:
    explicit TRecognizeExtendRepeat(bool AValue) : FOld(Option())
    {
        Option() = AValue;
    }
    ~TRecognizeExtendRepeat() { Option() = FOld; }
    static bool& Option() { return ApplicationOptions_Current().Play.bRecognizeExtendSymbol_Repeat; }

private:
    bool FOld;
};

// The attach index of the ".Attachments" item AItem (in item order).
int ItemAttachIndex(const TEditDoc& D, int AItem)
{
    return D->Attachments_GetAttachIndexFromAttachmentsIndex(AItem);
}

float CentreX(TZvk4Symbol* S)
{
    const TGPRectF r = S->BoundsWithPos();
    return r.X + r.Width / 2.0f;
}

} // namespace

// What each kind of item reads as, with extend glyphs recognised and without.
TEST(RepeatMarksTest, RepeatKindOfEachAttachedItem)
{
    struct TCase
    {
        const char* Item;
        TZvk4AttachmentsGroupItemType_Often WithExtend;
        TZvk4AttachmentsGroupItemType_Often WithoutExtend;
    };
    const TCase Cases[] = {
        {"Often@1,1(0.00,-3.00) = Repeat-DC, {}, [], $FF000000, True", agitoRepeat_DC, agitoRepeat_DC},
        {"Often@1,1(0.00,-3.00) = Repeat-Segno, {}, [], $FF000000, True", agitoRepeat_Segno, agitoRepeat_Segno},
        // an often-used mark answers its own kind, whatever it is
        {"Often@1,1(0.00,1.70) = Force-mf, {}, [], $FF000000, True", agitoForce_mf, agitoForce_mf},
        {"Often@1,1(0.00,-2.50) = HuanQi, {}, [], $FF000000, True", agitoHuanQi, agitoHuanQi},
        {"Extend@1,1(0.00,-3.00) = {{q}}", agitoRepeat_DC, agitoHuanQi},
        {"Extend@1,1(0.00,-3.00) = {{p}}", agitoRepeat_DS, agitoHuanQi},
        {"Extend@1,1(0.00,-3.00) = {{\\xF045}}", agitoRepeat_DS12, agitoHuanQi},
        {"Extend@1,1(0.00,-3.00) = {{\\xF079}}", agitoRepeat_DS123, agitoHuanQi},
        {"Extend@1,1(0.00,-3.00) = {{\\xF07A}}", agitoRepeat_Segno123, agitoHuanQi},
        // a glyph of no repeat mark, and two glyphs
        {"Extend@1,1(0.00,-3.00) = {{\\xF050}}", agitoHuanQi, agitoHuanQi},
        {"Extend@1,1(0.00,-3.00) = {{qr}}", agitoHuanQi, agitoHuanQi},
        {"Dynamic@1,1(0.50,1.70) = 14.00, False, False, False, $FF000000, True", agitoHuanQi, agitoHuanQi},
        {"FangZi@1,1(0.00,-2.89) = Full,32.00,1.,False,True,$FF000000,True", agitoHuanQi, agitoHuanQi},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Item);
        const TEditDoc D({QStringLiteral("1 2 3 4 | 5 6 7 1 |]")}, {QString::fromLatin1(c.Item)});
        ASSERT_EQ(D->Attachments_GetCount(), 1);
        const int k = ItemAttachIndex(D, 0);
        ASSERT_GE(k, 0);
        {
            TRecognizeExtendRepeat On(true);
            EXPECT_EQ(D->Attatch_GetRepeatSymbolType_DCDS(k), c.WithExtend);
            EXPECT_EQ(D->Attatch_GetRepeatSymbolType_DCDS(k, false), c.WithoutExtend);
        }
        TRecognizeExtendRepeat Off(false);
        EXPECT_EQ(D->Attatch_GetRepeatSymbolType_DCDS(k), c.WithoutExtend);
        EXPECT_EQ(D->Attatch_GetRepeatSymbolType_DCDS(k, true), c.WithExtend);
    }
    const TEditDoc D({QStringLiteral("1 2 |")});
    EXPECT_EQ(D->Attatch_GetRepeatSymbolType_DCDS(-1), agitoHuanQi);
    EXPECT_EQ(D->Attatch_GetRepeatSymbolType_DCDS(D->Attach_GetCount()), agitoHuanQi);
}

// Measures 0..5 end with barlines of the styles written; measure 6 has no closing barline.
TEST(RepeatMarksTest, BarlineWithARepeatSymbol)
{
    struct TCase
    {
        const char* Items; // items on the barline closing measure 0, "" for none
        int Measure;
        bool Expected;
    };
    const TCase Cases[] = {
        {"", 0, false},
        {"", 1, true},  // :|
        {"", 2, true},  // |:
        {"", 3, true},  // ||
        {"", 4, true},  // :|:
        {"", 5, true},  // |]
        {"", 6, false}, // no barline at its end
        {"", 7, false},
        {"", -1, false},
        // extend glyphs count even though the play option leaves them unread
        {"Extend@1R(0.00,-3.00) = {{q}}", 0, true},
        {"Extend@1R(0.00,-3.00) = {{\\xF050}}", 0, false},
        {"Often@1R(0.00,-3.00) = Repeat-Fine, {}, [], $FF000000, True", 0, true},
        {"Often@1R(0.00,1.70) = Force-p, {}, [], $FF000000, True", 0, true},
        {"Often@1R(0.00,-2.50) = HuanQi, {}, [], $FF000000, True", 0, false},
        // an attached volta item is not a volta computed from the barlines
        {"FangZi@1R(0.00,-2.89) = Full,32.00,1.,False,True,$FF000000,True", 0, false},
        // a mark on the measure's last note is not on its barline
        {"Often@1,2(0.00,-3.00) = Repeat-DC, {}, [], $FF000000, True", 0, false},
    };
    TRecognizeExtendRepeat Off(false);
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 / measure %2").arg(QString::fromLatin1(c.Items)).arg(c.Measure).toStdString());
        QStringList Items;
        if (*c.Items)
            Items << QString::fromLatin1(c.Items);
        const TEditDoc D({QStringLiteral("1 2 | 3 4 :| 5 6 |: 7 1 || 2 3 :|: 4 5 |] 6 7")}, Items);
        ASSERT_EQ(D->Measure_GetCount(), 7);
        ASSERT_EQ(D->Attachments_GetCount(), Items.size());
        EXPECT_EQ(D->BarlineHasRepeatSymbol(c.Measure), c.Expected);
        EXPECT_FALSE(TRecognizeExtendRepeat::Option());
    }
}

// Line 0 holds measures 0 and 1, line 1 measures 2 and 3; the two lines are system measures
// 0..3. The marks stand left of every centre of line 1 and right of every centre of line 0.
TEST(RepeatMarksTest, MarksBeyondTheOutermostCentresOfTheirLine)
{
    const TEditDoc D({QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), QStringLiteral("2 3 4 5 | 6 7 1 2 |]")},
                     {QStringLiteral("Often@3,1(-2.50,-3.00) = Repeat-DC, {}, [], $FF000000, True"),
                      QStringLiteral("Often@2R(1.50,-3.00) = Repeat-Segno, {}, [], $FF000000, True")});
    ASSERT_EQ(D->Line_GetCount(), 2);
    ASSERT_EQ(D->Line_GetMeasureRange(1), TQXRange::Create(2, 2));
    const int DC = ItemAttachIndex(D, 0);
    const int Segno = ItemAttachIndex(D, 1);
    // left of the first note of line 1, right of the barline that ends line 0
    ASSERT_LT(D->Attach_GetSymbol(DC)->BoundsWithPos().GetRight(),
              CentreX(D->Basic_GetSymbol(D->Measure_GetFirstBasicIndex(2))));
    ASSERT_GT(D->Attach_GetSymbol(Segno)->BoundsWithPos().X,
              D->Basic_GetSymbol(D->Measure_GetLastBasicIndex(1))->BoundsWithPos().X);

    bool bAtLineStart = true;
    bool bAtLineEnd = true;
    EXPECT_EQ(D->GetMeasureIndexForRepeatSymbol_FromAttachIndex(DC, true, bAtLineStart, bAtLineEnd), 2);
    EXPECT_TRUE(bAtLineStart);
    EXPECT_FALSE(bAtLineEnd);
    EXPECT_EQ(D->GetMeasureIndexForRepeatSymbol_FromAttachIndex(Segno, false, bAtLineStart, bAtLineEnd), 1);
    EXPECT_FALSE(bAtLineStart);
    EXPECT_TRUE(bAtLineEnd);

    struct TCase
    {
        int Mark;
        bool bAtMeasureEnd;
        TQXRange SystemMeasures;
        int Expected;
    };
    const TCase Cases[] = {
        {DC, true, TQXRange::Create(0, 4), 1},  // the end of the line before
        {DC, true, TQXRange::Create(2, 2), 2},  // the column before is not asked about
        {Segno, false, TQXRange::Create(0, 4), 2}, // the start of the next line
        {Segno, false, TQXRange::Create(0, 2), 1},
        // read the other way, neither mark lies beyond a centre
        {DC, false, TQXRange::Create(0, 4), 2},
        {Segno, true, TQXRange::Create(0, 4), 1},
        {-1, true, TQXRange::Create(0, 4), -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("mark %1 end %2 range from %3")
                         .arg(c.Mark)
                         .arg(c.bAtMeasureEnd)
                         .arg(c.SystemMeasures.StartIndex)
                         .toStdString());
        EXPECT_EQ(D->GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(c.Mark, c.bAtMeasureEnd, c.SystemMeasures),
                  c.Expected);
    }
}

// A point on a line between two measure centres belongs to the measure left of it when the mark
// acts at a measure's end, to the one right of it when it acts at a measure's start.
TEST(RepeatMarksTest, MeasureOfAPointOnTheLine)
{
    const TEditDoc D({QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 |]")});
    ASSERT_EQ(D->Line_GetMeasureRange(0), TQXRange::Create(0, 3));
    const float FirstLeft = D->Basic_GetSymbol(0)->BoundsWithPos().X;
    const float Barline1 = CentreX(D->Basic_GetSymbol(D->Measure_GetLastBasicIndex(1)));
    const float LastRight = D->Basic_GetSymbol(D->Measure_GetLastBasicIndex(2))->BoundsWithPos().GetRight();
    const float NoteOfMeasure1 = CentreX(D->Basic_GetSymbol(D->Measure_GetFirstBasicIndex(1) + 1));
    struct TCase
    {
        float X;
        bool bAtMeasureEnd;
        int Expected;
        bool bAtLineStart;
        bool bAtLineEnd;
    };
    const TCase Cases[] = {
        {FirstLeft - 5.0f, true, 0, true, false},
        {FirstLeft - 5.0f, false, 0, false, false},
        {Barline1, true, 1, false, false},  // right of measure 1's centre
        {Barline1, false, 2, false, false}, // left of measure 2's centre
        {NoteOfMeasure1, true, 0, false, false},
        {NoteOfMeasure1, false, 1, false, false},
        {LastRight + 5.0f, true, 2, false, false},
        {LastRight + 5.0f, false, 2, false, true},
        {std::nanf(""), true, 2, false, false}, // a position that compares with nothing
        {std::nanf(""), false, 0, false, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("x %1 end %2").arg(c.X).arg(c.bAtMeasureEnd).toStdString());
        bool bAtLineStart = !c.bAtLineStart;
        bool bAtLineEnd = !c.bAtLineEnd;
        EXPECT_EQ(D->GetMeasureIndexForRepeatSymbol_FromX(0, c.X, c.bAtMeasureEnd, bAtLineStart, bAtLineEnd),
                  c.Expected);
        EXPECT_EQ(bAtLineStart, c.bAtLineStart);
        EXPECT_EQ(bAtLineEnd, c.bAtLineEnd);
    }
    // A basic symbol is read by its own edges: the closing barline of measure 1 ends it.
    bool bAtLineStart = true;
    bool bAtLineEnd = true;
    const int Barline = D->Measure_GetLastBasicIndex(1);
    EXPECT_EQ(D->GetMeasureIndexForRepeatSymbol_FromBasicIndex(Barline, true, bAtLineStart, bAtLineEnd), 1);
    EXPECT_EQ(D->GetMeasureIndexForRepeatSymbol_FromBasicIndex(Barline, false, bAtLineStart, bAtLineEnd), 2);
    EXPECT_EQ(D->GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(Barline, false, TQXRange::Create(0, 3)), 2);
}

// Line 1 holds nothing but its line break.
TEST(RepeatMarksTest, AMarkOnAnEmptyLineBelongsToNoMeasure)
{
    const TEditDoc D({QStringLiteral("1 2 3 4 | $"), QStringLiteral("$"), QStringLiteral("5 6 7 1 |]")},
                     {QStringLiteral("Often@@7(0.00,-3.00) = Repeat-DC, {}, [], $FF000000, True")});
    ASSERT_EQ(D->Line_GetCount(), 3);
    ASSERT_TRUE(D->Line_IsEmpty(1));
    ASSERT_EQ(D->GetLineIndexFromBasicIndex(6), 1);
    const int DC = ItemAttachIndex(D, 0);
    ASSERT_EQ(D->Attach_GetBasicIndex(DC), 6);
    bool bAtLineStart = true;
    bool bAtLineEnd = true;
    EXPECT_EQ(D->GetMeasureIndexForRepeatSymbol_FromAttachIndex(DC, true, bAtLineStart, bAtLineEnd), -1);
    EXPECT_FALSE(bAtLineStart);
    EXPECT_FALSE(bAtLineEnd);
    bAtLineStart = bAtLineEnd = true;
    EXPECT_EQ(D->GetMeasureIndexForRepeatSymbol_FromX(1, 0.0f, false, bAtLineStart, bAtLineEnd), -1);
    EXPECT_FALSE(bAtLineStart || bAtLineEnd);
    EXPECT_EQ(D->GetMeasureIndexForRepeatSymbol_FromX(3, 0.0f, false, bAtLineStart, bAtLineEnd), -1);
    EXPECT_EQ(D->GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(DC, true, TQXRange::Create(0, 2)), -1);
    EXPECT_EQ(D->GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(6, false, TQXRange::Create(0, 2)), -1);
}

namespace {

// Two parts joined by a brace on the first note of line 0, a third line of its own, and a
// repeat-dots item on the brace's note.
QString BracedText(const QString& ADotsItem)
{
    return QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\rKeyAndMeters = {1=C,3/4}\r\r.Voice\r"
                          "1 2 3 | 5 - 3 | $\r1, - 5, | 3, - 1, | $\r3 4 5 | 1 - - |]\r\r.Words\r\r"
                          ".Attachments\rBrace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []\r") +
           ADotsItem + QStringLiteral("\r\r.Page\r");
}

QString DotsItem(float AOffsetY, const char* AGlyph = "\\xF02C")
{
    return QStringLiteral("Extend@1,1(-1.00,%1) = {{%2}}").arg(AOffsetY, 0, 'f', 3).arg(QString::fromLatin1(AGlyph));
}

// How far the dots' centre lies from the digit middle of line 0, in vertical units.
float DotsDistance(const TEditDoc& D, int ADots)
{
    const TGPRectF r = D->Attach_GetSymbol(ADots)->BoundsWithPos();
    return WorldToCoef_Y(r.Y + r.Height / 2.0f - D->Line_GetDigitMiddle(0));
}

} // namespace

TEST(RepeatMarksTest, RepeatDotsNearTheBracedLinesMiddle)
{
    // Where the dots stand without a vertical offset tells the offsets that put them where wanted.
    const TEditDoc Probe = TEditDoc::FromText(BracedText(DotsItem(0.0f)));
    ASSERT_EQ(Probe->GetSystemLineCount(), 2);
    const int Brace = Probe->System_GetBraceFromSystemLineIndex(0);
    ASSERT_GE(Brace, 0);
    ASSERT_EQ(Probe->System_GetLineIndexRange(0), TQXRange::Create(0, 2));
    const float Natural = DotsDistance(Probe, ItemAttachIndex(Probe, 1));

    struct TCase
    {
        float Distance; // wanted distance below the digit middle
        const char* Glyph;
        bool Expected;
    };
    const TCase Cases[] = {
        {0.5f, "\\xF02C", true},
        {-0.5f, "\\xF02C", true},
        {0.9f, "\\xF02C", true},
        {1.5f, "\\xF02C", false},
        {-1.5f, "\\xF02C", false},
        {0.0f, "\\xF050", false}, // another glyph
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Distance).arg(QString::fromLatin1(c.Glyph)).toStdString());
        const TEditDoc D = TEditDoc::FromText(BracedText(DotsItem(c.Distance - Natural, c.Glyph)));
        const int Dots = ItemAttachIndex(D, 1);
        ASSERT_NEAR(DotsDistance(D, Dots), c.Distance, 0.02f);
        int Found = 99;
        EXPECT_EQ(D->SystemLineIncludeRepeatDots(0, Found), c.Expected);
        EXPECT_EQ(Found, c.Expected ? Dots : -1);
        // the line of its own has no brace to carry dots
        Found = 99;
        EXPECT_FALSE(D->SystemLineIncludeRepeatDots(1, Found));
        EXPECT_EQ(Found, -1);
        EXPECT_FALSE(D->SystemLineIncludeRepeatDots(2, Found));
        EXPECT_FALSE(D->SystemLineIncludeRepeatDots(-1, Found));
    }
}

// A volta mark makes a plain barline one that carries a repeat symbol; a plain barline inside
// an ending does not.
TEST(RepeatMarksTest, BarlinesOfVoltas)
{
    const TEditDoc D({QStringLiteral("1 2 |[1. 3 4 | 5 6 :|[2. 7 1 | 2 3 | 4 5 | 6 7 |]")});
    ASSERT_EQ(D->Measure_GetCount(), 7);
    ASSERT_EQ(D->FangZiInfoArray.size(), 2);
    const bool Expected[] = {true, false, true, false, false, false, true};
    for (int m = 0; m < 7; ++m)
        EXPECT_EQ(D->BarlineHasRepeatSymbol(m), Expected[m]) << "measure " << m;
}

// The volta and repeat fixture: two endings, Fine after measure 8, D.C. at the end of the first
// song, a Segno at the start of measure 19 in the middle of its line.
TEST(RepeatMarksTest, RepeatQueriesOnTheVoltaFixture)
{
    QFile f(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/voltas_repeats.zvkabc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const TEditDoc D = TEditDoc::FromText(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())));
    ASSERT_FALSE(D->BuildFailed());
    struct TBarline
    {
        int Measure;
        bool Expected;
    };
    const TBarline Barlines[] = {
        {1, false}, // plain
        {3, false}, // plain, at the line end inside the first ending
        {4, true},  // closes the first ending
        {5, true},  // closes the second ending
        {7, true},  // carries the Fine
        {15, true}, // final, with the D.C.
    };
    for (const TBarline& b : Barlines)
        EXPECT_EQ(D->BarlineHasRepeatSymbol(b.Measure), b.Expected) << "measure " << b.Measure;

    const TQXRange All = TQXRange::Create(0, D->GetSystemMeasureCount());
    struct TMark
    {
        int Item;
        bool bAtMeasureEnd;
        int SystemMeasure;
    };
    const TMark Marks[] = {
        {0, true, 7},   // Fine
        {1, true, 15},  // D.C.
        {2, false, 18}, // Segno
        {3, true, 23},  // D.S.
    };
    for (const TMark& m : Marks)
    {
        const int k = ItemAttachIndex(D, m.Item);
        ASSERT_NE(D->Attatch_GetRepeatSymbolType_DCDS(k), agitoHuanQi);
        EXPECT_EQ(D->GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(k, m.bAtMeasureEnd, All), m.SystemMeasure)
            << "item " << m.Item;
    }
}
