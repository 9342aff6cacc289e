// Caret, selection and highlight of the score model: the state lives in InternalStatus and is
// carried over every rebuild by the editor control.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4PagePos.h"

#include <algorithm>

namespace
{
// The last non-empty highlight of this run; it outlives every model.
int gLastHighlightIndex = 0;
// Tells which list the remembered index belongs to: true for AttachBuffer, false for BasicBuffer.
// Page symbols are not remembered.
bool gLastHighlightIsAttach = false;
} // namespace

// --- selection -------------------------------------------------------------------------------

void TZvk4SimpleBuffer::Selection_Clear()
{
    InternalStatus.Selection.Clear();
}

bool TZvk4SimpleBuffer::Selection_IsEmpty() const
{
    return InternalStatus.Selection.IsEmpty();
}

TQXRange TZvk4SimpleBuffer::Selection_GetBasicRange() const
{
    return InternalStatus.Selection.GetBasicIndexRange();
}

TrecZvk4CaretPos_Index TZvk4SimpleBuffer::Selection_GetCaretPos() const
{
    return InternalStatus.Selection.CaretPos_End;
}

// Works on a copy, as the next two methods do, so the stored selection stays as it is until a
// caller assigns the result.
TrecZvk4Selection TZvk4SimpleBuffer::Selection_GetEmpty() const
{
    TrecZvk4Selection s = InternalStatus.Selection;
    s.Clear();
    return s;
}

TrecZvk4Selection TZvk4SimpleBuffer::Selection_GetNewSelectionForClear() const
{
    TrecZvk4Selection s = InternalStatus.Selection;
    s.ClearToTail();
    return s;
}

// Moves the caret of the copy on by one, past the symbol just inserted.
TrecZvk4Selection TZvk4SimpleBuffer::Selection_GetNewSelectionAfterInsertSymbol() const
{
    TrecZvk4Selection s = InternalStatus.Selection;
    s.AdjustCaretPos(1);
    return s;
}

// A range outside the buffer leaves the present selection unchanged, whereas
// GetSelectionForBasicIndexRange answers the same range with an empty selection at index 0.
void TZvk4SimpleBuffer::Selection_SetFromBasicIndexRange(const TQXRange& ABasicIndexRange)
{
    if (Basic_CheckIndex(ABasicIndexRange))
        InternalStatus.Selection.InitializeFromBasicIndexRange(ABasicIndexRange);
}

TrecZvk4Selection TZvk4SimpleBuffer::GetSelectionForBasicIndexRange(const TQXRange& ABasicIndexRange) const
{
    TrecZvk4Selection s;
    if (Basic_CheckIndex(ABasicIndexRange))
        s.InitializeFromBasicIndexRange(ABasicIndexRange);
    else
        s.InitializeToEmpty(0, false);
    return s;
}

// Leaves out a closing return: with five symbols ending in a return the selection covers 0 to 3.
// If that return is the one symbol, the range becomes empty and the result is a caret at index 0,
// left side.
TrecZvk4Selection TZvk4SimpleBuffer::GetSelectionForAll() const
{
    int n = Basic_GetCount();
    if (n > 0 && Basic_IsReturn(n - 1))
        --n;
    return GetSelectionForBasicIndexRange(TQXRange(0, n));
}

// Turns the highlight into a caret. Without a highlight it returns the stored selection, emptied;
// an attachment leads to the basic symbol it belongs to.
TrecZvk4Selection TZvk4SimpleBuffer::GetSelectionFromHighlight() const
{
    if (Highlight_IsEmpty())
        return Selection_GetEmpty();
    // A highlighted page symbol has no basic index, so the caret then falls back to 0.
    int index = 0;
    if (Highlight_IsBasic())
        index = InternalStatus.Highlight.BasicIndex;
    else if (Highlight_IsAttach())
        index = Attach_GetSymbol(InternalStatus.Highlight.AttachIndex)->GetBasicIndex();
    TrecZvk4Selection s;
    // The caret goes to the right of the symbol, except at a return, where _Selection_Check would
    // move a caret standing on the right.
    s.InitializeToEmpty(index, !Basic_IsReturn(index));
    return s;
}

