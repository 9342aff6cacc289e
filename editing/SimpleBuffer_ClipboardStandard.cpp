// The standard record of the internal clipboard: basic symbols copied with their attachments
// and lyric verses, cut, and pasted back as text replacements at a basic index.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4LyricVersePrefix.h"
#include "document/ZvkABCSectionAttachments.h"
#include "document/ZvkABCSectionLyrics.h"
#include "editing/ZvkVoiceTextSpacing.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace
{
// The carriage return that parts the lines when several attachments or verses are joined into one
// insertion.
const QChar cCR(13);

// The attachments-section item an attach symbol was made from; -1 for other symbols.
int AttachmentsItemOf(const TZvk4SimpleBuffer& AModel, int AAttachIndex)
{
    // The text info is asked for its kind before the buffer index is read, as that index has a
    // meaning only for symbols made from the attachments section. The result serves as a key:
    // parts of one item share the same index.
    const TZvk4Symbol* s = AModel.Attach_GetSymbol(AAttachIndex);
    if (!s || !s->IsAttachments() || !s->CalcInfo.SymbolABCTextInfo.IsAttachments())
        return -1;
    return s->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
}

// The verse line with its prefix placed on basic index ABasicIndex; empty when the line has no
// prefix that reads.
QString RelocatedVerseLine(const QString& ALine, int ABasicIndex)
{
    // Leading spaces are passed over so that the prefix is read from its first character. They do
    // not come back in the result.
    int start = 0;
    while (start < ALine.size() && ALine.at(start) == QLatin1Char(' '))
        ++start;
    TrecZvk4LyricVersePrefix_WithParseInfo prefix;
    int endPos = -1;
    // The length test comes first, so a line that is empty or all spaces never reaches the prefix
    // reader with an empty range.
    if (start >= ALine.size() ||
        !ABC_ParseLyricVersePrefix(ALine, TQXRange(start, int(ALine.size()) - start), prefix, endPos) ||
        !prefix.IsValid())
        return QString();
    prefix.Value.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex);
    // The end position is the last character of the prefix, so the words start one further on.
    // With a prefix on characters 0 to 5, the new prefix is followed by the line from character 6.
    return prefix.Value.ToABCText(true) + ALine.mid(endPos + 1);
}
} // namespace

