// Drum notes and accompaniment brackets: notes turned into drums by a drum text, drum notes
// inserted, a drum character stepped, a passage bracketed as an accompaniment or freed.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkRichEditOps.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkABCNoteToken.h"
#include "symbols/ZvkSymbolNote.h"

#include <cmath>

namespace
{

// The UTF-16 surrogates: half characters that mean nothing alone. Stepping a drum character has to
// jump over them.
constexpr char16_t cSurrogateFirst = 0xD800;
constexpr char16_t cSurrogateLast = 0xDFFF;

// The plain X note: no character, or a single X (or its slashed form) of the text font.
bool DrumIsPlainX(const TrecZvk4DrumPitch& ADrum)
{
    // An X of the core font does not count as plain: it has to keep its font, which a change of
    // digit would not carry.
    return !ADrum.bUseCoreFont && ADrum.IsX();
}

} // namespace

// --- drums -----------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNoteToDrum(int ANote, const QString& DrumChar,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem, bool bUseCoreFont) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_IsNote(ANote))
        return false;
    // The cast holds only because Basic_IsNote has just passed. The range itself serves as a test:
    // a note without pitch text has nothing to be replaced.
    const TQXRange pitches = GetABCTextRangeForNote_Pitches(static_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(ANote)));
    if (pitches.IsInvalidOrEmpty())
        return false;
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToDrumPitch(DrumChar, bUseCoreFont);
    return CanChangeNote_Pitch(ANote, pitch, TextReplaceItem);
}

// Hands out the drum names one by one to the notes of the range. The names do not repeat: when
// they run out, the remaining notes stay as they are. Given a note, a rest and two notes with two
// names, the second of them "/", the first note changes, the rest is passed over, the second note
// is kept and the third is not reached.
bool TZvk4SimpleBuffer::CanConvertNoteToDrum_Range(const TQXRange& ABasicIndexRange, const QString& DrumString,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length <= 0 || DrumString.isEmpty())
        return false;
    QStringList names;
    QList<TrecZvk4DrumPitch> drums;
    QString normalized;
    if (!ABC_SymbolNote_ParseDrumText(DrumString, names, drums, normalized))
        return false;
    int next = 0;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex() && next < names.size(); ++i)
    {
        // Rests keep their place in the rhythm and take no name.
        if (!Basic_IsNote(i) || Basic_IsRest(i))
            continue;
        // The name is used up here, before it is known whether the note changes. A "/" or a failed
        // change therefore does not shift the later names onto the wrong notes.
        const int n = next++;
        if (names[n] == QStringLiteral("/"))
            continue;
        bool bDone = false;
        // A rest and the plain X have digits of their own and are written as such; any other drum
        // goes in as a pitch with its character in the text font. The names and drums lists run in
        // parallel, so n fits both.
        if (drums[n].IsRest())
            bDone = CanChangeNote_Digit(i, Digit0, item);
        else if (DrumIsPlainX(drums[n]))
            bDone = CanChangeNote_Digit(i, DigitDrum, item);
        else
            bDone = CanChangeNoteToDrum(i, names[n], item, false);
        // A note that cannot be changed is left out and the rest go on. The whole call fails only
        // when no note gave a replacement.
        if (bDone)
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.isEmpty();
}

