// Volta brackets of the voice: the bracket list, the bracket symbols and the bracket queries.
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4SymbolAttachFangZi.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolFangZi.h"

#include <algorithm>
#include <utility>

namespace {

// A part of a bracket on one line, during the third pass.
struct TLinePart
{
    // Index into FangZiInfoArray, so the flags and heights found for a part can be written back to
    // its bracket.
    int Item;
    TQXRange Range;
};

} // namespace

// --- build -----------------------------------------------------------------------------------

void TZvk4SimpleBuffer::GetFangZiInfoArray()
{
    // Works in three passes: open marks become items with a measure range, then each item gets its
    // symbol ranges, then the lines are walked for arc heights and meeting neighbours. Measures,
    // lines and arcs have to be in place first; CreateFangZis turns the result into symbols.
    FangZiInfoArray.clear();
    const int MeasureCount = Measure_GetCount();

    // Brackets: from the measure after a marked barline to the next measure closed by a barline
    // that can end one. A later mark replaces a mark still open. Both the barline closing a
    // measure and a barline opening the next one open a bracket there, across a line's or a
    // paragraph's end, but not across a song's end. Only the marked barlines and the measures
    // under their brackets are looked at.
    std::vector<std::pair<int, int>> Opens; // measure, mark
    for (int i = 0; i < int(BasicFangZiMarks.size()); ++i)
    {
        const int b = BasicFangZiMarks[std::size_t(i)].first;
        const int mb = Measure_IndexOf_FromBasicIndex(b);
        if (mb < 0)
            continue;
        // A barline that opens measure 0 starts no bracket. This also keeps the second pass in
        // range, as it may read the measure before a bracket's start.
        if (mb >= 1 && b == Measure_GetFirstBasicIndex(mb))
            Opens.emplace_back(mb, i);
        const int Next = mb + 1;
        if (b == Measure_GetLastBasicIndex(mb) && Next < MeasureCount
            && Song_AtSameSong(b, Measure_GetFirstBasicIndex(Next)))
            Opens.emplace_back(Next, i);
    }
    FangZiInfoArray.reserve(qsizetype(Opens.size()));
    for (std::size_t k = 0; k < Opens.size(); ++k)
    {
        const int Start = Opens[k].first;
        // Exclusive bound, which is how a later mark replaces an open one: with marks opening at 3
        // and 6, the first looks at measures 3 to 5 and gives no item if none of them closes it.
        // When two marks open the same measure, the first has an empty loop and the later one
        // wins.
        const int Until = k + 1 < Opens.size() ? Opens[k + 1].first : MeasureCount;
        for (int m = Start; m < Until; ++m)
        {
            const int Last = Measure_GetLastBasicIndex(m);
            if (Basic_IsBarline(Last) && static_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(Last))->CanEndWithFangZi())
            {
                TrecZvk4FangZiInfoItem Item;
                Item.MeasureIndexRange = TQXRange::Create2(Start, m);
                Item.Text_ABC = BasicFangZiMarks[std::size_t(Opens[k].second)].second;
                FangZiInfoArray.append(std::move(Item));
                break;
            }
        }
    }

    // Lines and parts.
    for (TrecZvk4FangZiInfoItem& Item : FangZiInfoArray)
    {
        const int S = Item.MeasureIndexRange.StartIndex;
        const int E = Item.MeasureIndexRange.GetEndIndex();
        Item.bWrap = Measure_GetLineIndex(S) != Measure_GetLineIndex(E);
        Item.bFangZiStartIsAtLineStart = Measure_IsAtLineStart(S);
        Item.bFangZiEndIsAtLineEnd = Measure_IsAtLineEnd(E);
        // Inside a line the bracket begins on the barline that closes the measure before, not on
        // its own first symbol. If measure 4 is 20..25 and measure 5 is 26..31, a bracket over
        // measure 5 covers 25..31 and one ending with measure 4 ends at 25. The third pass
        // compares this shared index to see that the two meet.
        const int Start = Item.bFangZiStartIsAtLineStart ? Measure_GetFirstBasicIndex(S) : Measure_GetLastBasicIndex(S - 1);
        Item.BasicIndexRange_Full = TQXRange::Create2(Start, Measure_GetLastBasicIndex(E));
        if (!Item.bWrap)
            continue;
        const TrecZvk4FangZiTextInfo Info = GetInfoFromABCText(Item.Text_ABC);
        const int LeftEnd = _LeftFangZi_GetEndPos(S, Info.ContinueType_Left);
        if (LeftEnd >= Start)
            Item.BasicIndexRange_Left = TQXRange::Create2(Start, LeftEnd);
        // Only wrapped brackets get here. A text that asks for no continuation yields -1, and the
        // right range is then not set.
        const int RightStart = _RightFangZi_GetStartPos(E, Info.ContinueType_Right);
        if (RightStart >= 0 && RightStart <= Item.BasicIndexRange_Full.GetEndIndex())
            Item.BasicIndexRange_Right = TQXRange::Create2(RightStart, Item.BasicIndexRange_Full.GetEndIndex());
    }

    // Heights and neighbours, line by line. The brackets are ordered and do not share measures,
    // so the ones meeting a line follow those that met the line before.
    int First = 0;
    QList<TLinePart> Parts;
    for (int l = 0; l < Line_GetCount(); ++l)
    {
        const TQXRange LineRange = Line_GetBasicIndexRange(l);
        if (LineRange.IsInvalidOrEmpty())
            continue;
        // First never goes back: a bracket that ended before this line cannot reach a later one. A
        // bracket that runs on past a line's end stays in view for the next line, since its last
        // index is not yet passed.
        while (First < FangZiInfoArray.size()
               && FangZiInfoArray[First].BasicIndexRange_Full.GetEndIndex() < LineRange.StartIndex)
            ++First;
        Parts.clear();
        float Top = 0.0f;
        for (int k = First; k < FangZiInfoArray.size()
                            && FangZiInfoArray[k].BasicIndexRange_Full.StartIndex <= LineRange.GetEndIndex();
             ++k)
        {
            const TQXRange Part = TQXRange::Intersect(FangZiInfoArray[k].BasicIndexRange_Full, LineRange);
            if (Part.IsInvalidOrEmpty())
                continue;
            Parts.append({k, Part});
            // The brackets on a line share one arc height. Smaller y is higher, and as Top starts
            // from 0, an arc counts only when it rises above that.
            Top = std::min(Top, Basic_GetArcsTop(Part));
        }
        for (int i = 0; i < Parts.size(); ++i)
        {
            TrecZvk4FangZiInfoItem& Item = FangZiInfoArray[Parts[i].Item];
            const TQXRange& Part = Parts[i].Range;
            const bool bLeftMet = i > 0 && Parts[i - 1].Range.GetEndIndex() == Part.StartIndex;
            const bool bRightMet = i + 1 < Parts.size() && Parts[i + 1].Range.StartIndex == Part.GetEndIndex();
            // A bracket over three lines gives a part on each. The first writes the left values
            // and the others the right ones, so those of the last line stand in the end.
            const bool bFirstLine = Part.StartIndex == Item.BasicIndexRange_Full.StartIndex;
            const bool bSetLeft = !Item.bWrap || bFirstLine;
            const bool bSetRight = !Item.bWrap || !bFirstLine;
            if (!Item.bWrap)
                Item.ArcsTopAtLine_Full = Top;
            else if (bFirstLine)
                Item.ArcsTopAtLine_Left = Top;
            else
                Item.ArcsTopAtLine_Right = Top;
            // Attached brackets that end or start here count as neighbours too.
            if (bSetLeft)
                Item.bFangZiStartWithOtherFangZiEndAtThisLine =
                    bLeftMet || (AttachFangZiCount > 0 && !GetAttachFangZiArray_EndsWith(Part.StartIndex).isEmpty());
            if (bSetRight)
                Item.bFangZiEndWithOtherFangZiStartAtThisLine =
                    bRightMet || (AttachFangZiCount > 0 && !GetAttachFangZiArray_StartsWith(Part.GetEndIndex()).isEmpty());
        }
    }
}

