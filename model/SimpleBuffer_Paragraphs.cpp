/*
 * Splits the document's flat symbol list into paragraphs and answers questions about them by
 * paragraph index. GetParagraphRangeArray has to run before GetParagraphInfoArray, which turns
 * each range into an item holding symbol, measure and line ranges plus the paragraph's options.
 * The measure and line lookups must already work at that point. Most queries then read only
 * ParagraphInfoArray, so their answers are as fresh as the last rebuild. Lookups from a symbol,
 * line or measure search the same items in the other direction, and the selection queries build on
 * those. Failure travels as -1 or an invalid range, which the next call in a chain turns into its
 * own fallback.
 */
#include "model/SimpleBuffer_Internal.h"
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TrecZvk4SymbolReturn.h"

#include <cmath>

namespace {

// Gives null for a bad index, including the -1 of a failed lookup, so each caller picks its own
// fallback. The pointer leads into the list itself and must not be kept across a rebuild.
const TrecZvk4ParagraphInfoItem* ParagraphItem(const QList<TrecZvk4ParagraphInfoItem>& AArray, int AIndex)
{
    return AIndex >= 0 && AIndex < AArray.size() ? &AArray[AIndex] : nullptr;
}

int LengthOrZero(const TQXRange& R)
{
    return R.IsNonEmpty() ? R.Length : 0;
}

// The end index is inclusive: with 5 lines, 3..4 passes and 3..5 fails.
bool LineRangeIsValid(const QList<TrecZvk4LineInfoItem>& ALines, const TQXRange& R)
{
    return R.IsNonEmpty() && R.GetEndIndex() < ALines.size();
}

} // namespace

// --- build steps -------------------------------------------------------------------------------

void TZvk4SimpleBuffer::GetParagraphRangeArray()
{
    // The ranges cover all symbols without gap or overlap, and each return belongs to the
    // paragraph it closes. With 7 symbols and returns at 2 and 3 the result is 0..2, 3..3 and
    // 4..6. A return as the very last symbol opens no further paragraph.
    ParagraphRangeArray.clear();
    const int Count = Basic_GetCount();
    int Start = 0;
    while (Start < Count)
    {
        int End = Start;
        // Stopping at Count - 1 lets the last symbol close its paragraph even when it is no
        // return, and keeps End inside the buffer.
        while (End < Count - 1 && !Basic_IsReturn(End))
            ++End;
        ParagraphRangeArray.append(TQXRange::Create2(Start, End));
        Start = End + 1;
    }
}

void TZvk4SimpleBuffer::GetParagraphInfoArray()
{
    ParagraphInfoArray.clear();
    ParagraphInfoArray.reserve(ParagraphRangeArray.size());
    for (const TQXRange& R : ParagraphRangeArray)
    {
        TrecZvk4ParagraphInfoItem Item;
        Item.BasicIndexRange = R;
        // A range that fails the check still gets an item, so that an index means the same
        // paragraph in ParagraphRangeArray and ParagraphInfoArray.
        if (!Basic_CheckIndex(R))
        {
            ParagraphInfoArray.append(Item);
            continue;
        }
        const int First = R.StartIndex;
        const int Last = R.GetEndIndex();
        const bool bEndsWithReturn = Basic_IsReturn(Last);
        // A lone return has no content to measure, so its measure range is left unset. This test
        // also guarantees that Last - 1 below does not fall before First: a paragraph 5..6 ending
        // with a return looks up symbol 5 for both ends.
        if (!(R.Length == 1 && bEndsWithReturn))
        {
            const int m1 = GetMeasureIndexFromBasicIndex(First);
            const int m2 = GetMeasureIndexFromBasicIndex(bEndsWithReturn ? Last - 1 : Last);
            if (m1 >= 0 && m2 >= m1)
                Item.MeasureIndexRange = TQXRange::Create2(m1, m2);
        }
        // Unlike the measure range, the line range counts the return, so a paragraph made of a
        // lone return still has its line.
        const int l1 = Basic_GetLineIndex(First);
        const int l2 = Basic_GetLineIndex(Last);
        if (l1 >= 0 && l2 >= l1)
            Item.LineIndexRange = TQXRange::Create2(l1, l2);
        // The options are stored in the return symbol. A final paragraph without a return
        // therefore keeps these defaults.
        Item.Options.SetToDefault();
        // The static_cast relies on Basic_IsReturn having confirmed the kind of symbol; do not
        // move it out of this condition.
        if (bEndsWithReturn)
            if (const auto* Rec = static_cast<const TrecZvk4SymbolReturn*>(Basic_GetSymbol(Last)->SymbolRecPtr()))
                Item.Options = Rec->PrivateOptions;
        ParagraphInfoArray.append(Item);
    }
}

