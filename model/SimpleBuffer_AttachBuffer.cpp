// The attach buffer: symbols bound to basic symbols, the articulations written with the notes
// and the arc symbols made from the arc list.
#include "model/TZvk4SimpleBuffer.h"
#include "model/TZvk4VoiceSymbols.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TZvk4SymbolNote.h"

#include <algorithm>

namespace {

float MainTop(TZvk4Symbol* ASymbol)
{
    return TZvk4VoiceSymbols::MainTop(ASymbol);
}

} // namespace

int TZvk4SimpleBuffer::Attach_AddItem(TrecZvk4AttachBufferItem& AItem)
{
    // The count is taken before the item is handed on by non-const reference, so nothing here
    // reads the item after that call. An item without a symbol is allowed and not counted.
    if (AItem.Symbol && AItem.Symbol->IsAttachFangZi())
        ++AttachFangZiCount;
    return TZvk4VoiceSymbols(BasicBuffer, AttachBuffer)
        .Attach_AddItem(AttachBuffer, AItem, ApplicationOptions_Current().General.bFangZiAlwaysOcupy);
}

TZvk4SymbolType TZvk4SimpleBuffer::Attach_GetSymbolType(int AIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AIndex);
    // sbstNone stands for a missing symbol here, while Attach_GetAttachmentsArray uses the same
    // value as "no filter".
    return s ? s->GetSymbolType() : sbstNone;
}

bool TZvk4SimpleBuffer::Attach_IsAttachExtend(int AIndex, char16_t AUnicode) const
{
    char16_t c = 0;
    // The order of the two operands matters: c is filled by the call on the left and compared only
    // if that call succeeds.
    return Attach_IsAttachExtend_Detail(AIndex, c) && c == AUnicode;
}

bool TZvk4SimpleBuffer::Attach_IsAttachExtend_Detail(int AIndex, char16_t& AUnicode) const
{
    // Cleared first, so a caller sees 0 when the attachment is of another type. The dynamic_cast
    // also turns a missing symbol into null.
    AUnicode = 0;
    const auto* e = dynamic_cast<const TZvk4SymbolAttachExtend*>(Attach_GetSymbol(AIndex));
    return e && e->IsSingleChar(AUnicode);
}

bool TZvk4SimpleBuffer::Attach_IsRepeatDotsForSystem(int AIndex) const
{
    return Attach_IsAttachExtend(AIndex, char16_t(0xF02C));
}

int TZvk4SimpleBuffer::Attach_GetBasicIndex(int AIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AIndex);
    // -1 marks a missing symbol. It sorts before all real basic indices, which
    // Attach_GetIndexArrayFromBasicRange makes use of.
    return s ? s->GetBasicIndex() : -1;
}

int TZvk4SimpleBuffer::Attach_GetBasicIndex2(int AIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AIndex);
    // The second anchor belongs to attachments that span two basic symbols; it is read from the
    // calculated info, not from the symbol itself.
    return s ? s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 : -1;
}

