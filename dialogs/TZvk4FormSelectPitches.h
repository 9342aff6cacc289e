#pragma once

#include "foundation/TrecZvk4Pitch.h"
#include "ui/TZvk4ModalForm.h"

#include <QList>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QWidget;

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

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void AppendPitch(const TrecZvk4Pitch& APitch);

    TrecZvk4FormInfo_SelectPitches FInfo;
    QButtonGroup* FAccidentals = nullptr;
    QLabel* FPreview = nullptr;
    QLabel* FPreviewText = nullptr;
};
