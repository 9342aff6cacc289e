#pragma once

#include "abcscanner/TQXRange.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

#include <initializer_list>
#include <tuple>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQXUpDown;

// One piece of a custom play order: measures (from 0) played RepeatCount times; bModify edits
// a piece, else one is added (at the end with bAppend). MaxDataRange: the song's measures.
struct TrecFormInfo_EditComplexPlayOrderPieceData
{
    bool bModify = false;
    TQXRange PieceData = TQXRange(0, 1);
    int RepeatCount = 1;
    bool bAppend = true;
    TQXRange MaxDataRange = TQXRange(0, 0);

    void SetToDefault() { *this = TrecFormInfo_EditComplexPlayOrderPieceData(); }
};

// "添加片段" / "修改片段": measures shown from 1.
class TFormEditComplexPlayOrderPieceData : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormEditComplexPlayOrderPieceData(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_EditComplexPlayOrderPieceData& AInfo);
    void GetInfoFromHMI(TrecFormInfo_EditComplexPlayOrderPieceData& AInfo) const;

    QGroupBox* gbPieceData = nullptr;
    QLabel* lblMaxDataRange = nullptr;
    QLineEdit* ledPieceDataStart = nullptr;
    QLineEdit* ledPieceDataEnd = nullptr;
    QLineEdit* ledRepeatCount = nullptr;
    TQXUpDown* UpDownPieceDataStart = nullptr;
    TQXUpDown* UpDownPieceDataEnd = nullptr;
    TQXUpDown* UpDownRepeatCount = nullptr;
    QCheckBox* cbAppend = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    bool FbModify = false;
};

bool ExecuteEditComplexPlayOrderPieceData(TrecFormInfo_EditComplexPlayOrderPieceData& AInfo,
                                          QWidget* AParent = nullptr);

// The piece dialogs' labelled number rows (edit and arrows), one row each, in a grid.
QGridLayout* MakePlayOrderNumberRows(QWidget* AParent,
                                     std::initializer_list<std::tuple<QLineEdit*, TQXUpDown*, QString>> ARows);
