/*
 * Lets the user pick a font, asking the dialog seam first and Qt's own dialog only when the seam
 * has no answer.
 */
#include "dialogs/ZvkSystemFontDialog.h"

#include "ui/TZvk4DialogSeam.h"

#include <QFontDialog>

bool ExecuteSystemFontDialog(TrecZvk4SystemFontDialogInfo& AInfo, QWidget* AParent)
{
    if (const std::optional<bool> answer =
            TZvk4DialogSeam::Ask<TrecZvk4SystemFontDialogInfo>(QStringLiteral("QFontDialog"), AInfo))
        return *answer;
    bool bOk = false;
    const QFont font = QFontDialog::getFont(&bOk, AInfo.Font, AParent, QString(), QFontDialog::ScalableFonts);
    // On cancel AInfo keeps its font.
    if (!bOk)
        return false;
    AInfo.Font = font;
    return true;
}
