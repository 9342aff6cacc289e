// Caret and highlight moves of the score model: where the caret goes for each direction, where
// a basic highlight goes, when the highlight must go, where the caret is drawn, and the line and
// measure range tests of the edit computations. Nothing here changes the text.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "layout/TZvk4ScorePanelGeometry.h"

namespace
{
// The page x that up and down moves keep; negative when forgotten. One for the whole run.
float gCaretColumn = -1.0f;

// Only the first vertical move of a series sets the column. Going from x = 80 through a short line
// that ends at 50, the caret therefore returns to 80 on the next long line.
void RememberColumn(float AX)
{
    if (gCaretColumn < 0.0f)
        gCaretColumn = AX;
}
} // namespace

// --- caret moves ---------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanMoveCaret(const TrecZvk4CaretPos_Index& CurrCaretPos, TZvk4MoveDirection MoveDirection,
                                     TrecZvk4CaretPos_Index& NewCaretPos) const
{
    if (Basic_IsEmpty())
        return false;
    const int last = Basic_GetLast();
    int i = CurrCaretPos.GetEditPos();
    bool r = CurrCaretPos.bRight;
    // The default is to stay put: a case below that calls go for no position still returns true
    // with the caret unmoved.
    NewCaretPos = CurrCaretPos;
    if (i > last || i < 0)
    {
        // Past the end (or before the start, which no caret should be): after the last symbol.
        i = last;
        r = true;
        NewCaretPos = TrecZvk4CaretPos_Index::Create(last, true);
    }

    const int m = GetMeasureIndexFromBasicIndex(i);
    const int L = GetLineIndexFromBasicIndex(i);
    const int P = GetPageIndexFromLineIndex(L);
    const TZvk4Symbol* symbol = Basic_GetSymbol(i);
    const float X = symbol ? symbol->Pos().X : 0.0f;
    const bool atLineStart = !r && Basic_IsLineStart(i);
    auto go = [&NewCaretPos](int AIndex, bool ARight) { NewCaretPos = TrecZvk4CaretPos_Index::Create(AIndex, ARight); };

    // Up and down: to the line ALine, at the remembered column.
    auto moveVert = [&](int ALine) {
        // An empty line offers only the place before its return. The column is noted before going
        // there, so the next vertical move can come back to it.
        if (Line_IsEmpty(ALine))
        {
            RememberColumn(X);
            go(Line_GetFirstBasicIndex(ALine), false);
            return;
        }
        const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALine);
        // From a line start the caret keeps to line starts, unless earlier up and down moves
        // brought it there (an empty line on the way) and their column still holds.
        if (atLineStart && gCaretColumn < 0.0f)
        {
            go(R.StartIndex, false);
            return;
        }
        RememberColumn(X);
        for (int j = R.StartIndex; j <= R.GetEndIndex(); ++j)
        {
            const TZvk4Symbol* s = Basic_GetSymbol(j);
            // Looks for the first symbol clearly right of the column and stops behind the one
            // before it: with symbols at 10, 20 and 30 and a column of 22, the caret goes to the
            // right of the symbol at 20. The tolerance keeps a symbol at the same x from counting
            // as beyond.
            if (s && FloatGreater(s->Pos().X, gCaretColumn, 0.01f))
            {
                // The line's first symbol has none before it on this line, so the caret has to
                // stand on its left.
                if (j == R.StartIndex || Basic_IsReturn(j))
                    go(j, false);
                else
                    go(j - 1, true);
                return;
            }
        }
        // Nothing lies beyond the column, so the caret goes behind the line's last symbol.
        go(R.GetEndIndex(), true);
    };

    switch (MoveDirection)
    {
    case mdLeft:
        // Moves other than up and down drop the column, so the next vertical move starts from the
        // caret's new place.
        gCaretColumn = -1.0f;
        if (i == 0)
            go(0, false);
        else if (Basic_IsLineStart(i) && r)
            go(i, false);
        else if (Basic_IsLineStart(i) && Basic_IsReturn(i - 1))
        {
            // Steps over the return in one move: with a return at 9 and the caret left of 10, it
            // goes to the right of 8. When the line above is empty, it stops before that line's
            // return; the test on i also keeps i - 2 from going negative.
            if (Line_IsEmpty(L - 1) || i < 2)
                go(i - 1, false);
            else
                go(i - 2, true);
        }
        else
            go(i - 1, true);
        return true;
    case mdRight:
    {
        gCaretColumn = -1.0f;
        // At the end of the voice the caret may still move to the right side of the last symbol,
        // but never behind a final return.
        if (i == last)
        {
            if (!Basic_IsReturn(last))
                go(last, true);
            return true;
        }
        const int j = i + 1;
        if (Basic_IsLineEnd(i))
        {
            // Leaving a line puts the caret on the left of the next line's first symbol; from the
            // left side of the end symbol it first crosses to the right.
            if (Basic_IsReturn(i) || r)
                go(j, false);
            else
                go(i, true);
        }
        else if (r)
        {
            // Behind the last symbol before a return, the caret jumps over it: from the right of 8
            // with a return at 9, it goes to the left of 10. If the return is the last symbol,
            // there is no line to enter and the caret stays.
            if (!Basic_IsReturn(j))
                go(j, true);
            else if (j < last)
                go(i + 2, false);
            else
                go(i, true);
        }
        else
            go(i, true);
        return true;
    }
    case mdUp:
        // With no line above, the result is false and the remembered column is left alone, unlike
        // a left move at the start, which returns true.
        if (L < 1)
            return false;
        moveVert(L - 1);
        return true;
    case mdDown:
        if (L < 0 || L >= Line_GetCount() - 1)
            return false;
        moveVert(L + 1);
        return true;
    case mdNextMeasure:
        if (m < 0)
            return false;
        gCaretColumn = -1.0f;
        // Goes behind the measure's first symbol; in the last measure the caret stays and the move
        // still counts as done.
        if (m < Measure_GetCount() - 1)
            go(MeasureInfoArray[m + 1].BasicIndexRange.StartIndex, true);
        return true;
    case mdPrevMeasure:
        if (m < 0)
            return false;
        gCaretColumn = -1.0f;
        if (m > 0)
            go(MeasureInfoArray[m - 1].BasicIndexRange.StartIndex, true);
        return true;
    case mdNextPage:
        gCaretColumn = -1.0f;
        if (P >= 0 && P < int(PageInfoArray.size()) - 1)
            go(PageInfoArray[P + 1].BasicIndexRange.StartIndex, true);
        return true;
    case mdPrevPage:
        gCaretColumn = -1.0f;
        if (P > 0 && P < int(PageInfoArray.size()))
            go(PageInfoArray[P - 1].BasicIndexRange.StartIndex, true);
        return true;
    case mdLineStart:
        gCaretColumn = -1.0f;
        if (L >= 0)
            go(Line_GetFirstBasicIndex(L), false);
        return true;
    case mdLineEnd:
    {
        gCaretColumn = -1.0f;
        const int e = Line_GetLastBasicIndex(L);
        if (e < 0)
            return true;
        // A line's return is never passed: the caret stops behind the symbol before it, or before
        // the return itself when the line holds nothing else.
        if (!Line_IsWithReturn(L))
            go(e, true);
        else if (Line_IsEmpty(L) || e < 1)
            go(e, false);
        else
            go(e - 1, true);
        return true;
    }
    case mdDocStart:
        gCaretColumn = -1.0f;
        go(0, false);
        return true;
    case mdDocEnd:
        gCaretColumn = -1.0f;
        // Same rule as for a line end: a final return keeps the caret in front of it.
        if (Basic_IsReturn(last))
        {
            if (!Line_LastLineIsEmpty() && last > 0)
                go(last - 1, true);
            else
                go(last, false);
        }
        else
            go(last, true);
        return true;
    case mdNone:
    default:
        return true;
    }
}

