// Verse rows: a run of a verse line given a locked row of its own, by value, by step, by the
// automatic spacing of later verses or by dragging, within one layout line.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionLyrics.h"
#include "foundation/TZvk4MoveDirection.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "foundation/Zvk4Geometry.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "symbols/TZvk4Symbol.h"

#include <cmath>

namespace {

// Verse numbers run from 0 to 19.
constexpr int cMaxVerseNumber = 19;

// The prefix text that starts a new verse line before a lyric: CR, prefix, one blank.
QString BreakText(const TrecZvk4LyricVersePrefix& APrefix)
{
    return QLatin1Char('\r') + APrefix.ToABCText(true) + QLatin1Char(' ');
}

} // namespace

// Gives lyrics s to e of a verse line a locked row by making them a line of their own. With placed
// lyrics 0 to 9 and a run of 3 to 5, one prefix is inserted before lyric 3 with the new row and
// one before lyric 6 with the old settings. A run of 0 to 9 only has its prefix replaced. The
// methods below work out the run and the row and pass them here.
bool TZvk4SimpleBuffer::CanChangeLyricVerseVertLocationOfPartial(int ALyricVerseBufferIndex,
                                                                 const TQXRange& BreakRangeWithinVerseBuffer,
                                                                 float NewVertLocationLocked,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(ALyricVerseBufferIndex);
    const TQXRange Attach = Lyric_GetAttachIndexRangeFromVerseBufferIndex(ALyricVerseBufferIndex);
    if (!Lyric_CheckVerseInfo(Verse) || !Attach.IsNonEmpty() || !BreakRangeWithinVerseBuffer.IsNonEmpty())
        return false;
    // Only the placed lyrics have notes to start a line at.
    const int Last = std::min<int>(Attach.Length, int(Verse->LyricsArray.size())) - 1;
    const int s = BreakRangeWithinVerseBuffer.StartIndex;
    const int e = BreakRangeWithinVerseBuffer.GetEndIndex();
    if (s < 0 || e > Last)
        return false;

    const TrecZvk4LyricVersePrefix& Old = Verse->VersePrefix.Value;
    TrecZvk4ABCTextReplaceItem Item;
    TrecZvk4LyricVersePrefix Head = Old;
    Head.VertInfo.bLockVertLocation = true;
    Head.VertInfo.VertLocation_Locked = NewVertLocationLocked;
    // A run that starts inside the line needs a new line and thus a start location of its own. A
    // run from the first lyric keeps the existing line, its location and its choice about showing
    // the number, and needs only a new prefix text.
    if (s > 0)
    {
        Head.VertInfo.bShowVerseNumber = false;
        Head.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Attach_GetBasicIndex(Attach.StartIndex + s));
        const TQXRange At = Verse->LyricsArray[s].Header.ABCTextRange;
        if (!Head.HorzLocation.IsValid() || !At.IsValid())
            return false;
        Item.InitializeForInsert(At.StartIndex, BreakText(Head));
    }
    else
        Item.InitializeForReplace(Verse->VersePrefix.Header.ABCTextRange, Head.ToABCText(true));
    if (Item.IsInvalid())
        return false;
    TextReplaceItems.append(Item);

    if (e < Last)
    {
        // The tail is copied from the old prefix and not from Head, so the lyrics behind the run
        // go back to the row they had. Without this second line they would follow the run to its
        // new row.
        TrecZvk4LyricVersePrefix Tail = Old;
        Tail.VertInfo.bShowVerseNumber = false;
        Tail.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Attach_GetBasicIndex(Attach.StartIndex + e + 1));
        const TQXRange At = Verse->LyricsArray[e + 1].Header.ABCTextRange;
        if (!Tail.HorzLocation.IsValid() || !At.IsValid())
        {
            // The head has already been added at this point. It is taken out again because the
            // edit is valid only as a whole: on its own it would also move the lyrics behind the
            // run.
            TextReplaceItems.clear();
            return false;
        }
        Item.InitializeForInsert(At.StartIndex, BreakText(Tail));
        if (Item.IsInvalid())
        {
            TextReplaceItems.clear();
            return false;
        }
        TextReplaceItems.append(Item);
    }
    return true;
}

