/*
 * Presents a whole small voice as one symbol on the score. Both constructors end in CreateFromRec,
 * and SymbolRec then holds the texts, the transform and the parsed data that bounds, colour,
 * elements and cursor positions are read from. BuildElements takes its paths from the record and,
 * where it can, replaces the measured box with a derived one.
 */
#include "model/TZvk4SymbolAttachBranch.h"

#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TQXGDIPlusPath.h"
#include "model/TrecZvk4AttachBranchData.h"

namespace
{

// Lets the text constructor delegate to the record constructor, so both share one setup path.
TrecZvk4SymbolAttachBranch RecordFromTexts(const QString& ABCText_Voice, const QString& ABCText_Lyrics)
{
    TrecZvk4SymbolAttachBranch Rec;
    Rec.Initialize(ABC_ReplaceLineBreaksWithSpaces(ABCText_Voice), ABC_ReplaceLineBreaksWithSpaces(ABCText_Lyrics),
                   nssNormal, 1.0f);
    return Rec;
}

} // namespace

TZvk4SymbolAttachBranch::TZvk4SymbolAttachBranch(const QString& ABCText_Voice, const QString& ABCText_Lyrics)
    : TZvk4SymbolAttachBranch(RecordFromTexts(ABCText_Voice, ABCText_Lyrics))
{
}

TZvk4SymbolAttachBranch::TZvk4SymbolAttachBranch(const TrecZvk4SymbolAttachBranch& ARec)
{
    CreateFromRec(&ARec);
    bWithinAttachBranch = true;
    bWithinAttachBranchAndForceSubStyle = true;
}

TZvk4SymbolAttachBranch::~TZvk4SymbolAttachBranch()
{
    SymbolRec.MyDispose();
}

void TZvk4SymbolAttachBranch::SymbolRec_CopyFrom(const void* APSymbolRec)
{
    const auto* Rec = static_cast<const TrecZvk4SymbolAttachBranch*>(APSymbolRec);
    // GetSymbolRecPtr hands out this same address, so the source can be the symbol's own record.
    if (Rec != &SymbolRec)
        SymbolRec = *Rec;
}

bool TZvk4SymbolAttachBranch::GetRecordColor(TGPColor& AColor) const
{
    AColor = SymbolRec.GetColor();
    return true;
}

void TZvk4SymbolAttachBranch::BuildElements()
{
    TGPRectF Bounds;
    AddElementsFromSymbolPathes(SymbolRec.GetPathes(Bounds, false));
    // The ink box follows from the voice's symbols, which know theirs: measuring every path
    // again costs more than making them. Exact unless the voice is slanted or turned freely.
    const TrecZvk4AttachBranchData* Data = SymbolRec.GetDataPtrIfBuilt();
    const TrecZvk4SymbolTransform2& T = SymbolRec.Transform;
    // When a condition fails, the elements keep the bounds they got from
    // AddElementsFromSymbolPathes.
    if (Data && !Data->PathesBlackBox.IsEmptyArea() && !T.bItalic && T.Rotate.aType != rtAny)
        SetSharedElements(ShareElements(),
                          TQXGDIPlusPath::GetNewBoundsAfterTransform(Data->PathesBlackBox, T.GetMatrix().get()));
}

float TZvk4SymbolAttachBranch::GetCursorX_FromEditPos(int ASymbolPos_WithRightline)
{
    if (ASymbolPos_WithRightline < 0)
        return BoundsWithPos().X;
    TrecZvk4NormalIndexAndRightlineIndex P;
    // The lookup fills P first; the second test then rejects a symbol index that has no symbol
    // behind it.
    if (!SymbolRec.Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(ASymbolPos_WithRightline, P) ||
        !SymbolRec.GetBasicSymbol(P.ASymbolIndex))
        return Pos().X;
    return Pos().X + SymbolRec.GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(P);
}
