/*
 * Value records for audio playback settings, the markers with their tempos, and the user's current
 * pick. Markers enter TrecMp3TempoOptions through AddItem, and its index queries then work on that
 * list. The pick is kept apart in TrecMp3TempoSelectedIndicator and refers either to a data item
 * by index or to a clicked note. A value of -1 stands for no note, pass or index throughout.
 */
#pragma once

#include "foundation/TrecZvk4PagePos.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "platform/GPTypes.h"

#include <QString>
#include <QVector>
#include <cstdint>

// Playing a score along an audio file, and the markers of the synchronisation points drawn on
// the score.

struct TrecMp3SynchOptions
{
    bool bEnable = false;
    bool bMuteMidi = true;
    bool bJianRuoForMp3 = true;
    QString ZvkFileName;
    QString Mp3FileName;
    // Position in the audio at which the score's DV is zero; GetMp3StartPos derives the start of
    // playback from it.
    float Mp3PosAtDVZero = 2.0f;
    bool bSkipIfMp3PosAtDVZeroIsTooLarge = true;
    float Mp3Volume = 1.0f;

    void SetToDefault() { *this = TrecMp3SynchOptions(); }
    bool IsValid() const;
    bool NeedMuteMidi() const { return bEnable && bMuteMidi; }
    float GetMp3StartPos() const;
};

// Only mtnisDVAndMp3_Selected counts as selected, and mtnisNone makes a marker invalid.
enum TMp3TempoNoteIndicatorState : std::uint8_t { mtnisNone, mtnisDVAndMp3, mtnisDVAndMp3_Selected, mtnisDVOnly };

struct TrecMp3TempoDataPointIndicator
{
    // Note, Pass and State start out invalid, so a default record fails IsValid and AddItem
    // refuses it.
    std::int32_t Note = -1;
    std::int32_t Pass = -1;
    TMp3TempoNoteIndicatorState State = mtnisNone;
    float TempoLeft = 0.0f;
    float TempoRight = 0.0f;
    float TempoTotal = 0.0f;

    void Initialize(int ANote, int APass, TMp3TempoNoteIndicatorState AState, float ATempoLeft, float ATempoRight,
                    float ATempoTotal);
    void SetToDefault() { *this = TrecMp3TempoDataPointIndicator(); }
    bool IsValid() const;
    bool IsSelected() const { return IsValid() && State == mtnisDVAndMp3_Selected; }
};

struct TrecMp3TempoDVIndicator
{
    std::int32_t PageIndex = 0;
    TGPPointF Pt1{0.0f, 0.0f};
    TGPPointF Pt2{0.0f, 0.0f};
    std::int32_t Pass = 0;

    void SetToDefault() { *this = TrecMp3TempoDVIndicator(); }
    TrecZvk4PagePos GetPagePos_Pt1() const { return TrecZvk4PagePos::Create(PageIndex, Pt1); }
    TrecZvk4PagePos GetPagePos_Pt2() const { return TrecZvk4PagePos::Create(PageIndex, Pt2); }
};

struct TrecMp3TempoOptions
{
    bool bEnableDisplay = false;
    QVector<TrecMp3TempoDataPointIndicator> DataPointIndicatorItems;
    TrecZvk4RectAtPage ArrowBoundsOfSelectedDataPoint;
    TrecMp3TempoDVIndicator DVIndicator;

    void SetToDefault();
    // Drops the markers alone; the display flag, the arrow bounds and the DV indicator stay,
    // unlike in SetToDefault.
    void Clear() { DataPointIndicatorItems.clear(); }
    void AddItem(const TrecMp3TempoDataPointIndicator& AItem);
    TrecMp3TempoDataPointIndicator GetItem(int AIndex) const;
    int GetItemCount() const { return int(DataPointIndicatorItems.size()); }
    // On an empty list the index is -1, for which GetItem returns an invalid default marker.
    TrecMp3TempoDataPointIndicator GetLastItem() const { return GetItem(GetItemCount() - 1); }
    int GetLastDVAndMp3ItemIndex() const;
    int GetItemCountWithSameNote(int ANote, bool& bSelectedIsThisNote) const;
    int GetSelectedItemIndex() const;
    bool HasSelectedItem() const { return GetSelectedItemIndex() >= 0; }
};

struct TrecMp3TempoNote
{
    std::int32_t Note = -1;
    std::int32_t Pass = -1;

    void Initialize(int ANote, int APass) { Note = ANote; Pass = APass; }
    bool IsValid() const { return Note >= 0 && Pass >= 0; }
    void SetToInvalid() { Note = -1; Pass = -1; }
};

// Holds one of two exclusive picks: each Initialize method resets the other one, and a selected
// data item takes precedence in NoteIsClicked.
struct TrecMp3TempoSelectedIndicator
{
    std::int32_t SelectedDataItemIndex = -1;
    TrecMp3TempoNote ClickedNote;

    void Clear() { SelectedDataItemIndex = -1; ClickedNote.SetToInvalid(); }
    void InitializeToDataItemIndex(int AValue) { SelectedDataItemIndex = AValue; ClickedNote.SetToInvalid(); }
    void InitializeToClickedNote(int ANote, int APass) { SelectedDataItemIndex = -1; ClickedNote.Initialize(ANote, APass); }
    bool DataPointItemIsSelected() const { return SelectedDataItemIndex >= 0; }
    // Also false when the note was initialised with a negative number or pass.
    bool NoteIsClicked() const { return SelectedDataItemIndex < 0 && ClickedNote.IsValid(); }
};
