// Automatic ocarina fingerings: the glyph of each note's sounding pitch, hung on the note as an
// attached text of the form TaoDiAuto_ToABCText writes.

#include "model/TZvk4SimpleBuffer.h"

#include "document/ZvkABCSectionAttachments.h"
#include "symbols/ZvkTaoDiFontTable.h"

namespace
{

// The semitones from the score's "1" to the fixed fingering's "1": the ten main holes covered
// sound C5, which is "1" in C, "5" in F and "4" in G.
int FixedTranspose(TZvk4TaoDiFinger AFinger)
{
    switch (AFinger)
    {
    case tdfF5: return -7;
    case tdfG4: return -5;
    default: return 0;
    }
}

// The default glyph (the first of its note in the table) of a MIDI note; 0 outside the range.
char16_t DefaultGlyph(int AMidiNote)
{
    for (const TrecZvk4TaoDiFingering& f : Zvk4TaoDiFingerings)
        if (f.MidiNote == AMidiNote)
            return f.Unicode;
    return 0;
}

bool HasAutoFingering(const TZvk4SimpleBuffer& B, int ABasicIndex)
{
    const TZvk4Symbol* symbol = B.Basic_GetSymbol(ABasicIndex);
    if (!symbol)
        return false;
    int unicode = 0;
    for (int a : symbol->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
        if (B.Attach_IsAttachText_TaoDi_Auto(a, unicode))
            return true;
    return false;
}

} // namespace

char16_t TZvk4SimpleBuffer::TaoDi_GetAutoUnicode(int ABasicIndex, TZvk4TaoDiFinger AFinger) const
{
    if (!Basic_IsNote(ABasicIndex))
        return 0;
    const TrecZvk4Pitch pitch = Basic_GetRealPitch(ABasicIndex);
    if (pitch.IsRest() || pitch.IsDrum())
        return 0;
    // The key's "1" is taken within the octave above C; the written middle octave sounds an
    // octave higher on the alto ocarina.
    int transpose = FixedTranspose(AFinger);
    if (AFinger == tdfAuto)
        transpose = ((Basic_GetKey(ABasicIndex) % 12) + 12) % 12;
    return DefaultGlyph(int(pitch.ToMidiNote(transpose)) + 12);
}

bool TZvk4SimpleBuffer::CanAddTaoDi_FromRange_Auto(const TQXRange& ABasicIndexRange, TZvk4TaoDiStyle AStyle,
                                                   TZvk4TaoDiFinger AFinger, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                   int& AOutOfRange) const
{
    TextReplaceItems.clear();
    AOutOfRange = 0;
    // The font holds the 12-hole glyphs only.
    if (AStyle != tds12Holes || ABasicIndexRange.IsInvalidOrEmpty())
        return false;
    TrecZvk4ABCTextReplaceItem added;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        if (!Basic_IsNote(i))
            continue;
        const TrecZvk4Pitch pitch = Basic_GetRealPitch(i);
        if (pitch.IsRest() || pitch.IsDrum() || HasAutoFingering(*this, i))
            continue;
        const char16_t glyph = TaoDi_GetAutoUnicode(i, AFinger);
        if (glyph == 0)
        {
            ++AOutOfRange;
            continue;
        }
        TrecZvk4SectionItem_Attachments item;
        item.SetToDefaultForText();
        item.Header.OffsetCoef = TGPPointF(0.0f, 2.6f);
        item.Text.SetABCTextFromEscapedText(TaoDiAuto_ToABCText(glyph));
        TrecZvk4ABCTextReplaceItem insertion;
        if (!CanEditAttachText(setAdd, i, -1, item, insertion))
            continue;
        // Later items go into the first one's insertion, so a missing section is made once.
        if (added.IsInvalid())
            added = insertion;
        else
            added.NewText += item.ToABCText() + QLatin1Char('\r');
    }
    if (added.IsInvalid())
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, added);
    return true;
}
