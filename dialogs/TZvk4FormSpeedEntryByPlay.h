#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "playback/TrecMidiRecordEventBuffer.h"

#include <QString>

#include <cstdint>

class QWidget;

struct TrecZvk4Info_SpeedEntryByPlay
{
    TrecZvk4Meter Meter;
    bool bHalfBeatPerTap = false;
    TResolutionMode Resoluation = rmAuto;
    // Index of the tap-method list.
    std::int32_t TapMethod = 0;
    // Index of the MIDI-keyboard list, 0 = none.
    std::int32_t MidiInDev = 0;
    // The result: note text.
    QString ABCText;

    // 4/4, one tap a beat, automatic resolution, Space taps, no MIDI keyboard, no text.
    void SetToDefault() { *this = TrecZvk4Info_SpeedEntryByPlay(); }
};

// The entry-by-playing window ("演奏出谱"). From the second accepted call of a run on, Info is
// first replaced by the last accepted record. True on OK with the record read back.
bool ExecuteSpeedEntryByPlay(TrecZvk4Info_SpeedEntryByPlay& Info, QWidget* AParent = nullptr);

// (The window class is declared below by its builder.)
