#pragma once

#include "io/musicxml/TrecXmlSimpleBuffer_Measure_Header.h"
#include "io/musicxml/TrecXmlSimpleBuffer_Measure_Note.h"

#include <QList>

#include <cstdint>

// A read measure: its header and two note lists, the main stave and a second stave. Every
// list operation takes bForStave to choose the list. The lengths and the divisions per quarter
// are those in force in the measure (Header.RealTimeInfo).
struct TrecXmlSimpleBuffer_Measure
{
    using TNote = TrecXmlSimpleBuffer_Measure_Note;

    TrecXmlSimpleBuffer_Measure_Header Header;
    QList<TNote> MainNotes;
    QList<TNote> StaveNotes;

    QList<TNote>& Notes(bool bForStave) { return bForStave ? StaveNotes : MainNotes; }
    const QList<TNote>& Notes(bool bForStave) const { return bForStave ? StaveNotes : MainNotes; }

    // False, and nothing added, for an invalid note.
    bool AddNote(bool bForStave, const TNote& ANote);
    void InsertNotes(bool bForStave, int APosition, const QList<TNote>& ANotes);
    int GetNotesCount(bool bForStave) const { return int(Notes(bForStave).size()); }
    // Null outside the list.
    TNote* GetNotePtr(bool bForStave, int AIndex);
    const TNote* GetNotePtr(bool bForStave, int AIndex) const;
    bool IsEmpty(bool bForStave) const { return Notes(bForStave).isEmpty(); }
    // The sum of the main notes' durations.
    std::int64_t GetTotalDuration(bool bForStave = false) const;
    int GetFullDivisions() const { return Header.RealTimeInfo.GetMeasureFullDivisions(); }
    // The first measure of its part and shorter than a full one.
    bool IsPickup(bool bForStave = false) const;

    // Quarter rests for ATotalDuration divisions (a full measure when not above 0) from
    // AFromDivisions on, then one eighth rest when a fraction of a quarter remains.
    QList<TNote> GetRestNoteArray(std::int64_t ATotalDuration, std::int64_t AFromDivisions) const;
    void SetToWholeMeasureRest(bool bForStave, std::int64_t ATotalDuration);
    // An empty list becomes a measure of rests; outside a pickup, rests fill the gaps before
    // the first and after the last main note.
    void InsertRestIfExistsDurationGap(bool bForStave);
    void InsertRestIfExistsDurationGap_All();
    // The list holds a single rest.
    bool IsWholeMeasureRest(bool bForStave) const;
    // A single rest becomes a full measure of rests, unless it is a shorter rest in the first
    // measure.
    void ModifyNotesForWholeMeasureRest(bool bForStave);

    // From AIndexStart: the grace notes before a main note, the main note and the chord notes
    // after it. AIndexMain is -1 when the group has no main note. False when AIndexStart lies
    // outside the list.
    bool FindMainNote(bool bForStave, int AIndexStart, int& AIndexMain, int& AIndexEnd) const;
    // From AIndexFrom: the first main note starting a tuplet and the first main note after it
    // ending one, with the count and the summed durations of the main notes between them.
    bool FindTupletGroup(bool bForStave, int AIndexFrom, int& AMainIndexStart, int& AMainIndexEnd,
                         int& AMainNoteCount, std::int64_t& ATotalDivisions) const;

    // --- as document text ---
    // The measure's text for the chosen list: the left barline (the part's first measure
    // only), the meter, key and tempo it changes to (later measures only), its notes in groups
    // of graces, note and chord, and the right barline. A list of a single rest becomes a full
    // measure of rests first.
    QString ToABCText(bool bForStave);
};