// --- one paragraph -----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Paragraph_CheckIndex(const TQXRange& AParagraphIndexRange) const
{
    // Checking both ends is enough, as the indexes between them lie in the same list.
    return AParagraphIndexRange.IsNonEmpty() && Paragraph_CheckIndex(AParagraphIndexRange.StartIndex) &&
           Paragraph_CheckIndex(AParagraphIndexRange.GetEndIndex());
}

TQXRange TZvk4SimpleBuffer::Paragraph_GetBasicIndexRange(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    return p ? p->BasicIndexRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::Paragraph_GetMeasureIndexRange(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    return p ? p->MeasureIndexRange : TQXRange::Invalid();
}

TQXRange TZvk4SimpleBuffer::Paragraph_GetLineIndexRange(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    return p ? p->LineIndexRange : TQXRange::Invalid();
}

// The range is tested before its start is read, so -1 stands for both a bad index and a paragraph
// without symbols.
int TZvk4SimpleBuffer::Paragraph_GetFirstBasicIndex(int AParagraphIndex) const
{
    const TQXRange R = Paragraph_GetBasicIndexRange(AParagraphIndex);
    return R.IsNonEmpty() ? R.StartIndex : -1;
}

// For a paragraph closed by a return this is the index of the return itself, not of the last
// symbol before it.
int TZvk4SimpleBuffer::Paragraph_GetLastBasicIndex(int AParagraphIndex) const
{
    const TQXRange R = Paragraph_GetBasicIndexRange(AParagraphIndex);
    return R.IsNonEmpty() ? R.GetEndIndex() : -1;
}

int TZvk4SimpleBuffer::Paragraph_GetFirstLineIndex(int AParagraphIndex) const
{
    const TQXRange R = Paragraph_GetLineIndexRange(AParagraphIndex);
    return R.IsNonEmpty() ? R.StartIndex : -1;
}

int TZvk4SimpleBuffer::Paragraph_GetLastLineIndex(int AParagraphIndex) const
{
    const TQXRange R = Paragraph_GetLineIndexRange(AParagraphIndex);
    return R.IsNonEmpty() ? R.GetEndIndex() : -1;
}

int TZvk4SimpleBuffer::Paragraph_GetLineCount(int AParagraphIndex) const
{
    return LengthOrZero(Paragraph_GetLineIndexRange(AParagraphIndex));
}

int TZvk4SimpleBuffer::Paragraph_GetMeasureCount(int AParagraphIndex) const
{
    return LengthOrZero(Paragraph_GetMeasureIndexRange(AParagraphIndex));
}

int TZvk4SimpleBuffer::Paragraph_GetLastBasicIndexFromBasicIndex(int ABasicIndex) const
{
    // A bad symbol index needs no check here: the lookup gives -1, which has no item, and the
    // result is -1 again.
    return Paragraph_GetLastBasicIndex(GetParagraphIndexFromBasicIndex(ABasicIndex));
}

int TZvk4SimpleBuffer::Paragraph_GetReturnBasicIndex(int ABasicIndex) const
{
    const int Last = Paragraph_GetLastBasicIndexFromBasicIndex(ABasicIndex);
    // The last symbol is a return in all paragraphs but possibly the final one, where the answer
    // is -1.
    return Basic_IsReturn(Last) ? Last : -1;
}

bool TZvk4SimpleBuffer::Paragraph_IsEmpty(int AParagraphIndex) const
{
    const TQXRange R = Paragraph_GetBasicIndexRange(AParagraphIndex);
    // An unknown paragraph counts as empty, so callers that skip empty paragraphs skip it too.
    if (R.IsInvalidOrEmpty())
        return true;
    // The length alone does not decide: a single symbol that is not a return makes the paragraph
    // non-empty.
    return R.Length == 1 && Basic_IsReturn(R.StartIndex);
}

TrecZvk4SymbolReturnPrivateOptions TZvk4SimpleBuffer::Paragraph_GetPrivateOptions(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    if (p)
        return p->Options;
    // A bad index yields the same defaults that a paragraph without a return receives in
    // GetParagraphInfoArray.
    TrecZvk4SymbolReturnPrivateOptions Result;
    Result.SetToDefault();
    return Result;
}

bool TZvk4SimpleBuffer::Paragraph_GetJustifyHorz(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    return p && p->Options.bJustifyHorz;
}

bool TZvk4SimpleBuffer::Paragraph_GetPageBreak(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    return p && p->Options.bPageBreak;
}

bool TZvk4SimpleBuffer::Paragraph_GetJustifyVert(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    // Vertical justification counts only together with a page break; with bJustifyVert set and
    // bPageBreak clear the answer is false.
    return p && p->Options.bJustifyVert && p->Options.bPageBreak;
}

float TZvk4SimpleBuffer::Paragraph_GetIndentValue(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    return p ? p->Options.IndentValue : 0.0f;
}

bool TZvk4SimpleBuffer::Paragraph_IsWithIndent(int AParagraphIndex, float& Indent) const
{
    // Indent is written in all cases, also when the result is false. The test uses the absolute
    // value, so -0.5 counts as an indent while 0.005 does not.
    Indent = Paragraph_GetIndentValue(AParagraphIndex);
    return std::fabs(Indent) >= 0.01f;
}

float TZvk4SimpleBuffer::Paragraph_GetRealIndentValue(int AParagraphIndex) const
{
    // Measures the indent from the laid-out position instead of reading the stored option, so the
    // symbols must have their positions. With the first symbol at X 120 and a left margin of 100
    // the result is 20.
    const TZvk4Symbol* s = Basic_GetSymbol(Paragraph_GetFirstBasicIndex(AParagraphIndex));
    if (!s)
        return 0.0f;
    return s->Pos().X - DocOptions_Current().Param_Paper.MarginLeft;
}

float TZvk4SimpleBuffer::Paragraph_GetGapCoef(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    // Reads the same field as Paragraph_GetParagraphGapCoef. The two differ only for a bad index,
    // which gives 1 here and 0 there, so they are not interchangeable.
    return p ? p->Options.ParagraphGapCoef : 1.0f;
}

float TZvk4SimpleBuffer::Paragraph_GetParagraphGapCoef(int AParagraphIndex) const
{
    const auto* p = ParagraphItem(ParagraphInfoArray, AParagraphIndex);
    return p ? p->Options.ParagraphGapCoef : 0.0f;
}

bool TZvk4SimpleBuffer::ParagraphIsJustifyHorzFromLineIndex(int ALineIndex) const
{
    // A line that belongs to no paragraph arrives as -1 and counts as not justified.
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromLineIndex(ALineIndex));
}