int TZvk4SimpleBuffer::_LeftFangZi_GetEndPos(int AStartMeasure, TZvk4FangZiContinueType_Left AType) const
{
    const int Line = Measure_GetLineIndex(AStartMeasure);
    const TQXRange Measures = Line_GetMeasureRange(Line);
    const int LineEnd = Line_GetLastBasicIndexExcludeReturn(Line);
    if (Line < 0 || Measures.IsInvalidOrEmpty() || LineEnd < 0)
        return -1;
    const int m = AType == fzctlOneMeasure ? AStartMeasure : AType == fzctlTwoMeasure ? AStartMeasure + 1 : -1;
    // The line's last measure, or one past it, ends at the line's last symbol without the return.
    // For measures 4..7, a start at 5 with two measures stops at the end of measure 6; a start at
    // 6 would reach 7 and gets LineEnd, as does a type other than one or two measures.
    if (m < 0 || m >= Measures.GetEndIndex())
        return LineEnd;
    return Measure_GetLastBasicIndex(m);
}

int TZvk4SimpleBuffer::_RightFangZi_GetStartPos(int AEndMeasure, TZvk4FangZiContinueType_Right AType) const
{
    if (AType == fzctrNone)
        return -1;
    const int Line = Measure_GetLineIndex(AEndMeasure);
    const TQXRange Measures = Line_GetMeasureRange(Line);
    const int LineStart = Line_GetFirstBasicIndex(Line);
    if (Line < 0 || Measures.IsInvalidOrEmpty() || LineStart < 0)
        return -1;
    const int m = AType == fzctrOneMeasure ? AEndMeasure : AType == fzctrTwoMeasure ? AEndMeasure - 1 : -1;
    // Mirror of the left side, counting back from the end: in a line of measures 8..11, an end at
    // 10 with two measures starts at measure 9, while an end at 9 would reach 8, the line's first,
    // and takes LineStart.
    if (m < 0 || m <= Measures.StartIndex)
        return LineStart;
    return Measure_GetFirstBasicIndex(m);
}

