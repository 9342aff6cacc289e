#pragma once

#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4ModalForm.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

// The returns of the selected lines counted by kind, and which of them to delete.
struct TrecFormInfo_DeleteReturns
{
    TZvk4SimpleBuffer::TrecReturnsCountInfo CountInfo;
    TZvk4SimpleBuffer::TrecDeleteReturnsOptions Options;
};

// The eight kinds of returns in the dialog's order.
inline constexpr int cDeleteReturnsKindCount = 8;
// The caption of a kind for its count ("删除空行的回车  (3个)"); empty for another kind.
QString DeleteReturns_KindCaption(int AKind, int ACount);

// The delete-returns dialog ("删除回车"): the count of each kind of return in the selected lines
// and a box per kind choosing whether it is deleted or kept.
class TFormDeleteReturns : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormDeleteReturns(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_DeleteReturns& AInfo);
    // The eight options from the boxes, disabled ones as they show.
    void GetInfoFromHMI(TrecFormInfo_DeleteReturns& AInfo) const;

    QLabel* lblTotal = nullptr;
    QCheckBox* cbDeleteEmptyLine = nullptr;
    QCheckBox* cbDeleteNonEmptyLine = nullptr;
    QCheckBox* cbReserveOutsideBraces = nullptr;
    QCheckBox* cbReserveInsideBrace = nullptr;
    QCheckBox* cbReserveSystemLine = nullptr;
    QCheckBox* cbReservePageBreak = nullptr;
    QCheckBox* cbReserveSectionBreak = nullptr;
    QCheckBox* cbReserveAttachments = nullptr;
    QCheckBox* cbReserveLastReturn = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    // By kind, in the dialog's order.
    QCheckBox* Box(int AKind) const;
};

// Shows the dialog on the counts and options; on OK the options are read back.
bool ExecuteDeleteReturns(TrecFormInfo_DeleteReturns& AInfo, QWidget* AParent = nullptr);
// Counts zeroed and options to their defaults.
void DeleteReturns_CountInfoSetToDefault(TrecFormInfo_DeleteReturns& AInfo);
