/*
 * Pairs a one-string record with a thin dialog class whose entry, format list and preview live in
 * the base, so all that is added here is the passing of the record's text to and from it.
 */
#pragma once

#include "dialogs/TZvk4FormEditTitleBlock_GetABCTextBase.h"

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_GetABCTextOfExpression
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "编辑速度表情": a list of ready formats whose text the user edits freely.
bool ExecuteEditTitleBlock_Expression_GetABCText(TrecZvk4FormInfo_GetABCTextOfExpression& AInfo, QWidget* AParent = nullptr);

class TZvk4FormEditTitleBlock_Expression_GetABCText : public TZvk4FormEditTitleBlock_GetABCTextBase
{
    Q_OBJECT

public:
    explicit TZvk4FormEditTitleBlock_Expression_GetABCText(QWidget* AParent = nullptr);

    // The text goes through the base's SetText, so its rule about the chosen format applies here
    // too.
    void SetHMIFromInfo(const TrecZvk4FormInfo_GetABCTextOfExpression& AInfo) { SetText(AInfo.ABCText); }
    void GetInfoFromHMI(TrecZvk4FormInfo_GetABCTextOfExpression& AInfo) const { AInfo.ABCText = Text(); }
};
