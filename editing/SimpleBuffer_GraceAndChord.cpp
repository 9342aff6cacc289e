// Grace notes and chords: single grace and chord pitches toggled, all of them set at once, a run
// of notes turned into a chord or into the grace notes of a neighbour, a chord reduced to one
// pitch, and the arpeggio lines refitted to their chords.

#include "model/TZvk4SimpleBuffer.h"

#include "editing/ZvkRangeEdits.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionAttachments.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkABCFieldValues.h"
#include "symbols/ZvkPitches.h"
#include "symbols/ZvkSymbolNote.h"

#include <algorithm>

namespace
{

// The limit holds for the pitches of a chord and for a grace group alike, and 12 itself is
// allowed. Code about to add one more pitch therefore tests with >=, while code that checks a
// finished list tests with >.
constexpr int cMaxPitches = 12;

// Returns null for an index that is not a note. The static_cast relies on that test, so the two
// must stay together.
const TZvk4SymbolNote* NoteSymbolAt(const TZvk4SimpleBuffer& AModel, int ABasicIndex)
{
    return AModel.Basic_IsNote(ABasicIndex) ? static_cast<const TZvk4SymbolNote*>(AModel.Basic_GetSymbol(ABasicIndex))
                                            : nullptr;
}

// The note's grace group (an empty range before its pitches when it has none) written anew.
bool ReplaceGrace(const TZvk4SimpleBuffer& AModel, int ANote, const TZvk4Pitches& AGrace,
                  TrecZvk4ABCTextReplaceItem& AItem)
{
    // The item is made invalid before the first early return, so a refused edit does not leave an
    // item from an earlier call in the caller's hands.
    AItem.SetToInvalid();
    const TZvk4SymbolNote* note = NoteSymbolAt(AModel, ANote);
    if (!note)
        return false;
    const TQXRange r = AModel.GetABCTextRangeForNote_Grace(note);
    if (!r.IsValid())
        return false;
    // AGrace may be empty: CanConvertRangeToGrace passes an empty list to take a group away.
    AItem.InitializeForReplace(r, ABC_DataToText_GracePitches(AGrace));
    return true;
}

// Repeated pitches dropped, the first of each kept.
void RemoveLaterRepeats(TZvk4Pitches& APitches)
{
    // The walk runs from the end so that removeAt shifts only entries already looked at. With A B
    // A C B, the B at 4 goes because B is first found at 1, C stays, the A at 2 goes because of
    // index 0, and A B C is left.
    for (int i = int(APitches.size()) - 1; i > 0; --i)
        if (Pitches_IndexOf(APitches, APitches[i]) < i)
            APitches.removeAt(i);
}

bool HasRest(const TZvk4Pitches& APitches)
{
    return std::any_of(APitches.cbegin(), APitches.cend(), [](const TrecZvk4Pitch& p) { return p.IsRest(); });
}

// The option is read anew at each call. It decides whether the chord toggle may add a pitch twice
// and whether a run turned into a chord keeps its repeats.
bool SamePitchAllowed()
{
    return DocOptions_Current().Param_Chord.bEnableSamePitch;
}

// The range's own text and the outer marks of the arcs it cuts; the first is the range's.
bool RangeTextsWithArcEnds(const TZvk4SimpleBuffer& AModel, const TQXRange& ARange, QList<TQXRange>& ARanges)
{
    ARanges = AModel._GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(ARange);
    return !ARanges.isEmpty() && ARanges.first().IsNonEmpty();
}

// The moves are gathered in a list of their own and then added, so the items already in AItems
// stay whatever the call does to its output list. Nothing is reported back: the edit goes on
// whether or not there were moves.
void AppendAttachmentMoves(const TZvk4SimpleBuffer& AModel, int AFrom, int ACount, TZvk4ABCTextReplaceItems& AItems)
{
    TZvk4ABCTextReplaceItems moves;
    AModel.Attachments_CanDeleteBasicSymbol(AFrom, ACount, moves);
    AItems += moves;
}

} // namespace