// --- highlight moves -----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanMoveHighlight_BasicSymbol(TZvk4MoveDirection MoveDirection,
                                                     TrecZvk4Highlight& NewHighlight) const
{
    // Only left and right move the highlight, one symbol at a time. At either end, or for another
    // direction, the result is false and the new highlight is not written.
    if (Highlight_IsEmpty() || !Highlight_IsBasic())
        return false;
    const int k = InternalStatus.Highlight.BasicIndex;
    if (!Basic_CheckIndex(k))
        return false;
    if (MoveDirection == mdLeft && k > 0)
    {
        NewHighlight.InitializeToBasic(k - 1);
        return true;
    }
    if (MoveDirection == mdRight && k < Basic_GetLast())
    {
        NewHighlight.InitializeToBasic(k + 1);
        return true;
    }
    return false;
}

// Reports whether the highlight has to go and, when asked to correct, clears it. The result is
// worked out before the clearing, so it is the same in both modes. Editing within a symbol
// switches the test off.
bool TZvk4SimpleBuffer::CheckCaretAndHighlight(bool bCorrect)
{
    if (InternalStatus.WithinSymbolEditStatusInfo.bEnable)
        return false;
    // A panel with no handler, or with one that answers no, counts as hiding the caret; without a
    // panel the caret does not count as hidden.
    const bool caretHidden =
        Selection_IsEmpty() && ScorePanel && !(ScorePanel->OnQueryShowCaret && ScorePanel->OnQueryShowCaret());
    const bool result = caretHidden || !Highlight_IsEmpty();
    if (bCorrect && result)
        Highlight_Clear();
    return result;
}

// --- where the caret stands ----------------------------------------------------------------------

