#pragma once

#include "ZvkMusicXmlTypes.h"

#include <QString>

// The values one note of a tuplet writes.
struct TrecXmlTupletInfo
{
    int DV_PerNote_Division = 0;  // this note's duration in divisions
    int DV_Total_Division = 0;    // the whole tuplet's duration in divisions
    QString sDVType;              // the note's type
    QString sBeamType;            // "begin", "continue", "end" or empty
    QString sTupletType;          // "start", "stop" or empty
    int actual_notes = 0;
    int normal_notes = 0;
};

// A note's place in a tuplet of TotalNoteCount notes with UnderlineCount underlines each.
struct TrecXmlTuplet
{
    TXmlLineSymbolType Pos = xstNone;
    int TotalNoteCount = 3;
    int UnderlineCount = 1;

    bool IsValid() const { return Pos != xstNone && TotalNoteCount != 0; }
    void SetToInvalid()
    {
        Pos = xstNone;
        TotalNoteCount = 3;
        UnderlineCount = 1;
    }
    // The two triplets of two notes: a quarter then an eighth, or an eighth then a quarter.
    bool IsSpecail3Tuplet_4thAnd8th() const { return TotalNoteCount == 2 && UnderlineCount == 0; }
    bool IsSpecail3Tuplet_8thAnd4th() const { return TotalNoteCount == 2 && UnderlineCount == 1; }
    bool IsSpecail3Tuplet() const { return IsSpecail3Tuplet_4thAnd8th() || IsSpecail3Tuplet_8thAnd4th(); }

    // The note's values. The notes of a tuplet share the whole duration; the last note takes
    // what rounding left over, so the tuplet sums to its total.
    TrecXmlTupletInfo GetInfo() const;
};
