#include "dialogs/TZvk4FormEditText.h"

#include <QInputDialog>

bool ExecuteEditText(TrecZvk4FormInfo_EditText& AInfo, QWidget* AParent)
{
    bool bOK = false;
    const QString text = QInputDialog::getText(AParent, QStringLiteral("文本"), QStringLiteral("文本:"),
                                               QLineEdit::Normal, AInfo.Text_ABC, &bOK);
    // A quote would end the text early.
    if (!bOK || text.isEmpty() || text.contains(QLatin1Char('"')))
        return false;
    AInfo.Text_ABC = text;
    return true;
}
