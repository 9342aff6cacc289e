#pragma once

#include "TrecJianPuPitch.h"
#include "TrecXmlTuplet.h"
#include "ZvkMusicXmlTypes.h"

#include <QList>
#include <QString>

// One lyric syllable of a note.
struct TrecZvkMusicXmlNote_Lyric
{
    int Verse = 0;
    QString Text;

    bool IsValid() const { return Verse >= 1 && !Text.isEmpty(); }
};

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

    // The rest of a measure without notes: the meter's whole length, no type.
    static QString ToXml_WholeMeasureRest(int AMeterFenZi, int AMeterFenMu);
};