// Applies the drum text to a piece of voice text without touching the document: the text is read
// into a temporary model, the replacements are worked out there and then carried out on the
// string. Whatever fails on the way, the caller gets the text back unchanged.
QString TZvk4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(const QString& ABCText_Voice, int NoteOffset_FullBeat,
                                                                const QString& sDrum)
{
    TrecZvk4SymbolAttachBranch settings;
    PZvk4AttachBranchData data = AttachBranchData_MakeNew();
    if (!TrecZvk4AttachBranchData::AttachBranch_CreateData(ABCText_Voice, QString(), settings, data) || !data)
        return ABCText_Voice;
    // The basic index of the NoteOffset_FullBeat-th note.
    int from = -1;
    for (int i = 0, notes = 0; i < data->Basic_GetCount(); ++i)
    {
        if (!data->Basic_IsNote(i))
            continue;
        // The count is compared before it is raised, so offset 2 picks the third note; a negative
        // offset counts as 0. Notes are counted by the same test as in
        // FindFullBeatNote_ForAttachBranchPreview, so an offset from there fits here.
        if (notes++ == std::max(0, NoteOffset_FullBeat))
        {
            from = i;
            break;
        }
    }
    TZvk4ABCTextReplaceItems items;
    // The range runs from the found note to the last symbol, since the number of names sets where
    // the change stops.
    if (from < 0 ||
        !data->CanConvertNoteToDrum_Range(TQXRange::Create2(from, data->Basic_GetLast()), sDrum, items))
        return ABCText_Voice;
    QString result;
    // The replacements were worked out on a model read from this same string, so their positions
    // fit it directly.
    return ABC_RichEdit_ReplaceTextOfString(ABCText_Voice, items, result) ? result : ABCText_Voice;
}

// Inserts the drum text in its normalized form. Each name makes one symbol, so the number of names
// serves both as the shift for later attachments and as the note count for the lyrics.
bool TZvk4SimpleBuffer::CanInsertDrums(int InsertPos, const QString& DrumString,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    QStringList names;
    QList<TrecZvk4DrumPitch> drums;
    QString normalized;
    if (!FABCBuffer || !ABC_SymbolNote_ParseDrumText(DrumString, names, drums, normalized))
        return false;
    // A negative position means the buffer has no text place for this index; the insertion is
    // refused before any item is added.
    const int at = _GetABCTextInsertPosFromBufferInsertPos(InsertPos);
    if (at < 0)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForInsert(at, normalized);
    TextReplaceItems.append(item);
    TZvk4ABCTextReplaceItems attachments;
    Attachments_CanInsertBasicSymbol(InsertPos, int(names.size()), attachments);
    TextReplaceItems += attachments;
    ProcessLyricLock_WhenInsertSymbol_Single(InsertPos, int(names.size()), true, TextReplaceItems);
    return true;
}

// Steps the first character of the note's drum text to its neighbour by code. Further characters
// stay, and a note that is no drum or has no character is refused.
bool TZvk4SimpleBuffer::CanAdjustDrumChar(int ABasicIndex, bool bPrevChar,
                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ABasicIndex);
    bool bInternal = false;
    QString chars;
    if (!rec || !NoteRec_IsDrum_Detail(*rec, bInternal, chars) || chars.isEmpty() || chars.at(0).unicode() == 0)
        return false;
    int code = chars.at(0).unicode();
    if (bPrevChar)
    {
        if (code <= 0)
            return false;
        // One step back from 0xE000 gives 0xDFFF, which is a surrogate, so the result becomes
        // 0xD7FF.
        --code;
        // A lone surrogate is no character: step over the whole block.
        if (code >= cSurrogateFirst && code <= cSurrogateLast)
            code = cSurrogateFirst - 1;
    }
    else
    {
        // 0xFFFF is the highest code one QChar can hold; a further step would wrap round to 0 in
        // the conversion below.
        if (code >= 0xFFFF)
            return false;
        // One step on from 0xD7FF gives 0xD800, so the result becomes 0xE000, the mirror of the
        // step back.
        ++code;
        if (code >= cSurrogateFirst && code <= cSurrogateLast)
            code = cSurrogateLast + 1;
    }
    chars[0] = QChar(char16_t(code));
    // The font flag read from the note is passed on, so the new character stays in the same font
    // as the old one.
    return CanChangeNoteToDrum(ABasicIndex, chars, TextReplaceItem, bInternal);
}

