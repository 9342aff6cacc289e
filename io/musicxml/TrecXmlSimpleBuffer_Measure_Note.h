#pragma once

#include "io/musicxml/TrecXmlSimpleBuffer_Measure_Note_Lyric.h"

#include <QList>
#include <QString>

// A note read from a file. MidiNote is the MIDI key (middle C 60; 0 for a rest or an unknown
// step), Duration is in divisions; the counts are the jianpu underlines, dashes and dots of the
// written type (all -1 for a rest without a type: a whole-measure rest). Codes: TupletType
// 1 start, 2 inside, 3 stop; Tie 1 start, 2 stop and start, 3 stop; slurs 1 start, 3 stop;
// Articulation 1 inverted mordent, 2 accent, 3 staccato, 4 tenuto, 5 fermata, 6 trill mark,
// 7 tremolo; 0 none everywhere.
struct TrecXmlSimpleBuffer_Measure_Note
{
    int AtDivisions = 0;
    int Staff = 1;
    int Voice = 1;
    bool bRest = false;
    bool bGrace = false;
    bool bChord = false;
    int MidiNote = -1;
    int Alter = 0;
    int Duration = 0;
    int UnderlineCount = 0;
    int RightLineCount = 0;
    int RightDotCount = 0;
    int TupletType = 0;
    int TupletNumber = 0;
    int Beam = 0;
    int Tie = 0;
    int Slur_Number1 = 0;
    int Slur_Number2 = 0;
    int Articulation = 0;
    QList<TrecXmlSimpleBuffer_Measure_Note_Lyric> Lyrics;

    void Initialize() { *this = TrecXmlSimpleBuffer_Measure_Note(); }
    bool IsValid() const { return Duration >= 1; }
    // Neither a grace note nor a chord note.
    bool IsMainNote() const { return !bGrace && !bChord; }
    bool IsRest_WholeMeasure() const
    {
        return bRest && UnderlineCount == -1 && RightLineCount == -1 && RightDotCount == -1;
    }
    // The text of the first lyric of the verse, empty when there is none.
    QString FindLyric(int AVerseNumber) const;
    void AddLyric(int AVerse, const QString& AText);
};
