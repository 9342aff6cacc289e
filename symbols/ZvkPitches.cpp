/*
 * Edits, compares and converts lists of pitches, leaving the rules for a single pitch to
 * TrecZvk4Pitch. No state is kept between calls; the editing functions change the caller's list in
 * place, and those that take an index leave the list alone when it is out of range. Octave shifts
 * test the whole list before touching it, while transposing finds out pitch by pitch. The
 * conversions lead to and from MIDI notes and ABC text.
 */
#include "symbols/ZvkPitches.h"

#include "symbols/ZvkABCNoteToken.h"

#include <algorithm>

TZvk4Pitches Pitches_Copy(const TZvk4Pitches& APitches)
{
    return TZvk4Pitches(APitches.cbegin(), APitches.cend());
}

int Pitches_IndexOf(const TZvk4Pitches& APitches, const TrecZvk4Pitch& APitch)
{
    for (int i = 0; i < APitches.size(); ++i)
        if (APitches[i] == APitch)
            return i;
    return -1;
}

// Compares each pitch with those after it and returns the earlier one of the first equal pair
// found.
int Pitches_IndexOfFirstDuplicate(const TZvk4Pitches& APitches)
{
    for (int i = 0; i < APitches.size(); ++i)
        for (int j = i + 1; j < APitches.size(); ++j)
            if (APitches[i] == APitches[j])
                return i;
    return -1;
}

bool Pitches_RemoveDuplicates(TZvk4Pitches& APitches)
{
    bool bDeleted = false;
    // Searches afresh after each removal because the indexes have shifted. The earlier twin goes
    // and the last one stays: A, B, A becomes B, A. Each round shortens the list, so the loop
    // ends.
    for (int i = Pitches_IndexOfFirstDuplicate(APitches); i >= 0; i = Pitches_IndexOfFirstDuplicate(APitches))
    {
        APitches.removeAt(i);
        bDeleted = true;
    }
    return bDeleted;
}

void Pitches_Delete(TZvk4Pitches& APitches, int AIndex)
{
    if (AIndex >= 0 && AIndex < APitches.size())
        APitches.removeAt(AIndex);
}

void Pitches_Sort(TZvk4Pitches& APitches, bool bReverse)
{
    // Both orders use only the pitch's greater-than operator, with the operands swapped for
    // ascending. The sort is stable, so pitches that rank equal keep their order in either
    // direction.
    if (bReverse)
        std::stable_sort(APitches.begin(), APitches.end(),
                         [](const TrecZvk4Pitch& a, const TrecZvk4Pitch& b) { return a > b; });
    else
        std::stable_sort(APitches.begin(), APitches.end(),
                         [](const TrecZvk4Pitch& a, const TrecZvk4Pitch& b) { return b > a; });
}

bool Pitches_IsSame(const TZvk4Pitches& A, const TZvk4Pitches& B)
{
    // Two empty lists do not count as the same. The comparison goes position by position, so equal
    // pitches in a different order differ too.
    if (A.isEmpty() || A.size() != B.size())
        return false;
    for (int i = 0; i < A.size(); ++i)
        if (!(A[i] == B[i]))
            return false;
    return true;
}

bool Pitches_IsSingle(const TZvk4Pitches& APitches)
{
    return APitches.size() == 1;
}

bool Pitches_CanIncreaseOctave(const TZvk4Pitches& APitches)
{
    // The empty test is needed because all_of is true for an empty range. A pitch at octave 3 may
    // still rise to 4, the highest octave reached here; the way down ends at -4 likewise.
    return !APitches.isEmpty()
        && std::all_of(APitches.cbegin(), APitches.cend(), [](const TrecZvk4Pitch& p) { return p.Octave < 4; });
}

bool Pitches_CanDecreaseOctave(const TZvk4Pitches& APitches)
{
    return !APitches.isEmpty()
        && std::all_of(APitches.cbegin(), APitches.cend(), [](const TrecZvk4Pitch& p) { return p.Octave > -4; });
}

bool Pitches_IncreaseOctave(TZvk4Pitches& APitches)
{
    // Checked for the whole list first, so a chord moves as one: with octaves 2 and 4 nothing
    // changes and the result is false.
    if (!Pitches_CanIncreaseOctave(APitches))
        return false;
    for (TrecZvk4Pitch& p : APitches)
        p.Octave = TZvk4Octave(p.Octave + 1);
    return true;
}

bool Pitches_DecreaseOctave(TZvk4Pitches& APitches)
{
    if (!Pitches_CanDecreaseOctave(APitches))
        return false;
    for (TrecZvk4Pitch& p : APitches)
        p.Octave = TZvk4Octave(p.Octave - 1);
    return true;
}

