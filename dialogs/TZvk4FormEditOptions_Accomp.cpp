#include "dialogs/TZvk4FormEditOptions_Accomp.h"
#include "ui/TZvk4HMICommon.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

void EditOptions_Accomp_GetInfoFromDocOptions(TrecZvk4FormInfo_EditOptions_Accomp& AInfo)
{
    AInfo.Value = DocOptions_Current().Param_Accomp;
}

TZvk4FormEditOptions_Accomp::TZvk4FormEditOptions_Accomp(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("设置过门"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FSubStyle = new QComboBox(this);
    static const char* const cSubStyles[] = {"正常", "压扁", "小号", "倚音", "斜体正常", "斜体压扁", "斜体小号", "斜体倚音"};
    for (const char* s : cSubStyles)
        FSubStyle->addItem(QString::fromUtf8(s));
    form->addRow(QStringLiteral("过门音符样式"), FSubStyle);
    FBreakUnderline = new QCheckBox(QStringLiteral("括号断开减时线"), this);
    form->addRow(FBreakUnderline);
    layout->addLayout(form);

    TZvk4HMICommon::AddOkCancelDefaultsButtons(this, layout,
                                               [this]
                                               {
                                                   TrecZvk4FormInfo_EditOptions_Accomp d;
                                                   d.SetToDefault();
                                                   SetHMIFromInfo(d);
                                               });
}

void TZvk4FormEditOptions_Accomp::SetHMIFromInfo(const TrecZvk4FormInfo_EditOptions_Accomp& AInfo)
{
    FSubStyle->setCurrentIndex(int(AInfo.Value.NoteSubStyle));
    FBreakUnderline->setChecked(AInfo.Value.bAccompMarkerBreakUnderline);
}

void TZvk4FormEditOptions_Accomp::GetInfoFromHMI(TrecZvk4FormInfo_EditOptions_Accomp& AInfo) const
{
    AInfo.Value.NoteSubStyle = TZvk4NoteSubStyle(FSubStyle->currentIndex());
    AInfo.Value.bAccompMarkerBreakUnderline = FBreakUnderline->isChecked();
}

bool ExecuteEditOptions_Accomp(TrecZvk4FormInfo_EditOptions_Accomp& AInfo, QWidget* AParent)
{
    return ExecuteModalForm<TZvk4FormEditOptions_Accomp>(AInfo, AParent);
}
