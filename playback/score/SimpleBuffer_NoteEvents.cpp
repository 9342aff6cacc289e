#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "symbols/TrecZvk4SymbolCalcInfo.h"

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_ForNote(int APartIndex, int ANote, const TrecZvk5MakeBufferOptions&,
                                                   float ADuration_Force, float& AtTime_End, float AtTime, bool,
                                                   bool bAsTie)
{
    AtTime_End = AtTime;
    if (!Basic_IsNote(ANote) || !gZvk4Melody)
        return false;
    const float D = ADuration_Force >= 0 ? ADuration_Force : Basic_GetDV(ANote);
    const TrecZvk4SymbolCalcInfo* Info = Basic_GetCalcInfoPtr(ANote);
    QVector<std::uint8_t> Notes;
    for (std::uint8_t n : Info->MidiNotes)
        Notes.append(n);
    if (bAsTie || Notes.isEmpty() || Notes.first() == 0)
        gZvk4Melody->AddRest_PartIndex(APartIndex, AtTime, D, ANote);
    else
        gZvk4Melody->AddNotes_PartIndex(APartIndex, Notes, AtTime, D, ANote);
    AtTime_End = AtTime + D;
    return true;
}

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_ForNote_Tie_ForSinglePart(int APartIndex, int ANote,
                                                                     const TrecZvk5MakeBufferOptions& AOptions,
                                                                     float& AtTime_End, int& ANoteForTieEnd,
                                                                     int AMaxNoteForTieEnd, float AtTime, bool bIsPickup)
{
    ANoteForTieEnd = ANote;
    AtTime_End = AtTime;
    if (!Basic_IsNote(ANote) || ANote > AMaxNoteForTieEnd)
        return false;
    return _Melody_MakeBuffer_ForNote(APartIndex, ANote, AOptions, -1, AtTime_End, AtTime, bIsPickup, false);
}

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_ForNote_Tie_ForMultiPart(int APartIndex, int ANote,
                                                                    TQXRange& TieNotes_ContinueToNextSystemLine,
                                                                    const TrecZvk5MakeBufferOptions& AOptions,
                                                                    float& AtTime_End, int& ANoteForTieEnd,
                                                                    int AMaxNoteForTieEnd, float AtTime, bool bIsPickup)
{
    TieNotes_ContinueToNextSystemLine = TQXRange::Invalid();
    return _Melody_MakeBuffer_ForNote_Tie_ForSinglePart(APartIndex, ANote, AOptions, AtTime_End, ANoteForTieEnd,
                                                        AMaxNoteForTieEnd, AtTime, bIsPickup);
}

bool TZvk4SimpleBuffer::_Melody_MakeBuffer_ForFirstNoteOfMeasure(int, int, const TrecZvk5MakeBufferOptions&, float,
                                                                 bool)
{
    return true;
}
