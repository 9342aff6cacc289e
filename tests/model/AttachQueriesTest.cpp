// Questions asked of ".Attachments" items: lines, system braces, system solid lines, chord marks.

#include "tests/model/MusicFontEnvironment.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolNote.h"
#include "tests/support/AttachmentsDoc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TAttachDoc = TAttachmentsDoc;

// No $ here, so the score is one line. Items bind as @measure,note, and @1R stands for a barline
// of measure 1 instead of a note.
const QString OneLine = QStringLiteral("1 2 3 | 5- 3 | 2 1 2 |]");
const QString ThreeLines = QStringLiteral("1 2 3 | 5- 3 | $\r1,- 5, | 3,- 1, | $\r3 4 5 | 5- 3 |] $");

} // namespace

TEST(AttachQueriesTest, LineLikeAttachments)
{
    struct TCase
    {
        const char* Item;
        // Line is the expected return value, Vert the expected out value. No row has Vert without
        // Line: something that is not a line is not reported as vertical either.
        bool Line, Vert;
    };
    const TCase Cases[] = {
        {"Arc@1,1(0.00,-1.60) = Full, 0, 10", true, false},
        {"FangZi@1,1(0.00,-2.89) = Full,30.00,1.,False,True,$FF000000,True", true, false},
        {"Dynamic@1,1(0.50,-2.50) = 15.00, False", true, false},
        {"Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []", true, true},
        {"Text@1,1(0.00,-2.50) = Default, {wlv:15.0,1}", true, true},
        // Turned on its side, the vertical wave line's bounds are wider than tall.
        {"Text@1,1(0.00,-2.50) = Default, {wlv:15.0,1}, {1, 1, False, False, Rotate90}", true, false},
        {"Text@1,1(0.00,-2.50) = Default, {slh:12.0}", true, false},
        {"Text@1,1(0.00,-2.50) = Default, rit.", false, false},
        {"Often@1,1(0.00,-1.70) = LineVert, {1.00, 3.00}", true, true},
        // A vertical mark squeezed wider than tall is not a vertical line.
        {"Often@1,1(0.00,-1.70) = LineVert, {1.00, 0.01}", true, false},
        {"Often@1,1(0.00,-1.70) = Segno12, {}", false, false},
        {R"(Extend@1,1(0.00,-2.50) = {{\xF00C}})", true, false},
        {R"(Extend@1,1(0.00,-2.50) = {{\xF0D4}})", false, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Item);
        TAttachDoc d(OneLine, {QString::fromUtf8(c.Item)});
        // An item the parser rejects would leave no symbol, so the count must hold before index 0
        // is used.
        ASSERT_EQ(d->Attach_GetCount(), 1);
        // Starts as the opposite of the expected value, so a query that leaves the flag untouched
        // fails the second check.
        bool bVert = !c.Vert;
        EXPECT_EQ(d->Attachments_IsLineSymbol(d->Attach_GetSymbol(0), bVert), c.Line);
        EXPECT_EQ(bVert, c.Vert);
    }
    TAttachDoc d(OneLine, {});
    // For a null symbol and for a plain note the query must answer false and also clear the flag,
    // which is why it is set to true before both calls.
    bool bVert = true;
    EXPECT_FALSE(d->Attachments_IsLineSymbol(nullptr, bVert));
    EXPECT_FALSE(bVert);
    bVert = true;
    EXPECT_FALSE(d->Attachments_IsLineSymbol(d->Basic_GetSymbol(0), bVert));
    EXPECT_FALSE(bVert);
}

