#include "io/midiimport/TrecSimpleNoteGroup_FullMeasure.h"

void TrecSimpleNoteGroup_FullMeasure::RewriteAccidental(TAccidentalModeForMidiImport AccidentalMode)
{
    (void)AccidentalMode;
    
}

void TrecSimpleNoteGroup_FullMeasure::ProcessAccidental()
{
    
}

QString TrecSimpleNoteGroup_FullMeasure::ToABCText(bool bWithMeter, bool bWithKey, bool bWithTempo, const TrecZvk4Meter& NewMeter, int NewKey, float NewTempo, bool bBarlineIsFinish) const
{
    (void)bWithMeter;
    (void)bWithKey;
    (void)bWithTempo;
    (void)NewMeter;
    (void)NewKey;
    (void)NewTempo;
    (void)bBarlineIsFinish;
    return {};
}
