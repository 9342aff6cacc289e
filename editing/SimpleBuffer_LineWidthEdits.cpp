// Line width edits: lines widened or narrowed by a step, narrowed below their justified width,
// and the first measures of a line or a short paragraph squeezed into one line.

#include "model/SimpleBuffer_Internal.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"

#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkRichEditOps.h"
#include "abcscanner/ZvkABCTextUtils.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <cmath>

// Works out text replacements for line widths and line division and hands them back in a list,
// leaving the document itself alone. The width edits run line by line through
// CanChangeAWCoef_Range, with the justification's zoom factor telling how far a line was
// stretched. The single-line edits build the joined text as a voice of its own in
// _Layout_ZoomSingleLineText, scale it there and replace the old range with the result.
// Layout_CanKeepLines instead compares unjustified widths with the layout width and rescales lines
// that would break elsewhere. Each list is cleared on entry, so an early false leaves it empty.
bool TZvk4SimpleBuffer::CanAdjustLineWidth_Range_Delta(const TQXRange& ALineRange, float Delta,
                                                       bool /*bIgnoreLockedAWCoef*/,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // A NaN or infinite step is refused here, before it can reach a coefficient.
    if (!Line_CheckIndex(ALineRange) || !std::isfinite(Delta))
        return false;
    // Scratch list for one line; its items are then added to the result, so earlier lines are
    // kept.
    TZvk4ABCTextReplaceItems Items;
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
    {
        // The layout stretches justified paragraphs itself; the step stops there.
        if (Line_GetJustifyHorz(l))
            break;
        TQXRange R = Line_GetBasicIndexRange_NoReturn(l);
        // The closing barline is taken out of the range and keeps its own advance. A line holding
        // nothing but a barline shrinks to length 0 and is passed over below.
        if (R.IsNonEmpty() && Line_EndWithBarline(l))
            --R.Length;
        if (R.IsNonEmpty() && CanChangeAWCoef_Range(R, nicaAWCoef_Delta, Delta, Items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, Items);
    }
    return !TextReplaceItems.isEmpty();
}

// The one-line case of the range method, for the line the caret stands in.
bool TZvk4SimpleBuffer::CanAdjustLineWidth_Caret(float Delta, bool bIgnoreLockedAWCoef,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // With a selection or a highlight the caret's line is not the target, so nothing is offered.
    if (!Selection_IsEmpty() || !Highlight_IsEmpty())
        return false;
    return CanAdjustLineWidth_Range_Delta(TQXRange(GetLineIndexOfCaret(), 1), Delta, bIgnoreLockedAWCoef,
                                          TextReplaceItems);
}

// Works from the zoom factor the justification gave the line, so a stretched line ends below its
// natural width and not merely below its stretched one.
bool TZvk4SimpleBuffer::CanNarrowLine(int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // What a narrowed line keeps of its unjustified width.
    constexpr float cNarrowFactor = 0.95f;
    TextReplaceItems.clear();
    if (Line_IsEmpty(ALineIndex))
        return false;
    // A stretch of 0 or less is stored where the fixed width fills the line: nothing to undo.
    const float z = Line_GetZoomFactor(ALineIndex);
    if (!SimpleBuffer_IsWidthDivisor(z))
        return false;
    // The division by z takes the stretch off and 0.95 then narrows the rest. With z = 1.25 the
    // factor is 0.76; with z = 1 it is plain 0.95.
    return CanChangeAWCoef_Range(Line_GetBasicIndexRange_NoReturn(ALineIndex), nicaAWCoef_Zoom, cNarrowFactor / z,
                                 TextReplaceItems);
}

// Narrows each line by its own zoom factor. Unlike the step edit, it goes on past justified lines,
// and a line that can't be narrowed is left out without failing the others.
bool TZvk4SimpleBuffer::CanNarrowAllLine(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TZvk4ABCTextReplaceItems Items;
    for (int l = 0; l < Line_GetCount(); ++l)
        if (!Line_IsEmpty(l) && CanNarrowLine(l, Items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, Items);
    return !TextReplaceItems.isEmpty();
}

// Sets the measure to a width taken from its own advance sum, not from a value of the caller's.
// The flag only picks which of the two very narrow option sets guides the change.
bool TZvk4SimpleBuffer::CanNarrowBarlineRightGap(int AMeasureIndex, bool bAutoLayout,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Measure_CheckIndex(AMeasureIndex))
        return false;
    TrecForJustify_AdjustMeasureWidth_Options Options;
    if (bAutoLayout)
        Options.InitializeToAutoLayout_VeryNarrow();
    else
        Options.InitializeToControlGap_VeryNarrow();
    return CanChangeMesaureWidth(AMeasureIndex, _GetAWSum_Measure_WithAccompSmallNoteStyle(AMeasureIndex), Options,
                                 TextReplaceItems);
}

// Returns in NewText the given text with its advances scaled to fill one line. ABasicIndexRange
// must be the symbols the text comes from, since it supplies the lyrics and the last symbol. The
// result is false when the needed factor lies outside the caller's limits.
bool TZvk4SimpleBuffer::_Layout_ZoomSingleLineText(const QString& AText, const TQXRange& ABasicIndexRange,
                                                   float AIndent, float AMinFactor, float AMaxFactor,
                                                   QString& NewText) const
{
    NewText.clear();
    // The range is checked before its end is used, so a null Last stands for both a bad range and
    // a missing symbol.
    const TZvk4Symbol* Last = Basic_CheckIndex(ABasicIndexRange) ? Basic_GetSymbol(ABasicIndexRange.GetEndIndex())
                                                                 : nullptr;
    if (!Last || AText.trimmed().isEmpty())
        return false;
    // The text as a one-line voice of its own, with the first verse under it.
    TZvk4SymbolAttachBranch Branch(
        AText, Lyric_GetABCText_FromBasicIndexRange(ABasicIndexRange, 0, true, true, QChar(0x3000)));
    const TrecZvk4AttachBranchData* Data = Branch.GetDataPtr(false);
    if (!Data)
        return false;
    float Total, Left, Middle, Right;
    Data->GetWidthInfo(Total, Left, Middle, Right);
    // Middle is the divisor below and the part that gets scaled; without a usable value there is
    // no factor.
    if (!SimpleBuffer_IsWidthDivisor(Middle))
        return false;
    const TrecZvk4DocOptions& o = DocOptions_Current();
    // What is left for the scaled part: the layout width less two digit widths, the indent and the
    // last symbol's right side. With 100, 2, 4 and 1 that is 100 - 4 - 4 - 1 = 91, and a Middle of
    // 130 then gives a factor of 0.7.
    const float Room = o.GetLayoutWidth() - 2.0f * o.GetNormalStyleDigitSize().Width - AIndent - Last->RightWidth();
    const float Factor = Room / Middle;
    // Also turns away a line without room: a negative Room makes a negative factor, which is below
    // the positive minimum both callers pass.
    if (!std::isfinite(Factor) || Factor < AMinFactor || Factor > AMaxFactor)
        return false;
    // These items hold positions in the branch's text, not in the document. They must be applied
    // to that text below and can't go into a caller's list.
    TZvk4ABCTextReplaceItems Items;
    if (!Data->CanZoomAWCoef_All(Factor, Items))
        return false;
    // An empty result counts as failure, since the callers would otherwise replace their whole
    // range with nothing.
    return ABC_RichEdit_ReplaceTextOfString(Branch.ABCText(), Items, NewText) && !NewText.isEmpty();
}

// Pulls the measures from the start of AMeasureIndex's line through AMeasureIndex up onto the
// nearest non-empty line above, P. One replacement rewrites everything from P's first symbol on,
// and further items correct attachments placed by basic index.
bool TZvk4SimpleBuffer::Layout_CanMakeInto_NewMethod(int AMeasureIndex, bool bUnlock,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    constexpr float cMinFactor = 0.3f;
    constexpr float cMaxFactor = 3.0f;
    TextReplaceItems.clear();
    const int L = Measure_GetLineIndex(AMeasureIndex);
    // Covers a measure without a line as well as the first line, which has nothing above it.
    if (L <= 0)
        return false;
    const int P = Line_FindPrevNonEmptyLine(L - 1, false);
    if (P < 0)
        return false;
    const int LFirst = Line_GetFirstBasicIndex(L);
    const int MLast = Measure_GetLastBasicIndex(AMeasureIndex);
    const int PLast = Line_GetLastBasicIndexExcludeReturn(P);
    // W holds P, the line breaks and the pulled measures together, because all of them change
    // place or width in one replacement.
    const TQXRange W = TQXRange::Create2(Line_GetFirstBasicIndex(P), MLast);
    const TQXRange WText = GetABCTextRangeFromBasicIndexRange(W);
    // Has to come before B and the two text parts, which are built from these indices.
    if (LFirst < 0 || PLast < 0 || MLast < LFirst || !WText.IsValid())
        return false;
    // The line breaks between the lines: P's own and those of the empty lines.
    const TQXRange B = TQXRange::Create2(PLast + 1, LFirst - 1);

    // Measured and scaled without the line breaks, which then follow the pulled measures.
    QString Pulled = GetABCText(GetABCTextRangeFromBasicIndexRange(TQXRange::Create2(W.StartIndex, PLast))) +
                     QLatin1Char(' ') +
                     GetABCText(GetABCTextRangeFromBasicIndexRange(TQXRange::Create2(LFirst, MLast)));
    Pulled = ABC_ReplaceLineBreaksWithSpaces(Pulled);
    if (bUnlock)
        Pulled = ABCText_Unlock(Pulled);
    QString Zoomed;
    if (!_Layout_ZoomSingleLineText(Pulled, W, Paragraph_GetRealIndentValue(GetParagraphIndexFromLineIndex(P)),
                                    cMinFactor, cMaxFactor, Zoomed))
        return false;
    // The breaks are put back behind the pulled measures, so symbols after AMeasureIndex keep
    // their indices. With P at 0 to 9, breaks at 10 and 11 and pulled symbols at 12 to 15, the
    // pulled ones move to 10 to 13 and the breaks to 14 and 15.
    if (B.IsNonEmpty())
        Zoomed += QLatin1Char(' ') + ABC_ReplaceLineBreaksWithSpaces(GetABCText(GetABCTextRangeFromBasicIndexRange(B)));

    TrecZvk4ABCTextReplaceItem Item;
    Item.InitializeForReplace(WText, Zoomed);
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    // Attachments placed by basic index move back with the symbols they stand on.
    if (B.IsNonEmpty())
        for (int a = 0; a < Attach_GetCount(); ++a)
        {
            if (!Attach_IsAttachments(a) || !Attachments_HorzLocationIsAbsBasic(a))
                continue;
            const int Basic = Attach_GetBasicIndex(a);
            // Attachments on P or behind the last pulled measure stand on symbols whose index
            // doesn't change.
            if (Basic < LFirst || Basic > MLast)
                continue;
            TrecZvk4HorzLocation Location;
            // The pulled symbols have jumped over B.Length breaks: with two breaks, index 12
            // becomes 10.
            Location.InitializeToAbsLocate_BasicIndex(Basic - B.Length);
            if (Attachments_CanChangeHorzLocation(a, Location, Item))
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        }
    return true;
}

// Accepts a measure range only if it starts a line and ends on a later one, then leaves the
// joining to Layout_CanMakeInto_NewMethod.
bool TZvk4SimpleBuffer::Layout_CanMakeIntoSingleLine_FromMeasureRange(const TQXRange& AMeasureIndexRange, bool bUnlock,
                                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Measure_CheckIndex(AMeasureIndexRange))
        return false;
    const int L1 = Measure_GetLineIndex(AMeasureIndexRange.StartIndex);
    const int L2 = Measure_GetLineIndex(AMeasureIndexRange.GetEndIndex());
    // The start of a line is required because the join rewrites the upper line from its first
    // symbol.
    if (L1 < 0 || L2 < 0 || L1 == L2 || !Measure_IsAtLineStart(AMeasureIndexRange.StartIndex))
        return false;
    // A non-empty line in between would be the one the join picks as its upper line, in place of
    // L1.
    for (int l = L1 + 1; l < L2; ++l)
        if (!Line_IsEmpty(l))
            return false;
    return Layout_CanMakeInto_NewMethod(AMeasureIndexRange.GetEndIndex(), bUnlock, TextReplaceItems);
}

