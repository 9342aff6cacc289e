#pragma once

#include "TrecJianPuPitch.h"
#include "TrecXmlTuplet.h"
#include "TrecZvkMusicXmlNote_Lyric.h"
#include "ZvkMusicXmlTypes.h"

#include <QList>
#include <QString>

// One note as the score model describes it. Duration is in quarter notes.
struct TrecZvkMusicXmlNote_Full_Detail_JianPu
{
    TrecJianPuPitch MainPitch;
    float Duration = 0.0f;
    QList<TrecJianPuPitch> GracePitches;
    QList<TrecJianPuPitch> ChordPitches;
    TrecXmlTuplet Tuplet;
    TXmlLineSymbolType Beam = xstNone;
    TXmlLineSymbolType Tie = xstNone;
    QList<TXmlLineSymbolType> arr_SlurType;
    QList<int> arr_SlurDepth;
    TXmlArticulationType Articulation = xatNone;
    QList<TrecZvkMusicXmlNote_Lyric> Lyrics;

    bool IsValid() const { return MainPitch.IsValid() && Duration > 0; }

    // Every note element of the note, pitches in the current key: its grace notes, the note,
    // then its chord notes. An invalid note writes nothing.
    QString ToXml() const;

    // The rest of a measure without notes: the meter's whole length, no type.
    static QString ToXml_WholeMeasureRest(int AMeterFenZi, int AMeterFenMu);
};
