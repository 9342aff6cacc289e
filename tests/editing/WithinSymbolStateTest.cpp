// Within-symbol editing state: validity against the highlight, the cursor moves inside a
// temporary voice, the end of editing, the mark kept over a rebuild and the cursor bar.

#include "tests/editing/PanelEditDoc.h"

#include "foundation/TrecZvk4RectAtPage.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Branch 0 has four symbols, the last with a right line: five positions. Branch 1 is another
// voice; branch 2 has no symbol. The main voice's second note has a right line.
const QStringList cVoice{QStringLiteral("1 2- | 3 4 5 6 | 7 1' 2' 3' |")};
const QStringList cBranches{
    QStringLiteral("Branch@1,1(0.00,-3.00) = False, 4, 4, 0.000, {1 2 3 4-}"),
    QStringLiteral("Branch@2,1(0.00,-3.00) = False, 4, 4, 0.000, {5 6}"),
    QStringLiteral("Branch@3,1(0.00,-3.00) = False, 4, 4, 0.000, {$}"),
};

// The test voices laid out in a panel.
class TWithinDoc : public TPanelEditDoc
{
public:
    TWithinDoc() : TPanelEditDoc(cVoice, cBranches) {}

    TZvk4SimpleBuffer& M() const { return *D().Model; }
    // The attach index of the k-th temporary voice.
    int Branch(int k) const
    {
        for (int a = 0; a < M().Attach_GetCount(); ++a)
            if (M().Attach_IsAttachBranch(a) && k-- == 0)
                return a;
        return -1;
    }
    TrecZvk4WithinSymbolEditStatusInfo& Status() const { return M().InternalStatus.WithinSymbolEditStatusInfo; }
    // Editing on in branch k at APos, that branch highlighted and marked.
    void EditBranch(int k, int APos) const
    {
        Status().EnableToBranch(Branch(k), APos);
        M().Highlight_SetToAttach(Branch(k));
        M().WithinSymbolEdit_UpdataSymbolStatus(true);
    }
};

enum TMove { mvHome, mvEnd, mvNext, mvPrev };

bool Move(TZvk4SimpleBuffer& M, TMove AMove)
{
    switch (AMove)
    {
    case mvHome:
        return M.WithinSymbolEdit_MovePos_Home();
    case mvEnd:
        return M.WithinSymbolEdit_MovePos_End();
    case mvNext:
        return M.WithinSymbolEdit_MovePos_Next();
    case mvPrev:
        return M.WithinSymbolEdit_MovePos_Prev();
    }
    return false;
}

}  // namespace

// Positions -1 .. 4 in a voice of four symbols with one right line; the moves stop at both ends
// and a position left beyond the end steps back.
TEST(WithinSymbolStateTest, CursorMovesWithinTheVoice)
{
    const TWithinDoc D;
    ASSERT_FALSE(D.M().BuildFailed());
    ASSERT_EQ(D.M().AttachBranch_GetSymbol(D.Branch(0))->GetBasicSymbolCount_WithRightline(), 5);
    struct TCase
    {
        const char* Name;
        int From;
        TMove Move;
        int To;
    };
    const TCase Cases[] = {
        {"home", 2, mvHome, -1},
        {"end", 0, mvEnd, 4},
        {"next from home", -1, mvNext, 0},
        {"next inside", 2, mvNext, 3},
        {"next at the end stays", 4, mvNext, 4},
        {"next from beyond the end", 6, mvNext, 4},
        {"prev from the first", 0, mvPrev, -1},
        {"prev at home stays", -1, mvPrev, -1},
        {"prev at the end", 4, mvPrev, 3},
        {"prev from a stale 6 to the last but one", 6, mvPrev, 3},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        D.EditBranch(0, c.From);
        EXPECT_TRUE(Move(D.M(), c.Move));
        EXPECT_EQ(D.Status().WithinSymbolPos_Branch, c.To);
    }
    // The unchecked move takes any position.
    EXPECT_TRUE(D.M().WithinSymbolEdit_MovePos(17));
    EXPECT_EQ(D.Status().WithinSymbolPos_Branch, 17);
}

