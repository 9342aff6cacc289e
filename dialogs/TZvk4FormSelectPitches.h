#pragma once

#include "foundation/TrecZvk4Pitch.h"
#include "symbols/ZvkChordLibrary.h"
#include "ui/TZvk4ModalForm.h"

#include <QList>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QWidget;
class TQXSpeedButton;

enum TSelectPitchesMode
{
    spmNormal,
    spmLeftGrace,
    spmRightGrace,
    spmChord,
};

struct TrecZvk4FormInfo_SelectPitches
{
    TSelectPitchesMode Mode = spmNormal;
    TrecZvk4Pitch MainPitch;
    QList<TrecZvk4Pitch> OldPitches;
    QList<TrecZvk4Pitch> NewPitches;

    void SetToDefault() { *this = TrecZvk4FormInfo_SelectPitches(); }
    bool ModeIsChord() const { return Mode == spmChord; }
    // In chord mode, repeated pitches go unless the document's chord options allow them.
    void RemoveSamePitches();
    // An empty list serves only for plain and left-grace choices.
    bool Check() const;

    // The chord list's edits; each returns false and leaves the list as it was when a pitch
    // would leave the range or the index is out of it.
    void Chord_NewPitches_Sort();
    int Chord_NewPitches_GetCount() const { return int(NewPitches.size()); }
    bool Chord_NewPitches_AllNote_Transpose(int AOffset, bool bSemitone, bool bUseFlat);
    bool Chord_NewPitches_SingleNote_Transpose(int AIndex, int AOffset, bool bSemitone, bool bUseFlat);
    bool Chord_NewPitches_SingleNote_Accidental(int AIndex, TZvk4Accidental AAccidental);
    bool Chord_NewPitches_SingleNote_Delete(int AIndex);
};

// The pitch list built by digit buttons and note keys. On OK the list is read back into AInfo
// (in chord mode without repeated pitches unless allowed); true when it passes Check.
bool ExecuteSelectPitches(TrecZvk4FormInfo_SelectPitches& AInfo, QWidget* AParent);

class TZvk4FormSelectPitches : public TZvk4ModalForm
{
public:
    explicit TZvk4FormSelectPitches(QWidget* AParent);
    explicit TZvk4FormSelectPitches(const TrecZvk4FormInfo_SelectPitches& AInfo, QWidget* AParent = nullptr);
    const TrecZvk4FormInfo_SelectPitches& Info() const { return FInfo; }

    // The mode sets the caption and the preview's size.
    void SetHMIFromInfo(const TrecZvk4FormInfo_SelectPitches& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_SelectPitches& AInfo) const { AInfo = FInfo; }
    void DrawPreview() override;
    // Digit button k (0..34): rows two octaves up to two down, digits 1..7 in each.
    void ClickDigitButton(int k, Qt::KeyboardModifiers AModifiers);
    void ClearList();
    // The list as the preview writes it.
    QString PreviewText() const;
    // Chord mode: the library chord (level 0..6, type 0..23) replaces the list and names the preview.
    void ChooseLibraryChord(int ALevel, int AType);
    // Chord mode: one button per pitch right of the preview, the first pitch lowest.
    const QList<TQXSpeedButton*>& ChordNoteButtons() const { return FChordMode_SpeedButtonArray; }
    // The top of chord-note button AIndex of ACount beside an image of AImageHeight; a single
    // button is centred on the image, whose top is AImageTop.
    static int ChordNoteButtonTop(int AIndex, int ACount, int AImageTop, int AImageHeight);

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void AppendPitch(const TrecZvk4Pitch& APitch);
    void BuildChordLibMenu();
    void BuildChordNoteMenu();
    void RebuildChordNoteButtons();
    void TransposeAll(int AOffset, bool bSemitone, bool bUseFlat);
    // Runs AEdit on the clicked chord note, found again after equal pitches go and the list is sorted.
    void EditClickedNote(const std::function<void(int AIndex)>& AEdit);

    TrecZvk4FormInfo_SelectPitches FInfo;
    TZvkChordLib FChordLib;
    QList<TQXSpeedButton*> FChordMode_SpeedButtonArray;
    int FChordMode_ClickedButtonIndex = -1;
    QString FChordName;
    QButtonGroup* FAccidentals = nullptr;
    QGroupBox* FPreviewGroup = nullptr;
    QLabel* FPreview = nullptr;
    QLabel* FPreviewText = nullptr;
    TQXSpeedButton* FChordLibButton = nullptr;
    QMenu* FChordLibMenu = nullptr;
    QMenu* FChordNoteMenu = nullptr;
};
