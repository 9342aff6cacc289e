/*
 * Checks the attach buffer of a document model: how articulations, arcs, voltas and attached arcs
 * are bound to basic symbols by index, and what room they record on the symbol they are bound to.
 * Most tests build a TDocModel from a short line of notation, either with the marks written in the
 * text or by filling a TrecZvk4AttachBufferItem and passing it to Attach_AddItem. They then read
 * the buffer back and compare it with CalcInfo.AttachmentsInfo on the basic symbol, so the two
 * records have to agree. The last group tests the rectangle growing rule by itself, without a
 * document.
 */
#include "tests/model/ModelDocFixture.h"
#include "tests/model/ModelFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolArticulation.h"
#include "symbols/TZvk4SymbolAttachArc.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4AttachBufferItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Hands back a symbol that has already been updated, so it can go straight into an item; the
// caller owns it.
std::unique_ptr<TZvk4Symbol> NewArticulation(TZvk4Articulation A)
{
    auto s = std::make_unique<TZvk4SymbolArticulation>(A, 1.0f);
    s->Update(false);
    return s;
}

// The cast is unchecked, so AAttachIndex must name an existing attachment that is an articulation.
TZvk4Articulation ArticulationOf(TZvk4SimpleBuffer& M, int AAttachIndex)
{
    return static_cast<TZvk4SymbolArticulation*>(M.Attach_GetSymbol(AAttachIndex))->Articulation();
}

struct RefusedCase
{
    const char* Name;
    int SourceIndex;
    // False leaves Item.Symbol null, which makes the item itself unusable although its source
    // index is good.
    bool bWithSymbol;
};

class AttachAddItemRefusedTest : public ::testing::TestWithParam<RefusedCase>
{
};

// A refused add must change nothing. The text already puts one articulation on note 0, so the
// counts are compared with 1 rather than 0, which would also reveal an existing mark being lost.
TEST_P(AttachAddItemRefusedTest, LeavesTheBufferAndTheSymbolAlone)
{
    const RefusedCase& c = GetParam();
    TDocModel m(QStringLiteral("{DunYin}1 2 3"));
    ASSERT_EQ(m->Attach_GetCount(), 1);
    TrecZvk4AttachBufferItem Item;
    Item.Initialize(c.SourceIndex);
    if (c.bWithSymbol)
        Item.Symbol = NewArticulation(mfsaZhongYin);
    EXPECT_EQ(m->Attach_AddItem(Item), -1) << c.Name;
    EXPECT_EQ(m->Attach_GetCount(), 1) << c.Name;
    // Attach_AddItem can take the symbol out of the item, so this proves that on refusal ownership
    // stays with the caller and the item could be used again.
    EXPECT_EQ(bool(Item.Symbol), c.bWithSymbol) << c.Name << ": the caller keeps its symbol";
    EXPECT_EQ(m->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Articulations.GetCount(), 1) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachAddItemRefusedTest,
                         ::testing::Values(RefusedCase{"source -1", -1, true},
                                           RefusedCase{"source past the last symbol", 3, true},
                                           RefusedCase{"no symbol", 0, false}));

