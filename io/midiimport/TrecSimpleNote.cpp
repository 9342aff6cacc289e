/*
 * Turns the note events of one chord into a written note and then into ABC text.
 * InitializeToChord2 resets the note and adds one transposed pitch per usable event; ToABCText
 * joins the pitches, the duration and the tie arcs. A note left without pitches counts as invalid
 * and gives empty text.
 */
#include "io/midiimport/TrecSimpleNote.h"

void TrecSimpleNote::Initialize()
{
    *this = TrecSimpleNote();
    Grace.SetToInvalid();
}

bool TrecSimpleNote::IsRest() const
{
    // Only the first pitch decides, so a rest has to stand at the front to be recognised.
    return !Pitches.isEmpty() && Pitches.front().IsRest();
}

TrecZvk4Pitch TrecSimpleNote::GetPitchFromMidiNoteIndexAndTranspose(int n, int t)
{
    TrecZvk4Pitch r;
    const int p = n - t;
    // n is tested on its own because a negative t could lift a rest into the valid range: n = -1
    // with t = -3 gives p = 2. Otherwise n = 62 with t = 2 gives pitch 60.
    if (n < 0 || p < 0)
        r.Initialize_ToRest();
    else if (p >= 128)
        r.SetToInvalid();
    else
        r.Initialize_ToNormalPitch_FromMidiNote(p);
    return r;
}

void TrecSimpleNote::AddSingleNote_PitchOnly_FromSimpleMidiEventPtr(const TrecSimpleMidiEvent* APEvent,
                                                                     int ATranspose)
{
    // Null, invalid and non-note entries are skipped, so the chord can end up with fewer pitches
    // than events.
    if (!APEvent || !APEvent->IsValid() || !APEvent->IsNote())
        return;
    Pitches.append(GetPitchFromMidiNoteIndexAndTranspose(APEvent->NotePitch, ATranspose));
}

void TrecSimpleNote::InitializeToChord2(const QVector<const TrecSimpleMidiEvent*>& APEventArray_ForPitches,
                                        TZvk4Duration ADuration, int ATranspose)
{
    Initialize();
    Duration = ADuration;
    for (const TrecSimpleMidiEvent* e : APEventArray_ForPitches)
        AddSingleNote_PitchOnly_FromSimpleMidiEventPtr(e, ATranspose);
}

void TrecSimpleNote::RewriteAddidental(TAccidentalModeForMidiImport AccidentalMode)
{
    for (TrecZvk4Pitch& p : Pitches)
        p.RewriteAccident2(AccidentalMode);
}

QString TrecSimpleNote::ToABCText() const
{
    if (Pitches.isEmpty())
        return QString();
    QString r;
    if (Pitches.size() == 1)
        r = Pitches.front().ToABCText();
    else
    {
        r = QStringLiteral("[");
        for (const TrecZvk4Pitch& p : Pitches)
            r += p.ToABCText();
        r += QLatin1Char(']');
    }
    r += Duration_ToABCText(Duration);
    if (!IsRest())
    {
        if (bWithLeftTieArc)
            r += QLatin1Char(')');
        if (bWithRightTieArc)
            r.prepend(QLatin1Char('('));
    }
    return r;
}