QList<int> TZvk4SimpleBuffer::Attach_GetIndexArrayFromBasicRange(const TQXRange& ABasicIndexRange) const
{
    QList<int> Result;
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return Result;
    // Attach indices sorted by their basic index are kept between calls, so a range is found by
    // binary search instead of a full scan. They are sorted again when the number of attachments
    // has changed.
    if (FAttachIndexSize != Attach_GetCount())
    {
        FAttachIndexByBasic.resize(AttachBuffer.size());
        for (std::size_t i = 0; i < FAttachIndexByBasic.size(); ++i)
            FAttachIndexByBasic[i] = std::int32_t(i);
        // The keys are fetched once per attachment, so the comparisons in the sort read a plain
        // array.
        std::vector<std::int32_t> Basic(AttachBuffer.size());
        for (std::size_t i = 0; i < Basic.size(); ++i)
            Basic[i] = Attach_GetBasicIndex(int(i));
        // If attachments 0 to 4 hang on basics 7, 3, 7, 5, 3, the sorted order is 1, 4, 3, 0, 2.
        // The stable sort keeps attachments of one basic symbol in buffer order.
        std::stable_sort(FAttachIndexByBasic.begin(), FAttachIndexByBasic.end(),
                         [&Basic](std::int32_t a, std::int32_t b) { return Basic[std::size_t(a)] < Basic[std::size_t(b)]; });
        FAttachIndexSize = Attach_GetCount();
    }
    // Finds the first attachment at or after the start of the range. In the example above, the
    // range 5 to 7 starts at attachment 3 and collects 3, 0, 2.
    auto It = std::lower_bound(FAttachIndexByBasic.begin(), FAttachIndexByBasic.end(), ABasicIndexRange.StartIndex,
                               [this](std::int32_t a, int v) { return Attach_GetBasicIndex(a) < v; });
    for (; It != FAttachIndexByBasic.end() && Attach_GetBasicIndex(*It) <= ABasicIndexRange.GetEndIndex(); ++It)
        Result.append(*It);
    // Back to buffer order, here 0, 2, 3, so callers do not depend on how the cached order is
    // arranged.
    std::sort(Result.begin(), Result.end());
    return Result;
}

TZvk4Symbol* TZvk4SimpleBuffer::Attach_GetBasicSymbol(int AIndex) const
{
    return Basic_GetSymbol(Attach_GetBasicIndex(AIndex));
}

TZvk4Symbol* TZvk4SimpleBuffer::Attach_GetBasicSymbol2(int AIndex) const
{
    return Basic_GetSymbol(Attach_GetBasicIndex2(AIndex));
}

TGPPointF TZvk4SimpleBuffer::Attach_GetOffset(int AAttachIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
    return s ? s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx : TGPPointF();
}

TGPPointF TZvk4SimpleBuffer::Attach_GetOffsetCoef(int AAttachIndex) const
{
    // The same offset as a coefficient instead of world units; AttachBranch_GetUsage compares it
    // with its fixed limits.
    return WorldToCoef_Pt(Attach_GetOffset(AAttachIndex));
}

QList<TZvk4Symbol*> TZvk4SimpleBuffer::Attach_GetAttachmentsArray(int ABasicIndex, TZvk4SymbolType AAttachType) const
{
    QList<TZvk4Symbol*> Result;
    for (int i : GetAttachIndexArray(ABasicIndex))
    {
        TZvk4Symbol* s = Attach_GetSymbol(i);
        // The pointer needs no null test, because GetAttachIndexArray lists only entries that hold
        // a symbol.
        if (AAttachType == sbstNone || s->GetSymbolType() == AAttachType)
            Result.append(s);
    }
    return Result;
}

QList<int> TZvk4SimpleBuffer::GetAttachIndexArray(int ABasicIndex) const
{
    QList<int> Result;
    if (!Basic_CheckIndex(ABasicIndex))
        return Result;
    // Scans the whole buffer and does not use the cached order, so it reflects the current anchors
    // at the price of one pass per call. The indices come out ascending.
    for (int i = 0; i < Attach_GetCount(); ++i)
        if (AttachBuffer[std::size_t(i)] && AttachBuffer[std::size_t(i)]->GetBasicIndex() == ABasicIndex)
            Result.append(i);
    return Result;
}

int TZvk4SimpleBuffer::Attach_GetPageIndex(int AIndex) const
{
    return Attach_CheckIndex(AIndex) ? GetPageIndexFromBasicIndex(Attach_GetBasicIndex(AIndex)) : -1;
}