// Attach indexes and basic indexes run separately: the two marks are attachments 0 and 1, yet they
// belong to basic symbols 0 and 2. The test follows that link both ways, from the mark to its note
// and from the note's index arrays back to the mark.
TEST(AttachBufferTest, ArticulationsWrittenWithTheNotesAreBoundToTheirNotes)
{
    TDocModel m(QStringLiteral("{DunYin}1 2 {ZhongYin}3 4"));
    ASSERT_FALSE(m->BuildFailed());
    ASSERT_EQ(m->Attach_GetCount(), 2);

    EXPECT_TRUE(m->Attach_IsArticulation(0));
    EXPECT_EQ(ArticulationOf(*m, 0), mfsaDunYin);
    EXPECT_EQ(m->Attach_GetBasicIndex(0), 0);
    EXPECT_EQ(m->Attach_GetBasicSymbol(0), m->Basic_GetSymbol(0));
    EXPECT_EQ(ArticulationOf(*m, 1), mfsaZhongYin);
    EXPECT_EQ(m->Attach_GetBasicIndex(1), 2);

    EXPECT_EQ(m->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Articulations.AttachIndexArray, QList<std::int32_t>{0});
    EXPECT_EQ(m->Basic_GetSymbol(2)->CalcInfo.AttachmentsInfo.Articulations.AttachIndexArray, QList<std::int32_t>{1});
    EXPECT_TRUE(m->Basic_GetSymbol(1)->CalcInfo.AttachmentsInfo.Articulations.IsEmpty());
    EXPECT_EQ(m->GetAttachIndexArray(2), QList<int>{1});
    EXPECT_TRUE(m->GetAttachIndexArray(1).isEmpty());
    // An index before the first symbol gives an empty list, just like a note without marks.
    EXPECT_TRUE(m->GetAttachIndexArray(-1).isEmpty());
    EXPECT_EQ(m->Attach_GetAttachmentsArray(2, sbstArticulation), QList<TZvk4Symbol*>{m->Attach_GetSymbol(1)});
    EXPECT_TRUE(m->Attach_GetAttachmentsArray(2, sbstArc).isEmpty());
    // The symbol also stores its own position in the attach buffer, which must match the index it
    // was fetched by.
    EXPECT_EQ(m->Attach_GetSymbol(1)->CalcInfo.SymbolBufferIndex.BufferInex, 1);

    // The note records the room its articulation takes, relative to the note.
    TZvk4Symbol* Mark = m->Attach_GetSymbol(0);
    const TGPRectF Own = Mark->Bounds();
    ASSERT_GT(Own.Height, 0.0f);
    const TGPPointF Off = m->Attach_GetOffset(0);
    const TrecZvk4CalcInfo_BoundsInfo& Group = m->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Articulations.Bounds;
    // The symbol's own box is relative to its attach offset, so the recorded room is that box
    // shifted by the offset.
    EXPECT_NEAR(Group.Layout.X, Own.X + Off.X, 1e-4f);
    EXPECT_NEAR(Group.Layout.Y, Own.Y + Off.Y, 1e-4f);
    EXPECT_NEAR(Group.Layout.Height, Own.Height, 1e-4f);
    const float NoteTop = m->Basic_GetSymbol(0)->CalcInfo.Bounds_Self.Layout.Y;
    // Y grows downwards, so the smaller value is the higher edge; the top is the mark or the note,
    // whichever reaches further up.
    EXPECT_NEAR(m->Basic_GetSymbol(0)->CalcInfo.GetArticulationsTop(), std::min(Own.Y + Off.Y, NoteTop), 1e-4f);
}

TEST(AttachBufferTest, SeveralArticulationsAreStackedOneGapApart)
{
    TDocModel m(QStringLiteral("{DunYin,ZhongYin,BaoChiYin}5"));
    ASSERT_EQ(m->Attach_GetCount(), 3);
    const float Gap = DigitHeightToMM(DocOptions_Current().ArticulationPosCoefY);
    // The sums below add the gap, so it has to be negative for the stack to climb away from the
    // note.
    ASSERT_LT(Gap, 0.0f);
    const float NoteTop = static_cast<TZvk4SymbolNote*>(m->Basic_GetSymbol(0))->BasicBounds().Y;
    EXPECT_NEAR(m->Attach_GetOffset(0).Y, NoteTop + Gap, 0.001f);
    for (int k = 1; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        const float PrevHeight = m->Attach_GetSymbol(k - 1)->Bounds().Height;
        ASSERT_GT(PrevHeight, 0.0f);
        // The previous mark's height and one gap separate neighbours. With a note top of -3, a gap
        // of -0.5 and a first mark 1 high, the offsets are -3.5 and then -3.5 - 1 - 0.5 = -5.
        EXPECT_NEAR(m->Attach_GetOffset(k).Y, m->Attach_GetOffset(k - 1).Y - PrevHeight + Gap, 0.001f);
        EXPECT_EQ(m->Attach_GetBasicIndex(k), 0);
    }
    EXPECT_EQ(ArticulationOf(*m, 2), mfsaBaoChiYin);
    EXPECT_EQ(m->Attach_GetLastArticulation(), 2);
    EXPECT_EQ(m->Attach_GetNewPosForAddAttachments(), 3);
}

