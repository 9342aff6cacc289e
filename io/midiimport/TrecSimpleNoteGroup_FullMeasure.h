#pragma once

#include "foundation/TAccidentalModeForMidiImport.h"
#include "foundation/TrecZvk4Meter.h"
#include "io/midiimport/TrecSimpleNoteGroup.h"

#include <QString>
#include <QVector>

// One measure of one channel of the MIDI import.
struct TrecSimpleNoteGroup_FullMeasure
{
    QVector<TrecSimpleNoteGroup> NoteGroupArray;
    TrecZvk4Meter Meter;

    void Clear() { *this = TrecSimpleNoteGroup_FullMeasure(); }
    bool IsEmpty() const { return NoteGroupArray.isEmpty(); }
    void AddItem(const TrecSimpleNoteGroup& AGroup) { NoteGroupArray.append(AGroup); }
    // Respells every pitch of the measure in the mode.
    void RewriteAccidental(TAccidentalModeForMidiImport AccidentalMode);
    // An accidental holds to the measure's end: later repeats lose theirs, the first plain
    // repeat gets a natural.
    void ProcessAccidental();
    // " " prefix " " body: the meter and the quoted key/tempo/gap marks when asked, the groups
    // and the bar line (" |] " for the last measure, else " | ").
    QString ToABCText(bool bWithMeter, bool bWithKey, bool bWithTempo, const TrecZvk4Meter& NewMeter, int NewKey,
                      float NewTempo, bool bBarlineIsFinish) const;
};
