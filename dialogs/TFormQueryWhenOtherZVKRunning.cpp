#include "dialogs/TFormQueryWhenOtherZVKRunning.h"
#include "ui/TZvk4HMICommon.h"
#include "ui/ZvkDialogControls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TFormQueryWhenOtherZVKRunning::TFormQueryWhenOtherZVKRunning(QWidget* AParent) : TZvk4ModalForm(AParent)
{
    setWindowTitle(QStringLiteral("SoVerse"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("发现本软件已经在运行."), this));
    const QString texts[3] = {QStringLiteral("取消本次启动"), QStringLiteral("取消本次启动，并且激活其他实例"),
                              QStringLiteral("继续启动")};
    for (int i = 0; i < 3; ++i)
    {
        FChoices[i] = new QRadioButton(texts[i], this);
        layout->addWidget(FChoices[i]);
    }
    auto* buttons = MakeOkCancelButtons(this);
    layout->addWidget(buttons);
    SetHMIFromInfo(1);
}

void TFormQueryWhenOtherZVKRunning::SetHMIFromInfo(int AChoice)
{
    FChoices[(AChoice >= 0 && AChoice < 3) ? AChoice : 1]->setChecked(true);
}

void TFormQueryWhenOtherZVKRunning::GetInfoFromHMI(int& AChoice) const
{
    AChoice = 1;
    for (int i = 0; i < 3; ++i)
        if (FChoices[i]->isChecked())
            AChoice = i;
}

bool ExecuteQueryWhenOtherZVKRunning(int& AChoice, QWidget* AParent)
{
    if (ExecuteModalForm<TFormQueryWhenOtherZVKRunning>(AChoice, AParent))
        return true;
    AChoice = 1;
    return false;
}
