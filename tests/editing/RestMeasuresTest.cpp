// Rest measures and multi-measure rests written into the voice, and the long-rest mark
// centred over a measure.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "symbols/TZvk4Symbol.h"

#include <gtest/gtest.h>

namespace
{

// One voice line under the meter of the title.
TEditDoc MeterDoc(const char* AMeter, const QString& AVoice, const QStringList& AAttachments = {})
{
    // MakeText is expected to write the meter as 4/4. The replacement relies on that exact title
    // text; if it were not found, the document would silently keep its meter.
    QString Text = TEditDoc::MakeText({AVoice}, AAttachments, {});
    Text.replace(QStringLiteral("{1=C,4/4}"), QStringLiteral("{1=C,%1}").arg(QLatin1String(AMeter)));
    return TEditDoc::FromText(Text);
}

// The voice line of a text made by MakeText.
QString VoiceLine(const QString& AText)
{
    // The marker ".Voice\r" is 7 characters long, so From is the first character of the voice. The
    // line ends before the next carriage return, so for a voice of several lines this gives the
    // first one.
    const int From = AText.indexOf(QStringLiteral(".Voice\r")) + 7;
    return AText.mid(From, AText.indexOf(QChar(13), From) - From);
}

// The text of a default arc tied to a 0-based basic index. The same text serves as input and as
// expected output, so an arc that should move from 3 to 6 is found by looking for ArcAtBasic(6).
QString ArcAtBasic(int ABasicIndex)
{
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForArc(lscsFull, false);
    Item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return Item.ToABCText();
}

// Appended to a symbol, this hides it: "0" becomes "0{C:0,None}", a rest that takes part in the
// measure but is not shown.
const char* const cH = "{C:0,None}";

QString Hid(const char* ACore)
{
    return QLatin1String(ACore) + QLatin1String(cH);
}

} // namespace

// The new measures go in before the symbol at Index. A barline is added in front when that place
// does not follow one, and behind when no barline comes next. Before the "2" of "1 2 | 3 4" both
// are needed; after a barline only the one behind; before a barline only the one in front, as the
// existing one closes the new measure.
TEST(RestMeasuresTest, RestMeasuresTakeTheBarlinesTheirPlaceNeeds)
{
    struct TCase
    {
        const char* Name;
        const char* Meter;
        QString Voice;
        int Index;
        int Count;
        bool bHideNote;
        bool bHideBarline;
        QString Expected; // voice line, empty when refused
    };
    const QString R = Hid("0");
    // The meter decides the rests: two quarter rests for 2/4, six eighth rests for 6/8. The hide
    // flags work separately, so shown rests can stand between hidden barlines. In "1 2 | $" the
    // return is index 3, which is still a valid place, while 4 is past the end.
    const TCase Cases[] = {
        {"after a note in the middle", "2/4", "1 2 | 3 4 | $", 1, 1, true, false,
         "1 | " + R + " " + R + " | 2 | 3 4 | $"},
        {"after a barline", "2/4", "1 2 | 3 4 | $", 3, 1, true, false, "1 2 | " + R + " " + R + " | 3 4 | $"},
        {"before a barline", "2/4", "1 2 | 3 4 | $", 2, 1, true, false, "1 2 | " + R + " " + R + " | 3 4 | $"},
        {"two measures with hidden barlines", "2/4", "1 2 | $", 3, 2, false, true,
         "1 2 | 0 0 |{C:0,None} 0 0 |{C:0,None} $"},
        {"6/8: six eighth rests", "6/8", "1_ 2_ 3_ 4_ 5_ 6_ | $", 7, 1, false, false,
         "1_ 2_ 3_ 4_ 5_ 6_ | 0_ 0_ 0_ 0_ 0_ 0_ | $"},
        {"3/2 is refused", "3/2", "1 2 3 | $", 1, 1, true, false, QString()},
        {"no measure", "2/4", "1 2 | $", 1, 0, true, false, QString()},
        {"past the end", "2/4", "1 2 | $", 4, 1, true, false, QString()},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D = MeterDoc(c.Meter, c.Voice);
        TrecZvk4Meter Meter = D->GetFinalMeterFromBasicIndex(0, true);
        TZvk4ABCTextReplaceItems Items;
        const bool bDone =
            D->CanInsertRestMeasures_FromBasicIndex(c.Index, c.Count, Meter, c.bHideNote, c.bHideBarline, Items);
        // The result and the expected text must agree on refusal, and a refused insert must leave
        // no replacements behind.
        ASSERT_EQ(bDone, !c.Expected.isEmpty());
        if (!bDone)
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        const TEditDoc After = RecompiledClean(D, Items);
        EXPECT_EQ(VoiceLine(After.Text()), c.Expected);
    }
}