// --- symbols ---------------------------------------------------------------------------------

void TZvk4SimpleBuffer::CreateFangZis()
{
    for (int k = 0; k < FangZiInfoArray.size(); ++k)
    {
        TrecZvk4FangZiInfoItem& Item = FangZiInfoArray[k];
        // Cleared first, because only the indices that fit bWrap are set below; the others would
        // otherwise keep values from an earlier run.
        Item.AttachIndex_Full = Item.AttachIndex_Left = Item.AttachIndex_Right = -1;
        TrecZvk4AttachBufferItem Full, Left, Right;
        _CreateAttachItemFromFangZiInfoItem(k, Full, Left, Right);
        if (!Item.bWrap)
            Item.AttachIndex_Full = Attach_AddItem(Full);
        else
        {
            Item.AttachIndex_Left = Attach_AddItem(Left);
            Item.AttachIndex_Right = Attach_AddItem(Right);
        }
    }
}

void TZvk4SimpleBuffer::_CreateAttachItemFromFangZiInfoItem(int FangZiInfoItemIndex,
                                                            TrecZvk4AttachBufferItem& AAttachBufferItem_Full,
                                                            TrecZvk4AttachBufferItem& AAttachBufferItem_Left,
                                                            TrecZvk4AttachBufferItem& AAttachBufferItem_Right)
{
    AAttachBufferItem_Full.Initialize(-1);
    AAttachBufferItem_Left.Initialize(-1);
    AAttachBufferItem_Right.Initialize(-1);
    if (FangZiInfoItemIndex < 0 || FangZiInfoItemIndex >= FangZiInfoArray.size())
        return;
    const TrecZvk4FangZiInfoItem& Item = FangZiInfoArray[FangZiInfoItemIndex];
    const int iS = Item.BasicIndexRange_Full.StartIndex;
    const int iE = Item.BasicIndexRange_Full.GetEndIndex();
    if (Item.BasicIndexRange_Full.IsInvalidOrEmpty() || !Basic_CheckIndex(iS) || !Basic_CheckIndex(iE))
        return;
    const TrecZvk4FangZiTextInfo Info = GetInfoFromABCText(Item.Text_ABC);

    // Horizontal ends relative to a symbol's x: a barline leaves room for a bracket it meets.
    const auto LeftX = [&](TZvk4Symbol* A) {
        // A plain symbol is measured by its bounds, a barline by its own coefficients: X2 for a
        // left end that meets another bracket, X1 for a right end that does, X0 for an end
        // standing free.
        if (!A->IsBarline())
            return A->Bounds().X;
        const auto* B = static_cast<const TZvk4SymbolBarline*>(A);
        return DigitWidthToMM(Item.bFangZiStartWithOtherFangZiEndAtThisLine ? B->FangZiOffsetCoefX2()
                                                                              : B->FangZiOffsetCoefX0());
    };
    // The right neighbour flag belongs to the bracket's last line: a first-line part that runs to
    // its line's end meets no bracket there.
    const auto RightX = [&](TZvk4Symbol* A, bool bMayMeet) {
        if (!A->IsBarline())
            return A->Bounds().GetRight();
        const auto* B = static_cast<const TZvk4SymbolBarline*>(A);
        return DigitWidthToMM(bMayMeet && Item.bFangZiEndWithOtherFangZiStartAtThisLine ? B->FangZiOffsetCoefX1()
                                                                                          : B->FangZiOffsetCoefX0());
    };
    // Above the barlines, and above the arcs under the bracket on its line.
    const TrecZvk4DocOptions& o = DocOptions_Current();
    const float Height = TrecZvk4SymbolFangZi::GetFangZiHeight();
    const auto VertOffset = [&](float AArcsTop) {
        const float OverBarline = -CoefToWorld_Y(o.BarlineHeightCoef_Top) - CoefToWorld_Y(o.FangZiGapCoefY_Barline) - Height;
        const float OverArcs = AArcsTop - CoefToWorld_Y(o.FangZiGapCoefY_Arc);
        // Smaller y is the higher place, so the higher of the two limits is taken. The shift asked
        // for by the text is added last and can move the bracket off that limit.
        return std::min(OverBarline, OverArcs) + DigitHeightToMM(Info.ExtraYOffset);
    };
    const auto Finish = [](TZvk4Symbol* ASymbol) {
        ASymbol->UpdateColorAndStyleToDefault();
        ASymbol->Update(false);
    };

    TZvk4Symbol* S = Basic_GetSymbol(iS);
    TZvk4Symbol* E = Basic_GetSymbol(iE);
    const float xS = LeftX(S);
    if (!Item.bWrap)
    {
        // Both ends are offsets from their own symbols, hence the distance between the symbols is
        // added: a left end of 2 at position 10 and a right end of 1 at position 50 give 1 - 2 +
        // 40 = 39, the stretch from 12 to 51.
        const float Length = RightX(E, true) - xS + (E->Pos().X - S->Pos().X);
        AAttachBufferItem_Full.Initialize2_Full(iS, iE);
        AAttachBufferItem_Full.AttachOffset = TGPPointF(xS, VertOffset(Item.ArcsTopAtLine_Full));
        AAttachBufferItem_Full.Symbol = TZvk4SymbolFangZi::Create_Full(Length, Item.Text_ABC, 0.0f);
        Finish(AAttachBufferItem_Full.Symbol.get());
        return;
    }
    if (Item.BasicIndexRange_Left.IsNonEmpty())
    {
        TZvk4Symbol* L = Basic_GetSymbol(Item.BasicIndexRange_Left.GetEndIndex());
        const float Length = RightX(L, false) - xS + (L->Pos().X - S->Pos().X);
        AAttachBufferItem_Left.Initialize2_Left(iS, iE);
        AAttachBufferItem_Left.AttachOffset = TGPPointF(xS, VertOffset(Item.ArcsTopAtLine_Left));
        AAttachBufferItem_Left.Symbol = TZvk4SymbolFangZi::Create_Left(Length, Item.Text_ABC, 0.0f);
        Finish(AAttachBufferItem_Left.Symbol.get());
    }
    // Done before the range check, so a wrapped bracket without a right part still gives an item
    // set up with iS and iE, only without a new symbol.
    AAttachBufferItem_Right.Initialize2_Right(iS, iE);
    if (Item.BasicIndexRange_Right.IsInvalidOrEmpty())
        return;
    TZvk4Symbol* D = Basic_GetSymbol(Item.BasicIndexRange_Right.StartIndex);
    const float xE = RightX(E, true);
    // The right part is placed by its right end: xE is the offset from E, and Length reaches back
    // from there to D's left bound. LeftX would not fit, since its neighbour flag tells of the
    // bracket's start on the first line.
    const float Length = xE - D->Bounds().X + (E->Pos().X - D->Pos().X);
    AAttachBufferItem_Right.AttachOffset = TGPPointF(xE, VertOffset(Item.ArcsTopAtLine_Right));
    AAttachBufferItem_Right.Symbol = TZvk4SymbolFangZi::Create_Right(Length, 0.0f);
    Finish(AAttachBufferItem_Right.Symbol.get());
}

