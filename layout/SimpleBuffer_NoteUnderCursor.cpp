// The note under the mouse pointer, for playing from a click and for the tempo marks.

#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "layout/TZvk4ScorePanelGeometry.h"

int TZvk4SimpleBuffer::Mp3Tempo_GetNoteUnderCursor(bool& bSpecial, int& LyricVerseIndex) const
{
    // The result is a basic index or -1. bSpecial marks a hit beside a line or on a barline, and
    // LyricVerseIndex stays -1 unless a lyric is hit; both are set first so that every early
    // return leaves them defined.
    bSpecial = false;
    LyricVerseIndex = -1;
    if (Basic_IsEmpty() || !ScorePanel)
        return -1;
    const TrecZvk4PagePos PagePos = ScorePanel->ViewPosToPagePos(GetViewPosOfMousePos());
    if (!PagePos.IsValid() || PagePos.PageIndex < 0)
        return -1;
    const TGPPointF Pt = PagePos.PosAtPage;
    const float Extra = CoefToWorld_X(0.5f);

    // The line under the pointer; beside a line the note where play would start.
    int Line = -1;
    // Lines on different pages can share the same page coordinates, so only those of the page
    // under the pointer are tested.
    const TQXRange Lines = Page_GetLineIndexRange(PagePos.PageIndex);
    if (Lines.IsNonEmpty())
        for (int l = Lines.StartIndex; l <= Lines.GetEndIndex() && Line < 0; ++l)
        {
            if (!Line_CheckIndex(l))
                continue;
            const TGPRectF Bounds = LineInfoArray.at(l).Bounds.Layout;
            const TGPRectF Widened(Bounds.X - Extra, Bounds.Y, Bounds.Width + 2.0f * Extra, Bounds.Height);
            if (!PtInRect_WithPixelTolerance(Widened, Pt))
                continue;
            if (Pt.X < Bounds.GetLeft())
            {
                bSpecial = true;
                // Left of the line, play starts with its own first note; right of it, with the
                // first note after the line.
                return Line_GetFirstNote(l);
            }
            if (Pt.X > Bounds.GetRight())
            {
                bSpecial = true;
                // -1 when no note follows the line.
                return Basic_FindNextNote(Line_GetLastBasicIndex(l) + 1);
            }
            Line = l;
        }
    if (Line < 0)
        return -1;

    const TQXRange Range = Line_GetBasicIndexRange(Line);
    if (Range.IsInvalidOrEmpty())
        return -1;
    const float OneDigit = CoefToWorld_X(1.0f);
    int Result = -1;
    for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
    {
        TZvk4Symbol* s = Basic_GetSymbol(i);
        if (!s)
            continue;
        if (Basic_IsBarline(i))
        {
            TGPRectF b = s->BoundsWithPos();
            // A thin barline is easier to hit.
            if (b.Width < OneDigit)
                b = TGPRectF(b.X - Extra, b.Y, b.Width + 2.0f * Extra, b.Height);
            if (PtInRect_WithPixelTolerance(b, Pt))
            {
                bSpecial = true;
                const int Next = Basic_FindNextNote(i + 1);
                // With no note after the barline its own index is returned, so callers cannot
                // count on getting a note.
                return Next >= 0 ? Next : i;
            }
            continue;
        }
        if (!Basic_IsNote(i))
            continue;
        if (PtInRect_WithPixelTolerance(s->BoundsWithPos(), Pt))
            return i;
        const QList<std::int32_t>& Lyrics = s->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray;
        for (std::int32_t a : Lyrics)
        {
            TZvk4Symbol* Lyric = Attach_GetSymbol(a);
            if (Lyric && PtInRect_WithPixelTolerance(Lyric->BoundsWithPos(), Pt))
            {
                // The break leaves only the lyric loop; the test below it decides whether the
                // search is over.
                Result = i;
                LyricVerseIndex = Lyric_GetVerseNumberRangeFromAttachIndex(a).StartIndex;
                break;
            }
        }
        // A lyric without a verse number sets Result but lets the search go on. A later hit
        // replaces it; otherwise it is returned after the loop.
        if (Result >= 0 && LyricVerseIndex >= 0)
        {
            // Verse indices must stay below the number of lyrics at this note: with two lyrics 0
            // and 1 are kept, and 2 becomes 0.
            if (LyricVerseIndex > int(Lyrics.size()) - 1)
                LyricVerseIndex = 0;
            return Result;
        }
    }
    return Result;
}