// Builds a record without touching the stored one. There is no return value: Data is cleared
// first, and callers take an empty record as failure. Attachment and verse positions are stored
// relative to the start of the range, so the record can be put in at any index.
void TZvk4SimpleBuffer::_ExtractClipBoardDataFromBasicIndexRange(const TQXRange& ABasicIndexRange, bool bWithLyrics,
                                                                 TrecZvk4ClipBoardData_StandardMode& Data) const
{
    Data.Clear();
    const TQXRange R = ABasicIndexRange;
    if (!FABCBuffer || !Basic_CheckIndex(R))
        return;
    const TQXRange TextRange = GetABCTextRangeFromBasicIndexRange(R);
    if (TextRange.IsInvalidOrEmpty())
        return;
    QString Text = GetABCText(TextRange);

    // Marks of the arcs with one end outside the range, found through the arcs of each symbol.
    QList<TQXRange> Marks;
    // An arc mark whose partner stays outside would be left unpaired in the copied text. For the
    // range 10 to 14, an arc from 12 to 17 loses its start mark and one from 8 to 11 its end mark,
    // while an arc from 11 to 13 keeps both.
    TQXRange Start, End;
    for (int b = R.StartIndex; b <= R.GetEndIndex(); ++b)
    {
        for (int k : ArcInfoArray_GetArcArray_StartsFrom(b))
            if (ArcInfoArray[k].BasicIndexRange.GetEndIndex() > R.GetEndIndex() &&
                GetABCTextRangeForArc_FromArcIndex(k, Start, End))
                Marks.append(Start);
        for (int k : ArcInfoArray_GetArcArray_EndsFrom(b))
            if (ArcInfoArray[k].BasicIndexRange.StartIndex < R.StartIndex &&
                GetABCTextRangeForArc_FromArcIndex(k, Start, End))
                Marks.append(End);
    }
    if (!Marks.isEmpty())
    {
        // The removal below runs once from left to right and needs rising positions. The marks
        // were gathered symbol by symbol, starts before ends, which does not ensure that order.
        std::sort(Marks.begin(), Marks.end(),
                  [](const TQXRange& A, const TQXRange& B) { return A.StartIndex < B.StartIndex; });
        QString Kept;
        int From = 0;
        for (const TQXRange& m : Marks)
        {
            // Marks are document positions, while Text begins at 0. With the text range starting
            // at 100, a mark of length 1 at 107 gives At = 7: characters 0 to 6 are kept and From
            // becomes 8.
            const int At = m.StartIndex - TextRange.StartIndex;
            // At < From drops a mark gathered twice or lying over one already removed. Marks
            // outside the copied text are skipped too, as their offsets would not fit it.
            if (m.IsInvalidOrEmpty() || !TextRange.Include(m) || At < From)
                continue;
            Kept += QStringView(Text).mid(From, At - From);
            From = At + m.Length;
        }
        Kept += QStringView(Text).mid(From);
        Text = Kept;
    }

    // Items are large: each is copied once, into room reserved beforehand.
    QList<TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem> Infos;
    QSet<int> Items;
    // The count that follows includes every part of an item, so it may be higher than the number
    // of items copied, but never lower. The list does not have to grow while the large items are
    // added.
    const QList<int> Attached = Attach_GetIndexArrayFromBasicRange(R);
    int Count = 0;
    for (int i : Attached)
        Count += AttachmentsItemOf(*this, i) >= 0 ? 1 : 0;
    Infos.reserve(Count);
    for (int i : Attached)
    {
        const int Item = AttachmentsItemOf(*this, i);
        // An item drawn in parts (over a line end) is copied once, from its first part.
        if (Item < 0 || AttachmentsItemOf(*this, i - 1) == Item || Items.contains(Item))
            continue;
        const TrecZvk4SectionItem_Attachments* Value = Attachments_GetItemPtr_FromAttachIndex(i);
        if (!Value)
            continue;
        Items.insert(Item);
        // The position is kept as a distance from the range start: an item on symbol 12 of a range
        // from 10 is stored as 2.
        Infos.emplaceBack(Attach_GetBasicIndex(i) - R.StartIndex, *Value);
    }
    // Text, symbol count, attachments and note count go in first; the verses are then appended to
    // the same record.
    Data.Initialize(Text, R.Length, Infos, GetNoteCount(R));

    if (!bWithLyrics)
        return;
    for (int v : Lyric_GetVerseArray_IncludedByBasicIndexRange(R))
    {
        const TrecZvk4ABCParseInfo_Lyrics_Verse* Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        const TQXRange VerseRange = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (!Lyric_CheckVerseInfo(Verse) || Verse->ABCTextRange.IsInvalidOrEmpty() || !VerseRange.IsNonEmpty())
            continue;
        // The offset is the distance of the verse's first symbol from the range start. The text is
        // stored with its old prefix, which paste rewrites.
        Data.LyricsInfoArray.append({v, VerseRange.StartIndex - R.StartIndex, GetABCText(Verse->ABCTextRange)});
    }
}

// The record is built in a local first and moved into place only when it holds something, so a
// failed copy does not lose the former one. The selection is not changed.
bool TZvk4SimpleBuffer::ClipBoard_StandardMode_CanCopy(bool bWithLyrics, TrecZvk4Selection& NewSelection)
{
    Q_UNUSED(NewSelection);
    if (Basic_IsEmpty() || InternalStatus.IsEmpty_Selection())
        return false;
    TrecZvk4ClipBoardData_StandardMode Data;
    _ExtractClipBoardDataFromBasicIndexRange(Selection_GetBasicRange(), bWithLyrics, Data);
    if (Data.IsEmpty())
        return false;
    InternalStatus.ClipBoardData_StandardMode = std::move(Data);
    return true;
}

bool TZvk4SimpleBuffer::ClipBoard_StandardMode_CanCut(bool bWithLyrics, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                      TrecZvk4Selection& NewSelection)
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || InternalStatus.IsEmpty_Selection())
        return false;
    // The deletion first, so a cut that cannot delete leaves the record as it was.
    TZvk4ABCTextReplaceItems Deletion;
    TrecZvk4Selection AfterDeletion;
    if (!CanDeleteBasicSymbol_Selection(true, Deletion, AfterDeletion))
        return false;
    TrecZvk4Selection Unused;
    if (!ClipBoard_StandardMode_CanCopy(bWithLyrics, Unused))
        return false;
    // The results are handed over only after both the deletion and the copy have succeeded. Until
    // then the list stays empty and NewSelection keeps the caller's value.
    TextReplaceItems = Deletion;
    NewSelection = AfterDeletion;
    return true;
}

