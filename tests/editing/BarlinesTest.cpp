// Barlines in bulk and repeat barlines of several dots: the new document text byte for byte,
// compiled again with nothing unread.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4Meter.h"
#include "symbols/TZvk4SymbolBarline.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using TEdit = std::function<bool(const TEditDoc&, TZvk4ABCTextReplaceItems&)>;

// An extend glyph hung on a basic index.
QString GlyphAt(int ABasicIndex)
{
    TrecZvk4SectionItem_Attachments Item;
    Item.InitializeToExtend(char16_t(0xF020), 0.0f, -2.0f, 1.0f, 1.0f, {});
    // The basic index ties the glyph to its symbol, so an edit that shifts symbols must rewrite
    // this number in the attachment text as well.
    Item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    return Item.ToABCText();
}

// The document the edit makes; "refused" when it does not apply. It must compile whole.
QString Edited(const TEditDoc& D, const TEdit& AEdit)
{
    TZvk4ABCTextReplaceItems Items;
    if (!AEdit(D, Items))
    {
        // A refused edit must hand back no replacements, so that nothing of it can be applied.
        EXPECT_TRUE(Items.isEmpty());
        return QStringLiteral("refused");
    }
    const QString Text = D.Applied(Items);
    // Replacements that do not apply get a word of their own, which matches neither a refusal nor
    // a document text, so the comparison in RunCases fails and shows the cause.
    if (Text.isEmpty())
        return QStringLiteral("unappliable");
    const TEditDoc After = TEditDoc::FromText(Text);
    EXPECT_TRUE(After.VoiceIsClean()) << Text.toStdString();
    EXPECT_EQ(After.Doc->GetInvalidLinesCount(), 0) << Text.toStdString();
    EXPECT_EQ(After.HalfArcCount(), 0) << Text.toStdString();
    return Text;
}

// One edit on a document built from Voice and Attachments. An empty ExpectedAttachments stands for
// Attachments unchanged, so a case cannot ask for attachments that all disappear.
struct TCase
{
    const char* Name;
    QStringList Voice;
    TEdit Edit;
    QStringList Expected; // empty: refused
    QStringList Attachments = {};
    QStringList ExpectedAttachments = {};
};

void RunCases(const QList<TCase>& ACases)
{
    for (const TCase& c : ACases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(c.Voice, c.Attachments);
        ASSERT_TRUE(D.VoiceIsClean());
        const QStringList& Attachments = c.ExpectedAttachments.isEmpty() ? c.Attachments : c.ExpectedAttachments;
        const QString Expected =
            c.Expected.isEmpty() ? QStringLiteral("refused") : TEditDoc::MakeText(c.Expected, Attachments, {});
        EXPECT_EQ(Edited(D, c.Edit), Expected);
    }
}

// Positions are basic indexes of the document before the edit, and a barline goes in front of the
// symbol at its position. The list is captured by value because the lambda outlives this call.
TEdit Insert(QList<int> APositions)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanInsertBarlines(APositions, I); };
}

TEdit Delete(QList<int> ABarlines)
{
    // Without mutable the captured list would be const inside the lambda; with it the call can
    // take the list as a modifiable one, and a change stays in the lambda's own copy.
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) mutable { return D->CanDeleteBarlines(ABarlines, I); };
}

TEdit ByMeter(int AFirst, int ALast, int AFenZi, int AFenMu, int AExpectedCount)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    {
        // Count starts at -1, so an expected 0 shows that the call wrote it even when it refused.
        // It is checked in here because a TEdit passes back nothing but the bool.
        int Count = -1;
        // The last index belongs to the range: 0 to 5 over seven quarter notes covers the first
        // six and gives two 3/4 barlines.
        const bool bResult = D->CanInsertBarlinesByMeter_FromBasicIndexRange(
            TQXRange::Create2(AFirst, ALast), TrecZvk4Meter::Create(AFenZi, AFenMu), Count, I);
        EXPECT_EQ(Count, AExpectedCount);
        return bResult;
    };
}

TEdit To44(int AFirstMeasure, int ALastMeasure)
{
    // Measures count from 0 and the last one is included, so To44(0, 3) takes four 2/4 measures
    // and joins them into two.
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->ChangeMeter_24To44_FromMeasureRange(TQXRange::Create2(AFirstMeasure, ALastMeasure), I); };
}

TEdit To24(int AFirstMeasure, int ALastMeasure)
{
    return [=](const TEditDoc& D, TZvk4ABCTextReplaceItems& I)
    { return D->ChangeMeter_44To24_FromMeasureRange(TQXRange::Create2(AFirstMeasure, ALastMeasure), I); };
}

} // namespace

