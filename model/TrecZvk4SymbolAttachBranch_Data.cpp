// The members of the temporary voice's record that build or read its parsed voice.

#include "document/TrecZvk4SymbolAttachBranch.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TZvk4SymbolNote.h"

#include <algorithm>

namespace
{

// While a branch with a forced sub style is built or drawn, chords take that sub style: the
// document options' chord sub style is replaced and put back however the scope is left.
class TChordSubStyleGuard
{
public:
    explicit TChordSubStyleGuard(const TrecZvk4SymbolAttachBranch& ARec)
    {
        if (!ARec.bForceUseSubStyle)
            return;
        TZvk4NoteSubStyle& Style = DocOptions_Current().Param_Chord.NoteSubStyle;
        FSaved = Style;
        FActive = true;
        Style = ARec.SubStyleToForceUse;
    }
    ~TChordSubStyleGuard()
    {
        if (FActive)
            DocOptions_Current().Param_Chord.NoteSubStyle = FSaved;
    }
    TChordSubStyleGuard(const TChordSubStyleGuard&) = delete;
    TChordSubStyleGuard& operator=(const TChordSubStyleGuard&) = delete;

private:
    bool FActive = false;
    TZvk4NoteSubStyle FSaved = nssNormal;
};

} // namespace

TrecZvk4AttachBranchData* TrecZvk4SymbolAttachBranch::GetDataPtr(bool bForceUpdateData)
{
    // Up to date either way: a caller that keeps what it gets must not see a later query of the
    // branch replace it.
    Q_UNUSED(bForceUpdateData);
    UpdateDataPtr();
    return FDataPtr.get();
}

void TrecZvk4SymbolAttachBranch::UpdateDataPtr()
{
    // The same texts, settings and options give the same voice. Callers keep the voice (or one of
    // its symbols) across queries that come here, bounds among them: it is replaced only when it
    // is out of date.
    if (FDataPtr && FDataPtr->IsBuiltFrom(FABCText_Voice, ABCText_Lyrics, *this))
        return;
    FreeDataPtr();
    // Built with the branch's chord style whoever asks, so queries and drawing see one layout.
    const TChordSubStyleGuard Guard(*this);
    TrecZvk4AttachBranchData::AttachBranch_CreateData(FABCText_Voice, ABCText_Lyrics, *this, FDataPtr);
}

TZvk4SymbolPathItems TrecZvk4SymbolAttachBranch::GetPathes(TGPRectF& Bounds, bool bOnlyCalc)
{
    Bounds = TGPRectF();
    TZvk4SymbolPathItems Result;
    TGPRectF DataBounds;
    {
        const TChordSubStyleGuard Guard(*this);
        TrecZvk4AttachBranchData* Data = GetDataPtr(true);
        if (!Data)
            return Result;
        Result = Data->GetPathes(DataBounds, bOnlyCalc);
    }
    const PGPMatrix Matrix = Transform.GetMatrix();
    Bounds = TQXGDIPlusPath::GetNewBoundsAfterTransform(DataBounds, Matrix.get());
    if (!bOnlyCalc && Matrix && !Transform.IsDefault())
        SymbolPathes_Transform(Result, *Matrix);
    return Result;
}

TGPRectF TrecZvk4SymbolAttachBranch::GetBounds()
{
    TGPRectF Bounds;
    GetPathes(Bounds, true);
    return Bounds;
}

TGPRectF TrecZvk4SymbolAttachBranch::GetBoundsOfAfterZip()
{
    SetToZipStyle();
    return GetBounds();
}

TZvk4Symbol* TrecZvk4SymbolAttachBranch::GetBasicSymbol(int ABasicIndex)
{
    const TrecZvk4AttachBranchData* Data = GetDataPtr(false);
    return Data ? Data->Basic_GetSymbol(ABasicIndex) : nullptr;
}

TGPPointF TrecZvk4SymbolAttachBranch::GetBasicSymbolRefPt(int ABasicIndex)
{
    const TZvk4Symbol* Symbol = GetBasicSymbol(ABasicIndex);
    return Symbol ? Symbol->Pos() : TGPPointF(0.0f, 0.0f);
}

int TrecZvk4SymbolAttachBranch::GetBasicSymbolCount_WithRightline()
{
    const TrecZvk4AttachBranchData* Data = GetDataPtr(false);
    return Data ? Data->Basic_GetSymbolCount_WithRightline() : 0;
}

bool TrecZvk4SymbolAttachBranch::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
    int AIndexWithRightline, TrecZvk4NormalIndexAndRightlineIndex& ANormalIndexAndRightlineIndex)
{
    ANormalIndexAndRightlineIndex = {-1, 0};
    const TrecZvk4AttachBranchData* Data = GetDataPtr(false);
    return Data && Data->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AIndexWithRightline,
                                                                                      ANormalIndexAndRightlineIndex);
}

float TrecZvk4SymbolAttachBranch::GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(
    const TrecZvk4NormalIndexAndRightlineIndex& ASymbolPos)
{
    TZvk4Symbol* Symbol = GetBasicSymbol(ASymbolPos.ASymbolIndex);
    if (!Symbol)
        return 0.0f;
    float Right = 0.0f;
    const auto* Note = dynamic_cast<const TZvk4SymbolNote*>(Symbol);
    if (Note && Note->RightlineCount() > 0)
    {
        // The last symbol takes every position past the end: its last dash then.
        const int Dash = std::min(ASymbolPos.ARightlineIndex, Note->RightlineCount());
        const TGPRectF R = Dash > 0 ? Note->GetRightlineRect(Dash - 1) : Note->BasicBounds();
        Right = R.GetRight() + Note->Pos().X;
    }
    else
        Right = Symbol->BoundsWithPos().GetRight();
    return Right * Transform.Sx;
}

void TrecZvk4SymbolAttachBranch::UpdateAutoAlignInfo(const TrecSymbolAutoAlignInfo& AAutoAlignInfo)
{
    AutoAlignInfo = AAutoAlignInfo;
    UpdateDataPtr();
}