TEST(RestMeasuresTest, AttachmentsAfterTheInsertMoveOn)
{
    // An arc on the "3" (index 3) moves by the three inserted symbols.
    const TEditDoc D = MeterDoc("2/4", QStringLiteral("1 2 | 3 4 | $"), {ArcAtBasic(0), ArcAtBasic(3)});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanInsertRestMeasures_FromBasicIndex(3, 1, D->GetFinalMeterFromBasicIndex(3, true), true, false,
                                                        Items));
    const TEditDoc After = RecompiledClean(D, Items);
    EXPECT_TRUE(After.Text().contains(ArcAtBasic(0))) << After.Text().toStdString();
    // The three symbols are two rests and the barline behind them, so 3 becomes 6. The arc on 0
    // lies in front of the insert and keeps its position.
    EXPECT_TRUE(After.Text().contains(ArcAtBasic(6))) << After.Text().toStdString();
}

TEST(RestMeasuresTest, LinesAreFilledToAMeasureCount)
{
    // Line 0 holds three measures, line 1 one.
    TEditDoc D = MeterDoc("2/4", QStringLiteral("1 2 | 3 4 | 5 6 | $\r1 2 | $"));
    ASSERT_EQ(D->Line_GetMeasureCount(0), 3);
    ASSERT_EQ(D->Line_GetMeasureCount(1), 1);
    const QString R = QStringLiteral("0{C:0,None} 0{C:0,None}");
    const QString B = QStringLiteral("|{C:0,None}");
    TZvk4ABCTextReplaceItems Items;
    int Count = -1;
    // The line has one measure and four are wanted, so Count reports the three that are missing.
    // They go in before the line's return, each closed by a hidden barline.
    ASSERT_TRUE(D->CanInsertRestMeasuresToFitMeasureCount_FromLineIndex(1, 4, Count, Items));
    EXPECT_EQ(Count, 3);
    TEditDoc After = RecompiledClean(D, Items);
    EXPECT_TRUE(After.Text().contains(QStringLiteral("1 2 | %1 %2 %1 %2 %1 %2 $").arg(R, B)))
        << After.Text().toStdString();
    EXPECT_EQ(After->Line_GetMeasureCount(1), 4);
    EXPECT_FALSE(D->CanInsertRestMeasuresToFitMeasureCount_FromLineIndex(0, 3, Count, Items));
    EXPECT_EQ(Count, 0);

    // The same count as the line above, at the start of the line.
    ASSERT_TRUE(D->CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(1, true, Items));
    After = RecompiledClean(D, Items);
    EXPECT_EQ(After->Line_GetMeasureCount(1), 3);
    EXPECT_TRUE(After.Text().contains(QStringLiteral("%1 %2 %1 %2 1 2 | $").arg(R, B))) << After.Text().toStdString();
    EXPECT_FALSE(D->CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(0, true, Items));
}

TEST(RestMeasuresTest, AHiddenMeasureAtTheCaret)
{
    TEditDoc D = MeterDoc("2/4", QStringLiteral("1 2 | 3 4 | $"));
    TrecZvk4Selection S;
    // The caret stands to the right of symbol 2, the first barline, so the new measure needs only
    // a barline behind it.
    S.InitializeToEmpty(2, true);
    D->Selection_Set(S);
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    ASSERT_TRUE(D->CanInsertHidedRestMeasures_FromCaret(NewSelection, Items));
    const TEditDoc After = RecompiledClean(D, Items);
    EXPECT_EQ(VoiceLine(After.Text()), QStringLiteral("1 2 | 0{C:0,None} 0{C:0,None} | 3 4 | $"));
    // Index 3 is the first of the inserted rests.
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 3);
    EXPECT_TRUE(NewSelection.IsEmpty());
}