TEST(BarlinesTest, InsertAndDeleteInBulk)
{
    // A glyph moves on by the number of barlines inserted at or before its old index: with
    // Insert({1, 3}) the glyph on 0 stays, the one on 1 goes to 2 and the one on 3 goes to 5.
    // Deleting 1 and 3, given unsorted, brings the glyph on 4 back to 2.
    RunCases({
        {"two barlines, the glyphs after them move on", {"1 2 3 4 $"}, Insert({1, 3}), {"1 | 2 3 | 4 $"},
         {GlyphAt(0), GlyphAt(1), GlyphAt(3)}, {GlyphAt(0), GlyphAt(2), GlyphAt(5)}},
        {"before the first symbol and at a line start", {"1 2 $", "3 4 $"}, Insert({0, 3}), {"| 1 2 $", "| 3 4 $"}},
        {"at the end of the score", {"1 2"}, Insert({2}), {"1 2 |"}},
        {"before and inside a slur and a tuplet", {"1 (2 3) {(3}4_ 5_ 6_) $"}, Insert({1, 2, 3, 4}),
         {"1 | (2 | 3) | {(3}4_ | 5_ 6_) $"}},
        {"nothing to insert", {"1 2 $"}, Insert({}), {}},
        {"deleted together", {"1 | 2 | 3 |] $"}, Delete({3, 1}), {"1 2 3 |] $"}, {GlyphAt(4)}, {GlyphAt(2)}},
        {"a barline carrying a glyph keeps all", {"1 | 2 | 3 $"}, Delete({1, 3}), {}, {GlyphAt(3)}},
    });
}

TEST(BarlinesTest, BarlinesByMeter)
{
    // 6/8 holds three quarters: 1. 2_ 3 is 1.5 + 0.5 + 1 and fills the first measure, 4_ 5_ 6_ 1.
    // is 3 * 0.5 + 1.5 and fills the second, and the last 2 stays without a barline. In the first
    // case the count is 1, as the measure 4 5 6 already has its barline.
    RunCases({
        {"3/4 after the accompaniment end, none before an existing barline",
         {"1 2 3 ) 4 5 6 | 7 $"}, ByMeter(0, 8, 3, 4, 1), {"1 2 3 ) | 4 5 6 | 7 $"}},
        {"the range's last note completes a measure", {"1 2 3 4 5 6 7 $"}, ByMeter(0, 5, 3, 4, 2),
         {"1 2 3 | 4 5 6 | 7 $"}},
        {"halves and dotted notes in 6/8", {"1. 2_ 3 4_ 5_ 6_ 1. 2 $"}, ByMeter(0, 7, 6, 8, 2),
         {"1. 2_ 3 | 4_ 5_ 6_ 1. | 2 $"}},
        {"a glyph behind the new barline moves on", {"1 2 3 4 $"}, ByMeter(0, 3, 2, 4, 2), {"1 2 | 3 4 | $"},
         {GlyphAt(2), GlyphAt(4)}, {GlyphAt(3), GlyphAt(6)}},
        {"no measure is full", {"1 2 $"}, ByMeter(0, 1, 3, 4, 0), {}},
        {"a free meter", {"1 2 3 $"}, ByMeter(0, 2, 0, 4, 0), {}},
        {"an invalid range", {"1 2 3 $"}, ByMeter(2, 9, 1, 4, 0), {}},
    });
}

TEST(BarlinesTest, MeasuresOfTwoAndFourBeats)
{
    // Joining drops the barline between two measures of two beats, and splitting puts one in after
    // the second beat: 1_ 2_ 3 is 0.5 + 0.5 + 1. An edit that finds nothing to change, such as
    // To24 on 2/4 measures, is refused just like a bad range.
    RunCases({
        {"four 2/4 measures paired", {"1 2 | 3 4 | 5 6 | 7 1 | $"}, To44(0, 3), {"1 2 3 4 | 5 6 7 1 | $"}},
        {"and split again", {"1 2 3 4 | 5 6 7 1 | $"}, To24(0, 1), {"1 2 | 3 4 | 5 6 | 7 1 | $"}},
        {"a measure of four beats starts the pairs again", {"1 2 3 4 | 5 6 | 7 1 | $"}, To44(0, 2),
         {"1 2 3 4 | 5 6 7 1 | $"}},
        {"a 4/4 measure with eighths", {"1_ 2_ 3 4 5 | $"}, To24(0, 0), {"1_ 2_ 3 | 4 5 | $"}},
        {"2/4 measures stay", {"1 2 | 3 4 | $"}, To24(0, 1), {}},
        {"a range out of the score", {"1 2 | $"}, To44(0, 4), {}},
    });

    // The selection forms work on the whole score without a selection and leave none.
    const TEditDoc D({"1 2 | 3 4 | $"});
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4Selection NewSelection;
    ASSERT_TRUE(D->ChangeMeter_24To44_FromSelection(Items, NewSelection));
    EXPECT_EQ(D.Applied(Items), TEditDoc::MakeText({"1 2 3 4 | $"}, {}, {}));
    EXPECT_TRUE(NewSelection.IsEmpty());
}

