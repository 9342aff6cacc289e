/*
 * Represents a jianpu note as digit, octave and accidental, and converts it to and from MIDI
 * numbers, transposes, compares, respells and prints it. Digit selects the kind: Digit0 is a rest,
 * DigitDrum hands over to DrumPitch, DigitUnkown marks an invalid pitch. Semitone transposition
 * goes through ToMidiNote and FromMidiNote and so chooses the spelling anew, while the natural one
 * moves the digit itself. A false from FromMidiNote does not mean unchanged, since a rest or drum
 * is stored first.
 */
#include "foundation/TrecZvk4Pitch.h"

#include <algorithm>
#include <array>

namespace {

// Semitones above 1 for the digits 1..7.
constexpr std::array<int, 8> cDigitSemitone = {0, 0, 2, 4, 5, 7, 9, 11};

struct TBlackKeyForm
{
    TZvk4Digit Digit;
    TZvk4Accidental Accidental;
};

// The written forms of the semitone 0..11 above 1: natural, sharp form, flat form.
struct TSemitoneForms
{
    TBlackKeyForm Natural;
    TBlackKeyForm Sharp;
    TBlackKeyForm Flat;
};

// Indexed by semitone. White keys hold the same form in all three columns, so a lookup by Sharp or
// Flat needs no test for black keys.
constexpr std::array<TSemitoneForms, 12> cSemitoneForms = {{
    {{Digit1, ssNone}, {Digit1, ssNone}, {Digit1, ssNone}},
    {{Digit1, ssSharp}, {Digit1, ssSharp}, {Digit2, ssFlat}},
    {{Digit2, ssNone}, {Digit2, ssNone}, {Digit2, ssNone}},
    {{Digit2, ssSharp}, {Digit2, ssSharp}, {Digit3, ssFlat}},
    {{Digit3, ssNone}, {Digit3, ssNone}, {Digit3, ssNone}},
    {{Digit4, ssNone}, {Digit4, ssNone}, {Digit4, ssNone}},
    {{Digit4, ssSharp}, {Digit4, ssSharp}, {Digit5, ssFlat}},
    {{Digit5, ssNone}, {Digit5, ssNone}, {Digit5, ssNone}},
    {{Digit5, ssSharp}, {Digit5, ssSharp}, {Digit6, ssFlat}},
    {{Digit6, ssNone}, {Digit6, ssNone}, {Digit6, ssNone}},
    {{Digit6, ssSharp}, {Digit6, ssSharp}, {Digit7, ssFlat}},
    {{Digit7, ssNone}, {Digit7, ssNone}, {Digit7, ssNone}},
}};

bool IsBlackKey(int ASemitone)
{
    return ASemitone == 1 || ASemitone == 3 || ASemitone == 6 || ASemitone == 8 || ASemitone == 10;
}

// Letters (1 = C .. 7 = B) in the order keys alter them.
constexpr std::array<int, 7> cSharpOrder = {4, 1, 5, 2, 6, 3, 7};
// The first n entries are the letters that n flats lower: two flats take 7 and 3.
constexpr std::array<int, 7> cFlatOrder = {7, 3, 6, 2, 5, 1, 4};
// Scale steps that move the tonic letter of 1..7 sharps (flats) onto 1.
constexpr std::array<int, 7> cSharpShift = {-4, -1, -5, -2, 1, -3, 0};
// Entry n - 1 belongs to n flats. Two flats have their tonic on 7, and one step up brings it to 1.
constexpr std::array<int, 7> cFlatShift = {-3, 1, -2, -5, -1, -4, 0};

} // namespace

// DrumPitch keeps its old content; the methods here read it only while Digit is DigitDrum.
void TrecZvk4Pitch::Initialize_ToNormalPitch(TZvk4Digit ADigit, TZvk4Octave AOctave, TZvk4Accidental AAccidental)
{
    Digit = ADigit;
    Octave = AOctave;
    Accidental = AAccidental;
}

void TrecZvk4Pitch::Initialize_ToNormalPitch(TZvk4Digit ADigit, TZvk4Octave AOctave, int AAccidental)
{
    TZvk4Accidental a = ssNone;
    if (AAccidental == -1)
        a = ssFlat;
    else if (AAccidental == 1)
        a = ssSharp;
    else if (AAccidental == 2)
        a = ssNatural;
    Initialize_ToNormalPitch(ADigit, AOctave, a);
}

void TrecZvk4Pitch::Initialize_ToRest()
{
    Initialize_ToNormalPitch(Digit0, 0, ssNone);
}