// --- queries ---------------------------------------------------------------------------------

QString TZvk4SimpleBuffer::GetFangZiText(int AFangZi) const
{
    // A right part is made without text, so the text is read from the part that opens the bracket,
    // whichever part was asked about.
    const int Header = GetAttachIndexOfFangZiLeftHeader(AFangZi);
    if (Header < 0)
        return QString();
    return GetInfoFromABCText(static_cast<const TZvk4SymbolFangZi*>(Attach_GetSymbol(Header))->Text()).RealText;
}

int TZvk4SimpleBuffer::GetAttachIndexOfFangZiLeftHeader(int AFangZi) const
{
    if (!Attach_IsFangZi(AFangZi))
        return -1;
    const auto* F = static_cast<const TZvk4SymbolFangZi*>(Attach_GetSymbol(AFangZi));
    if (!F->IsRight())
        return AFangZi;
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(F->HeaderBasicIndex());
    if (!Info)
        return -1;
    // The header symbol may list several parts; right ones are passed over, because they close a
    // bracket rather than open it.
    for (int a : Info->AttachmentsInfo.FangZis.AttachIndexArray)
        if (Attach_IsFangZi(a) && !static_cast<const TZvk4SymbolFangZi*>(Attach_GetSymbol(a))->IsRight())
            return a;
    return -1;
}

