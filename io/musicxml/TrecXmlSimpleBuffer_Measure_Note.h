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

    // --- as document text ---
    // The note in the key of AFifths at ADivisions a quarter: arcs, articulation, the grace
    // pitches in braces before it, the chord pitches with it in brackets, the duration marks.
    // A note with no pitch the key can write (an unknown step, beyond four octaves either side
    // of the middle one) is a rest of its length. Empty for an invalid note or divisions.
    QString ToABCText(int AFifths, int ADivisions, const QString& sGracePitch, const QString& sChordPitch) const;
    // The degree with its accidental and octave marks; "0" for a rest, empty when the key
    // cannot write the pitch.
    QString ToABCText_Pitch(int AFifths) const;
    // Underlines, dots or dashes of the length in quarters; nothing for a length no mark holds.
    QString ToABCText_Duration(int ADivisions) const;
    void ToABCText_Arcs(QString& sArcStart, QString& sArcEnd) const;
    QString ToABCText_Articulation() const;
    // For files of the older producer: the length from the written type, outside tuplets.
    void UpdateDurationFromNotations(int ADivisions);
    int GetRightLineCountFromDuration(int ADivisions) const;
    void GetArcCount(int& StartArcCount, int& EndArcCount) const;
    // Written as a rest: a rest, or a pitch the octave marks cannot reach.
    bool IsWrittenAsRest(int AFifths) const;
    // The sharps and flats in force in the measure being written; emptied before each measure.
    static void MeasureAccidentalList_Clear();
};
