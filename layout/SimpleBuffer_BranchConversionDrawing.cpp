// Main/temporary-voice conversion as the page sees it: the marker returns that frame the
// converted line, the branch under conversion named by its ordinal, the converted line found
// from the symbols alone, and the frames and hint drawn while a conversion runs.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TQXGDIPlusDrawing.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4SymbolReturn.h"

#include <algorithm>

namespace
{
// Values read from two-decimal text compare within half a hundredth.
constexpr float cMarkerEps = 0.005f;
// Must stay equal to the 1.02 in the marker text below, or returns made from that text would no
// longer be recognised.
constexpr float cMarkerGapCoef = 1.02f;

// The top byte is alpha: 0xC0 is about 75 percent opaque, so symbols under a frame still show
// through.
constexpr TGPColor cFrameRed = 0xC0FF0000u;
constexpr TGPColor cFrameBlue = 0xC00000FFu;

// How far the converted line may start below the branch's line, and how many lines it may take.
constexpr int cMaxLinesBelow = 3;
constexpr int cMaxLineSpan = 2;

TGPRectF Grown(const TGPRectF& R, float Dx, float Dy)
{
    // Width and height grow by twice the margin because it is added on both sides, which keeps the
    // centre in place.
    return TGPRectF(R.X - Dx, R.Y - Dy, R.Width + 2.0f * Dx, R.Height + 2.0f * Dy);
}

TGPRectF Moved(const TGPRectF& R, const TGPPointF& By)
{
    return TGPRectF(R.X + By.X, R.Y + By.Y, R.Width, R.Height);
}

// The auxiliary font's text with its bottom centre at Pt, scaled about Pt to AHeight.
void FillHintText(IGPGraphics* g, const QString& AText, const TGPPointF& Pt, float AHeight, TGPColor AColor)
{
    PGPGraphicsPath Path;
    TGPRectF Bounds;
    FontUsage_GetCachedTextPath_AtPos(fuAuxInfo, AText, Pt, Path, true, Bounds, rpMiddleBottom);
    // An empty outline would make the division by its height fail.
    if (Bounds.IsEmptyArea())
        return;
    // The first path serves only to measure. A height of 4 with AHeight = 2 gives a scale of 0.5,
    // and the second path is built at that scale, so the hint keeps its height whatever the font's
    // natural size.
    const float Scale = AHeight / Bounds.Height;
    FontUsage_GetTextPath_AtPos_Scale(fuAuxInfo, AText, Pt, Path, false, Bounds, Scale, Scale, rpMiddleBottom);
    if (Path && !Bounds.IsEmptyArea())
        TQXGDIPlusPath::PathFill(g, Path, AColor, true);
}
} // namespace

// ---- marker returns ----

const QString& TZvk4SimpleBuffer::MainBranchConvert_MarkerReturnText()
{
    // A function-local static is built once and lives until the program ends, so the returned
    // reference stays valid.
    static const QString text = QStringLiteral(" $(False,0.00,1.02) ");
    return text;
}

bool TZvk4SimpleBuffer::MainBranchConvert_IsMarkerReturnOptions(const TrecZvk4SymbolReturnPrivateOptions& AOptions)
{
    // Every option must match, since one ordinary setting is enough to tell a user's return from a
    // marker. Neighbouring two-decimal gaps such as 1.01 and 1.03 are 0.01 away and fall outside
    // the tolerance.
    return !AOptions.bJustifyHorz && FloatIsZero(AOptions.IndentValue, cMarkerEps) &&
           FloatEqual(AOptions.ParagraphGapCoef, cMarkerGapCoef, cMarkerEps) && !AOptions.bPageBreak &&
           !AOptions.bJustifyVert && !AOptions.bNewSection && !AOptions.bForceColor;
}

bool TZvk4SimpleBuffer::MainBranchConvert_IsMarkerReturn(int ABasicIndex) const
{
    // The cast yields null for any symbol that is not a return, so other symbols simply answer
    // false.
    const auto* ret = dynamic_cast<const TZvk4SymbolReturn*>(Basic_GetSymbol(ABasicIndex));
    return ret && MainBranchConvert_IsMarkerReturnOptions(ret->Rec().PrivateOptions);
}

// ---- the branch under conversion ----

int TZvk4SimpleBuffer::_MainBranchConvert_GetBranchIndexFromAttachIndex(int AAttachIndex) const
{
    if (!Attach_IsAttachBranch(AAttachIndex))
        return -1;
    const QList<int>& Branches = Attach_GetAttachBranchIndices();
    // The binary search needs the list in ascending order. With branches at attach indices 3, 8
    // and 15, index 8 gives ordinal 1, and the method below turns 1 back into 8.
    return int(std::lower_bound(Branches.begin(), Branches.end(), AAttachIndex) - Branches.begin());
}

int TZvk4SimpleBuffer::_MainBranchConvert_GetAttachIndexFromBranchIndex(int ABranchIndex) const
{
    const QList<int>& Branches = Attach_GetAttachBranchIndices();
    return ABranchIndex >= 0 && ABranchIndex < Branches.size() ? Branches.at(ABranchIndex) : -1;
}

int TZvk4SimpleBuffer::_MainBranchConvert_GetAttachIndex() const
{
    const TrecInfoForConvertBranchToMain& Info = References_Current().InfoForConvertBranchToMain;
    // The running conversion is recorded as an ordinal, so it is looked up in the current branch
    // list on each call. It gives -1 when no conversion runs or the ordinal is out of range.
    return Info.IsProcessing() ? _MainBranchConvert_GetAttachIndexFromBranchIndex(Info.BranchIndex) : -1;
}