TrecZvk4PagePos TZvk4SimpleBuffer::Attach_GetPagePos(int AAttachIndex) const
{
    const TZvk4Symbol* s = Attach_GetSymbol(AAttachIndex);
    if (!s)
        return TrecZvk4PagePos::Create(0, TGPPointF());
    // The position is the symbol's own, while the page is looked up separately. A missing symbol
    // gives page 0 with a default point, which cannot be told from a real position by the page
    // number alone.
    return TrecZvk4PagePos::Create(GetPageIndexFromAttachIndex(AAttachIndex), s->Pos());
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::Attach_GetSymbolBounds_RectAtPage(int AIndex) const
{
    TrecZvk4RectAtPage Result;
    Result.SetToInvalid();
    TZvk4Symbol* s = Attach_GetSymbol(AIndex);
    const int Page = Attach_GetPageIndex(AIndex);
    // The result stays invalid unless both a symbol and a page are found, so callers can test the
    // rectangle itself.
    if (s && Page >= 0)
        Result.Initialize(Page, s->BoundsWithPos());
    return Result;
}

int TZvk4SimpleBuffer::Attach_GetLastArticulation() const
{
    // Searching from the end finds the last match first; an empty buffer or one without a match
    // gives -1.
    for (int i = Attach_GetLast(); i >= 0; --i)
        if (Attach_IsArticulation(i))
            return i;
    return -1;
}

int TZvk4SimpleBuffer::Attach_GetLastLyric() const
{
    for (int i = Attach_GetLast(); i >= 0; --i)
        if (Attach_IsLyric(i))
            return i;
    return -1;
}

int TZvk4SimpleBuffer::Attach_GetLastAttachments() const
{
    for (int i = Attach_GetLast(); i >= 0; --i)
        if (Attach_IsAttachments(i))
            return i;
    return -1;
}

int TZvk4SimpleBuffer::Attach_GetNewPosForAddAttachments() const
{
    // New attachments go behind the last existing one, else behind the last lyric, else behind the
    // last articulation, else to the front. With no attachments and the last lyric at 12, the
    // result is 13. This fits a buffer that holds articulations, lyrics and attachments in that
    // order.
    for (int Last : {Attach_GetLastAttachments(), Attach_GetLastLyric(), Attach_GetLastArticulation()})
        if (Last >= 0)
            return Last + 1;
    return 0;
}

// --- articulations written with the notes ------------------------------------------------------

void TZvk4SimpleBuffer::CreateArticulationsFromNoteABCAttachmentsInfo()
{
    // Passes the same bFangZiAlwaysOcupy option as Attach_AddItem, so symbols from both routes are
    // added under one setting.
    TZvk4VoiceSymbols(BasicBuffer, AttachBuffer)
        .CreateArticulations(AttachBuffer, ApplicationOptions_Current().General.bFangZiAlwaysOcupy);
}

// --- arc symbols ----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::_CalcArcBasicInfo(TrecZvk4ArcInfoItem& AArcInfoItem, bool& bWrap,
                                          TZvk4SymbolArcShape& AArcShape, TGPPointF& AArcOffset_Start,
                                          TGPPointF& AArcOffset_End, float& AArcLength_Full)
{
    const int iS = AArcInfoItem.BasicIndexRange.StartIndex;
    const int iE = AArcInfoItem.BasicIndexRange.GetEndIndex();
    AArcInfoItem.LineIndex_Start = Basic_GetLineIndex(iS);
    AArcInfoItem.LineIndex_End = Basic_GetLineIndex(iE);
    TZvk4Symbol* S = Basic_GetSymbol(iS);
    TZvk4Symbol* E = Basic_GetSymbol(iE);
    // Leaves before bWrap is set, so the caller's own value stays in force when an end has no line
    // or no symbol.
    if (AArcInfoItem.LineIndex_Start < 0 || AArcInfoItem.LineIndex_End < 0 || !S || !E)
        return false;
    const TrecZvk4DocOptionsParam_Arc& P = DocOptions_Current().Param_Arc;
    bWrap = AArcInfoItem.LineIndex_Start != AArcInfoItem.LineIndex_End;

    float xS, xE;
    if (ApplicationOptions_Current().General.bCompactArcWidth)
    {
        // In compact mode both ends step inwards by a fixed amount, whether or not another arc
        // meets them.
        xS = CoefToWorld_X(0.1f);
        xE = -CoefToWorld_X(0.1f);
    }
    else
    {
        // Where another arc meets this one on the same note, both step back.
        xS = CoefToWorld_X(S->CalcInfo.Arc.Contains(aptEnd) ? 0.1f : -0.1f);
        xE = CoefToWorld_X(E->CalcInfo.Arc.Contains(aptStart) ? -0.1f : 0.1f);
    }
    // With S at X 100, E at 150, xS -1 and xE 1, the length is 50 + 1 + 1 = 52. The lower limit of
    // 0.1 matters for wrapped arcs, where E stands on a later line and may lie left of S.
    AArcLength_Full = std::max((E->Pos().X - S->Pos().X) - xS + xE, 0.1f);

    const bool bOverMeasure = GetMeasureIndexFromBasicIndex(iS) != GetMeasureIndexFromBasicIndex(iE);
    // The arc itself is one of the arcs within its range.
    const bool bHasInnerArcs =
        ArcInfoArray_GetArcsWithinBasicIndexRange(AArcInfoItem.BasicIndexRange, false).size() > 1;
    AArcShape = P.GetArcShape(bWrap, bOverMeasure, bHasInnerArcs, AArcInfoItem.IsTuplet(), AArcLength_Full);
    float Height = 0.0f;
    float Thickness = 0.0f;
    // The height must be known before the vertical placement, since the clearance below depends on
    // how far the arc rises above its ends.
    TZvk4SymbolArc::GetArcHeightAndThickness(AArcShape, AArcLength_Full, S->NoteStyleIndex(), Height, Thickness);

    const float U = DigitHeightToMM(P.GapCoefY_Arc_Underlay);
    const float G = CoefToWorld_Y(0.25f);
    // Y grows downwards, so subtracting the gap lifts the end above the note, or above its
    // articulations if it has any.
    auto EndTop = [&](TZvk4Symbol* N) {
        return N->CalcInfo.AttachmentsInfo.Articulations.IsEmpty() ? MainTop(N) - U
                                                                    : N->CalcInfo.GetArticulationsTop() - U;
    };
    float yS = EndTop(S);
    float yE = EndTop(E);

    // The arc clears every symbol it passes over (the row itself at least).
    auto Clearance = [&](int AFrom, int ATo, float& y) {
        if (AFrom > ATo)
            return;
        float T = 0.0f;
        for (int i = AFrom; i <= ATo; ++i)
            if (const TZvk4Symbol* p = Basic_GetSymbol(i))
                T = std::min(T, p->CalcInfo.GetArticulationsTop());
        // The ends may sit lower than the obstacle because the arc rises by Height between them.
        // With T -6, G 1 and Height 4 the limit is -3, and the top of the arc reaches -7, one unit
        // above the obstacle.
        y = std::min(y, T - G + Height);
    };
    auto ArcTop = [](const TZvk4Symbol* A) {
        return A->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y - const_cast<TZvk4Symbol*>(A)->Bounds().Height;
    };

    if (!bWrap)
    {
        Clearance(iS + 1, iE - 1, yS);
        Clearance(iS + 1, iE - 1, yE);
        // The range also returns this arc itself. CreateArcs has just reset its index to -1, so
        // the test below passes over it, as it does over arcs without a full symbol.
        for (int k : ArcInfoArray_GetArcsWithinBasicIndexRange(AArcInfoItem.BasicIndexRange, false))
        {
            const TZvk4Symbol* A = Attach_GetSymbol(ArcInfoArray[k].AttachIndex_Full);
            if (!A || ArcInfoArray[k].AttachIndex_Full < 0)
                continue;
            const float Bound = ArcTop(A) - G + Height + Thickness / 2.0f;
            yS = std::min(yS, Bound);
            yE = std::min(yE, Bound);
        }
    }
    else
    {
        // The parts of a wrapped arc stand on different lines, so each end is cleared only against
        // symbols and arcs of its own line.
        const TQXRange LineS = LineInfoArray[AArcInfoItem.LineIndex_Start].BasicIndexRange;
        const TQXRange LineE = LineInfoArray[AArcInfoItem.LineIndex_End].BasicIndexRange;
        Clearance(iS + 1, LineS.GetEndIndex(), yS);
        for (int k : ArcInfoArray_GetArcsWithinBasicIndexRange(TQXRange::Create2(iS, LineS.GetEndIndex()), true))
        {
            const TrecZvk4ArcInfoItem& a = ArcInfoArray[k];
            // An arc that shares the first line may be complete there or be wrapped itself, in
            // which case its left part is the obstacle. For the last line it is the right part.
            const TZvk4Symbol* A = Attach_GetSymbol(a.AttachIndex_Full >= 0 ? a.AttachIndex_Full : a.AttachIndex_Left);
            if (A)
                yS = std::min(yS, ArcTop(A) - G + Height);
        }
        Clearance(LineE.StartIndex, iE - 1, yE);
        for (int k : ArcInfoArray_GetArcsWithinBasicIndexRange(TQXRange::Create2(LineE.StartIndex, iE), true))
        {
            const TrecZvk4ArcInfoItem& a = ArcInfoArray[k];
            const TZvk4Symbol* A = Attach_GetSymbol(a.AttachIndex_Full >= 0 ? a.AttachIndex_Full : a.AttachIndex_Right);
            if (!A)
                continue;
            yE = std::min(yE, ArcTop(A) - G + Height);
            yE = std::min(yE, A->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y);
        }
    }

    // Nested arcs are stacked by their depth.
    yS -= CoefToWorld_Y(float(AArcInfoItem.Depth_Start) * P.GapCoefY_Arcs);
    // At depth 2 and a gap of 0.5, the end is raised by one coefficient unit. The two ends have
    // separate depths, since an arc can be nested differently at each.
    yE -= CoefToWorld_Y(float(AArcInfoItem.Depth_End) * P.GapCoefY_Arcs);
    // An arc on one line is level: both ends take the higher of the two positions, so the
    // clearance of either end still holds.
    if (!bWrap)
        yS = yE = std::min(yS, yE);
    // A forced location is added to the result so far and does not replace it. With a digit height
    // of 4 and a coefficient of -1.5, the arc moves up by 6. The right end then takes the left
    // end's height, even when the arc is wrapped.
    if (AArcInfoItem.IsForceVertLocation())
    {
        yS += S->DigitSize().Height * AArcInfoItem.ABCInfo.ExtraVertOffsetCoef;
        yE = yS;
    }
    AArcOffset_Start = TGPPointF(xS, yS);
    AArcOffset_End = TGPPointF(xE, yE);
    return true;
}

