#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk5CustomPlayOrderItemArray.h"
#include "ui/TZvk4ModalForm.h"

#include <QList>

class IZvk4CustomPlayOrderHost;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QToolButton;

// A song's custom play order as passes (one range of song measures, from 0, per pass), with the
// song's whole measure range, the measures that hold notes and the two proposals the dialog
// offers: the order of the repeat signs and every line twice.
struct TrecZvk5FormInfo_EditCustomPlayOrder
{
    QList<TQXRange> Data;
    TQXRange MaxDataRange = TQXRange(0, 0);
    TQXRange NoteDataRange = TQXRange(0, 0);
    QList<TQXRange> Data_Auto;
    QList<TQXRange> Data_TwicePerLine;

    void SetToDefault() { *this = TrecZvk5FormInfo_EditCustomPlayOrder(); }
};

// "自定义反复": the passes as a list of pieces (a range and its count). The selected piece shows
// on the host's score while the dialog is open.
class TFormEditCustomPlayOrder : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormEditCustomPlayOrder(QWidget* AParent = nullptr, IZvk4CustomPlayOrderHost* AHost = nullptr);

    void SetHMIFromInfo(const TrecZvk5FormInfo_EditCustomPlayOrder& AInfo);
    // The pieces as passes.
    void GetInfoFromHMI(TrecZvk5FormInfo_EditCustomPlayOrder& AInfo) const;
    // OK checks the list without the message for no finding and closes whatever it found.
    bool Check() override;
    // The list check; true when it found nothing. With bShowNoFinding "没有发现错误." is told too.
    bool CheckAllPieceData(bool bShowNoFinding);

    const TrecZvk5CustomPlayOrderItemArray& Items() const { return FItemArray_Data; }

    QToolButton* sbtnHelp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QGroupBox* gbPieceData = nullptr;
    QListWidget* lbPieces = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnMoveUp = nullptr;
    QPushButton* btnMoveDown = nullptr;
    QPushButton* btnModify = nullptr;
    QPushButton* btnDuplicate = nullptr;
    QPushButton* btnDuplicatePieces = nullptr;
    QPushButton* btnCheckAllPieceData = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnAuto = nullptr;
    QPushButton* btnTwicePerLine = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QGroupBox* gbScore = nullptr;
    QToolButton* sbtnMoveScoreUp = nullptr;
    QToolButton* sbtnMoveScoreDown = nullptr;
    QToolButton* sbtnMoveScoreLeft = nullptr;
    QToolButton* sbtnMoveScoreRight = nullptr;
    QPushButton* btnZoomIn = nullptr;
    QPushButton* btnZoomOut = nullptr;
    QGroupBox* gbOthers = nullptr;
    QCheckBox* cbHighlightRepeatSymbol = nullptr;
    QCheckBox* cbShowBarlineNumber = nullptr;
    QCheckBox* cbSemiTransparent = nullptr;
    QCheckBox* cbHighlightRangeArea = nullptr;
    QCheckBox* cbTwoColumns = nullptr;

private:
    // The list lines again, then the selection at AWantedIndex (the last item when beyond, none
    // below 0) shown on the score.
    void UpdateList(int AWantedIndex);
    QString ItemText(int AIndex) const;
    // The selected piece into the display option, the score scrolled to it and redrawn.
    void ShowSelectedOnScore();
    // A score step made while the display option shows the piece.
    template <class F> void WithPieceShown(F AStep);
    // A piece the dialog gave: valid and within the song, else the range message.
    bool CheckPieceData(const TrecZvk5CustomPlayOrderItem& AItem) const;
    int Selected() const;

    void InsertClick();
    void DeleteClick();
    void MoveClick(bool bUp);
    void ModifyClick();
    void DuplicateClick();
    void DuplicatePiecesClick();
    void LoadItems(const QList<TQXRange>& APasses);
    void StepSelection(bool bNext);
    void HelpClick();

    IZvk4CustomPlayOrderHost* FHost = nullptr;
    TrecZvk5CustomPlayOrderItemArray FItemArray_Data;
    QList<TQXRange> FData;
    TQXRange FMaxDataRange = TQXRange(0, 0);
    TQXRange FNoteDataRange = TQXRange(0, 0);
    QList<TQXRange> FData_Auto;
    QList<TQXRange> FData_TwicePerLine;
};

// Hides the host's auxiliary information while the dialog is open and puts it back after (at its
// default visibility when it was shown); on OK the pieces go into Data as passes.
bool ExecuteEditCustomPlayOrder(TrecZvk5FormInfo_EditCustomPlayOrder& AInfo, IZvk4CustomPlayOrderHost* AHost,
                                QWidget* AParent = nullptr);