bool TZvk4SimpleBuffer::ParagraphIsJustifyHorzFromMeasureIndex(int AMeasureIndex) const
{
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromMeasureIndex(AMeasureIndex));
}

bool TZvk4SimpleBuffer::AllParagraphJustifyHorzIsFalse() const
{
    for (const TrecZvk4ParagraphInfoItem& p : ParagraphInfoArray)
        if (p.Options.bJustifyHorz)
            return false;
    return true;
}

bool TZvk4SimpleBuffer::AllParagraphJustifyHorzIsTrue(bool bSelectionOnly) const
{
    // This constructor takes a start and a length, whereas Create2 takes two inclusive ends. With
    // 3 paragraphs the loop below runs over 0..2.
    TQXRange R(0, Paragraph_GetCount());
    if (bSelectionOnly)
        R = GetParagraphIndexRangeFromSelection();
    // With no paragraph to contradict it the answer is true, also when the selection cannot be
    // mapped to paragraphs.
    if (R.IsInvalidOrEmpty())
        return true;
    for (int p = R.StartIndex; p <= R.GetEndIndex(); ++p)
        if (!Paragraph_GetJustifyHorz(p))
            return false;
    return true;
}

// --- finding paragraphs ------------------------------------------------------------------------

int TZvk4SimpleBuffer::GetParagraphIndexFromBasicIndex(int ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex))
        return -1;
    // The lambda picks which of the item's three ranges is searched; the line and measure lookups
    // differ from this one only there and in their index check.
    return SimpleBuffer_FindRangeHolding(ParagraphInfoArray, ABasicIndex,
                                         [](const TrecZvk4ParagraphInfoItem& p) { return p.BasicIndexRange; });
}