void TZvk4SimpleBuffer::_CreateAttachItemFromArcInfoItem(TrecZvk4ArcInfoItem& AArcInfoItem, bool& bWrap,
                                                         TrecZvk4AttachBufferItem& AAttachItem_Full,
                                                         TrecZvk4AttachBufferItem& AAttachItem_Left,
                                                         TrecZvk4AttachBufferItem& AAttachItem_Right)
{
    // All three items start out empty, so whichever the caller does not receive filled holds no
    // symbol. Either Full is filled, or Left and Right together.
    AAttachItem_Full.Initialize(-1);
    AAttachItem_Left.Initialize(-1);
    AAttachItem_Right.Initialize(-1);
    bWrap = false;
    const int iS = AArcInfoItem.BasicIndexRange.StartIndex;
    const int iE = AArcInfoItem.BasicIndexRange.GetEndIndex();
    if (!Basic_CheckIndex(iS) || !Basic_CheckIndex(iE) || AArcInfoItem.BasicIndexRange.IsInvalidOrEmpty())
        return;
    TZvk4SymbolArcShape Shape = DocOptions_Current().Param_Arc.DefaultShape;
    TGPPointF OffS, OffE;
    float Length = 0.0f;
    if (!_CalcArcBasicInfo(AArcInfoItem, bWrap, Shape, OffS, OffE, Length))
        return;
    TZvk4Symbol* S = Basic_GetSymbol(iS);
    TZvk4Symbol* E = Basic_GetSymbol(iE);
    // Colour and style are set before Update, so the update already works with them.
    auto Finish = [](TZvk4Symbol* ASymbol) {
        ASymbol->UpdateColorAndStyleToDefault();
        ASymbol->Update(false);
    };
    if (!bWrap)
    {
        AAttachItem_Full.Initialize2_Full(iS, iE);
        AAttachItem_Full.AttachOffset = OffS;
        AAttachItem_Full.Symbol = TZvk4SymbolArc::Create_Full(Length, AArcInfoItem.ABCInfo, Shape);
        Finish(AAttachItem_Full.Symbol.get());
        return;
    }
    // The first line's part runs to the right edge of that line's last symbol before its
    // line break; the last line's part starts at the left edge of that line's first symbol.
    const TQXRange LineS = LineInfoArray[AArcInfoItem.LineIndex_Start].BasicIndexRange;
    const TQXRange LineE = LineInfoArray[AArcInfoItem.LineIndex_End].BasicIndexRange;
    // Steps back over line breaks at the end of the line, but never past its first symbol.
    int LastS = LineS.GetEndIndex();
    while (LastS > LineS.StartIndex && Basic_IsReturn(LastS))
        --LastS;
    const TZvk4Symbol* L = Basic_GetSymbol(LastS);
    const TZvk4Symbol* F = Basic_GetSymbol(LineE.StartIndex);
    // If the last symbol is at X 200 with a right width of 5, and the arc starts at 150 - 1 = 149,
    // the left part is 205 - 149 = 56 long. The right part is measured the same way from the left
    // edge of the first symbol to the arc's end.
    const float LenLeft = std::max(L->Pos().X + L->RightWidth() - (S->Pos().X + OffS.X), 0.1f);
    const float LenRight = std::max((E->Pos().X + OffE.X) - (F->Pos().X - F->LeftWidth()), 0.1f);

    // Both parts get the full length and the same shape besides their own length. The left part is
    // placed by the start offset, the right part by the end offset.
    AAttachItem_Left.Initialize2_Left(iS, iE);
    AAttachItem_Left.AttachOffset = OffS;
    AAttachItem_Left.Symbol = TZvk4SymbolArc::Create_LeftOrRight(false, Length, LenLeft, AArcInfoItem.ABCInfo, Shape);
    Finish(AAttachItem_Left.Symbol.get());
    AAttachItem_Right.Initialize2_Right(iS, iE);
    AAttachItem_Right.AttachOffset = OffE;
    AAttachItem_Right.Symbol = TZvk4SymbolArc::Create_LeftOrRight(true, Length, LenRight, AArcInfoItem.ABCInfo, Shape);
    Finish(AAttachItem_Right.Symbol.get());
}

void TZvk4SimpleBuffer::CreateArcs()
{
    // Inner arcs end earlier and come first, so outer arcs can clear them.
    for (int k = 0; k < ArcInfoArray.size(); ++k)
    {
        // Taken by reference, because the line indices, bWrap and the attach indices are written
        // back into the list. Each arc must be in the attach buffer before the next is calculated,
        // as _CalcArcBasicInfo finds earlier arcs through these indices. It also reads the tops of
        // the articulations, so those must be final before the loop starts.
        TrecZvk4ArcInfoItem& a = ArcInfoArray[k];
        a.AttachIndex_Full = a.AttachIndex_Left = a.AttachIndex_Right = -1;
        bool bWrap = false;
        TrecZvk4AttachBufferItem Full, Left, Right;
        _CreateAttachItemFromArcInfoItem(a, bWrap, Full, Left, Right);
        a.bWrap = bWrap;
        // An arc whose position could not be worked out also comes here, since bWrap is then
        // false; its item carries no symbol.
        if (!bWrap)
            a.AttachIndex_Full = Attach_AddItem(Full);
        else
        {
            a.AttachIndex_Left = Attach_AddItem(Left);
            a.AttachIndex_Right = Attach_AddItem(Right);
        }
    }
}