TEST(AttachQueriesTest, ChordAttachmentsAreSizedForANormalDigit)
{
    // A chord and a single note, both drawn in the small style.
    TAttachDoc d(QStringLiteral("[135] 2 3 |]"), {});
    // The brackets make 1, 3 and 5 one symbol, so the 2 has basic index 1. The cast gives null for
    // anything but a note, and the assertion below stops the test before such a pointer is used.
    auto* Chord = dynamic_cast<TZvk4SymbolNote*>(d->Basic_GetSymbol(0));
    auto* Single = dynamic_cast<TZvk4SymbolNote*>(d->Basic_GetSymbol(1));
    ASSERT_TRUE(Chord && Single);
    ASSERT_TRUE(Chord->IsChord());
    ASSERT_FALSE(Single->IsChord());
    Chord->SetSubStyle(nssSmallSize);
    Single->SetSubStyle(nssSmallSize);
    // If the small style had the normal size, the next checks could not tell a chord's answer from
    // a single note's.
    ASSERT_NE(Single->DigitSize(), GetNormalDigitSize2());
    // A chord answers the normal size in spite of its small style, a single note answers its own
    // size, and null falls back to the normal size.
    EXPECT_EQ(d->GetSymbolSize_ForAttachments_SpecialForChord(Chord), GetNormalDigitSize2());
    EXPECT_EQ(d->GetSymbolSize_ForAttachments_SpecialForChord(Single), Single->DigitSize());
    EXPECT_EQ(d->GetSymbolSize_ForAttachments_SpecialForChord(nullptr), GetNormalDigitSize2());
}

TEST(AttachQueriesTest, AccordionChordTypeMark)
{
    // Attach indices 0 to 2 sit on the first note and index 3 on the second. The answer 1 for the
    // first note means \xF0D4 is passed over and \xF250 is taken before \xF253 at index 2.
    TAttachDoc d(OneLine, {R"(Extend@1,1(0.00,-2.50) = {{\xF0D4}})", R"(Extend@1,1(0.00,-2.50) = {{\xF250}})",
                           R"(Extend@1,1(0.00,-2.50) = {{\xF253}})", R"(Extend@1,2(0.00,-2.50) = {{\xF0D4}})"});
    ASSERT_EQ(d->Attach_GetCount(), 4);
    EXPECT_EQ(d->FindAttachIndexOfShouFengQinChordType(0), 1);
    EXPECT_EQ(d->FindAttachIndexOfShouFengQinChordType(1), -1);
    EXPECT_EQ(d->FindAttachIndexOfShouFengQinChordType(2), -1);
    EXPECT_EQ(d->FindAttachIndexOfShouFengQinChordType(-1), -1);
    // The count is one past the last basic index. Together with -1 this covers both ends of the
    // range.
    EXPECT_EQ(d->FindAttachIndexOfShouFengQinChordType(d->Basic_GetCount()), -1);
}

