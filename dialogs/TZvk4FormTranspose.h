#pragma once

#include <QString>

class QWidget;
class TZvk4SimpleBuffer;

struct TrecZvk4FormInfo_Transpose
{
    // Semitones; the notes keep their sounding pitch and the new key is OldKey - Offset.
    int Offset = 0;
    bool bUseFlat = false;
    // The key in force at the range's first note, as semitones above C; read, never written.
    int OldKey = 0;
    bool bAddKeyChange = true;

    void SetToDefault() { *this = TrecZvk4FormInfo_Transpose(); }
};

// "C", "bD(#C)", ... "B".
QString Transpose_KeyName12(int AKey);
// The offset (-5..6) that leads from AOldKey to ATargetKey.
int Transpose_OffsetToKey(int AOldKey, int ATargetKey);

// The transposition dialog ("移调"). AModel (may be null) serves the key guess. True on OK with
// Offset, bUseFlat and bAddKeyChange read back.
bool ExecuteTranspose(TrecZvk4FormInfo_Transpose& AInfo, const TZvk4SimpleBuffer* AModel, QWidget* AParent);
