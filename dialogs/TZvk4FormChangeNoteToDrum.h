#pragma once

#include "foundation/TrecZvk4Meter.h"

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_ChangeNoteToDrum
{
    // Insert new drum notes at the caret instead of converting the selected notes.
    bool bInsertChar = false;
    // The drum names, as typed.
    QString Value;
    // The notes the preview converts, from the note on the full beat.
    QString ABCText_Voice;
    int NoteOffset_FullBeat = 0;
    TrecZvk4Meter InitMeter_FullBeat;
    int InitBeatPos_8thCount_FullBeat = 0;

    void SetToDefault() { *this = TrecZvk4FormInfo_ChangeNoteToDrum(); }
};

// The drum text with blanks removed, as the dialog returns it.
QString ChangeNoteToDrum_NormalizeValue(const QString& AText);
// The voice text the preview draws for a drum text: the names written out when inserting,
// else the sample notes converted.
QString ChangeNoteToDrum_PreviewVoiceText(const TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, const QString& ADrumText);

// The drum dialog; true on OK with Value read back.
bool ExecuteChangeNoteToDrum(TrecZvk4FormInfo_ChangeNoteToDrum& AInfo, QWidget* AParent);