// --- single pitches --------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNote_AddOrRemoveGracePitch(int ABasicIndex, const TrecZvk4Pitch& APitch,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ABasicIndex);
    if (!rec || APitch.IsRest())
        return false;
    TZvk4Pitches grace = rec->GetGracePitches();
    // Only the last grace pitch is compared, so the toggle acts like typing with an undo: C D
    // given D becomes C, but C D given C becomes C D C. The removal is tested before the size
    // limit, so a full group of 12 can still lose its last pitch.
    if (!grace.isEmpty() && grace.last() == APitch)
        grace.removeLast();
    else if (grace.size() >= cMaxPitches)
        return false;
    else
        grace.append(APitch);
    return ReplaceGrace(*this, ABasicIndex, grace, TextReplaceItem);
}

// Unlike the grace toggle, this looks for the pitch anywhere in the chord: C E G given E becomes C
// G. Drums and rests are refused both as the new pitch and as the note being changed.
bool TZvk4SimpleBuffer::CanChangeNote_AddOrRemoveChordPitch(int ABasicIndex, const TrecZvk4Pitch& APitch,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (Basic_IsEmpty() || APitch.IsDrum() || APitch.IsRest())
        return false;
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ABasicIndex);
    if (!rec || rec->IsDrum() || rec->IsRest())
        return false;
    TZvk4Pitches pitches = rec->GetPitches();
    const int at = Pitches_IndexOf(pitches, APitch);
    // When equal pitches are allowed, this branch is taken even for a pitch the chord already has,
    // so the call then only adds and does not remove.
    if (at < 0 || SamePitchAllowed())
    {
        if (pitches.size() >= cMaxPitches)
            return false;
        pitches.append(APitch);
    }
    else
    {
        // The last remaining pitch cannot be toggled off, since the note would be left with no
        // pitch.
        if (pitches.size() <= 1)
            return false;
        pitches.removeAt(at);
    }
    return CanChangeNote_Pitches(ABasicIndex, pitches, TextReplaceItem);
}

// Sets the whole list at once. It is passed on as given, without dropping repeats, and must hold 1
// to 12 pitches and no rest.
bool TZvk4SimpleBuffer::CanSetPitchesOfChord(int ABasicIndex, const QList<TrecZvk4Pitch>& APitches,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (APitches.isEmpty() || APitches.size() > cMaxPitches || HasRest(APitches) || !Basic_IsNote(ABasicIndex))
        return false;
    return CanChangeNote_Pitches(ABasicIndex, APitches, TextReplaceItem);
}

// An empty list is accepted here, unlike for a chord, and takes the grace group away. An index
// that is not a note is refused inside ReplaceGrace.
bool TZvk4SimpleBuffer::CanSetPitchesOfLeftGrace(int ABasicIndex, const QList<TrecZvk4Pitch>& APitches,
                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (APitches.size() > cMaxPitches)
        return false;
    return ReplaceGrace(*this, ABasicIndex, APitches, TextReplaceItem);
}