// Sees no model, so it can test just the signs of start and length. Callers must make sure the
// range fits the buffer. An unusable range gives the default selection.
TrecZvk4Selection TZvk4SimpleBuffer::MakeSelection_FromBasicIndexRange(const TQXRange& ABasicIndexRange)
{
    TrecZvk4Selection s;
    if (ABasicIndexRange.StartIndex >= 0 && ABasicIndexRange.Length > 0)
        s.InitializeFromBasicIndexRange(ABasicIndexRange);
    else
        s.SetToDefault();
    return s;
}

TrecZvk4Selection TZvk4SimpleBuffer::MakeSelection_FromLineIndexRange(const TQXRange& ALineIndexRange) const
{
    if (!Line_CheckIndex(ALineIndexRange))
        return MakeSelection_FromBasicIndexRange(TQXRange::Invalid());
    return MakeSelection_FromBasicIndexRange(GetBasicIndexRangeFromLineRange(ALineIndexRange));
}

TrecZvk4Selection TZvk4SimpleBuffer::MakeSelection_FromParagraphRange(const TQXRange& AParagraphRange) const
{
    if (!Paragraph_CheckIndex(AParagraphRange))
        return MakeSelection_FromBasicIndexRange(TQXRange::Invalid());
    const int first = Paragraph_GetFirstBasicIndex(AParagraphRange.StartIndex);
    const int last = Paragraph_GetLastBasicIndex(AParagraphRange.GetEndIndex());
    // Covers paragraphs for which no first or last symbol is found.
    if (first < 0 || last < first)
        return MakeSelection_FromBasicIndexRange(TQXRange::Invalid());
    return MakeSelection_FromBasicIndexRange(TQXRange::Create2(first, last));
}

// --- the selection in other units ------------------------------------------------------------------

TQXRange TZvk4SimpleBuffer::Selection_GetABCTextRange() const
{
    // Without a selection the result has length zero and marks the insertion point at the caret.
    if (Selection_IsEmpty())
        return TQXRange(GetABCTextInsertPosFromCaretRightPos(), 0);
    return GetABCTextRangeFromBasicIndexRange(Selection_GetBasicRange());
}

// The flag matters only when nothing is selected: it then chooses between the whole document and
// the single line of the caret.
TQXRange TZvk4SimpleBuffer::Selection_GetLineRange(bool bAllDocWhenNoSelection) const
{
    if (!Selection_IsEmpty())
        return GetLineRangeFromBasicIndexRange(Selection_GetBasicRange());
    if (bAllDocWhenNoSelection)
        return TQXRange(0, Line_GetCount());
    return TQXRange(GetLineIndexOfCaret(), 1);
}

// Trims the range before looking up measures. A leading barline may still belong to the measure
// before, which would then be included. With a barline at 10 and a return at 15, a selection of 10
// to 15 is reduced to 11 to 14.
TQXRange TZvk4SimpleBuffer::Selection_GetMeasureRange(bool bAllDocWhenNoSelection) const
{
    const TQXRange r = GetBasicIndexRangeFromSelection(bAllDocWhenNoSelection);
    if (r.IsInvalidOrEmpty())
        return TQXRange::Invalid();
    int first = r.StartIndex;
    int last = r.GetEndIndex();
    while (first <= last && (Basic_IsBarline(first) || Basic_IsReturn(first)))
        ++first;
    // Only returns are cut at the end; a closing barline stays, as it belongs to the last selected
    // measure.
    while (last >= first && Basic_IsReturn(last))
        --last;
    // Nothing but barlines and returns was selected, so there is no measure to report.
    if (first > last)
        return TQXRange::Invalid();
    return GetMeasureRangeFromBasicIndexRange(TQXRange::Create2(first, last));
}

TQXRange TZvk4SimpleBuffer::Selection_GetParagraphRange() const
{
    if (Selection_IsEmpty())
        return TQXRange(GetParagraphIndexOfCaret(), 1);
    const TQXRange r = Selection_GetBasicRange();
    return TQXRange::Create2(GetParagraphIndexFromBasicIndex(r.StartIndex),
                             GetParagraphIndexFromBasicIndex(r.GetEndIndex()));
}

