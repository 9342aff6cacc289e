#include "dialogs/TZvk4HMICommon.h"

#include <QFont>
#include <QWidget>

void TZvk4HMICommon::GeneralSetupForCreatingModalForm(QWidget* AForm, QWidget* AMainForm)
{
    if (!AForm)
        return;
    AForm->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    AForm->setFont(f);
    if (AMainForm)
    {
        const QRect m = AMainForm->frameGeometry();
        AForm->move(m.center() - QPoint(AForm->width() / 2, AForm->height() / 2));
    }
}
