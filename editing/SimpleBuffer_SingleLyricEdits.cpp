// Single lyrics: moved, deleted, merged, re-typed and re-spaced, and the lyric the highlight
// goes to next.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4HorzLocation.h"
#include "document/ZvkABCSectionLyrics.h"
#include "symbols/TZvk4Symbol.h"

#include <QList>

#include <cmath>

namespace
{
// How far up or down a lyric may stand from the one it comes from, in page units.
constexpr float cSelectLyricMaxDeltaX = 10.0f;
// Y values no further apart than this count as one row. The margin keeps tiny float differences
// from making a lyric of the same row look as if it were above or below.
constexpr float cSelectLyricSameY = 0.01f;

// The underline count that shares a note among merged characters: a short note's quarter
// parts, a long note's halves.
int UnderlineCountForMergedLyric(TZvk4Duration ADuration)
{
    // The tests rely on the duration values running from short to long. A quarter or longer, or no
    // duration at all, gives 1, anything up to sd16thDotDot gives 3, and what lies between gives
    // 2. sdNone is tested by name so that its place in that order does not matter.
    if (ADuration == sdNone || ADuration >= sd4th)
        return 1;
    if (ADuration <= sd16thDotDot)
        return 3;
    return 2;
}
} // namespace

bool TZvk4SimpleBuffer::Lyrics_CanMoveLyrics_Highlight(bool bToLeft, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The result is made invalid before any test, so a caller that gets false is not left holding
    // an earlier edit. The other edits here keep the same rule.
    TextReplaceItem.SetToInvalid();
    if (!Highlight_IsLyric())
        return false;
    return Lyrics_CanMoveLyrics(Highlight_GetAttachIndex(), bToLeft ? -1 : 1, TextReplaceItem);
}

// Narrows the general deletion of an attached symbol to lyrics. The index must belong to a lyric,
// and the deletion must come down to one replacement, since only one can be handed back.
bool TZvk4SimpleBuffer::CanDeleteLyric_FromLyric(int ALyric, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Lyric_GetSymbol(ALyric))
        return false;
    TZvk4ABCTextReplaceItems Items;
    if (!CanDeleteAttachSymbol(ALyric, Items) || Items.size() != 1)
        return false;
    TextReplaceItem = Items.first();
    return !TextReplaceItem.IsInvalid();
}

// Looks up the lyric that the verse has at this note and hands over to CanDeleteLyric_FromLyric. A
// negative result from the lookup means there is nothing to delete.
bool TZvk4SimpleBuffer::CanDeleteLyric_FromNote(int AVerseIndex, int ANote,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const int Lyric = Lyric_Find(AVerseIndex, ANote);
    return Lyric >= 0 && CanDeleteLyric_FromLyric(Lyric, TextReplaceItem);
}