// A grace on the right is not part of the note's own text as a left grace is. It is stored as an
// attachment of the section, placed relative to the note, which is why this method needs
// FABCBuffer and the drawn sizes.
bool TZvk4SimpleBuffer::CanAddRightGrace(int ABasicIndex, const QList<TrecZvk4Pitch>& APitches,
                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (APitches.isEmpty() || APitches.size() > cMaxPitches || !FABCBuffer)
        return false;
    TZvk4Symbol* note = Basic_IsNote(ABasicIndex) ? Basic_GetSymbol(ABasicIndex) : nullptr;
    if (!note)
        return false;
    // The digit size is the unit of the attachment's offset. Its width is a divisor below, so a
    // width of zero or less ends the edit here.
    const TGPSizeF digit = GetSymbolSize_ForAttachments_SpecialForChord(note);
    if (digit.Width <= 0.0f)
        return false;
    TGPRectF graceBounds;
    // The path is built at the origin only to learn how wide the grace group will be; just
    // graceBounds is used afterwards.
    CreatePath_Grace_AtPos(DocOptions_GetDestGraphics(), TGPPointF(0.0f, 0.0f), graceBounds,
                           DocOptions_Current().NoteMainStyle_Default, false, true, APitches);
    const TGPRectF bounds = note->Bounds();
    TrecZvk4SectionItem_Attachments item;
    item.SetToDefaultForText();
    item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
    if (!item.Header.HorzLocation.IsValid())
        return false;
    // The horizontal offset is the note's right edge plus half the width of the grace, counted in
    // digit widths, with a gap of 0.2. With a right edge of 10, a grace 8 wide and a digit 10 wide
    // it is (10 + 4) / 10 + 0.2 = 1.6.
    item.Header.OffsetCoef =
        TGPPointF((bounds.GetRight() + graceBounds.Width * 0.5f) / digit.Width + 0.2f, -1.0f);
    item.Text.InitializeToRightGrace(APitches, TZvk4AttachmentsOcupyTypes());
    // Success is read from the item itself: if it is still invalid after this call, the attachment
    // was not added.
    FABCBuffer->SectionAttachments_AddItem(item, TextReplaceItem);
    return !TextReplaceItem.IsInvalid();
}

// The pitch kept is the last one in the note's list, so the order of the pitches decides the
// result. A note with a single pitch is refused.
bool TZvk4SimpleBuffer::CanDeleteChord(int AChord, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(AChord);
    if (!rec)
        return false;
    const TZvk4Pitches pitches = rec->GetPitches();
    if (pitches.size() < 2)
        return false;
    return CanChangeNote_Pitch(AChord, pitches.last(), TextReplaceItem);
}

// --- ranges --------------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanConvertRangeToChord(const TQXRange& ABasicIndexRange,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || ABasicIndexRange.IsInvalidOrEmpty() || !FABCBuffer)
        return false;
    TZvk4Pitches pitches;
    TZvk4Duration duration = sdNone;
    // The check also fills in the pitches of the run and the duration that the chord will be
    // written with.
    if (!_AllIsNormalSingleNote2(ABasicIndexRange, false, pitches, duration) ||
        !Basic_CheckIndex(ABasicIndexRange.GetEndIndex()))
        return false;
    if (HasRest(pitches))
        return false;
    // Repeats go before the count is tested. Two notes of the same pitch leave one and are
    // refused, while 13 notes with one repeat leave 12 and pass.
    if (!SamePitchAllowed())
        RemoveLaterRepeats(pitches);
    if (pitches.size() < 2 || pitches.size() > cMaxPitches)
        return false;
    QList<TQXRange> ranges;
    if (!RangeTextsWithArcEnds(*this, ABasicIndexRange, ranges))
        return false;
    TrecZvk4ABCTextReplaceItem chord;
    // takeFirst also takes the range's own text out of the list. What remains is the outer marks
    // of cut arcs, which are deleted below; without this step the range's text would be both
    // replaced and deleted.
    chord.InitializeForReplace(ranges.takeFirst(), ABC_DataToText_Pitches(pitches) + ABC_DataToText_Duration(duration));
    TextReplaceItems.append(chord);
    VoiceText_AddDeletions(FABCBuffer->GetABCText(), ranges, TextReplaceItems);
    // One symbol of the run lives on as the chord, so the count is one less than the length: four
    // notes from index 10 are passed as 10 and 3. The two grace conversions pass the full length
    // because their whole run disappears.
    AppendAttachmentMoves(*this, ABasicIndexRange.StartIndex, ABasicIndexRange.Length - 1, TextReplaceItems);
    ProcessLyric_WhenConvertRangeToGraceOrChord(ABasicIndexRange, true, TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanConvertRangeToGrace(const TQXRange& ABasicIndexRange,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || !ABasicIndexRange.IsValid() || !FABCBuffer)
        return false;
    TrecZvk4ABCTextReplaceItem grace;
    // An empty range means something else: the note at its start loses its grace group, and it is
    // an error if it has none.
    if (ABasicIndexRange.Length == 0)
    {
        const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ABasicIndexRange.StartIndex);
        if (!rec || !rec->WithGrace() || !ReplaceGrace(*this, ABasicIndexRange.StartIndex, {}, grace))
            return false;
        TextReplaceItems.append(grace);
        return true;
    }
    TZvk4Pitches pitches;
    TZvk4Duration duration = sdNone;
    // The note right after the run receives the grace. A run of three from index 5 ends at 7, so
    // its host is 8.
    const int after = ABasicIndexRange.GetEndIndex() + 1;
    // The notes must share one duration. It is only checked and not written, because the grace
    // text is made from the pitches alone.
    if (!Basic_CheckIndex(ABasicIndexRange.GetEndIndex()) ||
        !_AllIsNormalSingleNoteAndSameDuraiton(ABasicIndexRange, true, pitches, duration) || !Basic_IsNote(after) ||
        pitches.size() > cMaxPitches || HasRest(pitches))
        return false;
    QList<TQXRange> ranges;
    // Both the ranges and the grace item are built before anything is added to the output, so a
    // refusal leaves TextReplaceItems empty.
    if (!RangeTextsWithArcEnds(*this, ABasicIndexRange, ranges) || !ReplaceGrace(*this, after, pitches, grace))
        return false;
    // Here the list still holds the run's own text as its first range, so the run is deleted
    // together with the outer arc marks.
    VoiceText_AddDeletions(FABCBuffer->GetABCText(), ranges, TextReplaceItems);
    TextReplaceItems.append(grace);
    AppendAttachmentMoves(*this, ABasicIndexRange.StartIndex, ABasicIndexRange.Length, TextReplaceItems);
    ProcessLyric_WhenConvertRangeToGraceOrChord(ABasicIndexRange, false, TextReplaceItems);
    return true;
}

