// Attached arc pieces that wrap to the next line reach the line edges when they align themselves.

#include "StructureDocFixture.h"

#include "symbols/TZvk4SymbolAttachArc.h"

#include <gtest/gtest.h>

namespace {

// The fixture's four arc pieces, in attach order: an auto-aligned left piece on the last note of
// line 0 and right piece on the second note of line 1, then the same pair on lines 2 and 3 with
// auto align off and a stored length of 6.
struct TArcs
{
    TStructureDoc d = TStructureDoc::FromFile(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/wrapped_attach_arcs.zvkabc"));
    QList<int> Indices;

    TArcs()
    {
        for (int i = 0; i < d->Attach_GetCount(); ++i)
            if (d->Attach_IsAttachArc(i))
                Indices.append(i);
    }
    TZvk4SymbolAttachArc* Arc(int n) { return static_cast<TZvk4SymbolAttachArc*>(d->Attach_GetSymbol(Indices[n])); }
    int Line(int n) { return d->Basic_GetLineIndex(d->Attach_GetBasicIndex(Indices[n])); }
    const TZvk4Symbol* Note(int n) { return d->Attach_GetBasicSymbol(Indices[n]); }
};

TEST(WrappedAttachArcTest, PiecesReachTheLineEdges)
{
    TArcs a;
    ASSERT_EQ(a.Indices.size(), 4);
    ASSERT_EQ(a.d->Line_GetCount(), 4);

    struct Case
    {
        const char* Name;
        int Arc;
        int Line;
        bool bLeft;
        bool bAuto;
    };
    const Case Cases[] = {
        {"left piece at a line end", 0, 0, true, true},
        {"right piece on the next line", 1, 1, false, true},
        {"left piece without auto align", 2, 2, true, false},
        {"right piece without auto align", 3, 3, false, false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TZvk4SymbolAttachArc* Arc = a.Arc(c.Arc);
        ASSERT_EQ(Arc->IsLeft(), c.bLeft);
        ASSERT_EQ(Arc->AutoAlign(), c.bAuto);
        ASSERT_EQ(a.Line(c.Arc), c.Line);
        // The piece stays at its note (the items have no horizontal offset).
        const float x = Arc->Pos().X;
        EXPECT_FLOAT_EQ(x, a.Note(c.Arc)->Pos().X);

        const float Right = a.d->Layout_GetLineRight(c.Line);
        const float Left = a.d->Layout_GetLineLeft(c.Line);
        ASSERT_LT(Left, x);
        ASSERT_LT(x, Right);
        const float Expected = !c.bAuto ? 6.0f : c.bLeft ? Right - x : x - Left;
        EXPECT_NEAR(Arc->Length(), Expected, 0.001f);
        // Drawn with that length: a left piece runs right of its x, a right piece left of it.
        const TGPRectF Box = Arc->BoundsWithPos();
        EXPECT_NEAR(Box.Width, Expected, 0.2f);
        EXPECT_NEAR(c.bLeft ? Box.X : Box.GetRight(), x, 0.1f);
        if (c.bAuto)
        {
            EXPECT_NEAR(c.bLeft ? Box.GetRight() : Box.X, c.bLeft ? Right : Left, 0.2f);
        }
    }
    // The auto-aligned left piece ends where the line's closing barline does.
    const int Barline = a.d->Measure_GetRightBarline(a.d->Line_GetMeasureRange(0).GetEndIndex());
    ASSERT_GE(Barline, 0);
    EXPECT_NEAR(a.Arc(0)->Pos().X + a.Arc(0)->Length(), a.d->Basic_GetSymbol(Barline)->RightPos_Total(), 0.001f);
    // The right piece starts at the left edge of the line's first symbol.
    const int First = a.d->Line_GetBasicIndexRange_NoReturn(1).StartIndex;
    EXPECT_NEAR(a.Arc(1)->Pos().X - a.Arc(1)->Length(), a.d->Basic_GetSymbol(First)->Pos().X -
                                                            a.d->Basic_GetSymbol(First)->LeftWidth(), 0.001f);
}

// A piece whose x lies past the edge it would reach gets no length rather than a reversed one.
TEST(WrappedAttachArcTest, PiecePastTheEdgeGetsNoLength)
{
    TStructureDoc d({QStringLiteral("1 2 3 4 |")});
    TrecZvk4SymbolAttachArc Rec;
    Rec.SetToDefault(lscsLeft, true);
    Rec.SetLength(8.0f);
    TrecZvk4AttachBufferItem Item;
    Item.Initialize(3);
    Item.AttachOffset = TGPPointF(40.0f, -4.0f);
    Item.Symbol = std::make_unique<TZvk4SymbolAttachArc>(Rec);
    auto* Arc = static_cast<TZvk4SymbolAttachArc*>(Item.Symbol.get());
    ASSERT_GE(d->Attach_AddItem(Item), 0);
    d->UpdateAllAttachSymbolsPos();
    ASSERT_GT(Arc->Pos().X, d->Layout_GetLineRight(0));
    d->ProcessAutoAlign_WrappedAttachArcs();
    EXPECT_EQ(Arc->Length(), 0.0f);
}

} // namespace