// The attachments of a range of basic symbols, in attach order, as the buffer says, also after
// attachments bound out of order were added since the last question.
TEST(AttachBufferTest, AttachmentsOfABasicRangeComeInAttachOrder)
{
    TDocModel m(QStringLiteral("{DunYin}1 2 (3 4) {ZhongYin}5 6 7"));
    const int n = m->Basic_GetCount();
    // Compares the range query with a plain scan of the buffer for every pair a <= b, so single
    // symbols and the whole document are both covered.
    const auto Check = [&]() {
        for (int a = 0; a < n; ++a)
            for (int b = a; b < n; ++b)
            {
                QList<int> Expected;
                for (int i = 0; i < m->Attach_GetCount(); ++i)
                    if (m->Attach_GetBasicIndex(i) >= a && m->Attach_GetBasicIndex(i) <= b)
                        Expected.append(i);
                EXPECT_EQ(m->Attach_GetIndexArrayFromBasicRange(TQXRange::Create2(a, b)), Expected)
                    << a << ".." << b << " of " << m->Attach_GetCount();
            }
    };
    Check();
    // The sources jump backwards and 5 comes twice, so attach order differs from note order and
    // one note gets several marks. Checking after each add would expose an answer kept from an
    // earlier query.
    for (int Source : {5, 0, 3, 5, 1})
    {
        TrecZvk4AttachBufferItem Item;
        Item.Initialize(Source);
        Item.Symbol = NewArticulation(mfsaZhongYin);
        ASSERT_GE(m->Attach_AddItem(Item), 0);
        Check();
    }
    // An invalid range yields an empty list, not the whole buffer.
    EXPECT_EQ(m->Attach_GetIndexArrayFromBasicRange(TQXRange::Invalid()), QList<int>());
}

TEST(AttachBufferTest, EmptyBufferAnswersTheNoneValues)
{
    TDocModel m(QStringLiteral("1 2"));
    EXPECT_EQ(m->Attach_GetCount(), 0);
    // With no attachments, 0 is a real answer here, the place for the first one, while the index
    // lookups below answer -1.
    EXPECT_EQ(m->Attach_GetNewPosForAddAttachments(), 0);
    EXPECT_EQ(m->Attach_GetSymbolType(0), sbstNone);
    EXPECT_EQ(m->Attach_GetBasicIndex(0), -1);
    EXPECT_EQ(m->Attach_GetBasicIndex2(-1), -1);
    EXPECT_EQ(m->Attach_GetBasicSymbol(0), nullptr);
    EXPECT_FALSE(m->Attach_IsArticulation(0));
    EXPECT_EQ(m->Attach_GetLastArticulation(), -1);
}

struct ArcStripCase
{
    const char* Name;
    int Source, Source2;
    // Also selects which arc is built: true makes a half arc, false a full one.
    bool bStripAtRight;
};

class AttachArcStripTest : public ::testing::TestWithParam<ArcStripCase>
{
};

// The arc's layout room shrinks to a strip 0.1 wide at the end lying on its bound note, while the
// black box keeps the full width. If the bounds ran from 0 to 20, the offset of 1 would put a left
// strip at X 1 and a right strip at 21 - 0.1 = 20.9.
TEST_P(AttachArcStripTest, AnArcTakesRoomOnlyAtTheEndOnItsNote)
{
    const ArcStripCase& c = GetParam();
    TDocModel m(QStringLiteral("1 2 3 4"));
    TrecZvk4ArcABCInfo Info;
    auto Arc = c.bStripAtRight ? TZvk4SymbolArc::Create_LeftOrRight(true, 20.0f, 8.0f, Info, assFlatFill)
                               : TZvk4SymbolArc::Create_Full(12.0f, Info, assEllipseFill);
    Arc->Update(false);
    // Read before the move below, after which Arc is null.
    const TGPRectF Bounds = Arc->Bounds();
    TrecZvk4AttachBufferItem Item;
    Item.Initialize2_Full(c.Source, c.Source2);
    Item.AttachOffset = TGPPointF(1.0f, -2.0f);
    Item.Symbol = std::move(Arc);
    const int Index = m->Attach_AddItem(Item);
    ASSERT_EQ(Index, 0) << c.Name;
    EXPECT_EQ(m->Attach_GetBasicIndex(Index), c.Source);
    EXPECT_EQ(m->Attach_GetBasicIndex2(Index), c.Source2);

    const TrecZvk4CalcInfo_AttachmentsInfoItem& Arcs = m->Basic_GetSymbol(c.Source)->CalcInfo.AttachmentsInfo.Arcs;
    EXPECT_EQ(Arcs.AttachIndexArray, QList<std::int32_t>{0});
    const float Left = Bounds.X + 1.0f;
    const float Right = Bounds.GetRight() + 1.0f;
    EXPECT_NEAR(Arcs.Bounds.Layout.Width, 0.1f, 1e-4f) << c.Name;
    EXPECT_NEAR(Arcs.Bounds.Layout.X, c.bStripAtRight ? Right - 0.1f : Left, 1e-4f) << c.Name;
    EXPECT_NEAR(Arcs.Bounds.Layout.Y, Bounds.Y - 2.0f, 1e-4f);
    EXPECT_NEAR(Arcs.Bounds.Black.Width, Bounds.Width, 1e-3f) << "the ink keeps its width";
    // The arc is recorded on its source note alone; the note at the other end gets no entry.
    EXPECT_TRUE(m->Basic_GetSymbol(c.Source2)->CalcInfo.AttachmentsInfo.Arcs.IsEmpty());
}

