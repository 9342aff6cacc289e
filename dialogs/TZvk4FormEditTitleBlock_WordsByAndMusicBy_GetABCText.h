#pragma once

#include "dialogs/TZvk4FormEditTitleBlock_GetABCTextBase.h"

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "编辑词曲作者": a list of ready formats whose text the user edits freely.
bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy& AInfo, QWidget* AParent = nullptr);

// F1 puts a full-width space at the entry's caret.
class TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText : public TZvk4FormEditTitleBlock_GetABCTextBase
{
    Q_OBJECT

public:
    explicit TZvk4FormEditTitleBlock_WordsByAndMusicBy_GetABCText(QWidget* AParent = nullptr);

    void SetHMIFromInfo(const TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy& AInfo) { SetText(AInfo.ABCText); }
    void GetInfoFromHMI(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy& AInfo) const { AInfo.ABCText = Text(); }

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
};