// Reports whether the selection fitted the buffer on entry; a repair does not turn the result into
// true. With bCorrect set, an unusable selection becomes a caret: at index 0 for an empty buffer
// or a range outside it, at the last symbol for a caret at the document end.
bool TZvk4SimpleBuffer::Selection_Check(bool bCorrect)
{
    bool result = true;
    TrecZvk4Selection& sel = InternalStatus.Selection;
    if (Basic_IsEmpty())
    {
        result = false;
        if (bCorrect)
            sel.InitializeToEmpty(0, false);
    }
    else if (!sel.IsEmpty())
    {
        if (!Basic_CheckIndex(sel.GetBasicIndexRange()))
        {
            result = false;
            if (bCorrect)
                sel.InitializeToEmpty(0, false);
        }
    }
    else if (Basic_IsDocEnd(sel.CaretPos_End.BasicIndex))
    {
        // The end position names no symbol, so it is expressed as the right side of the last one:
        // with eight symbols, index 7, right.
        result = false;
        if (bCorrect)
            sel.InitializeToEmpty(Basic_GetLast(), true);
    }
    // Has to follow the repairs above, which can themselves leave the caret to the right of a
    // final return. A change made here does not affect the result.
    if (bCorrect)
        _Selection_Check();
    return result;
}

// Keeps an empty selection from standing to the right of a return. With a return at 4 the caret
// goes to the left of symbol 5; if 4 is the last symbol, it goes to the left of the return itself.
void TZvk4SimpleBuffer::_Selection_Check()
{
    TrecZvk4Selection& sel = InternalStatus.Selection;
    if (!sel.IsEmpty() || !sel.CaretPos_Start.bRight)
        return;
    const int index = sel.CaretPos_Start.BasicIndex;
    if (!Basic_IsReturn(index))
        return;
    if (Basic_IsLast(index))
        sel.InitializeToEmpty(index, false);
    else
        sel.InitializeToEmpty(index + 1, false);
}

// --- caret -----------------------------------------------------------------------------------

int TZvk4SimpleBuffer::GetCaretEditPos() const
{
    // Replaces the document end by the last symbol, so the lookups below for song, paragraph,
    // page, line and measure get the index of a symbol when there is one.
    const int index = InternalStatus.Selection.CaretPos_End.BasicIndex;
    return Basic_IsDocEnd(index) ? Basic_GetLast() : index;
}

int TZvk4SimpleBuffer::GetBasicIndexOfCaretOrSelectionStart() const
{
    const TQXRange r = Selection_GetBasicRange();
    if (r.IsInvalidOrEmpty())
        return GetCaretEditPos();
    return r.StartIndex;
}

int TZvk4SimpleBuffer::GetSongOfCaret() const
{
    return SectionInfo_IndexOf_FromBasicIndex(GetCaretEditPos());
}

int TZvk4SimpleBuffer::GetParagraphIndexOfCaret() const
{
    return GetParagraphIndexFromBasicIndex(GetCaretEditPos());
}

int TZvk4SimpleBuffer::GetPageIndexOfCaret() const
{
    return GetPageIndexFromBasicIndex(GetCaretEditPos());
}

int TZvk4SimpleBuffer::GetLineIndexOfCaret() const
{
    return Basic_GetLineIndex(GetCaretEditPos());
}

// For a symbol that is no barline this is simply its measure. A barline needs more care, because
// it can open its measure or close it. If the barline closing measure 3 stands within a line, the
// result is 4.
int TZvk4SimpleBuffer::GetMeasureIndexOfCaret() const
{
    const int index = GetCaretEditPos();
    const int measure = GetMeasureIndexFromBasicIndex(index);
    if (measure < 0 || !Basic_IsBarline(index))
        return measure;
    // A barline that closes a measure leads to the next one.
    if (Measure_GetLeftBarline(measure) == index)
        return measure;
    // A barline that comes first in a measure at the start of a line opens that measure, even if
    // it is not recorded as its left barline.
    if (Measure_GetFirstBasicIndex(measure) == index && Measure_IsAtLineStart(measure))
        return measure;
    // After the closing barline of a line no further measure follows on that line, so the result
    // is -1 and not the first measure of the next line.
    if (Measure_IsAtLineEnd(measure))
        return -1;
    return measure + 1;
}

TrecZvk4Meter TZvk4SimpleBuffer::GetMeterForCaretPos() const
{
    return GetFinalMeterFromBasicIndex(GetCaretEditPos(), true);
}

