// The page rectangles of the rules check's findings: where the view goes when a finding is
// picked, and what the marks on the score frame.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/Zvk4Geometry.h"
#include "symbols/TZvk4Symbol.h"

TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AccompMarker(
    const TrecZvk4RulesCheckItem_AccompMarker& AItem) const
{
    // The item holds an index and no rectangle, so the bounds are looked up at the time of the
    // call and follow the current layout, as long as the index still names the same symbol.
    return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_PitchAccidental(
    const TrecZvk4RulesCheckItem_PitchAccidental& AItem) const
{
    return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
    const TrecZvk4RulesCheckItem_AttachSymbolFullOverlay& AItem) const
{
    // One rectangle serves for both attachments, because the check pairs only boxes that agree
    // within 0.1 in position and size.
    return Attach_GetSymbolBounds_RectAtPage(AItem.AttachIndex1);
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_TooFar(
    const TrecZvk4RulesCheckItem_TooFar& AItem) const
{
    return Attach_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Line(const TrecZvk4RulesCheckItem_Line& AItem) const
{
    // The finding concerns the line as a whole and names no symbol, so the line's bounds are used.
    return Line_GetSymbolBounds_RectAtPage(AItem.LineIndex);
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_FangZi(
    const TrecZvk4RulesCheckItem_FangZi& AItem) const
{
    // The spread is measured among several marks and the item does not say which, so here too the
    // line stands for them.
    return Line_GetSymbolBounds_RectAtPage(AItem.LineIndex);
}

// Two barlines in a row (cause 1) take in the second one too.
TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Barline(
    const TrecZvk4RulesCheckItem_Barline& AItem) const
{
    TrecZvk4RectAtPage Result = Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
    if (!Result.IsValid() || AItem.Cause != 1 || !Basic_IsBarline(AItem.SymbolIndex + 1))
        return Result;
    // Only the rectangle grows; the page stays that of the first barline.
    if (TZvk4Symbol* Next = Basic_GetSymbol(AItem.SymbolIndex + 1))
        RectF_UnionWith(Result.Rect, Next->BoundsWithPos(), false, false);
    return Result;
}

// A leap (cause 0) spans from the note to the next note of its line.
TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Note(const TrecZvk4RulesCheckItem_Note& AItem) const
{
    const TrecZvk4RectAtPage Result = Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
    if (!Result.IsValid() || AItem.Cause != 0)
        return Result;
    // The search starts one past the note, since starting at the note's own index could find the
    // note itself and leave no span to show.
    const int Next = Basic_FindNextNote_AtSameLine(AItem.SymbolIndex + 1);
    // The symbol after the note may already open the next line.
    if (Next < 0 || GetLineIndexFromBasicIndex(Next) != GetLineIndexFromBasicIndex(AItem.SymbolIndex))
        return Result;
    // Create2 takes the first and the last index, both included: a leap from symbol 7 to symbol 9
    // also covers symbol 8.
    return Basic_GetSymbolBounds_RectAtPage_Range(TQXRange::Create2(AItem.SymbolIndex, Next));
}

// The union of the system's non-empty lines, on the page of its first line.
static TrecZvk4RectAtPage SystemLineBounds(const TZvk4SimpleBuffer& M, int ASystemLineIndex)
{
    TrecZvk4RectAtPage Result;
    // An unknown system line, an empty line range or a first line without a page leaves with this
    // invalid value, which the receiver can tell by IsValid.
    Result.SetToInvalid();
    const TrecZvk4SystemLineInfoItem* System = M.System_GetLineInfoPtr(ASystemLineIndex);
    if (!System || !System->LineIndexRange.IsNonEmpty())
        return Result;
    const int Page = M.GetPageIndexFromLineIndex(System->LineIndexRange.StartIndex);
    if (Page < 0)
        return Result;
    TGPRectF R;
    // Empty lines are skipped so that their rectangles do not stretch the union.
    for (int l = System->LineIndexRange.StartIndex; l <= System->LineIndexRange.GetEndIndex(); ++l)
        if (!M.Line_IsEmpty(l))
            RectF_UnionWith(R, M.Line_GetLineRect(l), false, false);
    Result.Initialize(Page, R);
    return Result;
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_SystemAlign(
    const TrecZvk4RulesCheckItem_SystemAlign& AItem) const
{
    return SystemLineBounds(*this, AItem.SystemLineIndex);
}

TrecZvk4RectAtPage TZvk4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_SystemDuration(
    const TrecZvk4RulesCheckItem_SystemDuration& AItem) const
{
    return SystemLineBounds(*this, AItem.SystemLineIndex);
}

// The lyrics of the overlap on the line: those of the first verse, else of the second.
TGPRectF TZvk4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_AtLine(
    int ALineIndex, const TrecZvk4RulesCheckItem_LyricOverlap& APOverlapInfoItem) const
{
    if (!Line_CheckIndex(ALineIndex))
        return TGPRectF();
    const TQXRange LineRange = Line_GetBasicIndexRange(ALineIndex);
    if (!LineRange.IsNonEmpty())
        return TGPRectF();
    // An overlap may run over several lines, and only the piece on this line counts. For a line of
    // 10 to 19 and an overlap of 15 to 25 the result is 15 to 19; a next line starting at 20 gets
    // the rest.
    const TQXRange R = TQXRange::Intersect(LineRange, APOverlapInfoItem.BasicIndexRange);
    if (!R.IsNonEmpty())
        return TGPRectF();
    TQXRange Lyrics = _Lyric_GetAttachIndexRangeFromBasicIndexRange(APOverlapInfoItem.VerseIndex1, R);
    if (!Lyrics.IsNonEmpty())
        Lyrics = _Lyric_GetAttachIndexRangeFromBasicIndexRange(APOverlapInfoItem.VerseIndex2, R);
    if (!Lyrics.IsNonEmpty())
        return TGPRectF();
    TZvk4Symbol* First = Attach_GetSymbol(Lyrics.StartIndex);
    TZvk4Symbol* Last = Attach_GetSymbol(Lyrics.GetEndIndex());
    if (!First || !Last)
        return TGPRectF();
    TGPRectF Result;
    // Only the first and last lyric are joined, so the boxes of those between are not consulted.
    // With a single lyric both are the same symbol and the union is its own box.
    RectF_Union(First->BoundsWithPos(), Last->BoundsWithPos(), Result);
    return Result;
}

// Gives one rectangle per line from the overlap's first line to its last, so the entries can lie
// on different pages. A line on which neither verse has lyrics still gets an entry, with a default
// rectangle.
QList<TrecZvk4RectAtPage> TZvk4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_All(
    const TrecZvk4RulesCheckItem_LyricOverlap& APOverlapInfoItem) const
{
    QList<TrecZvk4RectAtPage> Result;
    const TQXRange R = APOverlapInfoItem.BasicIndexRange;
    if (!R.IsNonEmpty())
        return Result;
    const int FirstLine = GetLineIndexFromBasicIndex(R.StartIndex);
    const int LastLine = GetLineIndexFromBasicIndex(R.GetEndIndex());
    if (!Line_CheckIndex(FirstLine) || !Line_CheckIndex(LastLine))
        return Result;
    for (int l = FirstLine; l <= LastLine; ++l)
    {
        const int Page = GetPageIndexFromLineIndex(l);
        // A line without a page ends the walk, and the rectangles gathered so far are returned.
        if (Page < 0)
            break;
        Result.append(TrecZvk4RectAtPage::Create(Page, _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(l, APOverlapInfoItem)));
    }
    return Result;
}