// No move without a fitting branch status; Next and Prev not in an empty voice.
TEST(WithinSymbolStateTest, MovesRefusedUnlessABranchIsEditedWithin)
{
    const TWithinDoc D;
    struct TCase
    {
        const char* Name;
        TMove Move;
        bool Result;
    };
    ASSERT_GE(D.Branch(2), 0);
    ASSERT_EQ(D.M().AttachBranch_GetSymbol(D.Branch(2))->GetBasicSymbolCount_WithRightline(), 0);
    const TCase EmptyVoice[] = {
        {"home", mvHome, true}, {"end", mvEnd, true}, {"next", mvNext, false}, {"prev", mvPrev, false}};
    for (const TCase& c : EmptyVoice)
    {
        SCOPED_TRACE(c.Name);
        D.EditBranch(2, 0);
        EXPECT_EQ(Move(D.M(), c.Move), c.Result);
        if (!c.Result)
        {
            EXPECT_EQ(D.Status().WithinSymbolPos_Branch, 0);
        }
    }

    struct TSetup
    {
        const char* Name;
        void (*Apply)(const TWithinDoc&);
    };
    const TSetup Setups[] = {
        {"editing off",
         [](const TWithinDoc& d) {
             d.EditBranch(0, 2);
             d.Status().bEnable = false;
         }},
        {"another branch highlighted",
         [](const TWithinDoc& d) {
             d.EditBranch(0, 2);
             d.M().Highlight_SetToAttach(d.Branch(1));
         }},
        {"nothing highlighted",
         [](const TWithinDoc& d) {
             d.EditBranch(0, 2);
             d.M().Highlight_Clear();
         }},
        {"a note status",
         [](const TWithinDoc& d) {
             d.Status().EnableToNote(1, 0);
             d.Status().WithinSymbolPos_Branch = 2;
             d.M().Highlight_SetToBasic(1);
         }},
    };
    for (const TSetup& s : Setups)
        for (const TMove m : {mvHome, mvEnd, mvNext, mvPrev})
        {
            SCOPED_TRACE(testing::Message() << s.Name << " move " << int(m));
            s.Apply(D);
            EXPECT_FALSE(Move(D.M(), m));
            EXPECT_EQ(D.Status().WithinSymbolPos_Branch, 2);
        }
}

