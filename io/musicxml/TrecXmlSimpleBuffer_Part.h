#pragma once

#include "io/musicxml/TrecXmlLyricVerses.h"
#include "io/musicxml/TrecXmlSimpleBuffer_Measure.h"

#include <QList>

// The measures of one read part.
struct TrecXmlSimpleBuffer_Part
{
    QList<TrecXmlSimpleBuffer_Measure> Measures;

    void AddMeasure(const TrecXmlSimpleBuffer_Measure& AMeasure) { Measures.append(AMeasure); }
    int GetMeasureCount() const { return int(Measures.size()); }
    bool IsEmpty() const { return Measures.isEmpty(); }
    // The first measure is a pickup.
    bool ExistsPickup() const;
    // Two or more staves in force in every measure (false without measures).
    bool ExistsStaves() const;
    // The divisions in force in the measure; 0 out of range.
    int Measure_GetRealTimeDivisions(int AIndex) const;

    // --- as document text ---
    // Barline codes and voltas moved to where the notation writes them, then the written
    // values and numbers of the tuplets of both lists.
    void ProcessBeforeToABCText();
    void ProcessBeforeToABCText_BarlineAndFangZi();
    void ProcessBeforeToABCText_Tuplet(bool bForStave);
    // The part's voice text, five measures on the first line and four on the next; the second
    // stave after "$" when asked and the part has staves throughout.
    QString ToABCText_Voice(bool bIncludeStave);
    // The verses of the main list as ".Words" lines.
    QString ToABCText_Lyrics() const;
    TrecXmlLyricVerses ScanAllLyricVerses() const;
    TrecXmlLyricVerseItems ScanLyricVerse(int AVerseNumber) const;
};
