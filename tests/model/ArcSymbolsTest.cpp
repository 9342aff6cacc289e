/*
 * Lays out short voice texts and checks the arc symbols that come out. A test builds a TDocModel,
 * reads the arc records in ArcInfoArray and follows their attach indices to the drawn symbols,
 * then compares offsets, lengths and shapes with the positions of the notes. An arc has either one
 * full symbol or, over a line end, a left and a right half, and the index fields not in use hold
 * -1. Y grows downwards here, so a smaller Y means higher up.
 */
#include "tests/model/ModelDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolArc.h"

#include <gtest/gtest.h>

namespace {

// The cast yields null when the attachment is not an arc symbol. Callers that dereference the
// result at once rely on having taken the index from an arc record.
const TZvk4SymbolArc* ArcSymbol(TZvk4SimpleBuffer& M, int AAttachIndex)
{
    return dynamic_cast<const TZvk4SymbolArc*>(M.Attach_GetSymbol(AAttachIndex));
}

TEST(ArcSymbolsTest, AnArcWithinALineIsOneSymbolBoundToItsTwoNotes)
{
    TDocModel m(QStringLiteral("(1 2) 3 4"));
    ASSERT_FALSE(m->BuildFailed()) << m->BuildError().toStdString();
    ASSERT_EQ(m->ArcInfoArray.size(), 1);
    const TrecZvk4ArcInfoItem& a = m->ArcInfoArray[0];
    ASSERT_GE(a.AttachIndex_Full, 0);
    EXPECT_FALSE(a.bWrap);
    EXPECT_EQ(a.AttachIndex_Left, -1);
    EXPECT_EQ(a.AttachIndex_Right, -1);
    EXPECT_EQ(a.LineIndex_Start, 0);
    EXPECT_EQ(a.LineIndex_End, 0);

    const int k = a.AttachIndex_Full;
    EXPECT_TRUE(m->Attach_IsArc(k));
    EXPECT_EQ(m->Attach_GetBasicIndex(k), 0);
    EXPECT_EQ(m->Attach_GetBasicIndex2(k), 1);
    EXPECT_EQ(m->ArcInfoArray_GetAttachIndexFromItemIndex(0), k);
    EXPECT_EQ(m->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Arcs.AttachIndexArray, QList<std::int32_t>{k});
    const TZvk4SymbolArc* s = ArcSymbol(*m, k);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsFull());

    // The arc reaches a tenth of a digit beyond both notes and sits above them.
    const float Tenth = CoefToWorld_X(0.1f);
    const float x0 = m->Basic_GetSymbol(0)->Pos().X;
    const float x1 = m->Basic_GetSymbol(1)->Pos().X;
    ASSERT_GT(x1, x0);
    EXPECT_NEAR(m->Attach_GetOffset(k).X, -Tenth, 1e-4f);
    // The offset of -Tenth moves the start left of the first note and the length makes up for it
    // on the right. With notes at 0 and 10 and a tenth of 0.3, the arc runs from -0.3 to 10.3, a
    // length of 10.6.
    EXPECT_NEAR(s->Rec().ArcLength_Full, x1 - x0 + 2.0f * Tenth, 1e-3f);
    EXPECT_LT(m->Attach_GetOffset(k).Y, m->Basic_GetSymbol(0)->CalcInfo.Bounds_Self.Layout.Y);
    EXPECT_GT(s->Rec().FArcHeight, 0.0f);
    // Placed at its note once the layout is done.
    EXPECT_NEAR(s->Pos().X, x0 - Tenth, 1e-3f);
}

TEST(ArcSymbolsTest, ArcsMeetingOnANoteStepBackFromEachOther)
{
    // The end after 2 cannot close the start on its own note, so it closes the one on note 1. The
    // result is two arcs in a row, 0..1 and 1..2, not one inside the other.
    TDocModel m(QStringLiteral("(1 (2) 3) 4"));
    ASSERT_EQ(m->ArcInfoArray.size(), 2);
    const float Tenth = CoefToWorld_X(0.1f);
    const TrecZvk4ArcInfoItem& First = m->ArcInfoArray[0];
    const TrecZvk4ArcInfoItem& Second = m->ArcInfoArray[1];
    ASSERT_EQ(First.BasicIndexRange.GetEndIndex(), 1);
    ASSERT_EQ(Second.BasicIndexRange.StartIndex, 1);
    const float x0 = m->Basic_GetSymbol(0)->Pos().X;
    const float x1 = m->Basic_GetSymbol(1)->Pos().X;
    // The first ends a tenth left of note 2, the second starts a tenth right of it.
    const float FirstEnd = x0 + m->Attach_GetOffset(First.AttachIndex_Full).X
                         + ArcSymbol(*m, First.AttachIndex_Full)->Rec().ArcLength_Full;
    EXPECT_NEAR(FirstEnd, x1 - Tenth, 1e-3f);
    // The offset is relative to the arc's own start note, here the shared one, so the two arcs
    // stay two tenths apart.
    EXPECT_NEAR(m->Attach_GetOffset(Second.AttachIndex_Full).X, Tenth, 1e-4f);
}

