#pragma once

#include "foundation/TrecZvk4Pitch.h"

#include <QDialog>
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

// The pitch list built by digit buttons and note keys. True on OK with a list that passes
// Check, read back into AInfo.
bool ExecuteSelectPitches(TrecZvk4FormInfo_SelectPitches& AInfo, QWidget* AParent);

class TZvk4FormSelectPitches : public QDialog
{
public:
    explicit TZvk4FormSelectPitches(const TrecZvk4FormInfo_SelectPitches& AInfo, QWidget* AParent = nullptr);
    const TrecZvk4FormInfo_SelectPitches& Info() const { return FInfo; }
    // Digit button k (0..34): rows two octaves up to two down, digits 1..7 in each.
    void ClickDigitButton(int k, Qt::KeyboardModifiers AModifiers);
    void ClearList();
    // The list as the preview writes it.
    QString PreviewText() const;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void AppendPitch(const TrecZvk4Pitch& APitch);
    void UpdatePreview();

    TrecZvk4FormInfo_SelectPitches FInfo;
    QButtonGroup* FAccidentals = nullptr;
    QLabel* FPreview = nullptr;
    QLabel* FPreviewText = nullptr;
};
