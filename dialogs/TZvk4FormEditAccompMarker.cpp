#include "dialogs/TZvk4FormEditAccompMarker.h"

#include <QInputDialog>

bool ExecuteEditAccompMarker(TrecZvk4FormInfo_EditAccompMarker& AInfo, QWidget* AParent)
{
    const QStringList items = {QStringLiteral("( 过门开始"), QStringLiteral(") 过门结束")};
    bool bOK = false;
    const QString chosen = QInputDialog::getItem(AParent, QStringLiteral("过门括号"), QStringLiteral("括号:"), items,
                                                 AInfo.Value.aType == sctEnd ? 1 : 0, false, &bOK);
    if (!bOK)
        return false;
    AInfo.Value.aType = chosen == items[1] ? sctEnd : sctStart;
    return true;
}
