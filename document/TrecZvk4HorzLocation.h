#pragma once

#include "abcscanner/TQXRange.h"

#include <QString>

#include <cstdint>

// Where an attachment or lyric goes, written apart from the notes.
enum TZvk4ABCHorzLocationType : std::uint8_t
{
    hltNone,
    hltAbsLocate_Barline,
    hltAbsLocate_MeasurePos,
    hltAbsLocate_BarlineAndNote,
    hltAbsLocate_BasicIndex,
    hltRelLocate_BarlineAndNote,
};

// A horizontal location; only the fields of aType are meaningful. Everything is 0-based
// here and 1-based in the text.
struct TrecZvk4HorzLocation
{
    TZvk4ABCHorzLocationType aType = hltNone;
    std::int32_t AbsLocate_Barline_MeasurePos = 0;
    bool AbsLocate_Barline_bLeft = false;
    float AbsLocate_MeasurePos_MeasurePos = 0.0f;
    std::int32_t AbsLocate_BarlineAndNote_BarlinePos = 0;
    std::int32_t AbsLocate_BarlineAndNote_NotePos = 0;
    std::int32_t AbsLocate_BasicIndex_BasicIndex = 0;
    std::int32_t RelLocate_BarlineAndNote_BarlinesCount = 0;
    std::int32_t RelLocate_BarlineAndNote_NotesCount = 0;

    void SetToInvalid() { aType = hltNone; }
    // The first note after the first barline position.
    void SetToDefault() { InitializeToAbsLocate_BarlineAndNote(0, 0); }
    bool IsValid() const { return aType != hltNone; }
    void InitializeToAbsLocate_Barline(int BarlineIndex, bool bLeft);
    void InitializeToAbsLocate_MeasurePos(float AMeasurePos);
    void InitializeToAbsLocate_BarlineAndNote(int BarlinePos, int NotePos);
    void InitializeToAbsLocate_BasicIndex(int ABasicIndex);
    void InitializeToRelLocate_BarlineAndNote(int BarlinesCount, int NotesCount);
    void InitializeToNoteIndex(int ANoteIndex) { InitializeToAbsLocate_BarlineAndNote(0, ANoteIndex); }
    void InitializeToSkipNoteCount(int ASkipNoteCount) { InitializeToRelLocate_BarlineAndNote(0, ASkipNoteCount); }
    bool IsAbsLocate_Barline() const { return aType == hltAbsLocate_Barline; }
    bool IsAbsLocate_BarlineAndNote() const { return aType == hltAbsLocate_BarlineAndNote; }
    bool IsAbsLocate_BasicIndex() const { return aType == hltAbsLocate_BasicIndex; }
    bool IsRelLocate_BarlineAndNote() const { return aType == hltRelLocate_BarlineAndNote; }
    bool Is_AtAt() const { return IsAbsLocate_BasicIndex(); }
    bool Is_At_B_N() const { return IsAbsLocate_BarlineAndNote(); }
    bool Is_At_1_N() const { return IsAbsLocate_BarlineAndNote() && AbsLocate_BarlineAndNote_BarlinePos == 0; }
    bool Is_Barline() const { return IsAbsLocate_Barline(); }
    // A copy whose relative notes count grows by the offset; other kinds unchanged.
    TrecZvk4HorzLocation AdjustForRelBarlineNote(int NoteCountOffset) const;
    // "@3L", "@2.50", "@1,1", "@@5", "||//"; empty for hltNone.
    QString ToABCText() const;
};

// A location at the range start: "@@n", "@n,m", "@n.f", "@nL"/"@nR", or a run of "|" and "/".
// AEndPos is its last character.
bool ABC_ParseHorzLocation(const QString& AText, const TQXRange& ARange, TrecZvk4HorzLocation& ALocation,
                           int& AEndPos);
