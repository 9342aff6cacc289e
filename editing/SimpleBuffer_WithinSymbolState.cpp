// Within-symbol editing: whether the status still fits the highlight, the cursor inside a
// branch and its moves, the end of editing and the cursor bar on the panel.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4RectAtPage.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "symbols/TZvk4Symbol.h"

#include <algorithm>

namespace {

// Room around the branch's bounds and the bar's distance from the cursor x, in device pixels.
constexpr int cBranchRectMargin = 5;
constexpr int cCursorBarOffset = 2;

}  // namespace

// The status stores buffer indices, which mean nothing once the highlight has moved on. It counts
// as valid only while the highlight still sits on the same branch or the same note.
bool TZvk4SimpleBuffer::WithinSymbolEdit_IsValid() const
{
    const TrecZvk4WithinSymbolEditStatusInfo& S = InternalStatus.WithinSymbolEditStatusInfo;
    if (!S.bEnable || Highlight_IsEmpty())
        return false;
    if (S.IsBranch())
        return Highlight_IsAttachBranch() && Highlight_GetAttachIndex() == S.BufferIndex_Branch;
    if (S.IsNote())
    {
        if (!Highlight_IsNote() || Highlight_GetBasicIndex() != S.BufferIndex_NoteWithRighline)
            return false;
        const TZvk4Symbol* Note = Basic_GetSymbol(S.BufferIndex_NoteWithRighline);
        // An edit can take the rightline from a note that stays highlighted, so the index alone
        // does not prove the status still fits.
        return Note && Note->WithRightline();
    }
    return false;
}

TZvk4Symbol* TZvk4SimpleBuffer::WithinSymbolEdit_GetSymbol() const
{
    return WithinSymbolEdit_IsValid() ? Highlight_GetSymbol() : nullptr;
}

bool TZvk4SimpleBuffer::WithinSymbolEdit_MovePos(int ANewEditPos)
{
    // The position is stored as given. Places run from -1, before the first symbol, to the
    // branch's symbol count less one.
    InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch = ANewEditPos;
    return true;
}

namespace {

// The branch whose cursor may move: on, a branch status, and valid.
TZvk4SymbolAttachBranch* MovableBranch(const TZvk4SimpleBuffer& M)
{
    // A valid status may also belong to a note, which has no branch position to move, hence the
    // separate IsBranch test.
    const TrecZvk4WithinSymbolEditStatusInfo& S = M.InternalStatus.WithinSymbolEditStatusInfo;
    if (!S.bEnable || !S.IsBranch() || !M.WithinSymbolEdit_GetSymbol())
        return nullptr;
    return M.AttachBranch_GetSymbol(S.BufferIndex_Branch);
}

}  // namespace

bool TZvk4SimpleBuffer::WithinSymbolEdit_MovePos_Home()
{
    if (!MovableBranch(*this))
        return false;
    InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch = -1;
    return true;
}

bool TZvk4SimpleBuffer::WithinSymbolEdit_MovePos_End()
{
    TZvk4SymbolAttachBranch* B = MovableBranch(*this);
    if (!B)
        return false;
    // An empty branch gives -1, the same place as Home.
    InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch = B->GetBasicSymbolCount_WithRightline() - 1;
    return true;
}

bool TZvk4SimpleBuffer::WithinSymbolEdit_MovePos_Next()
{
    TZvk4SymbolAttachBranch* B = MovableBranch(*this);
    if (!B)
        return false;
    const int n = B->GetBasicSymbolCount_WithRightline();
    if (n <= 0)
        return false;
    int& p = InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    // With three symbols the places run -1, 0, 1, 2; from 2 the step to 3 is clamped back to 2.
    // The result is true even when the cursor could not move.
    p = std::clamp(p < 0 ? 0 : p + 1, -1, n - 1);
    return true;
}

bool TZvk4SimpleBuffer::WithinSymbolEdit_MovePos_Prev()
{
    TZvk4SymbolAttachBranch* B = MovableBranch(*this);
    if (!B)
        return false;
    const int n = B->GetBasicSymbolCount_WithRightline();
    if (n <= 0)
        return false;
    // With n = 3, positions 2 and 5 both go to 1, 0 goes to -1, and -1 stays there through the
    // clamp.
    int& p = InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    // A position left beyond the end steps back to the last-but-one place.
    p = std::clamp(p < n - 1 ? p - 1 : n - 2, -1, n - 1);
    return true;
}

bool TZvk4SimpleBuffer::WithinSymbolEdit_Disable()
{
    InternalStatus.WithinSymbolEditStatusInfo.SetToDefault();
    WithinSymbolEdit_UpdataSymbolStatus(false);
    // With the highlight gone, WithinSymbolEdit_IsValid fails whatever the status holds.
    Highlight_Clear();
    return true;
}

TRect TZvk4SimpleBuffer::WithinSymbolEdit_GetBranchRect_View() const
{
    const TrecZvk4WithinSymbolEditStatusInfo& S = InternalStatus.WithinSymbolEditStatusInfo;
    if (!ScorePanel || !S.IsBranch() || !WithinSymbolEdit_IsValid())
        return TRect();
    const int Page = GetPageIndexFromAttachIndex(S.BufferIndex_Branch);
    TZvk4SymbolAttachBranch* B = AttachBranch_GetSymbol(S.BufferIndex_Branch);
    if (Page < 0 || !B)
        return TRect();
    const TRect R = ScorePanel->PageRectToDeviceRect(TrecZvk4RectAtPage::Create(Page, B->BoundsWithPos()));
    // The margin is added after the conversion to device pixels, so it keeps its width at any
    // zoom.
    return TRect(R.Left - cBranchRectMargin, R.Top - cBranchRectMargin, R.Right + cBranchRectMargin,
                 R.Bottom + cBranchRectMargin);
}

TRect TZvk4SimpleBuffer::WithinSymbolEdit_GetCursorRect_View() const
{
    const TRect Bounds = WithinSymbolEdit_GetBranchRect_View();
    // An empty rectangle is the failure value. Getting past this test means that the panel, the
    // page and the branch exist, which is why they are used below without further tests.
    if (Bounds == TRect())
        return TRect();
    const TrecZvk4WithinSymbolEditStatusInfo& S = InternalStatus.WithinSymbolEditStatusInfo;
    const int Page = GetPageIndexFromAttachIndex(S.BufferIndex_Branch);
    TZvk4SymbolAttachBranch* B = AttachBranch_GetSymbol(S.BufferIndex_Branch);
    const float X = B->GetCursorX_FromEditPos(S.WithinSymbolPos_Branch);
    // The one-unit rectangle only carries X through the conversion; just its Left is used, and the
    // height comes from Bounds.
    const TRect Cursor = ScorePanel->PageRectToDeviceRect(TrecZvk4RectAtPage::Create(Page, TGPRectF(X, 0.0f, 1.0f, 1.0f)));
    // Before the first symbol the bar moves away to the left, elsewhere to the right: a converted
    // Left of 100 gives 98 at position -1 and 102 at the others.
    const int Left =
        S.WithinSymbolPos_Branch == -1 ? Cursor.Left - cCursorBarOffset : Cursor.Left + cCursorBarOffset;
    // The bar is one pixel wide and as tall as the branch with its margins.
    return TRect(Left, Bounds.Top, Left + 1, Bounds.Bottom);
}