// Limits the change to the part of the verse line that lies on the given layout line; if no such
// part is found the method fails and changes nothing.
bool TZvk4SimpleBuffer::CanAdjustLyricVerseVertPos_WithinOneLine(int ALineIndex, int ALyricVerseBufferIndex,
                                                                 float Delta_VertPos, bool bForSet,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TQXRange RB, RA, RV;
    if (!Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(ALyricVerseBufferIndex, ALineIndex, RB, RA, RV))
        return false;
    // With bForSet the value is the new row itself, otherwise it is a step from the row in use. If
    // the verse is at 1.0, a value of 0.5 leads to row 0.5 in the first case and 1.5 in the
    // second.
    const float NewPos =
        bForSet ? Delta_VertPos : Lyric_GetActualVerseVertLocation(ALyricVerseBufferIndex, ALineIndex) + Delta_VertPos;
    return CanChangeLyricVerseVertLocationOfPartial(ALyricVerseBufferIndex, RV, NewPos, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanAdjustLyricVerseVertPos_WithinOneLine(int ALyric, float Delta_VertPos, bool bForSet,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // Resolves the lyric to its verse line and layout line and moves the verse's whole part on
    // that line, wherever in it the lyric stands.
    const int Verse = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric));
    if (Verse < 0 || Line < 0)
        return false;
    return CanAdjustLyricVerseVertPos_WithinOneLine(Line, Verse, Delta_VertPos, bForSet, TextReplaceItems);
}

// Differs from the overload above in that it can start at the lyric itself. The lyrics before it
// on the same layout line then keep their row.
bool TZvk4SimpleBuffer::CanAdjustLyricVerseVertPos_WithinOneLine_New(int ALyric, bool bWholeLine, float Delta_VertPos,
                                                                     bool bForSet,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    int Verse = -1, Pos = -1;
    if (!Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, Verse, Pos))
        return false;
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric));
    TQXRange RB, RA, RV;
    if (!Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(Verse, Line, RB, RA, RV))
        return false;
    if (!bWholeLine)
    {
        if (!RV.Include(Pos))
            return false;
        // Only the start is moved. If the verse has positions 4 to 9 on this line and Pos is 6,
        // the run becomes 6 to 9, which puts a break before lyric 6.
        RV = TQXRange::Create2(Pos, RV.GetEndIndex());
    }
    const float NewPos = bForSet ? Delta_VertPos : Lyric_GetActualVerseVertLocation(Verse, Line) + Delta_VertPos;
    return CanChangeLyricVerseVertLocationOfPartial(Verse, RV, NewPos, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanAdjustLyricVerseVertPos_WithinOneLine_Highlight(float Delta_VertPos, bool bWholeLine,
                                                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsLyric())
        return false;
    return CanAdjustLyricVerseVertPos_WithinOneLine_New(Highlight_GetAttachIndex(), bWholeLine, Delta_VertPos, false,
                                                        TextReplaceItems);
}

// Moves the verse lines that carry exactly this one number and have lyrics on the layout line. One
// number can belong to several verse lines, for instance after a break, so the search does not
// stop at the first match.
bool TZvk4SimpleBuffer::CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(
    int ALineIndex, int AVerseNumber, float Delta_VertPos, bool bForSet, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineIndex) || AVerseNumber < 0)
        return false;
    // Compound lines (several numbers) stay where they are.
    const TQXRange Single(AVerseNumber, 1);
    TZvk4ABCTextReplaceItems Items;
    for (int v = 0; v < Lyric_GetVerseBufferCount(); ++v)
    {
        if (Lyric_GetVerseNumberRangeFromVerseBufferIndex(v) != Single)
            continue;
        if (CanAdjustLyricVerseVertPos_WithinOneLine(ALineIndex, v, Delta_VertPos, bForSet, Items))
            TextReplaceItems += Items;
    }
    return !TextReplaceItems.isEmpty();
}

// The starting number itself is included. Each verse is moved by the same step from its own row,
// so the distances between them are kept.
bool TZvk4SimpleBuffer::CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine(
    int ALineIndex, int VerseNumber_from, float Delta_VertPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (VerseNumber_from < 0)
        return false;
    TZvk4ABCTextReplaceItems Items;
    for (int n = VerseNumber_from; n <= cMaxVerseNumber; ++n)
        if (CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(ALineIndex, n, Delta_VertPos, false, Items))
            TextReplaceItems += Items;
    return !TextReplaceItems.isEmpty();
}

