#include "dialogs/TZvk4FormEditBarline.h"

#include <QInputDialog>

bool ExecuteEditBarline(TrecZvk4FormInfo_EditBarline& AInfo, QWidget* AParent)
{
    const QStringList names{QStringLiteral("单小节线 |"),   QStringLiteral("反复开始 |:"), QStringLiteral("反复结束 :|"),
                            QStringLiteral("终止线 |]"),    QStringLiteral("双小节线 ||"), QStringLiteral("虚小节线 ::"),
                            QStringLiteral("双向反复 :|:"), QStringLiteral("隐藏小节线 [|]")};
    bool bOK = false;
    const QString chosen = QInputDialog::getItem(AParent, QStringLiteral("小节线"), QStringLiteral("样式:"), names,
                                                 int(AInfo.Value.BarlineStyle), false, &bOK);
    const int index = int(names.indexOf(chosen));
    if (!bOK || index < 0)
        return false;
    AInfo.Value.BarlineStyle = TZvk4BarlineStyle(index);
    return true;
}