int TZvk4SimpleBuffer::GetParagraphIndexFromLineIndex(int ALineIndex) const
{
    if (ALineIndex < 0 || ALineIndex >= LineInfoArray.size())
        return -1;
    return SimpleBuffer_FindRangeHolding(ParagraphInfoArray, ALineIndex,
                                         [](const TrecZvk4ParagraphInfoItem& p) { return p.LineIndexRange; });
}

int TZvk4SimpleBuffer::GetParagraphIndexFromMeasureIndex(int AMeasureIndex) const
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return -1;
    return SimpleBuffer_FindRangeHolding(ParagraphInfoArray, AMeasureIndex,
                                         [](const TrecZvk4ParagraphInfoItem& p) { return p.MeasureIndexRange; });
}

TQXRange TZvk4SimpleBuffer::GetParagraphIndexRangeFromBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return TQXRange::Invalid();
    // Only the two ends are looked up. Paragraphs follow each other in symbol order, so all those
    // between belong to the result.
    const int p1 = GetParagraphIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    const int p2 = GetParagraphIndexFromBasicIndex(ABasicIndexRange.GetEndIndex());
    // The second test also catches a failed p2, since -1 is below any valid p1.
    if (p1 < 0 || p2 < p1)
        return TQXRange::Invalid();
    return TQXRange::Create2(p1, p2);
}

TQXRange TZvk4SimpleBuffer::GetParagraphIndexRangeFromLineIndexRange(const TQXRange& ALineIndexRange) const
{
    if (!LineRangeIsValid(LineInfoArray, ALineIndexRange))
        return TQXRange::Invalid();
    const int p1 = GetParagraphIndexFromLineIndex(ALineIndexRange.StartIndex);
    const int p2 = GetParagraphIndexFromLineIndex(ALineIndexRange.GetEndIndex());
    if (p1 < 0 || p2 < p1)
        return TQXRange::Invalid();
    return TQXRange::Create2(p1, p2);
}

TQXRange TZvk4SimpleBuffer::GetParagraphRangeFromMeasureRange(const TQXRange& AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange))
        return TQXRange::Invalid();
    // Takes the way over the lines and not over the items' measure ranges: measures to lines, then
    // lines to paragraphs. The result is therefore that of the whole lines the measures stand on.
    const int l1 = Measure_GetLineIndex(AMeasureRange.StartIndex);
    const int l2 = Measure_GetLineIndex(AMeasureRange.GetEndIndex());
    if (l1 < 0 || l2 < l1)
        return TQXRange::Invalid();
    return GetParagraphIndexRangeFromLineIndexRange(TQXRange::Create2(l1, l2));
}