// Rewrites a paragraph of two or three lines as one. It unlocks the text in every case and allows
// a stronger squeeze than the measure join, down to 0.2 instead of 0.3.
bool TZvk4SimpleBuffer::Layout_CanMakeIntoParagraphToSingleLine_NewMethod(
    int AParagraphIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    constexpr float cMinFactor = 0.2f;
    constexpr float cMaxFactor = 3.0f;
    TextReplaceItems.clear();
    const int Lines = Paragraph_GetLineCount(AParagraphIndex);
    if (Lines < 2 || Lines > 3 || Paragraph_GetMeasureIndexRange(AParagraphIndex).IsInvalidOrEmpty())
        return false;
    // Without the closing line break; the last paragraph of a document may have none.
    TQXRange W = Paragraph_GetBasicIndexRange(AParagraphIndex);
    // The closing break stays outside the replaced range, so the paragraph still ends where it
    // did.
    if (W.IsNonEmpty() && Basic_IsReturn(W.GetEndIndex()))
        --W.Length;
    const TQXRange WText = GetABCTextRangeFromBasicIndexRange(W);
    if (!WText.IsValid())
        return false;
    const QString Text = ABCText_Unlock(ABC_ReplaceLineBreaksWithSpaces(GetABCText(WText)));
    QString Zoomed;
    if (!_Layout_ZoomSingleLineText(Text, W, Paragraph_GetRealIndentValue(AParagraphIndex), cMinFactor, cMaxFactor,
                                    Zoomed))
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    Item.InitializeForReplace(WText, Zoomed);
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

// Tries each paragraph by itself; those that don't qualify are passed over, and one success is
// enough for true.
bool TZvk4SimpleBuffer::Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(
    const TQXRange& AParagraphRange, bool /*bUnlock*/, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Paragraph_CheckIndex(AParagraphRange))
        return false;
    TZvk4ABCTextReplaceItems Items;
    for (int p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p)
        if (Layout_CanMakeIntoParagraphToSingleLine_NewMethod(p, Items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, Items);
    return !TextReplaceItems.isEmpty();
}

// --- keeping the division into lines ----------------------------------------------------------

namespace
{
// A symbol's advance before its line's justification stretched it.
float UnjustifiedAW(const TZvk4SimpleBuffer& B, int ABasicIndex, bool bIgnoreLockedAWCoef)
{
    const TZvk4Symbol* S = B.Basic_GetSymbol(ABasicIndex);
    if (!S)
        return 0.0f;
    const float AW = S->AW();
    // Unless locks are ignored, a locked symbol's advance is taken as it stands, with no stretch
    // to divide out.
    if (!bIgnoreLockedAWCoef && S->AWCoefIsLocked())
        return AW;
    const int l = B.GetLineIndexFromBasicIndex(ABasicIndex);
    // The justification leaves the last symbol of a line as it is.
    if (l < 0 || ABasicIndex >= B.Line_GetBasicIndexRange_NoReturn(l).GetEndIndex())
        return AW;
    const float z = B.Line_GetZoomFactor(l);
    // An advance of 12 on a line stretched by 1.2 counts as 10. A zoom factor unfit as a divisor
    // leaves the advance unchanged.
    return SimpleBuffer_IsWidthDivisor(z) ? AW / z : AW;
}

// The width the line breaking measures for the symbols of R.
float UnjustifiedWidth(const TZvk4SimpleBuffer& B, const TQXRange& R, bool bIgnoreLockedAWCoef)
{
    // The outer widths are added once and the last symbol's advance is left out: outer widths of 5
    // and advances of 10, 12 and 9 give 27.
    float w = B._GetLeftWidthPlusRightWidth_Range(R);
    for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
        w += UnjustifiedAW(B, i, bIgnoreLockedAWCoef);
    return w;
}
} // namespace

// Takes the wanted lines as basic ranges and rescales those the line breaking would divide
// differently: too wide lines are squeezed, and lines with room for the next measure are filled
// up.
bool TZvk4SimpleBuffer::Layout_CanKeepLines(const QList<TQXRange>& ALines,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecZvk4DocOptions& o = DocOptions_Current();
    const bool bIgnoreLocked = o.HorzSpacing_IgnoreLockedAWCoef;
    const float L = o.GetLayoutWidth();
    const float E = GetErrorOfLineOverWidth();
    for (int l = 0; l < ALines.size(); ++l)
    {
        TQXRange R = ALines[l];
        if (!Basic_CheckIndex(R))
            continue;
        // Remembered before the return is cut off: a line that ends with a return can't draw in
        // the next measure and needs no filling.
        const bool bReturn = Basic_IsReturn(R.GetEndIndex());
        if (bReturn)
            --R.Length;
        // Scaling works on the advances between symbols, and a single symbol has none.
        if (R.Length < 2)
            continue;
        const int First = GetMeasureIndexFromBasicIndex(R.StartIndex);
        const int Last = GetMeasureIndexFromBasicIndex(R.GetEndIndex());
        if (First < 0 || Last < 0)
            continue;
        const float Outer = _GetLeftWidthPlusRightWidth_Range(R);
        const float W = UnjustifiedWidth(*this, R, bIgnoreLocked);
        // 0 means the line is left alone. A line that is too wide aims half a tolerance below the
        // layout width, which keeps it clear of the limit.
        float Target = 0.0f;
        // A measure alone on its line stays there however wide it is.
        if (Last > First && W - L > E)
            Target = L - 0.5f * E;
        else if (!bReturn && l + 1 < ALines.size() && Basic_CheckIndex(ALines[l + 1]))
        {
            // The next line's first measure would move up if this line and that measure together
            // stay within the tolerance. With L = 100 and E = 1, a line of 80 that reaches 98 with
            // the measure is widened to 100. A next line that goes on with the same measure is not
            // considered.
            const int Next = GetMeasureIndexFromBasicIndex(ALines[l + 1].StartIndex);
            const int NextLast = Next >= 0 ? Measure_GetLastBasicIndex(Next) : -1;
            if (Next > Last && NextLast > R.GetEndIndex() &&
                UnjustifiedWidth(*this, TQXRange::Create2(R.StartIndex, NextLast), bIgnoreLocked) - L <= E)
                Target = L;
        }
        if (Target <= 0.0f || !SimpleBuffer_IsWidthDivisor(W - Outer))
            continue;
        // Only the inner part scales, the outer widths being fixed. For W = 110, Outer = 10 and
        // Target = 99.5 the factor is 89.5 / 100 = 0.895, and 10 + 89.5 meets the target.
        const float Factor = (Target - Outer) / (W - Outer);
        // A target narrower than the outer widths gives a negative factor, which no coefficient
        // can express.
        if (!std::isfinite(Factor) || Factor <= 0.0f)
            continue;
        // Every symbol but the last is written, locked ones too: the line is scaled as a whole.
        TrecZvk4ABCTextReplaceItem Item;
        for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
        {
            const TZvk4Symbol* S = Basic_GetSymbol(i);
            // A coefficient of 0 has nothing to scale, and the digit width is a divisor in the
            // next step.
            if (!S || !(S->AWCoef() > 0.0f) || !SimpleBuffer_IsWidthDivisor(S->DigitSize().Width))
                continue;
            // The coefficient is the advance in digit widths, so the stretch is taken out before
            // scaling. An unjustified advance of 10 with a digit width of 5 is 2, and a factor of
            // 0.895 makes it 1.79.
            const float Coef = UnjustifiedAW(*this, i, bIgnoreLocked) / S->DigitSize().Width * Factor;
            if (CanChangeAWCoef(i, nicaAWCoef_SetToValue, Coef, Item))
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        }
    }
    return !TextReplaceItems.isEmpty();
}