void TrecZvk4Pitch::Initialize_ToDrumPitch(const QString& APitchChar, bool AbUseCoreFont)
{
    Initialize_ToNormalPitch(DigitDrum, 0, ssNone);
    DrumPitch.Initiallize(APitchChar, AbUseCoreFont);
}

void TrecZvk4Pitch::Initialize_ToNormalPitch_FromMidiNote(int AMidiNote)
{
    if (AMidiNote == 0)
    {
        Initialize_ToRest();
        return;
    }
    // Floor division, so that a value below 0 cannot index outside the table.
    const int octave = (AMidiNote >= 0 ? AMidiNote / 12 : (AMidiNote - 11) / 12) - 5;
    const TBlackKeyForm f = cSemitoneForms[AMidiNote - (octave + 5) * 12].Sharp;
    Initialize_ToNormalPitch(f.Digit, TZvk4Octave(octave), f.Accidental);
}

// Returns true only for 12..119, which are octaves -4..4. The rest and drum numbers change the
// pitch but return false; other numbers leave it alone. 70 is semitone 10 in octave 0: flat 7 with
// bUseFlat, sharp 6 without.
bool TrecZvk4Pitch::FromMidiNote(int Value, bool bUseFlat)
{
    if (Value == cMidiNoteRest)
    {
        Initialize_ToRest();
        return false;
    }
    if (Value == cMidiNoteDrum)
    {
        Initialize_ToNormalPitch(DigitDrum, 0, ssNone);
        DrumPitch.SetToDefault();
        return false;
    }
    if (Value < 12 || Value > 119)
        return false;
    const TSemitoneForms& forms = cSemitoneForms[Value % 12];
    const TBlackKeyForm f = bUseFlat ? forms.Flat : forms.Sharp;
    Initialize_ToNormalPitch(f.Digit, TZvk4Octave(Value / 12 - 5), f.Accidental);
    return true;
}

TZvk4MidiNote TrecZvk4Pitch::ToMidiNote(int Transpose) const
{
    if (IsRest())
        return cMidiNoteRest;
    if (IsDrum())
        return cMidiNoteDrum;
    // Digit 1 in octave 0 is 60, so sharp 4 in octave 1 is 60 + 12 + 5 + 1 = 78. The clamp keeps
    // other digits inside the table.
    int n = 60 + 12 * int(Octave) + cDigitSemitone[std::clamp(int(Digit), 0, 7)] + Transpose;
    if (Accidental == ssSharp)
        ++n;
    else if (Accidental == ssFlat)
        --n;
    // Stays off 0 and 127, which would read back as a rest or a drum.
    return TZvk4MidiNote(std::clamp(n, 1, 126));
}

void TrecZvk4Pitch::SetToDefault()
{
    Initialize_ToNormalPitch(Digit1, 0, ssNone);
}

void TrecZvk4Pitch::SetToInvalid()
{
    SetToDefault();
    Digit = DigitUnkown;
}

bool TrecZvk4Pitch::IsValid() const
{
    return Digit != DigitUnkown;
}

bool TrecZvk4Pitch::IsRest() const
{
    return Digit == Digit0;
}

bool TrecZvk4Pitch::Is1to7() const
{
    return Digit_Is1to7(Digit);
}

bool TrecZvk4Pitch::IsDrum() const
{
    return Digit == DigitDrum;
}

bool TrecZvk4Pitch::IsCharDrum() const
{
    return IsDrum() && DrumPitch.IsValid();
}

bool TrecZvk4Pitch::IsShouFengQinChord(int& AChordLevel) const
{
    // Cleared first, because the test on DrumPitch is skipped for a non-drum and the caller would
    // otherwise keep an old value.
    AChordLevel = 0;
    return IsDrum() && DrumPitch.IsShouFengQinChord(AChordLevel);
}

bool TrecZvk4Pitch::IsHighTune() const
{
    return !IsDrum() && Octave > 0;
}

bool TrecZvk4Pitch::IsSharpOrFlat() const
{
    return Accidental == ssSharp || Accidental == ssFlat;
}

bool TrecZvk4Pitch::WithAccidental() const
{
    return !IsDrum() && Accidental != ssNone;
}

bool TrecZvk4Pitch::IsSharp3() const
{
    return Digit == Digit3 && Accidental == ssSharp;
}

bool TrecZvk4Pitch::IsSharp7() const
{
    return Digit == Digit7 && Accidental == ssSharp;
}

bool TrecZvk4Pitch::IsFlat1() const
{
    return Digit == Digit1 && Accidental == ssFlat;
}

bool TrecZvk4Pitch::IsFlat4() const
{
    return Digit == Digit4 && Accidental == ssFlat;
}

bool TrecZvk4Pitch::IncludeSharp3() const
{
    return IsSharp3() || IsFlat4() || IsSharp7() || IsFlat1();
}

