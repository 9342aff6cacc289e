/*
 * Fills, queries and rounds one timed event of the import, be it a note, a rest or a program, key,
 * tempo or tact change. The initialisers reset the whole record before setting the fields of their
 * kind, and the typed readers check the kind before handing those fields out. A note's end is not
 * stored but worked out as start plus duration, so the time setters recompute the duration to
 * place the end. Quantize applies its rounded times through these setters.
 */
#include "io/midiimport/TrecSimpleMidiEvent.h"

#include "foundation/Zvk4Geometry.h"

#include <cmath>

void TrecSimpleMidiEvent::SetToInvalid()
{
    *this = TrecSimpleMidiEvent();
}

bool TrecSimpleMidiEvent::IsValid() const
{
    // The default start of -1 fails here, so a freshly reset record stays invalid until an
    // initialiser gives it a time.
    if (AtTime_4th < 0.0f)
        return false;
    // Rests are notes too and need a positive length; the other kinds are valid with any start
    // from 0 on.
    return !(IsNote() && NoteDuration_4th <= 0.0f);
}

void TrecSimpleMidiEvent::InitialzeToNote(float aAtTime_4th, int ch, int Pitch, float Duration)
{
    // The reset also clears the tuplet mark, so NoteTupletType has to be set after this call, not
    // before.
    SetToInvalid();
    AtTime_4th = aAtTime_4th;
    aType = smetNote;
    NoteChannel = ch;
    NotePitch = Pitch;
    NoteDuration_4th = Duration;
}

void TrecSimpleMidiEvent::InitialzeToRest(float aAtTime_4th, int ch, float Duration)
{
    InitialzeToNote(aAtTime_4th, ch, -1, Duration);
}

void TrecSimpleMidiEvent::InitialzeToProgramChange(float aAtTime_4th, int ch, int Program)
{
    SetToInvalid();
    AtTime_4th = aAtTime_4th;
    aType = smetProgramChange;
    ProgramChannel = ch;
    aProgram = Program;
}

void TrecSimpleMidiEvent::InitialzeToKeyChange(float aAtTime_4th, int Key)
{
    SetToInvalid();
    AtTime_4th = aAtTime_4th;
    aType = smetKeyChange;
    aKey = Key;
}

void TrecSimpleMidiEvent::InitialzeToTempoChange(float aAtTime_4th, float Tempo)
{
    SetToInvalid();
    AtTime_4th = aAtTime_4th;
    aType = smetTempoChange;
    aTempo_BPM = Tempo;
}

void TrecSimpleMidiEvent::InitialzeToTactChange(float aAtTime_4th, const TTact& Tact)
{
    SetToInvalid();
    AtTime_4th = aAtTime_4th;
    aType = smetTactChange;
    aTact = Tact;
}

float TrecSimpleMidiEvent::GetEventEndTime() const
{
    return IsNote() ? AtTime_4th + NoteDuration_4th : AtTime_4th;
}

float TrecSimpleMidiEvent::GetEventDuration() const
{
    return IsNote() ? NoteDuration_4th : 0.0f;
}

bool TrecSimpleMidiEvent::AtTimeIsZero() const
{
    // There is no lower bound, so a negative start, including the -1 of a reset record, counts as
    // zero too.
    return AtTime_4th < 0.05f;
}

bool TrecSimpleMidiEvent::IsNote(int& ch, int& Pitch, float& Duration) const
{
    // On false the three outputs keep whatever the caller had in them.
    if (!IsNote())
        return false;
    ch = NoteChannel;
    Pitch = NotePitch;
    Duration = NoteDuration_4th;
    return true;
}

bool TrecSimpleMidiEvent::IsNote_Rest() const
{
    return IsNote() && NotePitch < 0;
}

bool TrecSimpleMidiEvent::IsNormalNote_Simple() const
{
    return IsNote() && NotePitch >= 0;
}

bool TrecSimpleMidiEvent::IsProgramChange(int& ch, int& Program) const
{
    if (aType != smetProgramChange)
        return false;
    ch = ProgramChannel;
    Program = aProgram;
    return true;
}

