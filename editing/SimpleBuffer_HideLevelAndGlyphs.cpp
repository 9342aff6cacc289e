// How notes are shown: hide levels in the symbols' control options, the automatic ocarina
// fingering glyphs of notes, and the chord-type signs of accordion chords.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

// --- hide levels -------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeHideLevel(int ABasicIndex, const TrecSymbolHideLevel& AHideLevel,
                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* symbol = Basic_GetSymbol(ABasicIndex);
    // Both the symbol and its control options can be missing; either way there is nothing to hold
    // a hide level.
    if (!symbol || !symbol->GetControlOptions())
        return false;
    // The options are copied and written back whole, so the symbol's other options survive the
    // change.
    TrecZvk4SymbolControlOptions options = *symbol->GetControlOptions();
    options.HideLevel = AHideLevel;
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

// Symbols that refuse the change are skipped. The call succeeds if at least one symbol accepts it,
// so true does not mean that the whole range was changed.
bool TZvk4SimpleBuffer::CanChangeHideLevel_Range(const TQXRange& ABasicIndexRange, const TrecSymbolHideLevel& AHideLevel,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsValid())
        return false;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (CanChangeHideLevel(i, AHideLevel, item))
            TextReplaceItems.append(item);
    return !TextReplaceItems.isEmpty();
}

TrecSymbolHideLevel TZvk4SimpleBuffer::GetHideLevel(int ABasicIndex) const
{
    const TZvk4Symbol* symbol = Basic_GetSymbol(ABasicIndex);
    return symbol ? symbol->HideLevel() : TrecSymbolHideLevel::CreateNone();
}

// Gives the level shared by the whole range. One symbol that differs is enough for CreateNone, so
// that result stands both for symbols that are not hidden and for a mixed range; a caller cannot
// tell the two apart.
TrecSymbolHideLevel TZvk4SimpleBuffer::GetHideLevel_Range(const TQXRange& ABasicIndexRange) const
{
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex))
        return TrecSymbolHideLevel::CreateNone();
    const TrecSymbolHideLevel first = GetHideLevel(ABasicIndexRange.StartIndex);
    // The first symbol sets the level to compare with, so the loop starts at the second and a
    // range of one returns its own level.
    for (int i = ABasicIndexRange.StartIndex + 1; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (!(GetHideLevel(i) == first))
            return TrecSymbolHideLevel::CreateNone();
    return first;
}

TrecSymbolHideLevel TZvk4SimpleBuffer::GetHideLevel_Selection() const
{
    return GetHideLevel_Range(Selection_GetBasicRange());
}

// --- ocarina glyphs ----------------------------------------------------------------------------------