TrecZvk4Pitch TrecZvk4Pitch::RemoveAccidental() const
{
    TrecZvk4Pitch result = *this;
    result.Accidental = ssNone;
    return result;
}

// Compares sound, not spelling: sharp 1 equals flat 2, and all drums are equal whatever their
// character. SameWith compares the spelling.
bool operator==(const TrecZvk4Pitch& a, const TrecZvk4Pitch& b)
{
    return a.ToMidiNote(0) == b.ToMidiNote(0);
}

bool operator>(const TrecZvk4Pitch& a, const TrecZvk4Pitch& b)
{
    return a.ToMidiNote(0) > b.ToMidiNote(0);
}

int TrecZvk4Pitch::CompareTo(const TrecZvk4Pitch& AnotherPitch) const
{
    const int a = ToMidiNote(0);
    const int b = AnotherPitch.ToMidiNote(0);
    if (a != b)
        return a < b ? -1 : 1;
    // For equal sound the spelling decides. Sharp 7 sounds like the 1 above it and flat 1 like the
    // 7 below, so digits alone would order these pairs the wrong way round.
    if (IsSharp3() || IsSharp7())
        return -1;
    if (IsFlat1() || IsFlat4())
        return 1;
    if (Digit < AnotherPitch.Digit)
        return -1;
    return Digit == AnotherPitch.Digit ? 0 : 1;
}

bool TrecZvk4Pitch::SameWith(const TrecZvk4Pitch& AnotherPitch) const
{
    return Digit == AnotherPitch.Digit && Octave == AnotherPitch.Octave &&
           Accidental_SameWith(Accidental, AnotherPitch.Accidental);
}

// Notes with the same digit and octave also match when just one has an accidental: 4 matches sharp
// 4, but sharp 4 does not match flat 4. A natural sign counts as an accidental. Both flags stay
// false when digit or octave differ.
bool TrecZvk4Pitch::ForTieArc_IsSamePitchTo_WithAccidental(const TrecZvk4Pitch& Another, bool& bHasAccidental_This,
                                                           bool& bHasAccidental_Another) const
{
    bHasAccidental_This = false;
    bHasAccidental_Another = false;
    if (Digit != Another.Digit || Octave != Another.Octave)
        return false;
    bHasAccidental_This = Accidental != ssNone;
    bHasAccidental_Another = Another.Accidental != ssNone;
    return Accidental == Another.Accidental || bHasAccidental_This != bHasAccidental_Another;
}

bool TrecZvk4Pitch::Transpose_Natural(int Offset, bool bKeepAccidental)
{
    if (!IsValid() || IsDrum() || !Is1to7() || Offset < -7 || Offset > 7)
        return false;
    // A whole octave moves Octave alone; the accidental stays even when bKeepAccidental is false.
    if (Offset == 7)
        return Octave_Up(Octave);
    if (Offset == -7)
        return Octave_Down(Octave);
    // Steps counted from digit 1 of the current octave: 6 up 3 gives n = 8, which is digit 2 one
    // octave higher.
    const int n = Offset + int(Digit) - 1;
    int newOctave;
    int newDigit;
    if (n >= 0)
    {
        newOctave = Octave + n / 7;
        newDigit = n % 7 + 1;
    }
    else
    {
        // n is -6..-1 here and division truncates towards 0, hence the extra -1 and the + 8: 2
        // down 3 gives n = -2, digit 6 one octave lower.
        newOctave = Octave + n / 7 - 1;
        newDigit = n % 7 + 8;
    }
    if (newOctave < cOctaveMin || newOctave > cOctaveMax)
        return false;
    Digit = TZvk4Digit(newDigit);
    Octave = TZvk4Octave(newOctave);
    if (!bKeepAccidental)
        Accidental = ssNone;
    return true;
}

// The result is spelled anew even for Offset 0: flat 2 with bUseFlat false becomes sharp 1. A
// result outside 12..119 fails.
bool TrecZvk4Pitch::Transpose_Semitone(int Offset, bool bUseFlat)
{
    if (!IsValid() || !Is1to7() || Offset < -12 || Offset > 12)
        return false;
    // Work on a copy: a note that falls on 0 or 127 would otherwise turn into a rest or a drum.
    TrecZvk4Pitch p = *this;
    if (!p.FromMidiNote(ToMidiNote(0) + Offset, bUseFlat))
        return false;
    *this = p;
    return true;
}

bool TrecZvk4Pitch::CanTranspose_Semitone(int Offset, bool bUseFlat) const
{
    TrecZvk4Pitch p = *this;
    return p.Transpose_Semitone(Offset, bUseFlat);
}