// Valid exactly while the highlight is the symbol the status names; the status stays on
// otherwise.
TEST(WithinSymbolStateTest, ValidityFollowsTheHighlight)
{
    const TWithinDoc D;
    TZvk4SimpleBuffer& M = D.M();
    ASSERT_TRUE(M.Basic_IsNote(1) && M.Basic_GetSymbol(1)->WithRightline());
    ASSERT_TRUE(M.Basic_IsNote(0) && !M.Basic_GetSymbol(0)->WithRightline());
    struct TCase
    {
        const char* Name;
        bool bNote;  // a note status at basic index Index, else a branch status for branch Index
        int Index;
        int HighlightBasic;   // -1: the attachment below
        int HighlightBranch;  // -1: nothing
        bool Valid;
    };
    const TCase Cases[] = {
        {"the edited branch", false, 0, -1, 0, true},
        {"another branch", false, 0, -1, 1, false},
        {"a note instead of the branch", false, 0, 1, -1, false},
        {"nothing highlighted", false, 0, -1, -1, false},
        {"the note with a right line", true, 1, 1, -1, true},
        {"another note", true, 1, 0, -1, false},
        {"a note without right lines", true, 0, 0, -1, false},
        {"a branch instead of the note", true, 1, -1, 0, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        if (c.bNote)
            D.Status().EnableToNote(c.Index, 0);
        else
            D.Status().EnableToBranch(D.Branch(c.Index), 0);
        M.Highlight_Clear();
        if (c.HighlightBasic >= 0)
            M.Highlight_SetToBasic(c.HighlightBasic);
        else if (c.HighlightBranch >= 0)
            M.Highlight_SetToAttach(D.Branch(c.HighlightBranch));
        EXPECT_TRUE(M.WithinSymbolEdit_GetEnable());
        EXPECT_EQ(M.WithinSymbolEdit_IsBranch(), !c.bNote);
        EXPECT_EQ(M.WithinSymbolEdit_IsValid(), c.Valid);
        EXPECT_EQ(M.WithinSymbolEdit_GetSymbol(), c.Valid ? M.Highlight_GetSymbol() : nullptr);
        if (!c.bNote && !c.Valid)
        {
            EXPECT_EQ(M.WithinSymbolEdit_GetCursorRect_View(), TRect());
        }
        // Off is never valid.
        D.Status().bEnable = false;
        EXPECT_FALSE(M.WithinSymbolEdit_IsValid());
    }
}

// The end of editing clears the status, the mark and the highlight, and may be repeated.
TEST(WithinSymbolStateTest, DisableEndsEditingAndMayBeRepeated)
{
    const TWithinDoc D;
    TZvk4SimpleBuffer& M = D.M();
    D.EditBranch(0, 3);
    TZvk4Symbol* Edited = M.Attach_GetSymbol(D.Branch(0));
    ASSERT_TRUE(Edited->bWithinSymbolEditStatus);
    for (int Call = 0; Call < 2; ++Call)
    {
        SCOPED_TRACE(Call);
        EXPECT_TRUE(M.WithinSymbolEdit_Disable());
        EXPECT_EQ(D.Status(), TrecZvk4WithinSymbolEditStatusInfo());
        EXPECT_TRUE(M.Highlight_IsEmpty());
        EXPECT_FALSE(Edited->bWithinSymbolEditStatus);
        EXPECT_FALSE(M.WithinSymbolEdit_GetEnable());
    }
}

// A rebuild of the text keeps the status and marks the rebuilt symbol again; with editing off
// nothing is marked.
TEST(WithinSymbolStateTest, RebuildMarksTheEditedSymbolAgain)
{
    const TWithinDoc D;
    TZvk4SimpleBuffer& M = D.M();
    for (const bool bOn : {true, false})
    {
        SCOPED_TRACE(bOn);
        D.EditBranch(0, 2);
        D.Status().bEnable = bOn;
        const TrecZvk4WithinSymbolEditStatusInfo Before = D.Status();
        ASSERT_TRUE(M.ProcessABCBuffer());
        EXPECT_EQ(D.Status(), Before);
        ASSERT_TRUE(M.Highlight_IsAttachBranch());
        EXPECT_EQ(M.Attach_GetSymbol(D.Branch(0))->bWithinSymbolEditStatus, bOn);
        EXPECT_FALSE(M.Attach_GetSymbol(D.Branch(1))->bWithinSymbolEditStatus);
    }
}

// The bar stands 2 pixels left of the cursor x at home and 2 right after a symbol, one pixel
// wide and as high as the voice's bounds with 5 pixels above and below; it moves right with
// the cursor.
TEST(WithinSymbolStateTest, CursorBarBesideTheCursorX)
{
    TWithinDoc D;
    TZvk4SimpleBuffer& M = D.M();
    const int a = D.Branch(0);
    const int Page = M.GetPageIndexFromAttachIndex(a);
    ASSERT_GE(Page, 0);
    TZvk4SymbolAttachBranch* B = M.AttachBranch_GetSymbol(a);
    const TRect Bounds = D.G.PageRectToDeviceRect(TrecZvk4RectAtPage::Create(Page, B->BoundsWithPos()));
    ASSERT_GT(Bounds.Height(), 0);
    const auto DeviceX = [&](float X) {
        return D.G.PageRectToDeviceRect(TrecZvk4RectAtPage::Create(Page, TGPRectF(X, 0.0f, 1.0f, 1.0f))).Left;
    };
    int LastLeft = -1000000;
    for (int Pos = -1; Pos <= 4; ++Pos)
    {
        SCOPED_TRACE(Pos);
        D.EditBranch(0, Pos);
        const TRect R = M.WithinSymbolEdit_GetCursorRect_View();
        EXPECT_EQ(R.Left, DeviceX(B->GetCursorX_FromEditPos(Pos)) + (Pos < 0 ? -2 : 2));
        EXPECT_EQ(R.Width(), 1);
        EXPECT_EQ(R.Top, Bounds.Top - 5);
        EXPECT_EQ(R.Bottom, Bounds.Bottom + 5);
        EXPECT_GT(R.Left, LastLeft);
        LastLeft = R.Left;
    }
    // At home the bar stands left of the voice, at the end inside its widened bounds.
    D.EditBranch(0, -1);
    EXPECT_EQ(M.WithinSymbolEdit_GetCursorRect_View().Left, Bounds.Left - 2);
    D.EditBranch(0, 4);
    EXPECT_LE(M.WithinSymbolEdit_GetCursorRect_View().Left, Bounds.Right + 5);

    // No bar without a panel, with editing off or for a note status.
    D.EditBranch(0, 1);
    M.ScorePanel = nullptr;
    EXPECT_EQ(M.WithinSymbolEdit_GetCursorRect_View(), TRect());
    M.ScorePanel = &D.G;
    D.Status().bEnable = false;
    EXPECT_EQ(M.WithinSymbolEdit_GetCursorRect_View(), TRect());
    D.Status().EnableToNote(1, 0);
    M.Highlight_SetToBasic(1);
    EXPECT_EQ(M.WithinSymbolEdit_GetCursorRect_View(), TRect());
}
