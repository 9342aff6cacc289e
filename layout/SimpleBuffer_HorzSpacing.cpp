/*
 * Computes how much horizontal room symbols, ranges, measures and lines take, and what the spacing
 * presets would give them. The spacing rule itself lives in TZvk4VoiceLayout; the preset functions
 * feed it a symbol and its successor while the shared document options are switched for a moment.
 * The range sums add up advances, and the line and measure functions choose the range and whether
 * all advances count or just locked ones.
 * Layout_GetMeasureWidth_NoLeftWidthAndRightWidth_FromMeasureRange instead reads placed positions,
 * so these must be up to date first. Barline locks that are too narrow are reported as text
 * replacements for the caller to apply.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "layout/TZvk4VoiceLayout.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"
#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives null for an index outside the buffer, so callers can ask for the neighbour of the first or
// last symbol without a check of their own.
const TZvk4Symbol* SymbolAt(const TZvk4SimpleBuffer& B, int AIndex)
{
    return B.Basic_CheckIndex(AIndex) ? B.Basic_GetSymbol(AIndex) : nullptr;
}

float HalfRightLineWidth(const TrecZvk4NoteStyleIndex& AStyle)
{
    const PZvk4PureNoteStyle s = AStyle.GetStylePtr();
    return s ? s->GetRightLineWidth() / 2 : 0.0f;
}

} // namespace

// --- the spacing rule -------------------------------------------------------------------------

float TZvk4SimpleBuffer::_GetAWCoefFromDV(float ADV)
{
    return TZvk4VoiceLayout::GetAWCoefFromDV(ADV);
}

float TZvk4SimpleBuffer::_AutoGetAWCoef(const TrecZvk4HorzSpacingInfoForGetAW& I) const
{
    return TZvk4VoiceLayout::AutoGetAWCoef(I);
}

void TZvk4SimpleBuffer::AutoSetAWCoef()
{
    TZvk4VoiceLayout(BasicBuffer, AttachBuffer).AutoSetAWCoef();
}

// --- presets ----------------------------------------------------------------------------------

void TZvk4SimpleBuffer::GetAutoAWCoef_FromBasicIndex(int ABasicIndex, int AHorzSpacingFavorite, float& AWCoef_Auto,
                                                      float& AWCoef_NoGap, float& AW_Auto, float& AW_NoGap) const
{
    // The outputs stay zero when the symbol or its successor is missing; the last symbol of the
    // buffer therefore has no automatic advance.
    AWCoef_Auto = AWCoef_NoGap = AW_Auto = AW_NoGap = 0.0f;
    const TZvk4Symbol* S = SymbolAt(*this, ABasicIndex);
    const TZvk4Symbol* Next = SymbolAt(*this, ABasicIndex + 1);
    if (!S || !Next)
        return;
    TrecZvk4DocOptions& Options = DocOptions_Current();
    // Options refers to the shared document options and Saved is a copy of them. The preset
    // changes the shared ones although this method is const, so what depends on the preset must
    // run before they are restored, and a return added in between would leave the preset in force.
    const TrecZvk4DocOptions Saved = Options;
    DocOptions_ApplyHorzSpacingFavorite(AHorzSpacingFavorite);
    TrecZvk4HorzSpacingInfoForGetAW I;
    I.InitializeFromSymbol(S, Next);
    AWCoef_NoGap = I.GetAWCoefForNoGap();
    AWCoef_Auto = _AutoGetAWCoef(I);
    Options = Saved;
    const float w = S->DigitSize().Width;
    // Advance is coefficient times digit width: 1.6 on a digit 10 wide gives 16.
    AW_Auto = AWCoef_Auto * w;
    AW_NoGap = AWCoef_NoGap * w;
}

void TZvk4SimpleBuffer::GetAutoAWCoef_FromNoteRange(const TQXRange& ANoteRange, int AHorzSpacingFavorite,
                                                     float& AWCoefSum_Auto, float& AWSum_Auto) const
{
    QList<float> c, w;
    GetAutoAWCoef_FromNoteRange_Detail(ANoteRange, AHorzSpacingFavorite, AWCoefSum_Auto, AWSum_Auto, c, w);
}

void TZvk4SimpleBuffer::GetAutoAWCoef_FromNoteRange_Detail(const TQXRange& ANoteRange, int AHorzSpacingFavorite,
                                                            float& AWCoefSum_Auto, float& AWSum_Auto,
                                                            QList<float>& AWCoefArray, QList<float>& AWArray) const
{
    AWCoefSum_Auto = AWSum_Auto = 0.0f;
    AWCoefArray.clear();
    AWArray.clear();
    if (!Basic_CheckIndex(ANoteRange))
        return;
    // The last symbol is left out because its advance leads beyond the range. A range of 4 to 7
    // gives three entries, for 4, 5 and 6, and callers index them by the distance from StartIndex.
    for (int i = ANoteRange.StartIndex; i < ANoteRange.GetEndIndex(); ++i)
    {
        float c, c0, w, w0;
        GetAutoAWCoef_FromBasicIndex(i, AHorzSpacingFavorite, c, c0, w, w0);
        AWCoefArray.append(c);
        AWArray.append(w);
        AWCoefSum_Auto += c;
        AWSum_Auto += w;
    }
}

void TZvk4SimpleBuffer::GetNoGapAWCoef(int ABasicIndex, float& AWCoef_NoGap, float& AW_NoGap) const
{
    float c, w;
    // Only the no-gap pair is passed on; the automatic values go into locals and are dropped.
    GetAutoAWCoef_FromBasicIndex(ABasicIndex, 255, c, AWCoef_NoGap, w, AW_NoGap);
}

// --- widths -----------------------------------------------------------------------------------

float TZvk4SimpleBuffer::_GetAWCoefSum_Range(const TQXRange& R) const
{
    if (!Basic_CheckIndex(R))
        return 0.0f;
    float Sum = 0.0f;
    // Includes the last symbol's coefficient, unlike AWCoefSum_Auto above, so the two sums do not
    // cover the same symbols.
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        if (const TZvk4Symbol* S = Basic_GetSymbol(i))
            Sum += S->AWCoef();
    return Sum;
}

float TZvk4SimpleBuffer::_GetAWSum_Range(const TQXRange& R) const
{
    if (!Basic_CheckIndex(R))
        return 0.0f;
    float Sum = 0.0f;
    const int Last = R.GetEndIndex();
    // The last symbol is handled apart, since it alone can be a note whose dashes end the line.
    // With advances of 20 and 20 and a last note of 40 that reaches its last dash at 30, the sum
    // is 70, not 80.
    for (int i = R.StartIndex; i < Last; ++i)
        if (const TZvk4Symbol* S = Basic_GetSymbol(i))
            Sum += S->AW();
    const TZvk4Symbol* S = Basic_GetSymbol(Last);
    if (!S)
        return Sum;
    // A note with dashes that ends a line counts up to its last dash.
    float c, w, f;
    if (ForJustify_GetRightLineInfo_FromBasicIndex(Last, c, w, f))
        return Sum + w;
    return Sum + S->AW();
}

// Finds the symbols whose advances make up the measure's width, which are shifted against the
// measure's own symbols. A measure 10 to 14 in mid-line, closed by a barline and opened by the one
// before it, gives 9 to 13; if the next measure starts with a barline of its own, it gives 9 to
// 14.
TQXRange TZvk4SimpleBuffer::GetBasicIndexRange_ForChangeAWCoef_FromMeasure(int AMeasureIndex) const
{
    const TQXRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    if (R.IsInvalidOrEmpty())
        return R;
    int a = R.StartIndex;
    int b = R.GetEndIndex();
    const bool bAtLineEnd = Measure_IsAtLineEnd(AMeasureIndex);
    // The gap before the first symbol is the advance of the barline that closes the previous
    // measure, so that barline is taken in. At a line start it stands on another line and does not
    // count.
    if (!Measure_IsStartsWithBarline(AMeasureIndex) && !Measure_IsAtLineStart(AMeasureIndex) && a > 0)
        --a;
    // A note with dashes that ends a line keeps its own width.
    const bool bLineEndNote = bAtLineEnd && Basic_IsNote(b) && Basic_IsWithRightline(b);
    if (!bLineEndNote)
        --b;
    // Takes the closing barline back in, because the gap from it to the next measure's opening
    // barline is counted with this measure.
    if (Measure_IsEndsWithBarline(AMeasureIndex) && !bAtLineEnd && Measure_IsStartsWithBarline(AMeasureIndex + 1))
        ++b;
    // A measure of one barline at a line start leaves b below a; the result is then an empty range
    // at a.
    return b >= a ? TQXRange::Create2(a, b) : TQXRange(a, 0);
}

float TZvk4SimpleBuffer::_GetAWSum_Measure_WithAccompSmallNoteStyle(int AMeasureIndex) const
{
    return _GetAWSum_Range(GetBasicIndexRange_ForChangeAWCoef_FromMeasure(AMeasureIndex));
}

float TZvk4SimpleBuffer::_GetLeftWidthPlusRightWidth_Range(const TQXRange& R) const
{
    if (!Basic_CheckIndex(R))
        return 0.0f;
    const TZvk4Symbol* First = Basic_GetSymbol(R.StartIndex);
    const TZvk4Symbol* Last = Basic_GetSymbol(R.GetEndIndex());
    float Left = 0.0f;
    if (First)
    {
        Left = First->LeftWidth();
        // A lyric that sticks out to the left has a negative X, so its overhang is -X. With a left
        // width of 5 and a lyric at -8 the left side takes 8.
        if (First->WithLyric())
            Left = std::max(Left, -First->GetLyricBounds().X);
    }
    // A range that starts a line of an indented paragraph begins at the indent. Lines are
    // appended in order, so a range after the last line is the line being broken.
    bool bLineStart = LineInfoArray.isEmpty() || R.StartIndex > LineInfoArray.last().BasicIndexRange.GetEndIndex();
    if (!bLineStart)
    {
        // For a range inside the finished lines, only one that begins exactly at its line's first
        // symbol counts as a line start.
        const int l = GetLineIndexFromBasicIndex(R.StartIndex);
        bLineStart = l >= 0 && LineInfoArray[l].BasicIndexRange.StartIndex == R.StartIndex;
    }
    float Indent = 0.0f;
    // The indent replaces the left width and is not added to it.
    if (bLineStart && Paragraph_IsWithIndent(GetParagraphIndexFromBasicIndex(R.StartIndex), Indent))
        Left = Indent;
    return Left + (Last ? Last->RightWidth() : 0.0f);
}

float TZvk4SimpleBuffer::_GetTotalWidth_Range(const TQXRange& R) const
{
    if (!Basic_CheckIndex(R))
        return 0.0f;
    float w = _GetLeftWidthPlusRightWidth_Range(R);
    // The last symbol adds its right width, already in w, in place of its advance. With a left
    // width of 5, advances of 20 and 20 and a right width of 6 the total is 51.
    for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
        if (const TZvk4Symbol* S = Basic_GetSymbol(i))
            w += S->AW();
    return w;
}

float TZvk4SimpleBuffer::_GetTotalWidthFromMeasureIndexRange(const TQXRange& AMeasureIndexRange) const
{
    if (!Measure_CheckIndex(AMeasureIndexRange))
        return 0.0f;
    const int a = Measure_GetFirstBasicIndex(AMeasureIndexRange.StartIndex);
    const int b = Measure_GetLastBasicIndex(AMeasureIndexRange.GetEndIndex());
    if (a < 0 || b < a)
        return 0.0f;
    return _GetTotalWidth_Range(TQXRange::Create2(a, b));
}

// The part of the width that respacing cannot change: the two outer widths and, unless
// bIgnoreLockedAW is set, the locked advances. The last symbol's lock is ignored, as its advance
// is not part of the total width.
float TZvk4SimpleBuffer::_GetTotalFixedWidth_Range(const TQXRange& R, bool bIgnoreLockedAW) const
{
    if (!Basic_CheckIndex(R))
        return 0.0f;
    float w = _GetLeftWidthPlusRightWidth_Range(R);
    if (!bIgnoreLockedAW)
        for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
        {
            const TZvk4Symbol* S = Basic_GetSymbol(i);
            if (S && S->AWCoefIsLocked())
                w += S->AW();
        }
    return w;
}

float TZvk4SimpleBuffer::Layout_GetTotalWidth(int ALineIndex) const
{
    return _GetTotalWidth_Range(Line_GetBasicIndexRange_NoReturn(ALineIndex));
}

float TZvk4SimpleBuffer::Layout_GetFixedWidth(int ALineIndex, bool bIgnoreLockedAW) const
{
    return _GetTotalFixedWidth_Range(Line_GetBasicIndexRange_NoReturn(ALineIndex), bIgnoreLockedAW);
}

float TZvk4SimpleBuffer::Layout_GetFixedWidth_2(int ALineIndex) const
{
    const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    float w = _GetTotalFixedWidth_Range(R, true);
    if (!Basic_CheckIndex(R))
        return w;
    const TZvk4Symbol* Last = Basic_GetSymbol(R.GetEndIndex());
    // For a last note with a right line, half of that line's width takes the place of the right
    // width. A fixed width of 11 that includes a right width of 6 becomes 15 when the half is 10.
    if (Last && Last->IsNote() && Last->WithRightline())
        w += HalfRightLineWidth(Last->NoteStyleIndex()) - Last->RightWidth();
    return w;
}

float TZvk4SimpleBuffer::Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth_FromMeasureRange(
    const TQXRange& AMeasureRange, bool bIgnoreLockedAWCoef) const
{
    // Without the outer widths only locked advances are fixed, so nothing remains when these are
    // ignored.
    if (bIgnoreLockedAWCoef || !Measure_CheckIndex(AMeasureRange) || !MeasureRangeIsAtSameLine(AMeasureRange))
        return 0.0f;
    const TQXRange R = MeasureRange_GetBasicIndexRange(AMeasureRange);
    if (R.IsInvalidOrEmpty())
        return 0.0f;
    // The symbol before the range gives the opening gap of the first measure, so its lock counts
    // too, except at a line start.
    const int From = Measure_IsAtLineStart(AMeasureRange.StartIndex) ? R.StartIndex : R.StartIndex - 1;
    float w = 0.0f;
    for (int i = std::max(From, 0); i < R.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* S = Basic_GetSymbol(i);
        if (S && S->AWCoefIsLocked())
            w += S->AW();
    }
    return w;
}

float TZvk4SimpleBuffer::Layout_GetMeasureWidth_NoLeftWidthAndRightWidth_FromMeasureRange(
    const TQXRange& AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange) || !MeasureRangeIsAtSameLine(AMeasureRange))
        return 0.0f;
    const TQXRange R = MeasureRange_GetBasicIndexRange(AMeasureRange);
    if (R.IsInvalidOrEmpty())
        return 0.0f;
    const int Before = Measure_IsAtLineStart(AMeasureRange.StartIndex) ? R.StartIndex : R.StartIndex - 1;
    const TZvk4Symbol* A = SymbolAt(*this, Before);
    const TZvk4Symbol* B = SymbolAt(*this, R.GetEndIndex());
    // Measures from reference point to reference point, from the symbol before the range, or the
    // first one at a line start, to the last. A missing end gives 0.
    return A && B ? B->Pos().X - A->Pos().X : 0.0f;
}

void TZvk4SimpleBuffer::UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF& FirstSymbolRefPt)
{
    TZvk4VoiceLayout(BasicBuffer, AttachBuffer).UpdateAllBasicSymbolsHorzPosFromAW(FirstSymbolRefPt);
}

// --- barlines locked too narrow ----------------------------------------------------------------

bool TZvk4SimpleBuffer::Layout_UnlockBarlineAW_WhenOverlap_Range(const TQXRange& ABasicIndexRange,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Below this a locked barline leaves the next symbol on top of it.
    constexpr float cMinLockedBarlineAWCoef = 0.1f;
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* s = Basic_GetSymbol(i);
        // The lock is kept in the control options, so a barline without them has nothing to
        // unlock.
        if (!s || !s->IsBarline() || !s->GetControlOptions())
            continue;
        const TrecZvk4SymbolControlOptions_AWCoef& Options = s->GetControlOptions()->AWCoef;
        // A barline locked at 0.05 is released, while one at 0.1 or more keeps its lock.
        if (!Options.AWCoefIsLocked() || Options.AWCoef >= cMinLockedBarlineAWCoef)
            continue;
        TrecZvk4ABCTextReplaceItem Item;
        if (CanUnlockAWCoef(i, Item, false))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                            TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    // The current selection is handed back on each false return; only success replaces it with an
    // empty one.
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty())
        return false;
    // Without a selection the whole buffer is examined, not just the place of the caret.
    const TQXRange Range = Selection_IsEmpty() ? TQXRange(0, Basic_GetCount()) : Selection_GetBasicRange();
    if (!Layout_UnlockBarlineAW_WhenOverlap_Range(Range, TextReplaceItems))
        return false;
    NewSelection = Selection_GetEmpty();
    return true;
}