bool TrecZvk4Pitch::Transpose(int Offset, bool bSemitone, bool bUseFlat)
{
    return bSemitone ? Transpose_Semitone(Offset, bUseFlat) : Transpose_Natural(Offset, false);
}

bool TrecZvk4Pitch::Adjust_Natural_1th_Up()
{
    return Transpose_Natural(1, false);
}

bool TrecZvk4Pitch::Adjust_Natural_1th_Down()
{
    return Transpose_Natural(-1, false);
}

bool TrecZvk4Pitch::DrumPitch_NextChar()
{
    if (!IsDrum())
        return false;
    DrumPitch.NextChar();
    return true;
}

bool TrecZvk4Pitch::DrumPitch_PrevChar()
{
    if (!IsDrum())
        return false;
    DrumPitch.PrevChar();
    return true;
}

// Changes the spelling of a black key, not its sound, when its slot in Data asks for the other
// sign: sharp 1 becomes flat 2. Octave can stay, because both spellings lie in the same octave.
bool TrecZvk4Pitch::RewriteAccident(TrecZvk4RewriteAccidentAttr RewriteAttr)
{
    if (IsRest() || IsDrum() || !Is1to7())
        return false;
    RewriteAttr.UpdateData();
    if (Accidental != ssSharp && Accidental != ssFlat)
        return false;
    // Wraps flat 1 (-1) to 11 and sharp 7 (12) to 0; both are white keys and end at the next test.
    const int semitone = (cDigitSemitone[Digit] + (Accidental == ssSharp ? 1 : -1) + 12) % 12;
    if (!IsBlackKey(semitone))
        return false;
    // Slots 0..4 for the black keys between 1-2, 2-3, 4-5, 5-6, 6-7.
    const int slot = semitone == 1 ? 0 : semitone == 3 ? 1 : semitone == 6 ? 2 : semitone == 8 ? 3 : 4;
    const TSemitoneForms& forms = cSemitoneForms[semitone];
    if (Accidental == ssSharp && RewriteAttr.Data[slot] == aditFlat)
    {
        Digit = forms.Flat.Digit;
        Accidental = ssFlat;
        return true;
    }
    if (Accidental == ssFlat && RewriteAttr.Data[slot] == aditSharp)
    {
        Digit = forms.Sharp.Digit;
        Accidental = ssSharp;
        return true;
    }
    return false;
}

bool TrecZvk4Pitch::RewriteAccident2(TAccidentalModeForMidiImport AccidentalMode)
{
    TrecZvk4RewriteAccidentAttr attr;
    switch (AccidentalMode)
    {
    case ammiAuto: attr.InitializeToAuto(); break;
    case ammiAllFlat: attr.InitializeToAllFlat(); break;
    default: attr.InitializeToAllSharp(); break;
    }
    return RewriteAccident(attr);
}

// Reads the digit as a staff letter (1 = C) in a key of SharpCount sharps, or flats when negative.
// Without bConvertToShouDiao the letter stays and the accidental implied by the key is written
// out; with it the tonic is renamed to 1.
TrecZvk4Pitch TrecZvk4Pitch::StaffToJP(int SharpCount, bool bConvertToShouDiao) const
{
    TrecZvk4Pitch result = *this;
    if (!Is1to7())
    {
        result.SetToInvalid();
        return result;
    }
    if (SharpCount == 0 || SharpCount < -7 || SharpCount > 7)
        return result;
    const bool bSharpKey = SharpCount > 0;
    const int count = bSharpKey ? SharpCount : -SharpCount;
    const auto& order = bSharpKey ? cSharpOrder : cFlatOrder;
    const bool bAltered = std::find(order.begin(), order.begin() + count, int(Digit)) != order.begin() + count;
    if (!bConvertToShouDiao)
    {
        if (bAltered && Accidental == ssNone)
            result.Accidental = bSharpKey ? ssSharp : ssFlat;
        return result;
    }
    const int shift = bSharpKey ? cSharpShift[count - 1] : cFlatShift[count - 1];
    // With one sharp, 4 moves by -4 to the 7 below, which needs no sign because the key already
    // raises it.
    result.Transpose_Natural(shift, true);
    // A natural cancels the key's sign, so with one sharp a natural 4 lies a semitone under the
    // renamed 7 and becomes flat 7.
    if (bAltered && Accidental == ssNatural)
        result.Accidental = bSharpKey ? ssFlat : ssSharp;
    return result;
}

QString TrecZvk4Pitch::ToABCText() const
{
    if (IsDrum())
        return DrumPitch.ToABCText(true);
    return Accidental_ToABCText(Accidental) + Digit_ToABCText(Digit) + Octave_ToABCText(Octave);
}
