#pragma once

#include "ui/TZvk4ModalForm.h"

#include <QString>

class QComboBox;
class QPushButton;
class QWidget;

struct TrecFormInfo_InputDrumChar
{
    // The character or name; the string of the single character U+0000 stands for none.
    QString Value = NoneValue();

    static QString NoneValue() { return QString(QChar(u'\0')); }
    void SetToDefault() { Value = NoneValue(); }
};

// The external percussion character dialog ("输入外部锣鼓经字符"): one character or name typed or
// picked from a list.
class TFormZvk5InputDrumChar : public TZvk4ModalForm
{
    Q_OBJECT

public:
    explicit TFormZvk5InputDrumChar(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecFormInfo_InputDrumChar& AInfo);
    // The text without blanks; none when that is empty.
    void GetInfoFromHMI(TrecFormInfo_InputDrumChar& AInfo) const;

    QComboBox* cbbDrumChar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// True on OK with Value read back.
bool ExecuteInputDrumChar(TrecFormInfo_InputDrumChar& AInfo, QWidget* AParent = nullptr);