// The mirror of CanConvertRangeToGrace: the host is the note just before the run, and an empty
// range is refused instead of removing a grace.
bool TZvk4SimpleBuffer::CanConvertRangeToRightGrace(const TQXRange& ABasicIndexRange,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || ABasicIndexRange.IsInvalidOrEmpty() || !FABCBuffer)
        return false;
    TZvk4Pitches pitches;
    TZvk4Duration duration = sdNone;
    const int before = ABasicIndexRange.StartIndex - 1;
    if (!Basic_CheckIndex(ABasicIndexRange.GetEndIndex()) ||
        !_AllIsNormalSingleNoteAndSameDuraiton(ABasicIndexRange, true, pitches, duration) || !Basic_IsNote(before) ||
        pitches.size() > cMaxPitches || HasRest(pitches))
        return false;
    QList<TQXRange> ranges;
    TrecZvk4ABCTextReplaceItem grace;
    // The grace is added as an attachment to the note before, not written into that note's text.
    if (!RangeTextsWithArcEnds(*this, ABasicIndexRange, ranges) || !CanAddRightGrace(before, pitches, grace))
        return false;
    VoiceText_AddDeletions(FABCBuffer->GetABCText(), ranges, TextReplaceItems);
    TextReplaceItems.append(grace);
    AppendAttachmentMoves(*this, ABasicIndexRange.StartIndex, ABasicIndexRange.Length, TextReplaceItems);
    ProcessLyric_WhenConvertRangeToGraceOrChord(ABasicIndexRange, false, TextReplaceItems);
    return true;
}

