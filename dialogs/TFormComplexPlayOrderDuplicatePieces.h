/*
 * Declares the record and the form for repeating a run of pieces; the record goes in with the
 * current list's limits and comes back with the user's choice.
 */
#pragma once

#include "abcscanner/TQXRange.h"
#include "ui/TZvk4ModalForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TQXUpDown;

// A run of pieces (item indexes from 0) repeated DuplicateCount times, at the end with bAppend.
// MaxPieceRange: all pieces of the list.
struct TrecFormInfo_ComplexPlayOrderDuplicatePieces
{
    // Start and length, not start and end: (0, 1) is the first piece alone.
    TQXRange PieceRange = TQXRange(0, 1);
    int DuplicateCount = 1;
    bool bAppend = true;
    // Empty until the caller sets it to the real list.
    TQXRange MaxPieceRange = TQXRange(0, 0);

    // Assigns a fresh record, so the member initializers above are the one place where defaults
    // are kept.
    void SetToDefault() { *this = TrecFormInfo_ComplexPlayOrderDuplicatePieces(); }
};

// "重复片段": pieces shown from 1.
class TFormComplexPlayOrderDuplicatePieces : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormComplexPlayOrderDuplicatePieces(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_ComplexPlayOrderDuplicatePieces& AInfo);
    void GetInfoFromHMI(TrecFormInfo_ComplexPlayOrderDuplicatePieces& AInfo) const;

    QGroupBox* gbParams = nullptr;
    QLabel* lblMaxPieceRange = nullptr;
    QToolButton* sbtnAllPieces = nullptr;
    QLineEdit* ledPieceStart = nullptr;
    QLineEdit* ledPieceEnd = nullptr;
    QLineEdit* ledDuplicateCount = nullptr;
    TQXUpDown* UpDownPieceStart = nullptr;
    TQXUpDown* UpDownPieceEnd = nullptr;
    TQXUpDown* UpDownDuplicateCount = nullptr;
    QCheckBox* cbAppend = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    // Copy of the record's MaxPieceRange, kept for the all-pieces button and handed back by
    // GetInfoFromHMI.
    TQXRange FMaxPieceRange = TQXRange(0, 0);
};

bool ExecuteComplexPlayOrderDuplicatePieces(TrecFormInfo_ComplexPlayOrderDuplicatePieces& AInfo,
                                            QWidget* AParent = nullptr);