// Sets rows instead of shifting them: each further number is placed one row below the one before
// it. Starting with number 1 at 2.3, number 2 goes to 3.3 and number 3 to 4.3, whatever rows they
// had.
bool TZvk4SimpleBuffer::CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(
    int ALineIndex, int VerseNumber_from, float VertPosForVerseNumberFrom, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (VerseNumber_from < 0)
        return false;
    TZvk4ABCTextReplaceItems Items;
    for (int n = VerseNumber_from; n <= cMaxVerseNumber; ++n)
        if (CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(
                ALineIndex, n, VertPosForVerseNumberFrom + float(n - VerseNumber_from), true, Items))
            TextReplaceItems += Items;
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(
    int ALyric, float VertPosForVerseNumberFrom, bool bUseDefaultPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TQXRange Numbers = Lyric_GetVerseNumberRangeFromAttachIndex(ALyric);
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric));
    if (!Numbers.IsValid() || Numbers.Length != 1 || Line < 0)
        return false;
    // Only the second and the third verse make room for the verses below them.
    const int Number = Numbers.StartIndex;
    if (Number != 1 && Number != 2)
        return false;
    float From = VertPosForVerseNumberFrom;
    if (bUseDefaultPos)
    {
        if (Number == 1)
            From = 2.3f;
        else
        {
            int Above = -1;
            const bool bFound = _SelectLyricToEdit(ALyric, mdUp, Above) && Above >= 0 && Above != ALyric;
            // Number 2 goes to 3.3 if no other lyric is found above it or if that lyric is at row
            // 1.5 or higher up. If the one above has already been moved down, say to 2.3, number 2
            // goes to 4.6 to leave room there too.
            From = !bFound || Lyric_GetActualVertLocationFromLyric(Above) <= 1.5f ? 3.3f : 4.6f;
        }
    }
    return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(Line, Number, From, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(
    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsLyric())
        return false;
    // The 0.0f has no effect, since the default position is asked for and replaces it.
    return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(Highlight_GetAttachIndex(),
                                                                                           0.0f, true, TextReplaceItems);
}

// Moves by a step where the automatic variant above sets fixed rows, and therefore accepts any
// single verse number. A lyric from a line with several numbers is refused, because there is no
// one number to start from.
bool TZvk4SimpleBuffer::CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric(
    int ALyric, float Delta_VertPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TQXRange Numbers = Lyric_GetVerseNumberRangeFromAttachIndex(ALyric);
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric));
    if (!Numbers.IsValid() || Numbers.Length != 1 || Line < 0)
        return false;
    return CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine(Line, Numbers.StartIndex, Delta_VertPos,
                                                                         TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(
    float Delta_VertPos, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsLyric())
        return false;
    return CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric(Highlight_GetAttachIndex(),
                                                                                Delta_VertPos, TextReplaceItems);
}

// Turns a vertical drag into a step in rows and applies it from the dragged lyric to the end of
// its layout line. A drag too small to reach the first grid step gives an offset of 0, which still
// locks the run at its present row.
bool TZvk4SimpleBuffer::DragForChangeLyricVertPos_CanChangeLyricVertPos(int ALyric, const TGPPointF& DragOffset_View,
                                                                        bool bFineStep,
                                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const float Row = DocOptions_Current().GetLyricTextLineTotalSpacing();
    // Written as a negated comparison so that a spacing that is not a number is refused along with
    // zero and negative ones; Row is the divisor below.
    if (!(Row > 0.0f) || !std::isfinite(DragOffset_View.Y))
        return false;
    const float Grid = bFineStep ? 0.1f : 0.5f;
    // Dividing by Row gives rows, and dividing by Grid gives grid steps to round. With a row of 20
    // units, a drag of 32 is 1.6 rows: 3.2 steps of 0.5 round to 3 and give 1.5, while fine steps
    // give 1.6.
    const float Offset = float(std::nearbyint(DragOffset_View.Y / Row / Grid)) * Grid;
    return CanAdjustLyricVerseVertPos_WithinOneLine_New(ALyric, false, Offset, false, TextReplaceItems);
}

// Gives the device rectangle from the dragged lyric to the verse's last lyric on the same layout
// line, the same stretch that the drag moves. An empty rectangle is returned if there is no panel,
// no page or no symbol to measure.
TRect TZvk4SimpleBuffer::DragForChangeLyricVertPos_GetSymbolRect(int ALyric) const
{
    int Verse = -1, Pos = -1;
    if (!ScorePanel || !Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, Verse, Pos))
        return TRect();
    const int Line = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(ALyric));
    const int Page = GetPageIndexFromLineIndex(Line);
    TQXRange RB, RA, RV;
    if (Page < 0 || !Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(Verse, Line, RB, RA, RV) ||
        !RA.Include(ALyric))
        return TRect();
    TZvk4Symbol* First = Attach_GetSymbol(ALyric);
    TZvk4Symbol* Last = Attach_GetSymbol(RA.GetEndIndex());
    if (!First || !Last)
        return TRect();
    TGPRectF Bounds;
    // Only the two end symbols are measured; the lyrics between them are covered by the union of
    // both.
    RectF_Union(First->BoundsWithPos(), Last->BoundsWithPos(), Bounds);
    if (Bounds.IsEmptyArea())
        return TRect();
    return ScorePanel->PageRectToDeviceRect(TrecZvk4RectAtPage::Create(Page, Bounds));
}
