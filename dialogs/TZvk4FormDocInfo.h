#pragma once

#include "model/TZvk4DocInfo.h"

#include <QDialog>
#include <QStringList>

struct TrecZvk4FormInfo_DocInfo
{
    TZvk4DocInfo Value;
};

// The document statistics ("文档统计"): the 32 counts, one row each.
class TZvk4FormDocInfo : public QDialog
{
public:
    explicit TZvk4FormDocInfo(const TrecZvk4FormInfo_DocInfo& AInfo, QWidget* AParent = nullptr);

    // "name: count" per row, in the record's order.
    static QStringList RowTexts(const TZvk4DocInfo& AInfo);
};

// Shows the counts; true when closed.
bool ExecuteDocInfo(const TrecZvk4FormInfo_DocInfo& AInfo, QWidget* AParent = nullptr);