// In the second case Source lies after Source2, so the binding must keep the given order and not
// sort the two ends.
INSTANTIATE_TEST_SUITE_P(Cases, AttachArcStripTest,
                         ::testing::Values(ArcStripCase{"bound to its start note", 0, 2, false},
                                           ArcStripCase{"a right half bound back to its end note", 3, 1, true}));

struct VoltaCase
{
    const char* Name;
    TZvk4SymbolType Type;
    bool bAlwaysOcupy;
    bool bTakesRoom;
};

class AttachVoltaRoomTest : public ::testing::TestWithParam<VoltaCase>
{
protected:
    // The options are shared by the whole process. Resetting them here rather than in the test
    // body also covers a failed ASSERT or the early return, so a changed option cannot leak into
    // later tests.
    void TearDown() override { ApplicationOptions_Current().SetToDefault(); }
};

TEST_P(AttachVoltaRoomTest, VoltasTakeRoomOnlyWhenTheOptionSaysSo)
{
    const VoltaCase& c = GetParam();
    TDocModel m(QStringLiteral("1 2 | 3 4 |"));
    // Set before the item is added, because the room is read straight after the add with no
    // further layout call.
    ApplicationOptions_Current().General.bFangZiAlwaysOcupy = c.bAlwaysOcupy;
    TrecZvk4AttachBufferItem Item;
    Item.Initialize2_Full(0, 4);
    Item.AttachOffset = TGPPointF(0.0f, -5.0f);
    Item.Symbol = std::make_unique<TTestSymbol>(c.Type); // its box is (0, -1, 1, 1)
    ASSERT_EQ(m->Attach_AddItem(Item), 0);

    const TrecZvk4CalcInfo_AttachmentsInfo& Info = m->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo;
    // The symbol type decides the group: a plain volta is listed under FangZis, an attached one
    // under Attachments.
    const TrecZvk4CalcInfo_AttachmentsInfoItem& g = c.Type == sbstFangZi ? Info.FangZis : Info.Attachments;
    EXPECT_EQ(g.AttachIndexArray, QList<std::int32_t>{0}) << c.Name;
    EXPECT_EQ(!g.Bounds.Layout.IsEmptyArea(), c.bTakesRoom) << c.Name;
    if (!c.bTakesRoom)
        return;
    // The box top of -1 plus the offset of -5 gives -6.
    EXPECT_NEAR(g.Bounds.Layout.Y, -6.0f, 1e-4f) << c.Name;
    if (c.Type == sbstFangZi)
        EXPECT_NEAR(g.Bounds.Layout.Width, 0.1f, 1e-4f) << c.Name << ": a strip at its start";
    else
    {
        const TGPRectF Self = m->Basic_GetSymbol(0)->CalcInfo.Bounds_Self.Layout;
        // The room starts from the note's own box and is stretched upwards, so its bottom and
        // width stay those of the note.
        EXPECT_NEAR(g.Bounds.Layout.GetBottom(), Self.GetBottom(), 1e-4f) << c.Name;
        EXPECT_NEAR(g.Bounds.Layout.Width, Self.Width, 1e-4f) << c.Name << ": up and down only";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttachVoltaRoomTest,
    ::testing::Values(VoltaCase{"volta from the barlines, option off", sbstFangZi, false, false},
                      VoltaCase{"volta from the barlines, option on", sbstFangZi, true, true},
                      VoltaCase{"attached volta, option on: up and down whatever it says", sbstAttachFangZi, true,
                                true},
                      VoltaCase{"attached volta, option off: its own room, none here", sbstAttachFangZi, false,
                                false}));

struct OcupyCase
{
    const char* Name;
    bool bOcupy;
    bool bRoomGrowsUp;
};

class AttachmentsOcupyTest : public ::testing::TestWithParam<OcupyCase>
{
};

// Ink and room are recorded separately: the black box follows the arc in both cases, while the
// layout box stays empty unless bOcupy is set.
TEST_P(AttachmentsOcupyTest, AnAttachedArcMakesRoomOnlyWhenItOccupies)
{
    const OcupyCase& c = GetParam();
    TDocModel m(QStringLiteral("1 2"));
    TrecZvk4SymbolAttachArc Rec;
    Rec.SetToDefault(lscsFull, false);
    Rec.bOcupy = c.bOcupy;
    TrecZvk4AttachBufferItem Item;
    Item.Initialize(0);
    Item.AttachOffset = TGPPointF(0.0f, -8.0f);
    Item.Symbol = std::make_unique<TZvk4SymbolAttachArc>(Rec);
    Item.Symbol->Update(false);
    // Copied while the item still holds the symbol, since a successful add may take it away.
    const TGPRectF Ink = Item.Symbol->BlackBox();
    ASSERT_EQ(m->Attach_AddItem(Item), 0);
    EXPECT_TRUE(m->Attach_IsAttachArc(0));
    EXPECT_TRUE(m->Attach_IsAttachments(0));
    EXPECT_EQ(m->Attach_GetLastAttachments(), 0);

    const TZvk4Symbol* Note = m->Basic_GetSymbol(0);
    const TrecZvk4CalcInfo_AttachmentsInfoItem& g = Note->CalcInfo.AttachmentsInfo.Attachments;
    EXPECT_EQ(g.AttachIndexArray, QList<std::int32_t>{0});
    EXPECT_NEAR(g.Bounds.Black.Y, Ink.Y - 8.0f, 1e-3f) << c.Name << ": the ink is always recorded";
    const TGPRectF Self = Note->CalcInfo.Bounds_Self.Layout;
    if (c.bRoomGrowsUp)
    {
        EXPECT_NEAR(g.Bounds.Layout.Y, Ink.Y - 8.0f, 0.05f) << c.Name;
        EXPECT_NEAR(g.Bounds.Layout.GetBottom(), Self.GetBottom(), 1e-3f) << c.Name;
        EXPECT_NEAR(g.Bounds.Layout.X, Self.X, 1e-3f) << c.Name << ": no sideways room";
        EXPECT_NEAR(g.Bounds.Layout.Width, Self.Width, 1e-3f) << c.Name;
    }
    else
        EXPECT_TRUE(g.Bounds.Layout.IsEmptyArea()) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AttachmentsOcupyTest,
                         ::testing::Values(OcupyCase{"occupying up and down", true, true},
                                           OcupyCase{"occupying nothing", false, false}));

struct GrowCase
{
    const char* Name;
    // Listed as a vector so the table can use braces; the test folds it into the set type.
    std::vector<TZvk4AttachmentsOcupyType> Set;
    TGPRectF Expected;
};

class OcupyGrowTest : public ::testing::TestWithParam<GrowCase>
{
};

// The attachment spans X 1 to 7 and Y -4 to -2, against a note spanning 0 to 2 and 0 to 3. Growing
// up moves the top to -4 and the height to 3 + 4 = 7; growing right moves the right edge to 7.
TEST_P(OcupyGrowTest, GrowsOnlyInTheOccupiedDirections)
{
    const GrowCase& c = GetParam();
    TZvk4AttachmentsOcupyTypes Set;
    for (TZvk4AttachmentsOcupyType t : c.Set)
        Set.Include(t);
    // The attachment lies up and to the right of the note.
    const TGPRectF R = AttachmentsOcupy_GrowRect(TGPRectF(0, 0, 2, 3), TGPRectF(1, -4, 6, 2), Set);
    EXPECT_FLOAT_EQ(R.X, c.Expected.X) << c.Name;
    EXPECT_FLOAT_EQ(R.Y, c.Expected.Y) << c.Name;
    EXPECT_FLOAT_EQ(R.Width, c.Expected.Width) << c.Name;
    EXPECT_FLOAT_EQ(R.Height, c.Expected.Height) << c.Name;
}

// Permitting a direction never shrinks the note's box: left and down change nothing here, because
// the attachment does not reach past those edges. That is why the case with all four directions
// equals up and right combined.
INSTANTIATE_TEST_SUITE_P(
    Cases, OcupyGrowTest,
    ::testing::Values(GrowCase{"none", {}, TGPRectF(0, 0, 2, 3)},
                      GrowCase{"up", {atotUp}, TGPRectF(0, -4, 2, 7)},
                      GrowCase{"left only: the attachment is to the right", {atotLeft}, TGPRectF(0, 0, 2, 3)},
                      GrowCase{"right", {atotRight}, TGPRectF(0, 0, 7, 3)},
                      GrowCase{"all", {atotUp, atotDown, atotLeft, atotRight}, TGPRectF(0, -4, 7, 7)}));

} // namespace