// Looks for two successive marker returns at or after the branch's note, enclosing at least one
// note and no other return, close enough below the branch. The line reported is the one where the
// enclosed symbols start, while the range includes both markers. On failure the outputs are -1 and
// an invalid range.
bool TZvk4SimpleBuffer::_ConvertBranchFromMain_FindLine(int AAttachBranch, int& ValidLineIndex,
                                                        TQXRange& ABasicIndexRange_WithReturns) const
{
    ValidLineIndex = -1;
    ABasicIndexRange_WithReturns = TQXRange::Invalid();
    if (!Attach_IsAttachBranch(AAttachBranch))
        return false;
    const int Note = Attach_GetBasicIndex(AAttachBranch);
    const int BranchLine = GetLineIndexFromBasicIndex(Note);
    if (!Basic_CheckIndex(Note) || BranchLine < 0)
        return false;

    // Both markers lie within the lines the converted line may reach; the search stops there.
    const int LastLine = std::min(Line_GetCount() - 1, BranchLine + cMaxLinesBelow + cMaxLineSpan);
    const int SearchEnd = std::min(Basic_GetCount(), Line_GetBasicIndexRange(LastLine).GetEndIndex() + 1);
    int First = -1;
    int Second = -1;
    for (int i = Note; i < SearchEnd; ++i)
    {
        if (!MainBranchConvert_IsMarkerReturn(i))
            continue;
        if (First < 0)
            First = i;
        else
        {
            Second = i;
            break;
        }
    }
    // Markers at 40 and 41 enclose nothing; 40 and 42 leave one symbol. Only the first two markers
    // are considered, and no later pair is tried.
    if (Second < 0 || Second - First < 2)
        return false;
    const TQXRange Inner = TQXRange::Create2(First + 1, Second - 1);
    if (GetNoteCount(Inner) < 1)
        return false;
    // The two markers are successive, so a return found here is of another kind and means the
    // symbols are not one converted line.
    for (int i = Inner.StartIndex; i <= Inner.GetEndIndex(); ++i)
        if (Basic_IsReturn(i))
            return false;

    const int LineFirst = GetLineIndexFromBasicIndex(Inner.StartIndex);
    const int LineLast = GetLineIndexFromBasicIndex(Inner.GetEndIndex());
    if (LineFirst < 0 || LineLast < LineFirst || LineFirst - BranchLine > cMaxLinesBelow ||
        LineLast - LineFirst + 1 > cMaxLineSpan)
        return false;
    ValidLineIndex = LineFirst;
    ABasicIndexRange_WithReturns = TQXRange::Create2(First, Second);
    return true;
}

// ---- frames and hint ----

void TZvk4SimpleBuffer::ConvertBranchToMain_DrawInfo(int APageIndex, IGPGraphics* g)
{
    if (!g || !Page_CheckIndex(APageIndex))
        return;
    const int Branch = _MainBranchConvert_GetAttachIndex();
    // Only the page holding the branch's note draws anything, even when the converted line lies on
    // another page.
    if (Branch < 0 || GetPageIndexFromBasicIndex(Attach_GetBasicIndex(Branch)) != APageIndex)
        return;
    TZvk4Symbol* BranchSymbol = Attach_GetSymbol(Branch);
    if (!BranchSymbol)
        return;
    const float Dx = CoefToWorld_X(0.2f);
    const float Dy = CoefToWorld_Y(0.2f);
    const float PenWidth = CoefToWorld_X(0.15f);
    // Drawn before the search, so the branch keeps its frame while no converted line can be found.
    TQXGDIPlusDrawing::DrawRectangle(g, Grown(BranchSymbol->BoundsWithPos(), Dx, Dy), PenWidth, cFrameRed);

    int Line = -1;
    TQXRange Outer;
    if (!_ConvertBranchFromMain_FindLine(Branch, Line, Outer) || Outer.Length <= 1)
        return;
    // The markers may lie on other pages; their bounds move into this page's coordinates.
    for (const int Marker : {Outer.StartIndex, Outer.GetEndIndex()})
    {
        TZvk4Symbol* S = Basic_GetSymbol(Marker);
        if (!S)
            continue;
        const TGPPointF By = GetPageRectOffset(APageIndex, GetPageIndexFromBasicIndex(Marker));
        TQXGDIPlusDrawing::DrawEllispe_Dashed(g, Grown(Moved(S->BoundsWithPos(), By), Dx, Dy), cFrameRed, PenWidth);
    }
    TGPRectF LineRect = Line_GetLineRect(Line);
    // Takes the closing marker's width off the line's rectangle, because that marker gets its own
    // ellipse.
    if (TZvk4Symbol* Closing = Basic_GetSymbol(Outer.GetEndIndex()))
        LineRect.Width -= Closing->BoundsWithPos().Width;
    // The move must come before the hint is placed, since the hint takes its position from this
    // rectangle.
    LineRect = Grown(Moved(LineRect, GetPageRectOffset(APageIndex, GetPageIndexFromLineIndex(Line))), Dx, Dy);
    TQXGDIPlusDrawing::DrawRectangle_Dashed(g, LineRect, cFrameBlue, PenWidth);
    // The hint says that a main and temporary voice conversion is under way and that
    // double-clicking the red frame ends it. It is centred on the blue frame, with its bottom on
    // the frame's top edge.
    FillHintText(g, QStringLiteral("正在主临互转，双击红框结束"), TGPPointF(LineRect.X + LineRect.Width / 2.0f, LineRect.Y),
                 CoefToWorld_Y(1.0f), cFrameBlue);
}