// Joins a lyric to the one before it in the same verse by writing one merged token over both. The
// note of the earlier lyric decides how the characters share the time, because the merged lyric
// stays there.
bool TZvk4SimpleBuffer::Lyrics_CanMergeLyric(int ALyric, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    int v = -1, p = -1;
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = nullptr;
    const TrecZvk4ABCParseInfo_Lyric* Lyric = nullptr;
    // The first lyric of a verse (p of 0) has nothing before it to merge into.
    if (!Lyric_GetDetailInfoFromAttachIndex(ALyric, v, p, Verse, Lyric) || !Lyric || p <= 0 ||
        Verse->LyricsArray.size() <= 1)
        return false;
    // The two lyrics must be neighbours both as attached symbols and within the verse. Without the
    // verse and position checks, PrevLyric and LyricsArray[p - 1] could be two different lyrics,
    // and the note of one would be used with the text of the other.
    const int PrevLyric = ALyric - 1;
    if (!Lyric_GetSymbol(PrevLyric) || Lyric_GetVerseBufferIndexFromAttachIndex(PrevLyric) != v ||
        Lyric_GetVerseBufferPosFromAttachIndex(PrevLyric) != p - 1)
        return false;
    const TZvk4Symbol* Note = Attach_GetBasicSymbol(PrevLyric);
    if (!Note || !Note->IsNote())
        return false;
    const TrecZvk4ABCParseInfo_Lyric& Prev = Verse->LyricsArray[p - 1];
    const TQXRange PrevText = Prev.Text.Header.ABCTextRange;
    const TQXRange ThisText = Lyric->Text.Header.ABCTextRange;
    // The replaced range runs from the start of the first text to the end of the second, so both
    // must exist and stand in that order.
    if (!PrevText.IsNonEmpty() || !ThisText.IsNonEmpty() || ThisText.StartIndex < PrevText.StartIndex)
        return false;
    const TrecZvk4SymbolPureLyricData Merged =
        Prev.Text.Data.Merge(Lyric->Text.Data, UnderlineCountForMergedLyric(Note->GetDuration()));
    const QString NewText = Merged.ToABCText(true);
    // An empty result is refused, as writing it would wipe out both lyrics instead of joining
    // them.
    if (NewText.isEmpty())
        return false;
    // One range covers both tokens and whatever is written between them. With texts at 40 to 42
    // and 46 to 47, characters 40 to 47 are replaced, so the old separator goes too.
    TextReplaceItem.InitializeForReplace(TQXRange::Create2(PrevText.StartIndex, ThisText.GetEndIndex()), NewText);
    return !TextReplaceItem.IsInvalid();
}

bool TZvk4SimpleBuffer::Lyrics_CanMergeLyric_Highlight(TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                       TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    // The highlight is filled in even when the merge is refused, so the caller can use it either
    // way.
    NewHighlight = InternalStatus.Highlight;
    if (!Highlight_IsLyric() || !Lyrics_CanMergeLyric(Highlight_GetAttachIndex(), TextReplaceItem))
        return false;
    // Onto the lyric that took the other in.
    NewHighlight.Offset(-1);
    return true;
}