// Pastes at the caret and needs an empty selection; selected symbols are not replaced. The new
// caret is the present one moved on by the number of pasted symbols, so it stands behind them.
bool TZvk4SimpleBuffer::ClipBoard_StandardMode_CanPaste(bool bPasteLyrics, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                        TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (InternalStatus.ClipBoardData_StandardMode.IsEmpty() || !InternalStatus.IsEmpty_Selection())
        return false;
    int Count = 0;
    if (!ClipBoard_StandardMode_CanPaste_FromBasicIndex(GetCaretRightPos(), bPasteLyrics, Count, TextReplaceItems))
        return false;
    NewSelection = InternalStatus.Selection;
    NewSelection.AdjustCaretPos(Count);
    return true;
}

namespace
{
// The voice text of the record put in at basic index P: in front of the symbol there, or on a
// line of its own after the last symbol (closed by a return) at the document end.
bool VoiceInsertion(const TZvk4SimpleBuffer& AModel, int P, const QString& AText, TrecZvk4ABCTextReplaceItem& AItem)
{
    AItem.SetToInvalid();
    const TZvk4ABCBuffer* Doc = AModel.GetABCBuffer();
    // An index equal to the symbol count is allowed: it is the place behind the last symbol.
    if (!Doc || P < 0 || P > AModel.Basic_GetCount())
        return false;
    // At the end there is no following symbol to insert in front of, so the buffer appends the
    // text instead. Outer white space is trimmed first, and one space is put before the text.
    if (AModel.Basic_IsEmpty() || AModel.Basic_IsDocEnd(P))
    {
        QString Text = AText.trimmed();
        Doc->SectionVoice_AppendSymbol(QLatin1Char(' ') + Text, AItem);
        return !AItem.IsInvalid();
    }
    const int At = AModel.GetABCTextInsertPosFromBasicIndex(P);
    if (At < 0)
        return false;
    // The zero length makes this a pure insertion. The text is given a space on both sides and
    // then fitted to the characters around the place.
    AItem.InitializeForInsert(At, VoiceText_FitToPlace(Doc->GetABCText(), TQXRange(At, 0),
                                                       QLatin1Char(' ') + AText + QLatin1Char(' ')));
    return !AItem.IsInvalid();
}
} // namespace

// Gathers all replacements for one paste: the voice text, the copied attachments, the shift of
// attachments already there, the lyric adjustment and, on request, the verses. Nothing is applied
// here. A false result means the voice text found no place; the later parts do not fail the paste.
bool TZvk4SimpleBuffer::ClipBoard_StandardMode_CanPaste_FromBasicIndex(int PastePos_BasicIndex, bool bPasteLyrics,
                                                                       int& BasicSymbolCount,
                                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    BasicSymbolCount = 0;
    const TrecZvk4ClipBoardData_StandardMode& Data = InternalStatus.ClipBoardData_StandardMode;
    const int P = PastePos_BasicIndex;
    TrecZvk4ABCTextReplaceItem Item;
    if (Data.IsEmpty() || !VoiceInsertion(*this, P, Data.ABCText_VoiceSection, Item))
        return false;
    TextReplaceItems.append(Item);
    BasicSymbolCount = Data.BasicSymbolCount;
    // A record from another instance carries no note count.
    const int NoteCount = TZvk4ABCBuffer::GetNoteCountFromABCText(Data.ABCText_VoiceSection);

    // The copied attachments, in one insertion so that a missing section is made once.
    TrecZvk4ABCTextReplaceItem Added;
    if (!Data.AttachmentsInfoArray.isEmpty())
    {
        // One item at a time in the same place.
        auto New = std::make_unique<TrecZvk4SectionItem_Attachments>();
        for (const TrecZvk4ClipBoardData_StandardMode_AttachmentsInfoItem& Info : Data.AttachmentsInfoArray)
        {
            *New = Info.AttachmentsItem;
            // The stored distance becomes an absolute index in the numbering after the insertion:
            // distance 2 pasted at 30 gives 32.
            New->Header.HorzLocation.InitializeToAbsLocate_BasicIndex(Info.BasicIndex + P);
            if (Added.IsInvalid())
                FABCBuffer->SectionAttachments_AddItem(*New, Added);
            else
                Added.NewText += New->ToABCText() + cCR;
        }
    }
    ABC_TextReplaceItems_Add(TextReplaceItems, Added);

    TZvk4ABCTextReplaceItems Moves;
    // Makes room for the attachments already in the document, whose symbols move back by the
    // pasted count. The result is not tested, since having nothing to move is no failure.
    Attachments_CanInsertBasicSymbol(P, BasicSymbolCount, Moves);
    TextReplaceItems += Moves;
    ProcessLyricLock_WhenInsertSymbol_Single(P, NoteCount, false, TextReplaceItems);

    if (bPasteLyrics)
    {
        QStringList Lines;
        for (const TrecZvk4ClipboardData_StandardMode_LyricsInfoItem& Lyric : Data.LyricsInfoArray)
        {
            // A verse without a readable prefix is left out and the others still go in. A verse
            // stored with offset 3 and pasted at 30 starts at symbol 33.
            const QString Line = RelocatedVerseLine(Lyric.ABCText, Lyric.StartOffset + P);
            if (!Line.isEmpty())
                Lines.append(Line);
        }
        if (!Lines.isEmpty())
        {
            TrecZvk4ABCTextReplaceItem Verses;
            FABCBuffer->SectionLyrics_AppendLyricsVerse(Lines.join(cCR), Verses);
            ABC_TextReplaceItems_Add(TextReplaceItems, Verses);
        }
    }
    return true;
}

