/*
 * Holds how a note event affects the indicator and where its note lies in the score, and converts
 * this to and from a single playing-note number. The Initialize functions reset every field first,
 * so source and branch values must be set after them. The SetStatus functions change the status
 * alone and keep NoteIndex.
 */
#pragma once

#include <cstdint>

enum TMidiEventStatus : std::uint8_t
{
    mesNormal,
    mesHideIndicator,
    mesNotChangeIndicator,
};

enum TMidiEventSource : std::uint8_t
{
    mesMain,
    mesBranch,
    mesAutoDrum,
};

enum TMidiEventNoteType : std::uint8_t
{
    mentNormalNote,
    mentRest,
    mentDrum,
};

enum TVirtualNoteSource : std::uint8_t
{
    vnsNone,
    vnsGrace,
    vnsBoYin,
    vnsChanYin,
    vnsZhenYin,
};

// A note event's link to the score. The playing note is the basic index of the note's symbol
// (k * 65536 + index for the k-th dash of a long note), -2 for notes of no symbol that the
// indicator ignores, -1 for none.
struct TrecMidiEventReserved
{
    TMidiEventStatus Status = mesNormal;
    TMidiEventSource Source = mesMain;
    TMidiEventNoteType NoteType = mentNormalNote;
    TVirtualNoteSource VirtualSource = vnsNone;
    std::int32_t BranchIndex = -1;
    std::int32_t RightlineIndex = -1;
    // With this default a fresh record reports -1 like a hidden one, although its status is
    // normal.
    std::int32_t NoteIndex = -1;

    void Initialize() { *this = TrecMidiEventReserved(); }
    void InitializeTo_StatusIsHideIndicator()
    {
        Initialize();
        Status = mesHideIndicator;
    }
    void InitializeTo_StatusIsNotChangeIndicator()
    {
        Initialize();
        Status = mesNotChangeIndicator;
    }
    // Any negative number but -2 hides the indicator, so -5 reads back as -1.
    void InitializeFromPlayingNote(int PlayingNote)
    {
        Initialize();
        if (PlayingNote >= 0)
        {
            Status = mesNormal;
            NoteIndex = PlayingNote;
        }
        else if (PlayingNote == -2)
            Status = mesNotChangeIndicator;
        else
            Status = mesHideIndicator;
    }
    // The status is looked at first, so a stored NoteIndex is not reported until the status is
    // normal again.
    int GetPlayingNote() const
    {
        if (Status == mesHideIndicator)
            return -1;
        if (Status == mesNotChangeIndicator)
            return -2;
        return NoteIndex;
    }
    void SetStatusToNormal() { Status = mesNormal; }
    void SetStatusToHideIndicator() { Status = mesHideIndicator; }
    void SetStatusToNotChangeIndicator() { Status = mesNotChangeIndicator; }
    bool StatusIsNormal() const { return Status == mesNormal; }
    bool StatusIsHideIndicator() const { return Status == mesHideIndicator; }
    bool StatusIsNotChangeIndicator() const { return Status == mesNotChangeIndicator; }

    // Compares every field, so two hidden records with different NoteIndex values differ even
    // though both report -1.
    friend constexpr bool operator==(const TrecMidiEventReserved&, const TrecMidiEventReserved&) = default;
};