// Null while a range is selected, as there is then no single symbol at the caret.
TZvk4Symbol* TZvk4SimpleBuffer::GetSymbolOfCaret() const
{
    if (!Selection_IsEmpty())
        return nullptr;
    return Basic_GetSymbol(GetCaretEditPos());
}

// An attachment answers with the basic symbol it belongs to; page symbols and an empty highlight
// give -1.
int TZvk4SimpleBuffer::GetBasicIndexOfHighlight() const
{
    if (Highlight_IsBasic())
        return InternalStatus.Highlight.BasicIndex;
    if (Highlight_IsAttach())
        return Attach_GetSymbol(InternalStatus.Highlight.AttachIndex)->GetBasicIndex();
    return -1;
}

// --- highlight -------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Highlight_IsEmpty() const
{
    const TrecZvk4Highlight& h = InternalStatus.Highlight;
    return h.BasicIndex < 0 && h.AttachIndex < 0 && h.PageSymbolIndex < 0;
}

int TZvk4SimpleBuffer::Highlight_GetBasicIndex() const
{
    return Highlight_IsBasic() ? InternalStatus.Highlight.BasicIndex : -1;
}

int TZvk4SimpleBuffer::Highlight_GetAttachIndex() const
{
    return InternalStatus.Highlight.AttachIndex >= 0 ? InternalStatus.Highlight.AttachIndex : -1;
}

// Looks at the basic index first, then attachment, then page, the same precedence as in
// Highlight_Update. The result is null when the stored index no longer fits its list.
TZvk4Symbol* TZvk4SimpleBuffer::Highlight_GetSymbol() const
{
    const TrecZvk4Highlight& h = InternalStatus.Highlight;
    if (h.BasicIndex >= 0)
        return Basic_GetSymbol(h.BasicIndex);
    if (h.AttachIndex >= 0)
        return Attach_GetSymbol(h.AttachIndex);
    if (h.PageSymbolIndex >= 0)
        return PageBuffer_GetSymbol(h.PageSymbolIndex);
    return nullptr;
}

TZvk4SymbolType TZvk4SimpleBuffer::Highlight_GetSymbolType() const
{
    const TZvk4Symbol* s = Highlight_GetSymbol();
    return s ? s->GetSymbolType() : sbstNone;
}

// Checks that the attachment really exists and not just that an index is stored. The tests below
// and GetBasicIndexOfHighlight depend on this: they use the symbol without a null test once this
// returns true.
bool TZvk4SimpleBuffer::Highlight_IsAttach() const
{
    if (InternalStatus.Highlight.BasicIndex >= 0)
        return false;
    const TZvk4Symbol* s = Attach_GetSymbol(InternalStatus.Highlight.AttachIndex);
    return s && s->IsAttach();
}

bool TZvk4SimpleBuffer::Highlight_IsAttachments() const
{
    return Highlight_IsAttach() && Attach_GetSymbol(InternalStatus.Highlight.AttachIndex)->IsAttachments();
}

bool TZvk4SimpleBuffer::Highlight_IsLyric() const
{
    return Highlight_IsAttach() && Attach_GetSymbol(InternalStatus.Highlight.AttachIndex)->GetSymbolType() == sbstLyric;
}

bool TZvk4SimpleBuffer::Highlight_IsArc() const
{
    return Highlight_IsAttach() && Attach_GetSymbol(InternalStatus.Highlight.AttachIndex)->GetSymbolType() == sbstArc;
}