QList<int> TZvk4SimpleBuffer::GetAttachFangZiArray_StartsWith(int ABasicIndex) const
{
    QList<int> Result;
    // Attached brackets are looked up in the Attachments list, while
    // GetAttachIndexOfFangZiLeftHeader searches the FangZis list of the same symbol.
    if (const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex))
        for (int a : Info->AttachmentsInfo.Attachments.AttachIndexArray)
            if (Attach_IsAttachFangZi(a) && !static_cast<const TZvk4SymbolAttachFangZi*>(Attach_GetSymbol(a))->IsRight())
                Result.append(a);
    // Callers get rising attach indices whatever order the symbol lists them in.
    std::sort(Result.begin(), Result.end());
    return Result;
}

QList<int> TZvk4SimpleBuffer::GetAttachFangZiArray_EndsWith(int ABasicIndex) const
{
    QList<int> Result;
    if (const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ABasicIndex))
        for (int a : Info->AttachmentsInfo.Attachments.AttachIndexArray)
            if (Attach_IsAttachFangZi(a) && static_cast<const TZvk4SymbolAttachFangZi*>(Attach_GetSymbol(a))->IsRight())
                Result.append(a);
    std::sort(Result.begin(), Result.end());
    return Result;
}

int TZvk4SimpleBuffer::FangZiInfoArray_GetItemIndex_FromStartMeasure(int AStartMeasure) const
{
    // Brackets share no measures, so at most one item can match.
    for (int k = 0; k < FangZiInfoArray.size(); ++k)
        if (FangZiInfoArray[k].MeasureIndexRange.StartIndex == AStartMeasure)
            return k;
    return -1;
}

int TZvk4SimpleBuffer::FangZiInfoArray_GetItemIndex_FromEndMeasure(int AEndMeasure) const
{
    for (int k = 0; k < FangZiInfoArray.size(); ++k)
        if (FangZiInfoArray[k].MeasureIndexRange.GetEndIndex() == AEndMeasure)
            return k;
    return -1;
}

int TZvk4SimpleBuffer::FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(const TQXRange& AMeasureRange) const
{
    for (int k = 0; k < FangZiInfoArray.size(); ++k)
        if (FangZiInfoArray[k].MeasureIndexRange.IntersectsWith(AMeasureRange))
            return k;
    return -1;
}

int TZvk4SimpleBuffer::FangZi_GetStartMeasureFromBasicIndex(int ABasicIndex) const
{
    int m = Measure_IndexOf_FromBasicIndex(ABasicIndex);
    if (m < 0)
        return -1;
    // On a measure's right barline a new bracket belongs to the measure after it. Past the last
    // measure this gives an index that the check below turns into -1.
    if (Measure_GetRightBarline(m) == ABasicIndex)
        ++m;
    return Measure_CheckIndex(m) ? m : -1;
}

int TZvk4SimpleBuffer::FangZi_GetNewVerseNumber_FromStartMeasure(int AStartMeasure_ForNewFangZi) const
{
    // Numbering goes on only from a bracket that ends right before the new one. A start of -1
    // looks for an end at -2, finds none and gives 1.
    const int k = FangZiInfoArray_GetItemIndex_FromEndMeasure(AStartMeasure_ForNewFangZi - 1);
    if (k < 0)
        return 1;
    const int a = FangZiInfoArray[k].GetAttachIndex();
    // The text is read from the symbol, so a bracket counts only after CreateFangZis has given it
    // an attach index.
    if (!Attach_IsFangZi(a))
        return 1;
    const QList<int> Verses = GetVerseArrayFromRealText(
        GetInfoFromABCText(static_cast<const TZvk4SymbolFangZi*>(Attach_GetSymbol(a))->Text()).RealText);
    // The highest verse counts, not the last one listed: verses 1, 3 and 2 give 4.
    return Verses.isEmpty() ? 1 : *std::max_element(Verses.begin(), Verses.end()) + 1;
}

int TZvk4SimpleBuffer::FangZi_GetNewVerseNumber_FromBasicIndex(int ABasicIndex) const
{
    return FangZi_GetNewVerseNumber_FromStartMeasure(FangZi_GetStartMeasureFromBasicIndex(ABasicIndex));
}

int TZvk4SimpleBuffer::FangZi_GetNewVerseNumber_FromCaret() const
{
    return FangZi_GetNewVerseNumber_FromBasicIndex(GetBasicIndexOfCaret());
}
