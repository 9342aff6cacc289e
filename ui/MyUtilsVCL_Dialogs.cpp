// Open and save dialogs.
#include "foundation/TQXMyUtilsVCL.h"

#include <QFileDialog>
#include <QFileInfo>

// Runs modally and gives the chosen path, or an empty string when the user cancels.
QString TQXMyUtilsVCL::OpenFileDialogByFilter(const QString& AInitDir, const QString& AFilter, const QString& ATitle,
                                              QWidget* AParent)
{
    QFileDialog dialog(AParent, ATitle, AInitDir, AFilter);
    dialog.setObjectName(QStringLiteral("OpenFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString TQXMyUtilsVCL::SaveFileDialogByFilter(const QString& AInitDir, const QString& AInitFileName,
                                              const QString& AFilter, const QString& ATitle, QWidget* AParent,
                                              const QString& ADefaultSuffix)
{
    QFileDialog dialog(AParent, ATitle, AInitDir, AFilter);
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type a name that does not exist yet, which ExistingFile would refuse.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog asks before it overwrites an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // The suffix may come with or without its dot: ".txt" and "txt" have the same effect. Qt
    // appends it only to a name typed without an extension.
    if (!ADefaultSuffix.isEmpty())
        dialog.setDefaultSuffix(ADefaultSuffix.startsWith(QLatin1Char('.')) ? ADefaultSuffix.mid(1) : ADefaultSuffix);
    // Only the name part is preselected, because a folder inside AInitFileName would move the
    // dialog away from AInitDir.
    if (!AInitFileName.isEmpty())
        dialog.selectFile(QFileInfo(AInitFileName).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