// --- arpeggio lines ------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanUpdatePaYin_FromBasicIndex(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    int paYin = -1;
    // paYin receives the attach index of the arpeggio line, which the edit at the end changes. A
    // note without such a line is refused, so this method does not create one.
    if (!Basic_IsNote(ABasicIndex) || !Basic_IsWithPaPin(ABasicIndex, paYin))
        return false;
    TZvk4Symbol* note = Basic_GetSymbol(ABasicIndex);
    const TGPSizeF size = GetSymbolSize_ForAttachments_SpecialForChord(note);
    if (size.Width <= 0.0f || size.Height <= 0.0f)
        return false;
    const TGPRectF bounds = note->Bounds();
    TrecZvk4SectionItem_Attachments item;
    // The line is placed half a digit width left of the note's left edge and at half the note's
    // top coordinate, both in digit units. With X = -5, Y = -60 and a digit of 10 by 20, that
    // gives -1.0 and -1.5.
    item.InitializeToText(QString(), fuAttachText1, bounds.X / size.Width - 0.5f, bounds.Y * 0.5f / size.Height,
                          1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BasicIndex(ABasicIndex);
    // The wave line is made as long as the chord is high, then turned by -90 degrees so that it
    // stands upright. This is what refits it after pitches were added or removed.
    item.Text.SetABCTextFromEscapedText(TrecZvk4SymbolAttachText::GetABCTextOfGeneralLine(
        gltWaveline, false, bounds.Height, QString(), fztpMiddle, false));
    item.Text.Transform.FromRotateAngle(-90.0f);
    return CanEditAttachText(setChange, ABasicIndex, paYin, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanUpdatePaYin_FromRange(const TQXRange& ABasicIndexRange,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Indexes without an arpeggio line are refused by the single-note form, so a mixed range can
    // be passed.
    return CollectEdits(*this, ABasicIndexRange, TextReplaceItems, [this](int i, TrecZvk4ABCTextReplaceItem& item)
                        { return CanUpdatePaYin_FromBasicIndex(i, item); });
}

// --- caret and selection ------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNote_AddOrRemoveGracePitch_Caret(const TrecZvk4Pitch& APitch,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Highlight_IsEmpty() || !Selection_IsEmpty())
        return false;
    return CanChangeNote_AddOrRemoveGracePitch(GetCaretEditPos(), APitch, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeNote_AddOrRemoveChordPitch_Caret(const TrecZvk4Pitch& APitch,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (Basic_IsEmpty() || !Selection_IsEmpty())
        return false;
    return CanChangeNote_AddOrRemoveChordPitch(GetCaretEditPos(), APitch, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanDeleteChord_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return Selection_IsEmpty() && CanDeleteChord(GetCaretEditPos(), TextReplaceItem);
}

// NewSelection starts as the present selection and changes only on success, so a refused edit
// leaves the caller a usable selection.
bool TZvk4SimpleBuffer::CanConvertRangeToChord_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                         TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    NewSelection = InternalStatus.Selection;
    if (Basic_IsEmpty() || Selection_IsEmpty())
        return false;
    const TQXRange range = Selection_GetBasicRange();
    if (!CanConvertRangeToChord(range, TextReplaceItems))
        return false;
    // The selection collapses to the start of the run, which is where the chord now stands.
    NewSelection.InitializeToEmpty(range.StartIndex, true);
    return true;
}

bool TZvk4SimpleBuffer::CanConvertRangeToGrace_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                         TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    NewSelection = InternalStatus.Selection;
    if (Basic_IsEmpty())
        return false;
    // Without a selection the range is empty at the caret, which asks CanConvertRangeToGrace to
    // remove that note's grace.
    const TQXRange range = Selection_IsEmpty() ? TQXRange(GetCaretEditPos(), 0) : Selection_GetBasicRange();
    if (!CanConvertRangeToGrace(range, TextReplaceItems))
        return false;
    // Once the run is gone, its host moves down to the run's start: with notes 5 to 7 removed,
    // note 8 becomes 5. Removing a grace shifts no index, so then the selection stays.
    if (range.Length > 0)
        NewSelection.InitializeToEmpty(range.StartIndex, true);
    return true;
}

bool TZvk4SimpleBuffer::CanConvertSelectionToRightGrace(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                        TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    NewSelection = InternalStatus.Selection;
    if (!Highlight_IsEmpty() || Selection_IsEmpty())
        return false;
    const TQXRange range = Selection_GetBasicRange();
    if (!CanConvertRangeToRightGrace(range, TextReplaceItems))
        return false;
    // The host stands before the run and keeps its index when the run is deleted.
    NewSelection.InitializeToEmpty(range.StartIndex - 1, true);
    return true;
}