bool TZvk4SimpleBuffer::Highlight_IsArticulation() const
{
    return Highlight_IsAttach() && Attach_IsArticulation(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsFangZi() const
{
    return Highlight_IsAttach() && Attach_IsFangZi(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsAttachText() const
{
    return Highlight_IsAttach() && Attach_IsAttachText(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsAttachFangZi() const
{
    return Highlight_IsAttach() && Attach_IsAttachFangZi(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsAttachArc() const
{
    return Highlight_IsAttach() && Attach_IsAttachArc(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsAttachDynamic() const
{
    return Highlight_IsAttach() && Attach_IsAttachDynamic(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsAttachOften() const
{
    return Highlight_IsAttach() && Attach_IsAttachOften(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsAttachExtend() const
{
    return Highlight_IsAttach() && Attach_IsAttachExtend(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsAttachBranch() const
{
    return Highlight_IsAttach() && Attach_IsAttachBranch(InternalStatus.Highlight.AttachIndex);
}

bool TZvk4SimpleBuffer::Highlight_IsAttachBrace() const
{
    return Highlight_IsAttach() && Attach_IsAttachBrace(InternalStatus.Highlight.AttachIndex);
}

TQXRange TZvk4SimpleBuffer::Highlight_GetABCTextRange() const
{
    const TrecZvk4Highlight& h = InternalStatus.Highlight;
    if (Highlight_IsEmpty())
        return TQXRange::Invalid();
    if (h.BasicIndex >= 0)
        return GetABCTextRangeFromBasicIndex(h.BasicIndex, false);
    if (Highlight_IsAttach())
        return GetABCTextRangeFromAttachIndex(h.AttachIndex, TGPPointF(0.0f, 0.0f));
    return GetABCTextRangeFromPageSymbolIndex(h.PageSymbolIndex);
}

// Gives a new page symbol the centre of the visible part of the current page, converted to page
// coordinates. The origin is returned when the page is unknown, out of view or the conversion
// fails.
TGPPointF TZvk4SimpleBuffer::PageMode_GetNewSymbolPos() const
{
    const int page = InternalStatus.CurrPageIndexForPageMode;
    // The view rectangles are a separate list that may be shorter than the page list, so the index
    // is tested against both.
    if (!Page_CheckIndex(page) || page >= PageRectArray_View.size())
        return TGPPointF(0.0f, 0.0f);
    const TGPRectF& pageRect = PageRectArray_View.at(page);
    // Intersects the score area with the page. With the score area at 0 to 800 and the page at 100
    // to 900 across, the visible part is 100 to 800 and the centre is 450.
    const float left = std::max(ScoreArea.X, pageRect.X);
    const float top = std::max(ScoreArea.Y, pageRect.Y);
    const float right = std::min(ScoreArea.GetRight(), pageRect.GetRight());
    const float bottom = std::min(ScoreArea.GetBottom(), pageRect.GetBottom());
    if (ScoreArea.IsEmptyArea() || pageRect.IsEmptyArea() || right <= left || bottom <= top)
        return TGPPointF(0.0f, 0.0f);
    const TrecZvk4PagePos pos = ViewPosToPagePos(TGPPointF((left + right) / 2.0f, (top + bottom) / 2.0f));
    return pos.IsValid() ? pos.PosAtPage : TGPPointF(0.0f, 0.0f);
}

// Replaces the three indexes at once without clearing first; Highlight_Update then takes the flag
// off the old symbol by scanning the lists. The new highlight is remembered right away.
void TZvk4SimpleBuffer::Highlight_Set(const TrecZvk4Highlight& AHighlight)
{
    InternalStatus.Highlight = AHighlight;
    Highlight_Update();
    LastNonEmtpyHighlight_Update(AHighlight);
}

void TZvk4SimpleBuffer::Highlight_SetToBasic(int ABasicIndex)
{
    // Clears before testing the index, so a bad index ends with no highlight. Clearing also
    // remembers the outgoing highlight: after going from basic symbol 3 to 5,
    // LastNonEmtpyHighlight_Get still returns 3.
    Highlight_Clear();
    if (!Basic_CheckIndex(ABasicIndex))
        return;
    InternalStatus.Highlight.InitializeToBasic(ABasicIndex);
    Highlight_Update();
}

void TZvk4SimpleBuffer::Highlight_SetToAttach(int AAttachIndex)
{
    Highlight_Clear();
    if (AAttachIndex < 0 || AAttachIndex >= int(AttachBuffer.size()))
        return;
    InternalStatus.Highlight.InitializeToAttach(AAttachIndex);
    Highlight_Update();
}

void TZvk4SimpleBuffer::Highlight_SetToPage(int APageSymbolIndex)
{
    Highlight_Clear();
    if (APageSymbolIndex < 0 || APageSymbolIndex >= int(PageBuffer.size()))
        return;
    InternalStatus.Highlight.InitializeToPage(APageSymbolIndex);
    Highlight_Update();
}

// A negative index clears the highlight, while an unknown buffer type leaves it as it is.
void TZvk4SimpleBuffer::Highlight_SetFromSymbolBufferIndex(const TrecZvk4SymbolBufferIndex& AIndex)
{
    if (AIndex.BufferInex < 0)
    {
        Highlight_Clear();
        return;
    }
    switch (AIndex.BufferType)
    {
    case sbtBasic:
        Highlight_SetToBasic(AIndex.BufferInex);
        break;
    case sbtAttach:
        Highlight_SetToAttach(AIndex.BufferInex);
        break;
    case sbtPage:
        Highlight_SetToPage(AIndex.BufferInex);
        break;
    }
}

void TZvk4SimpleBuffer::Highlight_Clear()
{
    // Must come first, because the three calls below set the indexes to -1 and nothing would be
    // left to remember.
    LastNonEmtpyHighlight_Update(InternalStatus.Highlight);
    Highlight_Clear_Basic();
    Highlight_Clear_Attach();
    Highlight_Clear_Page();
}

void TZvk4SimpleBuffer::Highlight_Clear_Basic()
{
    // Uses the old index to reach the symbol, so the index may be reset only afterwards.
    if (TZvk4Symbol* s = Basic_GetSymbol(InternalStatus.Highlight.BasicIndex))
        s->SetHighlighted(false);
    InternalStatus.Highlight.BasicIndex = -1;
}

void TZvk4SimpleBuffer::Highlight_Clear_Attach()
{
    if (TZvk4Symbol* s = Attach_GetSymbol(InternalStatus.Highlight.AttachIndex))
        s->SetHighlighted(false);
    InternalStatus.Highlight.AttachIndex = -1;
}

void TZvk4SimpleBuffer::Highlight_Clear_Page()
{
    if (TZvk4Symbol* s = PageBuffer_GetSymbol(InternalStatus.Highlight.PageSymbolIndex))
        s->SetHighlighted(false);
    InternalStatus.Highlight.PageSymbolIndex = -1;
}

// Brings the flags on the symbols in line with InternalStatus. It scans all three lists because a
// flag may sit on a symbol the stored indexes no longer name. If the stored index does not fit its
// list, no symbol is lit but the index is kept.
void TZvk4SimpleBuffer::Highlight_Update()
{
    for (TZvk4SymbolArray* a : {&BasicBuffer, &AttachBuffer, &PageBuffer})
        for (const PZvk4Symbol& s : *a)
            if (s && s->Highlighted())
                s->SetHighlighted(false);
    const TrecZvk4Highlight& h = InternalStatus.Highlight;
    TZvk4Symbol* s = nullptr;
    if (h.BasicIndex >= 0)
        s = Basic_GetSymbol(h.BasicIndex);
    else if (h.AttachIndex >= 0)
        s = Attach_GetSymbol(h.AttachIndex);
    else if (h.PageSymbolIndex >= 0)
        s = PageBuffer_GetSymbol(h.PageSymbolIndex);
    if (s)
        s->SetHighlighted(true);
}

// Stores a basic or attachment highlight, the basic index taking precedence. An empty or page
// highlight leaves the remembered one untouched.
void TZvk4SimpleBuffer::LastNonEmtpyHighlight_Update(const TrecZvk4Highlight& AHighlight)
{
    if (AHighlight.BasicIndex >= 0)
    {
        gLastHighlightIndex = AHighlight.BasicIndex;
        gLastHighlightIsAttach = false;
    }
    else if (AHighlight.AttachIndex >= 0)
    {
        gLastHighlightIndex = AHighlight.AttachIndex;
        gLastHighlightIsAttach = true;
    }
}

// The remembered index may come from another model and is not checked against a buffer here, so a
// caller has to check it before using it to reach a symbol.
TrecZvk4Highlight TZvk4SimpleBuffer::LastNonEmtpyHighlight_Get()
{
    TrecZvk4Highlight h;
    if (gLastHighlightIndex < 0)
        return h;
    if (gLastHighlightIsAttach)
        h.InitializeToAttach(gLastHighlightIndex);
    else
        h.InitializeToBasic(gLastHighlightIndex);
    return h;
}

// Goes back to basic symbol 0 and not to "none", so LastNonEmtpyHighlight_Get then returns a
// highlight on the first symbol, as it does at program start.
void TZvk4SimpleBuffer::LastNonEmtpyHighlight_Reset()
{
    gLastHighlightIndex = 0;
    gLastHighlightIsAttach = false;
}