TEST(AttachQueriesTest, SystemBraces)
{
    const QString Square = QStringLiteral("ZhiKuoHao, Right, 20.0, []");
    struct TCase
    {
        const char* Name;
        QStringList Items;
        int BraceAtLine0;
        // Per brace: system brace without and with grouped braces.
        QList<bool> Strict, Grouped;
    };
    const TCase Cases[] = {
        {"the only brace", {QStringLiteral("Brace@1,1(-2.00,-1.70) = ") + Square}, 0, {true}, {true}},
        {"the taller of two is the system brace",
         {QStringLiteral("Brace@1,1(-2.00,-1.70) = ") + Square,
          QStringLiteral("Brace@1,1(-3.00,-1.70) = ZhiKuoHao, Right, 24.0, []")},
         1, {false, true}, {true, true}},
        {"anchored after the first note", {QStringLiteral("Brace@1,2(-2.00,-1.70) = ") + Square}, -1, {false}, {true}},
        {"opening to the left", {QStringLiteral("Brace@1,1(-2.00,-1.70) = ZhiKuoHao, Left, 20.0, []")}, -1, {false},
         {false}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TAttachDoc d(ThreeLines, c.Items);
        // Strict and Grouped are read by attach index, so each item must have become a symbol.
        ASSERT_EQ(d->Attach_GetCount(), c.Items.size());
        EXPECT_EQ(d->FindSystemBraceAtLine(0), c.BraceAtLine0);
        EXPECT_EQ(d->FindSystemBraceAtLine(1), -1);
        for (int a = 0; a < c.Items.size(); ++a)
        {
            // Both records are filled by the query. The first line is expected to be 0 even for a
            // brace that is refused, so Lines is filled on a false answer too.
            TZvk4SimpleBuffer::TrecZvk5BraceBasicInfo Basic;
            TZvk4SimpleBuffer::TrecZvk5BraceLineInfo Lines;
            EXPECT_EQ(d->BraceIsSystemBrace_FromGlyph(a, false, Basic, Lines), c.Strict[a]) << a;
            EXPECT_EQ(d->BraceIsSystemBrace_FromGlyph(a, true, Basic, Lines), c.Grouped[a]) << a;
            EXPECT_EQ(Lines.GetLine_FirstPart(), 0) << a;
        }
    }
    TAttachDoc d(ThreeLines, {});
    EXPECT_EQ(d->FindSystemBraceAtLine(0), -1);
    EXPECT_EQ(d->FindSystemBraceAtLine(7), -1);
}

TEST(AttachQueriesTest, SystemBraceFromTheSystemLines)
{
    TAttachDoc d(ThreeLines, {QStringLiteral("Brace@1,1(-2.00,-1.70) = ZhiKuoHao, Right, 20.0, []"),
                              QStringLiteral("Text@1,1(0.00,-2.50) = Default, rit.")});
    // This query relies on the brace index recorded in the system lines, not on the glyph, so the
    // record is checked first. Attach index 1 is the text and must be refused.
    ASSERT_EQ(d->System_GetBraceFromSystemLineIndex(0), 0);
    EXPECT_TRUE(d->BraceIsSystemBrace_FromSystemLineInfo(0));
    EXPECT_FALSE(d->BraceIsSystemBrace_FromSystemLineInfo(1));
    // Systems without a brace record -1: that is no brace.
    ASSERT_EQ(d->System_GetBraceFromSystemLineIndex(1), -1);
    EXPECT_FALSE(d->BraceIsSystemBrace_FromSystemLineInfo(-1));
}

TEST(AttachQueriesTest, SolidLineJoiningASystemsBarlines)
{
    struct TCase
    {
        const char* Item;
        bool Solid;
    };
    // The direction after rotation and the horizontal offset both count. An offset of 1.00 still
    // passes while 1.50 and -1.50 fail, and Rotate89.9 fails where Rotate90 passes. A horizontal
    // line turned by 90 is accepted, a vertical one turned by 90 is not.
    const TCase Cases[] = {
        {"Text@1R(0.00,-2.50) = Default, {glh:1,12.0}, {1, 1, False, False, Rotate-90}", true},
        {"Text@1R(0.00,-2.50) = Default, {glh:1,12.0}, {1, 1, False, False, Rotate90}", true},
        {"Text@1R(0.00,-2.50) = Default, {glh:1,12.0}, {1, 1, False, False, Rotate89.9}", false},
        {"Text@1R(0.00,-2.50) = Default, {glh:1,12.0}", false},
        {"Text@1R(0.00,-2.50) = Default, {glh:0,12.0}, {1, 1, False, False, Rotate90}", false},
        {"Text@1R(0.00,-2.50) = Default, {slv:12.0}", true},
        // A solid line is vertical as drawn, whatever turned it.
        {"Text@1R(0.00,-2.50) = Default, {slv:12.0}, {1, 1, False, False, Rotate180}", true},
        {"Text@1R(0.00,-2.50) = Default, {slv:12.0}, {1, 1, False, False, Rotate90}", false},
        {"Text@1R(0.00,-2.50) = Default, {slh:12.0}, {1, 1, False, False, Rotate90}", true},
        {"Text@1R(1.00,-2.50) = Default, {slv:12.0}", true},
        {"Text@1R(0.00,-2.50) = Default, {slh:12.0}", false},
        {"Text@1R(1.50,-2.50) = Default, {slv:12.0}", false},
        {"Text@1R(-1.50,-2.50) = Default, {glh:1,12.0}, {1, 1, False, False, Rotate-90}", false},
        // On a note rather than a barline.
        {"Text@1,1(0.00,-2.50) = Default, {slv:12.0}", false},
        {"Text@1R(0.00,-2.50) = Default, rit.", false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Item);
        TAttachDoc d(OneLine, {QString::fromUtf8(c.Item)});
        ASSERT_EQ(d->Attach_GetCount(), 1);
        EXPECT_EQ(d->Attach_IsSolidLineForSystem(0), c.Solid);
    }
    // A brace on the same barline is no text line, and -1 is no attachment; both must answer
    // false.
    TAttachDoc d(OneLine, {QStringLiteral("Brace@1R(0.00,-0.50) = ZhiKuoHao, Right, 15.0, []")});
    EXPECT_FALSE(d->Attach_IsSolidLineForSystem(0));
    EXPECT_FALSE(d->Attach_IsSolidLineForSystem(-1));
}