// Takes only the voice text of the record; its attachments and verses are not pasted. Existing
// attachments are still moved on, and the lyric adjustment is called with true where the ordinary
// paste passes false.
bool TZvk4SimpleBuffer::ClipBoard_StandardMode_CanPaste_FromBasicIndex_ForConvertBranchToMain(
    int PastePos_BasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecZvk4ClipBoardData_StandardMode& Data = InternalStatus.ClipBoardData_StandardMode;
    const int P = PastePos_BasicIndex;
    TrecZvk4ABCTextReplaceItem Item;
    if (Data.IsEmpty() || !VoiceInsertion(*this, P, Data.ABCText_VoiceSection, Item))
        return false;
    TextReplaceItems.append(Item);
    TZvk4ABCTextReplaceItems Moves;
    Attachments_CanInsertBasicSymbol(P, Data.BasicSymbolCount, Moves);
    TextReplaceItems += Moves;
    ProcessLyricLock_WhenInsertSymbol_Single(P, TZvk4ABCBuffer::GetNoteCountFromABCText(Data.ABCText_VoiceSection),
                                             true, TextReplaceItems);
    return true;
}

// Copies through the standard record, so whatever was on the internal clipboard is replaced once
// the range has given something. An empty extraction leaves the record alone. The lyrics flag
// steers both the extraction and the paste.
bool TZvk4SimpleBuffer::_CopyBasicIndexRangeToPos(const TQXRange& ABasicIndexRange, int InsertPos, bool bPasteLyrics,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems)
{
    TextReplaceItems.clear();
    TrecZvk4ClipBoardData_StandardMode Data;
    _ExtractClipBoardDataFromBasicIndexRange(ABasicIndexRange, bPasteLyrics, Data);
    if (Data.IsEmpty())
        return false;
    InternalStatus.ClipBoardData_StandardMode = std::move(Data);
    int Count = 0;
    return ClipBoard_StandardMode_CanPaste_FromBasicIndex(InsertPos, bPasteLyrics, Count, TextReplaceItems);
}

// Text without a basic symbol clears the record, so a following paste is refused instead of
// bringing back older content. Otherwise the record holds the text and its counts, with no
// attachments.
void TZvk4SimpleBuffer::CopyToInternalClipboard_FromABCText(const QString& AABCText)
{
    int BasicSymbolCount = 0;
    int NoteCount = 0;
    TZvk4ABCBuffer::GetBasicSymbolCountAndNoteCountFromABCText(AABCText, BasicSymbolCount, NoteCount);
    if (BasicSymbolCount < 1)
        InternalStatus.ClipBoardData_StandardMode.Clear();
    else
        InternalStatus.ClipBoardData_StandardMode.Initialize(AABCText, BasicSymbolCount, {}, NoteCount);
}
