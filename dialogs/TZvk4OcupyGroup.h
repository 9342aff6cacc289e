#pragma once

#include "symbols/TrecZvk4AttachBufferItem.h"

#include <QGroupBox>

class QCheckBox;

// "占位" of an attachment: the four boxes "上", "下", "左", "右" (cbOcupyUp .. cbOcupyRight).
class TZvk4OcupyGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TZvk4OcupyGroup(QWidget* AParent);

    void SetOcupy(TZvk4AttachmentsOcupyTypes AOcupy);
    TZvk4AttachmentsOcupyTypes Ocupy() const;

    QCheckBox* cbOcupyUp = nullptr;
    QCheckBox* cbOcupyDown = nullptr;
    QCheckBox* cbOcupyLeft = nullptr;
    QCheckBox* cbOcupyRight = nullptr;
};
