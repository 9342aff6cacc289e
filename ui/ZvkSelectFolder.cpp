/*
 * Runs a modal Qt folder dialog and writes to the caller's string only after a confirmed,
 * non-empty choice.
 */
#include "ui/ZvkSelectFolder.h"

#include <QFileDialog>

bool SelectFolder(QString& AFolder)
{
    QFileDialog dialog(nullptr, QStringLiteral("选择文件夹"), AFolder);
    dialog.setObjectName(QStringLiteral("SelectFolderDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString folder = dialog.selectedFiles().constFirst();
    // A root such as "/" already ends in the separator and stays as it is, while "/home/a" becomes
    // "/home/a/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    AFolder = folder;
    return true;
}