// --- accompaniment brackets ------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanConvetRange_ToAccomp(const TQXRange& ABasicIndexRange,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length <= 0 || !FABCBuffer)
        return false;
    const int first = ABasicIndexRange.StartIndex, last = ABasicIndexRange.GetEndIndex();
    // Two ranges overlap when each starts no later than the other ends. An accompaniment on 5 to 9
    // refuses a range of 9 to 12, as 5 <= 12 and 9 >= 9; a range of 10 to 12 passes. This keeps
    // brackets from crossing or nesting.
    for (const TQXRange& accomp : AccompMarkerRangeArray)
        if (accomp.StartIndex <= last && accomp.GetEndIndex() >= first)
            return false;
    const TQXRange start = GetABCTextRangeFromBasicIndex(first, true);
    const TQXRange end = GetABCTextRangeFromBasicIndex(last, true);
    if (start.IsInvalidOrEmpty() || end.IsInvalidOrEmpty())
        return false;
    const QString& doc = FABCBuffer->GetABCText();
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForInsert(start.StartIndex, VoiceText_FitToPlace(doc, TQXRange(start.StartIndex, 0), QStringLiteral(" ( ")));
    TextReplaceItems.append(item);
    // The closing bracket goes one past the last character: a symbol on 40 to 43 gives 44. The
    // position counts in the text before the opening bracket goes in, like that of the first item.
    const int after = end.GetEndIndex() + 1;
    item.InitializeForInsert(after, VoiceText_FitToPlace(doc, TQXRange(after, 0), QStringLiteral(" ) ")));
    TextReplaceItems.append(item);
    return true;
}

// The range has to match one accompaniment exactly, with its brackets as first and last symbol.
// For an accompaniment on 5 to 9, a range of 6 to 8 is refused. Only the two brackets are deleted;
// the symbols between them stay.
bool TZvk4SimpleBuffer::CanConvetRange_ToNonAccomp(const TQXRange& ABasicIndexRange,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length <= 0 || !FABCBuffer)
        return false;
    const int first = ABasicIndexRange.StartIndex, last = ABasicIndexRange.GetEndIndex();
    bool bFound = false;
    for (const TQXRange& accomp : AccompMarkerRangeArray)
        bFound = bFound || (accomp.StartIndex == first && accomp.GetEndIndex() == last);
    // The range list alone is not enough: both ends must be bracket symbols, because their text is
    // what gets deleted.
    if (!bFound || !Basic_IsAccompMarker_Start(first) || !Basic_IsAccompMarker_End(last))
        return false;
    const TQXRange start = GetABCTextRangeFromBasicIndex(first, true);
    const TQXRange end = GetABCTextRangeFromBasicIndex(last, true);
    if (start.IsInvalidOrEmpty() || end.IsInvalidOrEmpty())
        return false;
    VoiceText_AddDeletions(FABCBuffer->GetABCText(), {start, end}, TextReplaceItems);
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanEditSymbol_AccompMarker(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                                   const TrecZvk4SymbolAccompMarker& Value,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndex < 0)
        return false;
    // Changing and removing need a bracket at the index. For adding, the index is only the place
    // of insertion, so whatever stands there does not matter.
    if ((AEditType == setChange || AEditType == setRemove) && !Basic_IsAccompMarker(ABasicIndex))
        return false;
    return _CanEditSymbol(AEditType, ABasicIndex, Value.ToABCText(AEditType == setAdd), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertSymbol_AccompMarker(int InsertPos, bool bEnd,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TrecZvk4SymbolAccompMarker marker;
    marker.SetToDefault();
    marker.aType = bEnd ? sctEnd : sctStart;
    return CanEditSymbol_AccompMarker(setAdd, InsertPos, marker, TextReplaceItems);
}

// Adds a bracket at the caret and, when the option is on and a barline is due there, the barline
// in the same insertion. Both cases end with the lyric adjustment and a caret moved past what was
// added.
bool TZvk4SimpleBuffer::CanInsertSymbol_AccompMarker_Caret(bool bEnd, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                           TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty())
        return false;
    const int insertPos = GetCaretRightPos();
    // The bracket alone is worked out first. It is the result when no barline is due and is
    // replaced below when one is.
    if (!CanInsertSymbol_AccompMarker(insertPos, bEnd, TextReplaceItems) || TextReplaceItems.isEmpty())
        return false;
    NewSelection = InternalStatus.Selection;
    TZvk4ABCTextReplaceItems barline;
    TrecZvk4Selection afterBarline;
    // The barline is only asked about here: the replacements and the selection it gives are not
    // used, because bracket and barline have to go in as one text.
    if (ApplicationOptions_Current().General.bAutoInsertBarline && CanAutoInsertBarline_Caret(barline, afterBarline))
    {
        // Marker then barline for an end bracket, barline then marker for a start; the
        // attachments after the caret move on by two symbols.
        TrecZvk4SymbolAccompMarker marker;
        marker.SetToDefault();
        marker.aType = bEnd ? sctEnd : sctStart;
        const QString text = bEnd ? marker.ToABCText(true) + QStringLiteral("| ")
                                  : QStringLiteral(" |") + marker.ToABCText(true);
        TZvk4ABCTextReplaceItems withBarline;
        if (!_CanEditSymbol(setAdd, insertPos, text, withBarline) || withBarline.isEmpty())
            return false;
        TextReplaceItems.clear();
        // Only the insertion itself is taken over. The shift of the attachments is worked out anew
        // for two symbols; a shift by one would leave the later attachments one symbol short.
        TextReplaceItems.append(withBarline.first());
        TZvk4ABCTextReplaceItems attachments;
        Attachments_CanInsertBasicSymbol(insertPos, 2, attachments);
        TextReplaceItems += attachments;
        NewSelection.AdjustCaretPos(2);
    }
    else
        NewSelection.AdjustCaretPos(1);
    // The note count is 0, as neither a bracket nor a barline is a note. This comes last so that
    // it works on the final list, with or without the barline.
    ProcessLyricLock_WhenInsertSymbol_Single(insertPos, 0, false, TextReplaceItems);
    return true;
}