// Replaces the text of one lyric only. Its range leaves out the skip written after the token, so
// the lyrics that follow keep their notes.
bool TZvk4SimpleBuffer::CanChangePureLyric(int ALyric, const TrecZvk4SymbolPureLyricData& NewValue,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4ABCParseInfo_Lyric* Lyric = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    if (!Lyric || !Lyric->Text.Header.ABCTextRange.IsNonEmpty() || !NewValue.IsValid())
        return false;
    const QString NewText = NewValue.ToABCText(true);
    if (NewText.isEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(Lyric->Text.Header.ABCTextRange, NewText);
    return !TextReplaceItem.IsInvalid();
}

bool TZvk4SimpleBuffer::CanChangePureLyric_Highlight(const TrecZvk4SymbolPureLyricData& NewValue,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                     TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItem.SetToInvalid();
    NewHighlight = InternalStatus.Highlight;
    // Works only without a selection. The highlight is handed back as it was, because the lyric is
    // rewritten in place.
    if (!Selection_IsEmpty() || Highlight_IsEmpty() || !Highlight_IsLyric())
        return false;
    return CanChangePureLyric(Highlight_GetAttachIndex(), NewValue, TextReplaceItem);
}

// Gives default data when no lyric is highlighted, so the result alone does not tell whether there
// was one.
TrecZvk4SymbolPureLyricData TZvk4SimpleBuffer::Lyric_Highlight_GetPureLyricData() const
{
    if (Highlight_IsLyric())
        return Lyric_GetPureLyricData(Highlight_GetAttachIndex());
    TrecZvk4SymbolPureLyricData Result;
    Result.SetToDefault();
    return Result;
}

bool TZvk4SimpleBuffer::CanClearSection_Lyric(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return CanClearSection(astWords, TextReplaceItem);
}

// Walks the verse from the given lyric on and makes each token's written skip match the distance
// to the next note that can take a lyric. The list holds a replacement for each token whose skip
// has to change, with ranges that refer to the text as it stands before any of them is applied.
bool TZvk4SimpleBuffer::CanReformatLyricsVerseFromPos(int fromLyric, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    int v = -1, p = -1;
    const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = nullptr;
    const TrecZvk4ABCParseInfo_Lyric* Lyric = nullptr;
    if (!Lyric_GetDetailInfoFromAttachIndex(fromLyric, v, p, Verse, Lyric) || !Lyric || !Lyric_CheckVerseInfo(Verse))
        return false;
    int Note = Attach_GetBasicIndex(fromLyric);
    if (!Basic_IsNote(Note))
        return false;
    TrecZvk4ABCTextReplaceItem Item;
    // The last token is left out, since there is no lyric after it to lead to.
    for (int i = p; i + 1 < Verse->LyricsArray.size(); ++i)
    {
        // FindNextLyricPos gives the next note for a lyric and, in Skip, how many notes are passed
        // over on the way. If there is none, the remaining tokens stay as they are.
        int Skip = 0;
        const int Next = FindNextLyricPos(Note, Skip);
        if (Next < 0)
            break;
        const TrecZvk4ABCParseInfo_Lyric& Token = Verse->LyricsArray[i];
        const TrecZvk4ABCParseInfo_BarlinesAndNotesToSkip& Old = Token.RightLocation;
        // With Skip at 2, a written skip of two notes and no barlines is kept, while one of a
        // single note, or one that counts barlines, is replaced. With Skip at 0, a token with
        // nothing written is left alone.
        const bool bWritten = Old.Header.ABCTextRange.IsNonEmpty();
        // Already there: a skip of the same notes, or none written where none is needed.
        const bool bSame = bWritten ? Old.BarlinesCount == 0 && Old.NotesCount == Skip : Skip == 0;
        if (!bSame)
        {
            TrecZvk4HorzLocation New;
            New.InitializeToSkipNoteCount(Skip);
            // A token that cannot be changed ends the walk, but the replacements found before it
            // are still returned.
            if (!Lyrics_CanChangeLyricRightLocation(&Token, New, Item))
                break;
            TextReplaceItems.append(Item);
        }
        // The next token is measured from the note it will land on, not from the one it has now,
        // so an earlier correction carries through the rest of the verse.
        Note = Next;
    }
    // True with an empty list is possible, for instance when every skip already fits.
    return true;
}

bool TZvk4SimpleBuffer::CanReformatLyricsVerseFromPos_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItems.clear();
    NewHighlight = InternalStatus.Highlight;
    return Highlight_IsLyric() && CanReformatLyricsVerseFromPos(Highlight_GetAttachIndex(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanSelectLyricToEdit_Highlight(TZvk4MoveDirection ADirection,
                                                       TrecZvk4Highlight& NewHighlight) const
{
    NewHighlight = InternalStatus.Highlight;
    if (!Highlight_IsLyric())
        return false;
    int Pos = -1;
    if (!_SelectLyricToEdit2(Highlight_GetAttachIndex(), ADirection, Pos))
        return false;
    NewHighlight.InitializeToAttach(Pos);
    return true;
}

// Steps through the verse by attach index for all directions but up and down, which go by position
// on the page and may reach another verse. False means there is nowhere to go.
bool TZvk4SimpleBuffer::_SelectLyricToEdit2(int From, TZvk4MoveDirection ADirection, int& NewHighlightPos) const
{
    NewHighlightPos = -1;
    const int v = Lyric_GetVerseBufferIndexFromAttachIndex(From);
    const TQXRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
    if (v < 0 || !A.Include(From))
        return false;
    switch (ADirection)
    {
    // Left and right stop at the ends of the verse and do not wrap round.
    case mdLeft:
        if (From > A.StartIndex)
            NewHighlightPos = From - 1;
        break;
    case mdRight:
        if (From < A.GetEndIndex())
            NewHighlightPos = From + 1;
        break;
    // Both scans stay within the verse and start from the matching end, so the first lyric found
    // on the line of From is the outermost one.
    case mdLineStart:
    case mdLineEnd:
    {
        const int Line = GetLineIndexFromAttachIndex(From);
        if (Line < 0)
            break;
        if (ADirection == mdLineStart)
        {
            for (int a = A.StartIndex; a <= A.GetEndIndex() && NewHighlightPos < 0; ++a)
                if (GetLineIndexFromAttachIndex(a) == Line)
                    NewHighlightPos = a;
        }
        else
        {
            for (int a = A.GetEndIndex(); a >= A.StartIndex && NewHighlightPos < 0; --a)
                if (GetLineIndexFromAttachIndex(a) == Line)
                    NewHighlightPos = a;
        }
        break;
    }
    // Start and end of document mean the first and last lyric of this verse. The answer may be
    // From itself, which still counts as success.
    case mdDocStart:
        NewHighlightPos = A.StartIndex;
        break;
    case mdDocEnd:
        NewHighlightPos = A.GetEndIndex();
        break;
    case mdUp:
    case mdDown:
        return _SelectLyricToEdit(From, ADirection, NewHighlightPos);
    default:
        break;
    }
    return NewHighlightPos >= 0;
}

bool TZvk4SimpleBuffer::_SelectLyricToEdit(int From, TZvk4MoveDirection ADirection, int& NewHighlightPos) const
{
    NewHighlightPos = -1;
    if ((ADirection != mdUp && ADirection != mdDown) || !Lyric_GetSymbol(From))
        return false;
    // Only lyrics on the same page are compared, because the choice rests on plain X and Y
    // distances.
    const int Page = GetPageIndexFromAttachIndex(From);
    if (Page < 0)
        return false;
    const bool bUp = ADirection == mdUp;
    const TGPPointF Origin = Attach_GetSymbol(From)->Pos();
    // The lyrics above or below, not too far to the side.
    QList<int> Candidates;
    for (int a = 0; a < Attach_GetCount(); ++a)
    {
        if (a == From || !Lyric_GetSymbol(a) || GetPageIndexFromAttachIndex(a) != Page)
            continue;
        const TGPPointF P = Attach_GetSymbol(a)->Pos();
        if (std::fabs(P.X - Origin.X) > cSelectLyricMaxDeltaX)
            continue;
        // Y grows downwards, so a lyric above has the smaller Y. The margin leaves out lyrics in
        // the row of From.
        if (bUp ? P.Y < Origin.Y - cSelectLyricSameY : P.Y > Origin.Y + cSelectLyricSameY)
            Candidates.append(a);
    }
    if (Candidates.isEmpty())
        return false;
    // The nearest row, then its lyric nearest in X; the first index wins a tie.
    float RowY = Attach_GetSymbol(Candidates.first())->Pos().Y;
    // Going up, the nearest row is the one with the largest Y among the candidates, and going down
    // the one with the smallest.
    for (int a : Candidates)
    {
        const float Y = Attach_GetSymbol(a)->Pos().Y;
        if (bUp ? Y > RowY : Y < RowY)
            RowY = Y;
    }
    float BestDeltaX = 0.0f;
    // From a lyric at (100, 200) going up, with candidates at (97, 180), (104, 180) and (100,
    // 160), the row is 180 and the lyric at 97 wins with a distance of 3. The one at 160 is
    // straight above but a row further off, so it is passed over.
    for (int a : Candidates)
    {
        const TGPPointF P = Attach_GetSymbol(a)->Pos();
        if (std::fabs(P.Y - RowY) > cSelectLyricSameY)
            continue;
        const float DeltaX = std::fabs(P.X - Origin.X);
        if (NewHighlightPos < 0 || DeltaX < BestDeltaX)
        {
            NewHighlightPos = a;
            BestDeltaX = DeltaX;
        }
    }
    return NewHighlightPos >= 0;
}