bool Pitches_CanTranspose(const TZvk4Pitches& APitches, int AOffset, bool bUseFlat)
{
    return !APitches.isEmpty() && std::all_of(APitches.cbegin(), APitches.cend(), [&](const TrecZvk4Pitch& p) {
               // Asks about semitone steps only, so the answer does not cover a Pitches_Transpose
               // call with bSemitone false.
               return p.CanTranspose_Semitone(AOffset, bUseFlat);
           });
}

bool Pitches_Transpose(TZvk4Pitches& APitches, int AOffset, bool bSemitone, bool bUseFlat)
{
    // Stops at the first pitch that refuses; those before it have already been moved when false is
    // returned. An empty list gives true, unlike in Pitches_CanTranspose.
    for (TrecZvk4Pitch& p : APitches)
        if (!p.Transpose(AOffset, bSemitone, bUseFlat))
            return false;
    return true;
}

bool Pitches_TransposeItem(TZvk4Pitches& APitches, int AIndex, int AOffset, bool bSemitone, bool bUseFlat)
{
    if (AIndex < 0 || AIndex >= APitches.size())
        return false;
    return APitches[AIndex].Transpose(AOffset, bSemitone, bUseFlat);
}

bool Pitches_SetAccidental(TZvk4Pitches& APitches, int AIndex, TZvk4Accidental AAccidental)
{
    if (AIndex < 0 || AIndex >= APitches.size())
        return false;
    APitches[AIndex].Accidental = AAccidental;
    return true;
}

bool Pitches_IncludeSharp3(const TZvk4Pitches& APitches)
{
    return std::any_of(APitches.cbegin(), APitches.cend(), [](const TrecZvk4Pitch& p) { return p.IncludeSharp3(); });
}

TZvk4MidiNotes Pitches_GetMidiNotes(const TZvk4Pitches& APitches, int ATranspose)
{
    TZvk4MidiNotes notes;
    notes.reserve(APitches.size());
    // A pitch without a known digit still yields an entry, 0, so note i always belongs to pitch i.
    for (const TrecZvk4Pitch& p : APitches)
        notes.append(p.Digit == DigitUnkown ? TZvk4MidiNote(0) : p.ToMidiNote(ATranspose));
    return notes;
}

TZvk4Pitches Pitches_FromMidiNotes(const TZvk4MidiNotes& ANotes, int AOffset, bool bUseFlat)
{
    TZvk4Pitches pitches;
    pitches.reserve(ANotes.size());
    for (TZvk4MidiNote n : ANotes)
    {
        TrecZvk4Pitch p;
        // The offset is taken off before the conversion: note 62 with offset 2 becomes the pitch
        // of note 60.
        p.FromMidiNote(int(n) - AOffset, bUseFlat);
        pitches.append(p);
    }
    return pitches;
}

TZvk4MidiNotes MidiNotes_AddOffset(const TZvk4MidiNotes& ANotes, int AOffset)
{
    TZvk4MidiNotes notes;
    notes.reserve(ANotes.size());
    // The sum is formed as int and then held within the MIDI range, so 120 plus 10 gives 127 and 5
    // minus 10 gives 0. A clamped note does not return to its old value when the opposite offset
    // is added.
    for (TZvk4MidiNote n : ANotes)
        notes.append(TZvk4MidiNote(std::clamp(int(n) + AOffset, 0, 127)));
    return notes;
}

TZvk4Pitches Pitches_FromABCText(const QString& AText)
{
    TrecZvk4ABCParseInfo_Note note;
    int endPos = -1;
    // Empty text and text the parser rejects both give an empty list. The end position is required
    // by the parser but not used here.
    if (AText.isEmpty() || !ABC_SymbolNote_ParseNote(AText, TQXRange(0, int(AText.size())), note, endPos))
        return {};
    return note.Pitches.Value;
}

QString Pitches_ToABCText(const TZvk4Pitches& APitches)
{
    QString s;
    for (const TrecZvk4Pitch& p : APitches)
        s += p.ToABCText();
    return s;
}

QString Pitches_ToABCText_WithAWCoef(const TZvk4Pitches& APitches, float Value)
{
    // The suffix follows every pitch, not just the last; a value of 1.5 is written as {C:1.500}.
    const QString aw = QStringLiteral("{C:") + QString::number(double(Value), 'f', 3) + QStringLiteral("}");
    QString s;
    for (const TrecZvk4Pitch& p : APitches)
        s += p.ToABCText() + aw;
    return s;
}

QString Pitches_ToABCText_InBraces(const TZvk4Pitches& APitches)
{
    return QStringLiteral("{") + Pitches_ToABCText(APitches) + QStringLiteral("}");
}

QString Pitches_ToABCText_AsChord(const TZvk4Pitches& APitches)
{
    // A single pitch needs no brackets; an empty list comes out as a bare pair of them.
    if (Pitches_IsSingle(APitches))
        return APitches[0].ToABCText();
    return QStringLiteral("[") + Pitches_ToABCText(APitches) + QStringLiteral("]");
}