bool TrecSimpleMidiEvent::IsKeyChange(int& Key) const
{
    if (aType != smetKeyChange)
        return false;
    Key = aKey;
    return true;
}

bool TrecSimpleMidiEvent::IsTempoChange(float& Tempo) const
{
    if (aType != smetTempoChange)
        return false;
    Tempo = aTempo_BPM;
    return true;
}

bool TrecSimpleMidiEvent::IsTactChange(TTact& Tact) const
{
    if (aType != smetTactChange)
        return false;
    Tact = aTact;
    return true;
}

bool TrecSimpleMidiEvent::IsStartsAtTime(float t, float Err) const
{
    return IsNote() && std::fabs(t - AtTime_4th) <= Err;
}

bool TrecSimpleMidiEvent::IsAfterTime(float t, float Err) const
{
    return AtTime_4th > t + Err;
}

bool TrecSimpleMidiEvent::IsInlucdeAtTime(float t, bool bWithStart, bool bWithEnd, float Err) const
{
    if (!IsNote())
        return false;
    // Err widens an included edge and narrows an excluded one. A note from 1 to 2 with Err 0.1,
    // start included and end excluded, covers 0.9 to 1.9.
    const float lo = bWithStart ? AtTime_4th - Err : AtTime_4th + Err;
    const float End = GetEventEndTime();
    const float hi = bWithEnd ? End + Err : End - Err;
    return lo <= t && t <= hi;
}

void TrecSimpleMidiEvent::SetTime_Start(float v)
{
    if (!IsNote())
        return;
    // The end must be read before AtTime_4th changes, because it is computed from it. A start at
    // or past the end leaves a duration of 0 or less, which IsValid rejects.
    const float End = GetEventEndTime();
    AtTime_4th = v;
    NoteDuration_4th = End - v;
}

void TrecSimpleMidiEvent::SetTime_End(float v)
{
    if (IsNote())
        NoteDuration_4th = v - AtTime_4th;
}

void TrecSimpleMidiEvent::SetTime_StartAndEnd(float s, float e)
{
    if (!IsNote())
        return;
    AtTime_4th = s;
    NoteDuration_4th = e - s;
}

void TrecSimpleMidiEvent::Quantize(float Res)
{
    if (Res <= 0.0f)
        return;
    const auto Round = [Res](float v) { return Res * float(RoundHalfUp(double(v) / double(Res))); };
    if (TupletType_IsTuplet(NoteTupletType))
    {
        // Only a tuplet's start member moves, and only its start.
        if (TupletType_IsStart(NoteTupletType))
            SetTime_Start(Round(AtTime_4th));
        return;
    }
    // A plain note has both edges rounded separately, so its length may change as well as its
    // place.
    const float s = AtTime_4th;
    const float e = GetEventEndTime();
    float qs = Round(s);
    float qe = Round(e);
    // Without this a short note would shrink to length 0 and become invalid. With Res 0.5, a note
    // from 0.05 to 0.1 rounds to 0 and 0, and its end moves to 0.5; one from 0.9 to 1.0 rounds to
    // 1 and 1, and its start moves to 0.5. Equal distances move the start.
    if (qs == qe)
    {
        // The side further from the common grid point moves away by one step.
        if (std::fabs(e - qe) > std::fabs(s - qs))
            qe = qs + Res;
        else
            qs = qe - Res;
    }
    // The setter ignores everything but notes, so the other kinds keep their exact time.
    SetTime_StartAndEnd(qs, qe);
}

bool TrecSimpleMidiEvent::IsTuplet() const
{
    return IsValid() && TupletType_IsTuplet(NoteTupletType);
}

bool TrecSimpleMidiEvent::IsTupletStart() const
{
    return IsValid() && TupletType_IsStart(NoteTupletType);
}

bool TrecSimpleMidiEvent::IsTupletEnd() const
{
    return IsValid() && TupletType_IsEnd(NoteTupletType);
}
