#pragma once

#include "ZvkMusicXmlTypes.h"

#include <QList>
#include <QString>

// The values one note of a tuplet writes.
struct TrecXmlTupletInfo
{
    int DV_PerNote_Division = 0;  // this note's duration in divisions
    int DV_Total_Division = 0;    // the whole tuplet's duration in divisions
    QString sDVType;              // the note's type
    QString sTupletType;          // "start", "stop" or empty
    int actual_notes = 0;
    int normal_notes = 0;
};

// A note's place in a tuplet of TotalNoteCount symbols whose first note has UnderlineCount
// underlines, with the durations the score gives the note and the tuplet.
struct TrecXmlTuplet
{
    TXmlLineSymbolType Pos = xstNone;
    int TotalNoteCount = 3;
    int UnderlineCount = 1;
    // In quarter notes: the note's duration and written value; the written values of all the
    // tuplet's notes, the tuplet's duration and its shortest written value.
    float NoteDV = 0.0f;
    float WrittenDV = 0.0f;
    float WrittenSumDV = 0.0f;
    float TotalDV = 0.0f;
    float MinWrittenDV = 0.0f;
    // The divisions written for the tuplet's notes before this one.
    int DivisionsBefore = 0;

    bool IsValid() const { return Pos != xstNone && TotalNoteCount != 0; }
    void SetToInvalid() { *this = TrecXmlTuplet(); }
    // The two triplets of two notes: a quarter then an eighth, or an eighth then a quarter.
    bool IsSpecail3Tuplet_4thAnd8th() const { return TotalNoteCount == 2 && UnderlineCount == 0; }
    bool IsSpecail3Tuplet_8thAnd4th() const { return TotalNoteCount == 2 && UnderlineCount == 1; }
    bool IsSpecail3Tuplet() const { return IsSpecail3Tuplet_4thAnd8th() || IsSpecail3Tuplet_8thAnd4th(); }

    // The note's values: its own duration in divisions (the last note takes what rounding left,
    // so the tuplet sums to its total), the type of its written value, and the tuplet's written
    // and real lengths counted in its shortest written value.
    TrecXmlTupletInfo GetInfo() const;

    // One record per symbol of a tuplet, from each symbol's written value and duration (0 for a
    // symbol that is no note) and the first note's underline count.
    static QList<TrecXmlTuplet> OfSymbols(const QList<float>& AWrittenDV, const QList<float>& ANoteDV,
                                          int AUnderlineCount);
};