TEST(RestMeasuresTest, FourMeasuresSqueezedBetweenBrackets)
{
    const TEditDoc D = MeterDoc("4/4", QStringLiteral("1 2 3 4 | 5 6 7 1 | $"));
    TrecMultiMeasureLongRestData Data;
    Data.SetToDefault();
    Data.bAddYuanKuoHao = true;
    // The expected text and the counts below are written out for four measures, so the default is
    // checked first.
    ASSERT_EQ(Data.MeasureCount, 4);
    TQXRange Range;
    TZvk4ABCTextReplaceItems Items;
    // After the note "4", before the barline: an outer barline in front, none behind.
    ASSERT_TRUE(D->CanInsertMultiMeasureLongRest(4, Data, Range, Items));
    // Start 6, length 19, in positions after the edit. The notes take 0 to 3, the added barline 4
    // and the opening bracket 5, so the rests start at 6; 16 rests and 3 inner barlines make 19.
    // The brackets are not part of the range.
    EXPECT_EQ(RangeText(Range), QStringLiteral("6+19"));
    const TEditDoc After = RecompiledClean(D, Items);
    QStringList Body;
    // Builds the squeezed run: the rests and the barlines between them carry 0.500, except the
    // very last rest, which carries 1.300. No barline follows the fourth measure, as the closing
    // bracket comes there.
    for (int m = 0; m < 4; ++m)
    {
        for (int r = 0; r < 4; ++r)
            Body << (m == 3 && r == 3 ? QStringLiteral("0{C:1.300,None}") : QStringLiteral("0{C:0.500,None}"));
        if (m < 3)
            Body << QStringLiteral("|{C:0.500,None}");
    }
    EXPECT_EQ(VoiceLine(After.Text()), QStringLiteral("1 2 3 4 |{C:1.000,All} ({C:1.000,All} ") + Body.join(' ') +
                                           QStringLiteral(" ){C:1.000,All} | 5 6 7 1 | $"));
    int Rests = 0;
    int Barlines = 0;
    for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
    {
        Rests += After->Basic_IsNote(i) ? 1 : 0;
        Barlines += After->Basic_IsBarline(i) ? 1 : 0;
    }
    EXPECT_EQ(Rests, 16);
    EXPECT_EQ(Barlines, 3);
    // The neighbours on both sides are the brackets, so the range holds the whole run of rests and
    // nothing else.
    EXPECT_FALSE(After->Basic_IsNote(Range.StartIndex - 1));
    EXPECT_FALSE(After->Basic_IsNote(Range.GetEndIndex() + 1));

    // Hidden brackets, and in 3/2 nothing.
    Data.bHideYuanKuoHao = true;
    // Index 5 comes right after the existing barline at 4, so no barline is added in front. The
    // opening bracket is again symbol 5, which is why the range is the same as before.
    ASSERT_TRUE(D->CanInsertMultiMeasureLongRest(5, Data, Range, Items));
    EXPECT_TRUE(RecompiledClean(D, Items).Text().contains(QStringLiteral("| ({C:1.000,None} 0{C:0.500,None}")));
    EXPECT_EQ(RangeText(Range), QStringLiteral("6+19"));
    // The meter comes from Data and not from the document, which is still in 4/4.
    Data.Meter.Initialize(3, 2);
    EXPECT_FALSE(D->CanInsertMultiMeasureLongRest(5, Data, Range, Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(RestMeasuresTest, TheLongRestMarkIsCentredOverTheMeasure)
{
    const TEditDoc D = MeterDoc("4/4", QStringLiteral("0 0 0 0 | 1 2 3 4 | $\r5 6 7 1 | $"));
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->LongRest_CanAdd_BasicIndex(1, QStringLiteral("8"), Items));
    const TEditDoc After = RecompiledClean(D, Items);
    // The mark sits on a middle rest; every symbol of the measure is hidden, the barline not.
    int AType = -1;
    float Length = 0.0f;
    QString Text;
    int Mark = -1;
    // The out values are overwritten by later attachments as the loop goes on, so they are read
    // again for the mark found. Mark stays -1 if there is none.
    for (int a = 0; a < After->Attach_GetCount(); ++a)
        if (After->Attach_IsAttachText_InsideMeasureSymbol(a, AType, Length, Text))
            Mark = a;
    ASSERT_GE(Mark, 0) << After.Text().toStdString();
    After->Attach_IsAttachText_InsideMeasureSymbol(Mark, AType, Length, Text);
    EXPECT_EQ(AType, 0);
    EXPECT_EQ(Text, QStringLiteral("8"));
    EXPECT_GE(Length, 5.0f);
    const int Anchor = After->Attach_GetBasicIndex(Mark);
    // With four rests the centre falls between symbols 1 and 2, so either may carry the mark.
    EXPECT_TRUE(Anchor == 1 || Anchor == 2) << Anchor;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(After->GetHideLevel(i).IsAll()) << i;
    EXPECT_FALSE(After->GetHideLevel(4).IsAll());

    // A measure that spans less than 5 still gets a mark of length 5.
    const TEditDoc Short = MeterDoc("1/4", QStringLiteral("0 | 1 | $"));
    ASSERT_TRUE(Short->LongRest_CanAdd_BasicIndex(0, QStringLiteral("2"), Items));
    // The written mark holds its type 0, its length 5.0 and its text "2".
    EXPECT_TRUE(Short.Applied(Items).contains(QStringLiteral("{ims:0,5.0,2}"))) << Short.Applied(Items).toStdString();
}

TEST(RestMeasuresTest, ALongRestOverASelection)
{
    TEditDoc D = MeterDoc("4/4", QStringLiteral("0 0 0 0 | 1 2 3 4 | $\r5 6 7 1 | $"));
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    TrecZvk4Selection S;
    // Start 5 and length 4: the four notes of the second measure, without its barline.
    S.InitializeFromBasicIndexRange(TQXRange(5, 4));
    D->Selection_Set(S);
    ASSERT_TRUE(D->LongRest_CanAdd_CaretOrSelection(QStringLiteral("4"), Items, NewSelection));
    RecompiledClean(D, Items);
    EXPECT_TRUE(NewSelection.IsEmpty());
    // Two lines are refused, so is a highlight.
    S.InitializeFromBasicIndexRange(TQXRange(5, 7));
    D->Selection_Set(S);
    EXPECT_FALSE(D->LongRest_CanAdd_CaretOrSelection(QStringLiteral("4"), Items, NewSelection));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(RestMeasuresTest, InsideMeasureSymbolsKeepTheirTypeAndMayLeaveTheMeasureShown)
{
    TEditDoc D = MeterDoc("4/4", QStringLiteral("1 2 3 4 | 5 6 7 1 | $"));
    TZvk4ABCTextReplaceItems Items;
    // Measure indexes are 0-based, so 1 is the measure that starts at symbol 5. The false leaves
    // its symbols shown, unlike the long-rest mark, which hides them.
    ASSERT_TRUE(D->InsideMeasureSymbol_CanAdd_Measure(1, 2, QString(), false, Items));
    TEditDoc After = RecompiledClean(D, Items);
    EXPECT_TRUE(After.Text().contains(QStringLiteral("{ims:2,"))) << After.Text().toStdString();
    EXPECT_FALSE(After->GetHideLevel(5).IsAll());
    // The voice has no measure 7, so the call is refused.
    EXPECT_FALSE(D->InsideMeasureSymbol_CanAdd_Measure(7, 2, QString(), false, Items));
    TrecZvk4Selection S;
    S.InitializeToEmpty(1, true);
    D->Selection_Set(S);
    // The caret at symbol 1 picks the first measure, and the true hides it, which is seen on
    // symbol 0.
    ASSERT_TRUE(D->InsideMeasureSymbol_CanAdd_Caret(2, QString(), true, Items));
    After = RecompiledClean(D, Items);
    EXPECT_TRUE(After->GetHideLevel(0).IsAll());
}
