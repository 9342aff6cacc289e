/*
 * Declares the record and the dialog for picking or typing the code of the key-and-meters line.
 * The record holds just the text, and the two transfer methods pass it through the base class's
 * entry.
 */
#pragma once

#include "dialogs/TZvk4FormEditTitleBlock_GetABCTextBase.h"

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_GetABCTextOfKeyAndMeters
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "编辑调号拍号": a list of ready formats whose text the user edits freely.
bool ExecuteEditTitleBlock_KeyAndMeters_GetABCText(TrecZvk4FormInfo_GetABCTextOfKeyAndMeters& AInfo, QWidget* AParent = nullptr);

class TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText : public TZvk4FormEditTitleBlock_GetABCTextBase
{
    Q_OBJECT

public:
    // The parent is the only argument, as the constructor itself supplies the formats and the
    // notes.
    explicit TZvk4FormEditTitleBlock_KeyAndMeters_GetABCText(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_GetABCTextOfKeyAndMeters& AInfo) { SetText(AInfo.ABCText); }
    void GetInfoFromHMI(TrecZvk4FormInfo_GetABCTextOfKeyAndMeters& AInfo) const { AInfo.ABCText = Text(); }
};