// --- the preview's start ---------------------------------------------------------------------------

int TZvk4SimpleBuffer::FindFullBeatNote_ForAttachBranchPreview(int from, int& NoteOffset_FullBeat,
                                                               TrecZvk4Meter& InitMeter_FullBeat,
                                                               int& InitBeatPos_8thCount_FullBeat) const
{
    // The outputs get their defaults before any test, so a caller that gets -1 still finds a
    // defined offset, meter and beat position.
    NoteOffset_FullBeat = 0;
    InitMeter_FullBeat.SetToDefault();
    InitBeatPos_8thCount_FullBeat = 0;
    if (!Basic_CheckIndex(from))
        return -1;
    int found = -1;
    // From a symbol that is not a note the search goes forward to the next note, and the offset
    // stays 0. That note is taken whether or not it starts on a full beat.
    if (!Basic_IsNote(from))
        found = Basic_GetFirstNoteFrom(from);
    else
    {
        // Back over the notes to one that starts on a full beat; none when no note does.
        int offset = 0;
        // The offset counts the notes passed on the way back; other symbols do not count. From
        // note 8, with a barline at 7, a note at 6 and a full beat at note 5, notes 8 and 6 are
        // passed: the result is 5 with offset 2.
        for (int i = from; i >= 0; --i)
        {
            if (!Basic_IsNote(i))
                continue;
            const TrecZvk4SymbolCalcInfo* info = Basic_GetCalcInfoPtr(i);
            // A note without calculated info counts as not on a full beat, so the search passes
            // it.
            if (info && info->DV.bAtFullBeat_Before)
            {
                found = i;
                NoteOffset_FullBeat = offset;
                break;
            }
            ++offset;
        }
    }
    // Catches both searches coming back without a note.
    if (!Basic_CheckIndex(found))
    {
        NoteOffset_FullBeat = 0;
        return -1;
    }
    InitMeter_FullBeat = GetFinalMeterFromBasicIndex(found, false);
    // The sum is a float in quarters, and doubling gives eighths: 1.5 becomes 3. Rounding matters,
    // because a sum slightly below 1.5 would otherwise be cut down to 2.
    InitBeatPos_8thCount_FullBeat = int(std::nearbyint(Basic_GetDVSumWithinMeasure_Before(found) * 2.0f));
    return found;
}