bool TZvk4SimpleBuffer::CaretPos_IsLineStart() const
{
    // The side matters: on the right of the line's first symbol the caret is no longer at the line
    // start.
    const TrecZvk4CaretPos_Index caret = Selection_GetCaretPos();
    return !caret.bRight && Basic_IsLineStart(caret.GetEditPos());
}

bool TZvk4SimpleBuffer::CaretPos_IsLineEnd() const
{
    const TrecZvk4CaretPos_Index caret = Selection_GetCaretPos();
    return caret.bRight && Basic_IsLineEnd(caret.GetEditPos());
}

// The height is set in every case. The position is left as the caller passed it when no symbol is
// found for the caret.
void TZvk4SimpleBuffer::ConvertCaretInfo_IndexToPosAndSize(const TrecZvk4CaretPos_Index& ACaretInfo_Index,
                                                           TrecZvk4CaretPos_PtAndSize& ACaretInfo_PosAndSize) const
{
    const TrecZvk4DocOptions& options = DocOptions_Current();
    ACaretInfo_PosAndSize.Height = CoefToWorld_Y(options.BarlineHeightCoef_Top + options.BarlineHeightCoef_Bottom);
    if (Basic_IsEmpty())
    {
        // An empty voice has no symbol to measure, so the caret stands at the left margin of the
        // first page, at the height of the first line.
        ACaretInfo_PosAndSize.PtLT = TrecZvk4PagePos::Create(0, TGPPointF(options.Param_Paper.MarginLeft, FirstLineTop_Min));
        return;
    }
    TrecZvk4CaretPos_Index caret = ACaretInfo_Index;
    // The end position lies past the last symbol and has no bounds, so it is drawn as the right
    // side of that symbol.
    if (Basic_IsDocEnd(caret.BasicIndex))
        caret = TrecZvk4CaretPos_Index::Create(Basic_GetLast(), true);
    TZvk4Symbol* symbol = Basic_GetSymbol(caret.BasicIndex);
    if (!symbol)
        return;
    const TGPRectF bounds = symbol->BoundsWithPos();
    // The extra 0.5 keeps the caret clear of the symbol it follows.
    const float x = caret.bRight ? bounds.GetRight() + 0.5f : bounds.X;
    // Starts at the top of the barline, so that with the height set above the caret covers the
    // barline's full extent.
    const float y = symbol->Pos().Y - DigitHeightToMM(options.BarlineHeightCoef_Top);
    ACaretInfo_PosAndSize.PtLT = TrecZvk4PagePos::Create(GetPageIndexFromBasicIndex(caret.BasicIndex), TGPPointF(x, y));
}

// --- range tests ---------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::Range_AtSameLine(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    // Lines follow each other in index order, so comparing the two ends is enough.
    return GetLineIndexFromBasicIndex(ABasicIndexRange.StartIndex) ==
           GetLineIndexFromBasicIndex(ABasicIndexRange.GetEndIndex());
}

// Relies on the measures being in ascending order: the first one ending beyond the range's start
// decides. With measures 0 to 4 and 5 to 9, the range 5 to 7 passes, while 3 to 6 fails because 6
// is not below 5. A start behind the last measure gives false.
bool TZvk4SimpleBuffer::Range_AtSameMeasure_Fast(const TQXRange& ABasicIndexRange) const
{
    if (!ABasicIndexRange.IsValid())
        return false;
    for (const TrecZvk4MeasureInfoItem& measure : MeasureInfoArray)
    {
        const int end = measure.BasicIndexRange.StartIndex + measure.BasicIndexRange.Length;
        if (end > ABasicIndexRange.StartIndex)
            return ABasicIndexRange.GetEndIndex() < end;
    }
    return false;
}

int TZvk4SimpleBuffer::NonEmptyLine_GetLineIndex(const TQXRange& ALineRange, int N) const
{
    if (N < 0 || ALineRange.IsInvalidOrEmpty())
        return -1;
    int ordinal = 0;
    for (int line = ALineRange.StartIndex; line <= ALineRange.GetEndIndex(); ++line)
    {
        if (Line_IsEmpty(line))
            continue;
        if (ordinal == N)
            return line;
        ++ordinal;
    }
    return -1;
}

int TZvk4SimpleBuffer::NonEmptyLine_GetOrdinal(const TQXRange& ALineRange, int ALineIndex) const
{
    if (ALineRange.IsInvalidOrEmpty() || ALineIndex < ALineRange.StartIndex || ALineIndex > ALineRange.GetEndIndex() ||
        Line_IsEmpty(ALineIndex))
        return -1;
    int ordinal = 0;
    // Stops before the line itself, so the first line with content gets 0.
    for (int line = ALineRange.StartIndex; line < ALineIndex; ++line)
        if (!Line_IsEmpty(line))
            ++ordinal;
    return ordinal;
}
