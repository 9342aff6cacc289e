/*
 * Checks that a hit test returns, besides the index of the symbol hit, the range of document text
 * that wrote it. One fixed document holds voice symbols, an articulation, arcs, an attached arc
 * and a memo on the page. Each test takes a point from a symbol's laid-out bounds, sends it
 * through ViewPosToBufferPos and compares the text of the range with the source text.
 */
#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionPage.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "layout/TrecZvk4BufferPos.h"
#include "symbols/TZvk4SymbolArc.h"

#include <gtest/gtest.h>

namespace
{

// Called both to build the document and to give the expected text, so it must produce the same
// string each time.
QString MemoItem()
{
    TrecZvk4SectionItem_Page Memo;
    Memo.SetToDefaultForMemo();
    Memo.Header.Location.PosAtPage = TGPPointF(40.0f, 200.0f);
    Memo.Memo.PrivateOptions.SetABCText(QStringLiteral("Memo"));
    return Memo.ToABCText();
}

QString AttachArcItem()
{
    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForArc(lscsFull, false);
    // Index 6 lies in the second measure, away from the two arcs written in the voice.
    Item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(6);
    return Item.ToABCText();
}

// A model whose page 0 lies at the origin of the view, so view points are page points. The
// memo's text is measured with the fonts of its usage.
struct THitDoc : TEditDoc
{
    // The fonts are set inside a base class argument because the body runs only after TEditDoc has
    // been built, too late to affect how the memo is measured.
    THitDoc() : TEditDoc(WithDefaultFonts({QStringLiteral("{(,1.5}(1 {DunYin}{5}6_.) 3) 4 | 5 6 7 1 |")}),
                         {AttachArcItem()}, {MemoItem()})
    {
        Model->PageRectArray_View = {TGPRectF(0.0f, 0.0f, 1000.0f, 1000.0f)};
    }
    static QStringList WithDefaultFonts(const QStringList& AVoice)
    {
        FontUsage_SetAllToDefault();
        return AVoice;
    }
    TrecZvk4BufferPos HitAt(const TGPPointF& APoint) const { return Model->ViewPosToBufferPos(APoint); }
    // An invalid range reads as "none", so a hit that carries no text fails with a readable
    // difference.
    QString Text(const TQXRange& R) const { return R.IsValid() ? Model->GetABCText(R) : QStringLiteral("none"); }
};

TGPPointF Centre(const TGPRectF& R)
{
    return TGPPointF(R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f);
}

} // namespace

TEST(HitTestRangesTest, ABasicSymbolHitCarriesItsCoreText)
{
    const THitDoc D;
    ASSERT_TRUE(D.VoiceIsClean());
    for (int i = 0; i < D->Basic_GetCount(); ++i)
    {
        const TrecZvk4BufferPos Hit = D.HitAt(Centre(D->Basic_GetSymbol(i)->BoundsWithPos()));
        ASSERT_EQ(Hit.BasicIndex, i);
        EXPECT_EQ(D.Text(Hit.ABCTextRange_Basic), D.Text(D->GetABCTextRangeFromBasicIndex(i, false))) << i;
    }
    // The note with the arc marks: its core leaves them out.
    const TrecZvk4BufferPos Hit = D.HitAt(Centre(D->Basic_GetSymbol(1)->BoundsWithPos()));
    // The articulation, the grace group and the duration belong to the core; the closing arc mark
    // after them does not.
    EXPECT_EQ(D.Text(Hit.ABCTextRange_Basic), QStringLiteral("{DunYin}{5}6_."));
    // Nothing there, nothing carried.
    const TrecZvk4BufferPos Nothing = D.HitAt(TGPPointF(999.0f, 999.0f));
    // The point is still inside the 1000 by 1000 page, so this covers an empty spot on a page and
    // not a point outside it.
    EXPECT_EQ(Nothing.BasicIndex, -1);
    EXPECT_FALSE(Nothing.ABCTextRange_Basic.IsValid());
    EXPECT_FALSE(Nothing.ABCTextRange_Attach.IsValid());
    EXPECT_FALSE(Nothing.ABCTextRange_Page.IsValid());
}

TEST(HitTestRangesTest, AttachedAndPageSymbolHitsCarryTheirTexts)
{
    const THitDoc D;
    int Articulation = -1;
    int Attachment = -1;
    for (int i = 0; i < D->Attach_GetCount(); ++i)
    {
        if (D->Attach_IsArticulation(i))
            Articulation = i;
        if (D->Attach_IsAttachments(i))
            Attachment = i;
    }
    // Both indices start at -1, so a missing symbol stops the test here before it is used to look
    // up bounds.
    ASSERT_GE(Articulation, 0);
    ASSERT_GE(Attachment, 0);
    TrecZvk4BufferPos Hit = D.HitAt(Centre(D->Attach_GetSymbol(Articulation)->BoundsWithPos()));
    ASSERT_EQ(Hit.AttachIndex, Articulation);
    EXPECT_EQ(D.Text(Hit.ABCTextRange_Attach), QStringLiteral("{DunYin}"));
    Hit = D.HitAt(Centre(D->Attach_GetSymbol(Attachment)->BoundsWithPos()));
    ASSERT_EQ(Hit.AttachIndex, Attachment);
    EXPECT_EQ(D.Text(Hit.ABCTextRange_Attach), AttachArcItem());

    ASSERT_EQ(D->PageBuffer_GetCount(), 1);
    Hit = D.HitAt(Centre(D->PageBuffer_GetSymbol(0)->BoundsWithPos()));
    ASSERT_EQ(Hit.PageSymbolIndex, 0);
    EXPECT_EQ(D.Text(Hit.ABCTextRange_Page), MemoItem());
}

// A whole arc hit on its left half gives its start marks, on its right half its end marks.
TEST(HitTestRangesTest, AnArcHitGivesTheMarksOfTheNearerEnd)
{
    const THitDoc D;
    // Only the arcs written in the voice are listed here; the attached one has no marks in the
    // voice. Both start on the first note, so either gives "{(,1.5}(", the start marks of both
    // together, while their ends are single marks on different notes.
    ASSERT_EQ(D->ArcInfoArray.size(), 2);
    for (const TrecZvk4ArcInfoItem& Arc : D->ArcInfoArray)
    {
        const int Attach = Arc.GetAttachIndex();
        const auto* Symbol = dynamic_cast<const TZvk4SymbolArc*>(D->Attach_GetSymbol(Attach));
        ASSERT_NE(Symbol, nullptr);
        ASSERT_TRUE(Symbol->IsFull());
        const TGPRectF B = D->Attach_GetSymbol(Attach)->BoundsWithPos();
        const float Y = B.Y + B.Height / 2.0f;
        const TGPPointF Left(B.X + B.Width * 0.25f, Y);
        const TGPPointF Middle(B.X + B.Width * 0.5f, Y);
        EXPECT_EQ(D.Text(D->GetABCTextRangeFromAttachIndex(Attach, Left)), QStringLiteral("{(,1.5}("));
        // The exact middle already counts as the right half, so the start marks are given only for
        // points left of it.
        EXPECT_EQ(D.Text(D->GetABCTextRangeFromAttachIndex(Attach, Middle)), QStringLiteral(")"));
        // The same point through the full hit test must find this arc and carry the same range as
        // the direct query.
        const TrecZvk4BufferPos Hit = D.HitAt(Left);
        EXPECT_EQ(Hit.AttachIndex, Attach);
        EXPECT_EQ(D.Text(Hit.ABCTextRange_Attach), QStringLiteral("{(,1.5}("));
    }
}