TEST(BarlinesTest, MultiDotRepeats)
{
    // A normal barline becomes a four-dot end repeat: hidden, with its glyph; and back.
    const TEditDoc D({"1 2 | 3 4 $"}, {GlyphAt(4)});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanChangeBarline_WithMultiDotsRepeat(2, blsNormal, true, false, 4, Items));
    const TEditDoc Repeat = RecompiledClean(D, Items);
    // bStart and Dots begin with values the checks below reject, so a call that returns true
    // without writing them is caught.
    bool bStart = true;
    int Dots = 0;
    int Glyph = -1;
    ASSERT_TRUE(Repeat->Basic_WithMultiDotsRepeat(2, bStart, Dots, Glyph));
    EXPECT_FALSE(bStart);
    EXPECT_EQ(Dots, 4);
    EXPECT_TRUE(Repeat->Attach_IsAttachExtend(Glyph, char16_t(0xF01E)));
    EXPECT_TRUE(Repeat->Basic_IsHided(2));
    EXPECT_EQ(Repeat->Attachments_GetCount(), 2);

    // To a three-dot start repeat: the same glyph item takes the new character.
    ASSERT_TRUE(Repeat->CanChangeBarline_WithMultiDotsRepeat(2, blsNormal, true, true, 3, Items));
    const TEditDoc Start = RecompiledClean(Repeat, Items);
    ASSERT_TRUE(Start->Basic_WithMultiDotsRepeat(2, bStart, Dots, Glyph));
    EXPECT_TRUE(bStart);
    EXPECT_EQ(Dots, 3);
    // Still two: a second repeat glyph on the same barline would make it three.
    EXPECT_EQ(Start->Attachments_GetCount(), 2);

    ASSERT_TRUE(Start->CanChangeBarline_WithMultiDotsRepeat(2, blsNormal, false, false, 0, Items));
    const TEditDoc Back = RecompiledClean(Start, Items);
    // The voice line is matched from one carriage return to the next, so control options left
    // behind on the barline would show.
    EXPECT_TRUE(Back.Text().contains(QStringLiteral(".Voice\r1 2 | 3 4 $\r")));
    EXPECT_FALSE(Back->Basic_WithMultiDotsRepeat(2, bStart, Dots, Glyph));
    EXPECT_FALSE(Back->Basic_IsHided(2));
    ASSERT_EQ(Back->Attachments_GetCount(), 1);
    EXPECT_TRUE(Back->Basic_HasAttahcemnts(4));
    // A plain style change keeps whatever the barline carries.
    ASSERT_TRUE(D->CanChangeBarline_WithMultiDotsRepeat(2, blsFinal, false, false, 0, Items));
    EXPECT_EQ(D.Applied(Items), TEditDoc::MakeText({"1 2 |] 3 4 $"}, {GlyphAt(4)}, {}));

    const struct
    {
        const char* Name;
        int Barline;
        int Dots;
    } Refused[] = {{"a note", 1, 4}, {"seven dots", 2, 7}, {"one dot", 2, 1}, {"no symbol", 9, 4}};
    for (const auto& c : Refused)
    {
        SCOPED_TRACE(c.Name);
        // On the first pass Items still holds the replacement of the style change above, so the
        // refusal has to clear it.
        EXPECT_FALSE(D->CanChangeBarline_WithMultiDotsRepeat(c.Barline, blsNormal, true, true, c.Dots, Items));
        EXPECT_TRUE(Items.isEmpty());
    }
}

TEST(BarlinesTest, MultiDotRepeatInserted)
{
    const TEditDoc D({"1 2 3 4 $"}, {GlyphAt(3)});
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanInsertMultiDotsRepeatBarline(2, true, 6, Items));
    const TEditDoc After = RecompiledClean(D, Items);
    EXPECT_TRUE(After.Text().contains(QStringLiteral("\r1 2 |:{C:0,None} 3 4 $\r")));
    bool bStart = false;
    int Dots = 0;
    int Glyph = -1;
    ASSERT_TRUE(After->Basic_WithMultiDotsRepeat(2, bStart, Dots, Glyph));
    EXPECT_TRUE(bStart);
    EXPECT_EQ(Dots, 6);
    EXPECT_TRUE(After->Basic_IsHided(2));
    // The glyph that stood on the 4 moved on with it.
    EXPECT_EQ(After->Attachments_GetCount(), 2);
    EXPECT_TRUE(After->Basic_HasAttahcemnts(4));
    // Index 3, where the glyph was hung at first, is now the note 3.
    EXPECT_FALSE(After->Basic_HasAttahcemnts(3));

    ASSERT_TRUE(D->CanInsertMultiDotsRepeatBarline(1, false, 2, Items));
    EXPECT_TRUE(RecompiledClean(D, Items).Text().contains(QStringLiteral("\r1 :|{C:0,None} 2 3 4 $\r")));

    // Seven dots are refused where six were taken above. Items was filled by the last successful
    // call, so finding it empty afterwards shows that refusals clear it.
    EXPECT_FALSE(D->CanInsertMultiDotsRepeatBarline(1, false, 7, Items));
    EXPECT_FALSE(D->CanInsertMultiDotsRepeatBarline(-1, false, 4, Items));
    EXPECT_TRUE(Items.isEmpty());
}
