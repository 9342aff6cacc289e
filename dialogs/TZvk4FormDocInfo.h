#pragma once

#include "model/TZvk4DocInfo.h"
#include "ui/TZvk4ModalForm.h"

#include <QStringList>

class QPlainTextEdit;
class QPushButton;

struct TrecZvk4FormInfo_DocInfo
{
    TZvk4DocInfo Value;
};

// The document statistics ("文档统计"): a read-only memo of the 32 counts, one line each.
class TZvk4FormDocInfo : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TZvk4FormDocInfo(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_DocInfo& AInfo);
    void GetInfoFromHMI(TrecZvk4FormInfo_DocInfo&) const {}

    // The memo's lines: totals, then each kind indented under its group.
    static QStringList MemoLines(const TZvk4DocInfo& AInfo);

    QPlainTextEdit* memInfo = nullptr;
    QPushButton* btnOK = nullptr;
};

// Shows the counts; true when closed with OK or Enter.
bool ExecuteDocInfo(const TrecZvk4FormInfo_DocInfo& AInfo, QWidget* AParent = nullptr);