TEST(ArcSymbolsTest, AnOuterArcIsLiftedAboveTheArcInsideIt)
{
    TDocModel m(QStringLiteral("(1 (2 3) 4)"));
    ASSERT_EQ(m->ArcInfoArray.size(), 2);
    // The inner arc ends first and is therefore item 0. The length of 4 asserted below confirms
    // that item 1 is the outer arc 0..3.
    const int Inner = m->ArcInfoArray[0].AttachIndex_Full;
    const int Outer = m->ArcInfoArray[1].AttachIndex_Full;
    ASSERT_EQ(m->ArcInfoArray[1].BasicIndexRange.Length, 4);
    const float InnerTop = m->Attach_GetOffset(Inner).Y - m->Attach_GetSymbol(Inner)->Bounds().Height;
    EXPECT_LT(m->Attach_GetOffset(Outer).Y - m->Attach_GetSymbol(Outer)->Bounds().Height, InnerTop);
}

TEST(ArcSymbolsTest, AnArcOverALineEndBecomesTwoHalves)
{
    // The $ breaks the line between the two 4s, which puts the ends of the slur on different
    // lines.
    TDocModel m(QStringLiteral("1 2 3 (4 |\r$\r4) 5 6 7 |"));
    ASSERT_FALSE(m->BuildFailed());
    ASSERT_GE(m->LineInfoArray.size(), 2);
    ASSERT_EQ(m->ArcInfoArray.size(), 1);
    const TrecZvk4ArcInfoItem& a = m->ArcInfoArray[0];
    const int s = a.BasicIndexRange.StartIndex;
    const int e = a.BasicIndexRange.GetEndIndex();
    ASSERT_NE(a.LineIndex_Start, a.LineIndex_End);
    EXPECT_TRUE(a.bWrap);
    EXPECT_EQ(a.AttachIndex_Full, -1);
    ASSERT_GE(a.AttachIndex_Left, 0);
    ASSERT_GE(a.AttachIndex_Right, 0);
    EXPECT_EQ(a.GetAttachIndex(), a.AttachIndex_Left);

    // Each half names first the note it hangs on and second the note at the far end, so the two
    // indices are swapped between the halves.
    EXPECT_EQ(m->Attach_GetBasicIndex(a.AttachIndex_Left), s);
    EXPECT_EQ(m->Attach_GetBasicIndex2(a.AttachIndex_Left), e);
    EXPECT_EQ(m->Attach_GetBasicIndex(a.AttachIndex_Right), e);
    EXPECT_EQ(m->Attach_GetBasicIndex2(a.AttachIndex_Right), s);
    EXPECT_TRUE(ArcSymbol(*m, a.AttachIndex_Left)->IsLeft());
    EXPECT_TRUE(ArcSymbol(*m, a.AttachIndex_Right)->IsRight());
    // Each note lists the half it carries.
    EXPECT_EQ(m->Basic_GetSymbol(s)->CalcInfo.AttachmentsInfo.Arcs.AttachIndexArray,
              QList<std::int32_t>{a.AttachIndex_Left});
    EXPECT_EQ(m->Basic_GetSymbol(e)->CalcInfo.AttachmentsInfo.Arcs.AttachIndexArray,
              QList<std::int32_t>{a.AttachIndex_Right});
    // Broken parts are drawn flat.
    EXPECT_EQ(ArcSymbol(*m, a.AttachIndex_Left)->Rec().Style.Shape, assFlatFill);
    EXPECT_GE(ArcSymbol(*m, a.AttachIndex_Right)->Rec().ArcLength_LeftOrRight, 0.1f);
}

} // namespace
