#pragma once

#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "symbols/TrecComplexRhythmDataItem.h"

#include <QList>
#include <QString>

// A drum pattern: a metronome-style pattern (simple mode) or strokes played in order.
struct TrecComplexRhythmDataItems
{
    bool bSimpleMode = false;
    TrecZvk5MakeBufferOptions_MetronomeData Data_SimpleMode;
    QList<TrecComplexRhythmDataItem> Data_NormalMode;

    TrecComplexRhythmDataItems() { SetToInvalid(); }
    void SetToInvalid();
    bool IsInvalid() const;
    void NormalMode_AddItem(const TrecComplexRhythmDataItem& AItem) { Data_NormalMode.append(AItem); }
    void NormalMode_AddItem(const QString& ShortNameWithPlus, float ADuration_4th);
    // Built-in patterns 0..47 and fill-ins 0..14; other types leave the pattern empty.
    void NormalMode_SetToPopularType(int AType);
    void NormalMode_SetToFillInType(int AType);
    // Metronome data, "Popular"/"FillIn" and a number 1..100, or "{" stroke items "}".
    void FromABCText(const QString& ABCText);
    // Simple mode: the metronome's events. Normal mode: the valid strokes end to end from time 0,
    // rests as rest items. Empty for an invalid pattern or meter, or MaxDuration not above 0.
    TrecMidiDataBufferItems GetMidiBufferItems(const TrecZvk4Meter& AMeter, float MaxDuration, int Vel) const;
};
