#include "io/midiimport/TrecSimpleNote.h"

void TrecSimpleNote::Initialize()
{
    
}

bool TrecSimpleNote::IsRest() const
{
    return false;
}

TrecZvk4Pitch TrecSimpleNote::GetPitchFromMidiNoteIndexAndTranspose(int n, int t)
{
    (void)n;
    (void)t;
    return {};
}

void TrecSimpleNote::AddSingleNote_PitchOnly_FromSimpleMidiEventPtr(const TrecSimpleMidiEvent* APEvent, int ATranspose)
{
    (void)APEvent;
    (void)ATranspose;
    
}

void TrecSimpleNote::InitializeToChord2(const QVector<const TrecSimpleMidiEvent*>& APEventArray_ForPitches, TZvk4Duration ADuration, int ATranspose)
{
    (void)APEventArray_ForPitches;
    (void)ADuration;
    (void)ATranspose;
    
}

void TrecSimpleNote::RewriteAddidental(TAccidentalModeForMidiImport AccidentalMode)
{
    (void)AccidentalMode;
    
}

QString TrecSimpleNote::ToABCText() const
{
    return {};
}