TQXRange TZvk4SimpleBuffer::GetLineRangeFromParagraphRange(const TQXRange& AParagraphRange) const
{
    if (AParagraphRange.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    // The paragraph indexes are not checked beforehand; a bad one comes back as line -1 and is
    // caught below.
    const int l1 = Paragraph_GetFirstLineIndex(AParagraphRange.StartIndex);
    const int l2 = Paragraph_GetLastLineIndex(AParagraphRange.GetEndIndex());
    if (l1 < 0 || l2 < l1)
        return TQXRange::Invalid();
    return TQXRange::Create2(l1, l2);
}

// --- non-empty paragraphs and gaps -------------------------------------------------------------

QList<int> TZvk4SimpleBuffer::GetNonEmptyParagraphArrayFromParagraphRange(const TQXRange& AParagraphRange) const
{
    QList<int> Result;
    if (!Paragraph_CheckIndex(AParagraphRange))
        return Result;
    // Leaves out empty paragraphs inside the range too, which is why the result is a list: for
    // 2..5 with a lone return at 3 it holds 2, 4 and 5.
    for (int p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p)
        if (!Paragraph_IsEmpty(p))
            Result.append(p);
    return Result;
}

TQXRange TZvk4SimpleBuffer::GetNonEmptyParagraphRangeFromLineRange(const TQXRange& ALineRange) const
{
    if (!LineRangeIsValid(LineInfoArray, ALineRange))
        return TQXRange::Invalid();
    int First = -1;
    int Last = -1;
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
    {
        if (LineInfoArray[l].IsEmpty())
            continue;
        if (First < 0)
            First = l;
        Last = l;
    }
    if (First < 0)
        return TQXRange::Invalid();
    const int p1 = GetParagraphIndexFromLineIndex(First);
    const int p2 = GetParagraphIndexFromLineIndex(Last);
    if (p1 < 0 || p2 < p1)
        return TQXRange::Invalid();
    return TQXRange::Create2(p1, p2);
}

QList<float> TZvk4SimpleBuffer::GetParagrahGap_Range(const TQXRange& AParagraphIndexRange) const
{
    QList<float> Result;
    if (!Paragraph_CheckIndex(AParagraphIndexRange))
        return Result;
    // Empty paragraphs contribute as well, so entry i always belongs to paragraph StartIndex + i.
    for (int p = AParagraphIndexRange.StartIndex; p <= AParagraphIndexRange.GetEndIndex(); ++p)
        Result.append(Paragraph_GetGapCoef(p));
    return Result;
}

// --- the selection's paragraphs ---------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::GetParagraphIndexRangeFromSelection() const
{
    // Starts from another selection range than GetParagraphRangeFromSelection below.
    // AllParagraphJustifyHorzIsTrue uses this one, the non-empty list and the gap list use the
    // other.
    return GetParagraphIndexRangeFromBasicIndexRange(GetBasicIndexRangeFromSelection(false));
}

TQXRange TZvk4SimpleBuffer::GetParagraphRangeFromSelection() const
{
    return GetParagraphIndexRangeFromBasicIndexRange(Selection_GetBasicRange());
}

QList<int> TZvk4SimpleBuffer::GetNonEmptyParagraphArrayFromSelection() const
{
    return GetNonEmptyParagraphArrayFromParagraphRange(GetParagraphRangeFromSelection());
}

TQXRange TZvk4SimpleBuffer::GetNonEmptyParagraphRangeFromSelection() const
{
    // Works from the selected lines, not from the selected symbols as the list version above does.
    return GetNonEmptyParagraphRangeFromLineRange(GetLineRangeFromSelection());
}

QList<float> TZvk4SimpleBuffer::GetParagrahGap_FromSelection() const
{
    return GetParagrahGap_Range(GetParagraphRangeFromSelection());
}

// --- pages -------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::FirstLineOfParagraph_IsAtSamePage(int Para1, int Para2) const
{
    const int l1 = Paragraph_GetFirstLineIndex(Para1);
    const int l2 = Paragraph_GetFirstLineIndex(Para2);
    // Two paragraphs without lines must not pass as being on the same page, so -1 is refused
    // before the comparison.
    if (l1 < 0 || l2 < 0)
        return false;
    return IsSamePage(l1, l2);
}

bool TZvk4SimpleBuffer::FirstLineOfParagraph_IsAtSamePage(const TQXRange& AParagraphRange) const
{
    if (!Paragraph_CheckIndex(AParagraphRange))
        return false;
    // Compares just the first and the last paragraph of the range; those between are not looked
    // at.
    return FirstLineOfParagraph_IsAtSamePage(AParagraphRange.StartIndex, AParagraphRange.GetEndIndex());
}