namespace
{

// The automatic ocarina glyphs on the note, in attach order.
QList<int> TaoDiTexts(const TZvk4SimpleBuffer& ABuffer, int ABasicIndex)
{
    QList<int> result;
    const TZvk4Symbol* symbol = ABuffer.Basic_GetSymbol(ABasicIndex);
    if (!symbol)
        return result;
    // The test needs somewhere to put the character it finds; only its yes or no is used here.
    int unicode = 0;
    for (int a : symbol->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
        if (ABuffer.Attach_IsAttachText_TaoDi_Auto(a, unicode))
            result.append(a);
    return result;
}

} // namespace

// Stops at the first glyph that accepts the colour, because the result has room for a single
// replacement. Any further glyphs on the note keep their colour.
bool TZvk4SimpleBuffer::CanChangeTaoDiColor_FromBasicIndex(int ABasicIndex, TGPColor NewColor,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    for (int a : TaoDiTexts(*this, ABasicIndex))
        if (CanChangeColor_AttachText(a, NewColor, TextReplaceItem))
            return true;
    return false;
}

// As with the colour, only the first glyph that accepts the action is changed, so the list holds
// one item at most.
bool TZvk4SimpleBuffer::CanChangeTaoDi_FromBasicIndex(int ABasicIndex, TZvk4InlineChangeAction AAction,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem item;
    for (int a : TaoDiTexts(*this, ABasicIndex))
        if (CanInlineEditAttachText(a, AAction, item))
        {
            TextReplaceItems.append(item);
            return true;
        }
    return false;
}

// Deletion does not stop at the first glyph: all the automatic glyphs on the note that can be
// deleted go. Each deletion hands back a list of its own, and these are joined.
bool TZvk4SimpleBuffer::CanDeleteTaoDi_FromBasicIndex(int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TZvk4ABCTextReplaceItems items;
    for (int a : TaoDiTexts(*this, ABasicIndex))
        if (CanDeleteAttachSymbol(a, items))
            TextReplaceItems.append(items);
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanChangeTaoDiColor_FromRange(const TQXRange& ABasicIndexRange, TGPColor NewColor,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsValid())
        return false;
    // One item serves the whole loop, since the single-note form makes it invalid at the start of
    // each call.
    TrecZvk4ABCTextReplaceItem item;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (CanChangeTaoDiColor_FromBasicIndex(i, NewColor, item))
            TextReplaceItems.append(item);
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanChangeTaoDi_FromRange(const TQXRange& ABasicIndexRange, TZvk4InlineChangeAction AAction,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsValid())
        return false;
    // The single-note form clears this list at each call, so the edits of one note are not added
    // again for the next.
    TZvk4ABCTextReplaceItems items;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (CanChangeTaoDi_FromBasicIndex(i, AAction, items))
            TextReplaceItems.append(items);
    return !TextReplaceItems.isEmpty();
}

// Notes without a glyph add nothing, and the call fails only when no note in the range gave a
// deletion.
bool TZvk4SimpleBuffer::CanDeleteTaoDi_FromRange(const TQXRange& ABasicIndexRange,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!ABasicIndexRange.IsValid())
        return false;
    TZvk4ABCTextReplaceItems items;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (CanDeleteTaoDi_FromBasicIndex(i, items))
            TextReplaceItems.append(items);
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanChangeTaoDiColor_FromSelection(TGPColor NewColor, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                          TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    // NewSelection is the current selection whether or not the edit succeeds. Colouring, changing
    // or deleting a glyph concerns attachments and not basic symbols, so the selected indexes
    // still fit afterwards.
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty())
        return false;
    return CanChangeTaoDiColor_FromRange(GetBasicIndexRangeFromSelection(true), NewColor, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanChangeTaoDi_FromSelection(TZvk4InlineChangeAction AAction,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                     TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    NewSelection = Selection_Get();
    // A highlight blocks all three selection forms, and the test comes after both outputs are set
    // so that they hold defined values on refusal.
    if (!Highlight_IsEmpty())
        return false;
    return CanChangeTaoDi_FromRange(GetBasicIndexRangeFromSelection(true), AAction, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanDeleteTaoDi_FromSelection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                     TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty())
        return false;
    return CanDeleteTaoDi_FromRange(GetBasicIndexRangeFromSelection(true), TextReplaceItems);
}

// --- accordion chord signs ---------------------------------------------------------------------------

namespace
{

// The value that asks for no sign. For a chord that has a sign it means removal; when a sign would
// have to be added it is refused.
constexpr char16_t cNoChordType = u'无';

} // namespace

// Brings the chord's sign in line with the wanted type. Without a sign, a type adds one and
// cNoChordType is refused, as there is nothing to do; with a sign, cNoChordType removes it and a
// type replaces its character.
bool TZvk4SimpleBuffer::CanChangeShouFengQinChordType(int AttachTo, char16_t NewChordType,
                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    int level = 0;
    if (!Basic_CheckIndex(AttachTo) || !Basic_IsShouFengQinChord(AttachTo, level))
        return false;
    const int sign = FindAttachIndexOfShouFengQinChordType(AttachTo);
    if (sign < 0)
        return NewChordType != cNoChordType && CanAddShouFengQinChordType(AttachTo, NewChordType, TextReplaceItem);
    const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(sign);
    if (!p)
        return false;
    // Working on a copy of the stored item keeps its position and other settings; a change
    // replaces only the character.
    TrecZvk4SectionItem_Attachments item = *p;
    // Removal has to be settled before the glyph is looked up, because the lookup lets through
    // only types that have a sign.
    if (NewChordType == cNoChordType)
        return CanEditAttachExtend(setRemove, AttachTo, sign, item, TextReplaceItem);
    // Any type other than the four has no sign.
    char16_t glyph = 0;
    if (!GetSymbolRecFromShouFengQinChordType(NewChordType).IsSingleChar(glyph) || glyph == 0)
        return false;
    item.Extend.SetUnicode(glyph);
    return CanEditAttachExtend(setChange, AttachTo, sign, item, TextReplaceItem);
}

// Checks only the index and the type. That the symbol is an accordion chord, and has no sign yet,
// is tested by CanChangeShouFengQinChordType before it calls this, so a direct caller must see to
// both.
bool TZvk4SimpleBuffer::CanAddShouFengQinChordType(int AttachTo, char16_t ChordType,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_CheckIndex(AttachTo) || ChordType == cNoChordType)
        return false;
    // A type without a sign would add an extend item with no character, which does not read.
    const TrecZvk4SymbolAttachExtend rec = GetSymbolRecFromShouFengQinChordType(ChordType);
    char16_t glyph = 0;
    // IsSingleChar fills in glyph, so it has to stand before the comparison with 0.
    if (!rec.IsSingleChar(glyph) || glyph == 0)
        return false;
    // A new sign gets this fixed offset from its chord, whereas a changed sign keeps the offset
    // already stored in its item.
    return CanAddAttachExtend_FromSymbolRec(rec, AttachTo, TGPPointF(0.8f, -2.2f), TextReplaceItem);
}
