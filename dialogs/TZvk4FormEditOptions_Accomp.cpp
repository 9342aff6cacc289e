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

TZvk4FormEditOptions_Accomp::TZvk4FormEditOptions_Accomp(const TrecZvk4FormInfo_EditOptions_Accomp& AInfo,
                                                         QWidget* AParent)
    : QDialog(AParent)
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
                                                   TrecZvk4DocOptionsParam_Accomp d;
                                                   d.SetToDefault();
                                                   FillControls(d);
                                               });
    FillControls(AInfo.Value);
}

void TZvk4FormEditOptions_Accomp::FillControls(const TrecZvk4DocOptionsParam_Accomp& AValue)
{
    FSubStyle->setCurrentIndex(int(AValue.NoteSubStyle));
    FBreakUnderline->setChecked(AValue.bAccompMarkerBreakUnderline);
}

TrecZvk4FormInfo_EditOptions_Accomp TZvk4FormEditOptions_Accomp::Info() const
{
    TrecZvk4FormInfo_EditOptions_Accomp info;
    info.Value.NoteSubStyle = TZvk4NoteSubStyle(FSubStyle->currentIndex());
    info.Value.bAccompMarkerBreakUnderline = FBreakUnderline->isChecked();
    return info;
}

bool ExecuteEditOptions_Accomp(TrecZvk4FormInfo_EditOptions_Accomp& AInfo, QWidget* AParent)
{
    TZvk4FormEditOptions_Accomp form(AInfo, AParent);
    if (form.exec() != QDialog::Accepted)
        return false;
    AInfo = form.Info();
    return true;
}
