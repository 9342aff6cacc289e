/*
 * Handles the file and folder questions around an export: it asks for a target name, completes it
 * and offers to open the export folder. An empty name means there is nothing to write to.
 */
#include "dialogs/ZvkExportDialogs.h"

#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "io/ZvkExportCommon.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

QString ZvkExport_QtFilter(const QString& AFilter)
{
    const QStringList Parts = AFilter.split(QLatin1Char('|'));
    QStringList Texts;
    // Captions and patterns alternate, and only the captions are kept, as Qt reads the pattern
    // from the brackets in a caption: "MIDI (*.mid)|*.mid" becomes "MIDI (*.mid)". The empty piece
    // after a trailing bar is skipped.
    for (int i = 0; i < Parts.size(); i += 2)
        if (!Parts.at(i).isEmpty())
            Texts << Parts.at(i);
    return Texts.join(QStringLiteral(";;"));
}

QString ZvkExport_AskSaveFileName(QWidget* AOwner, const TrecZvkExportSaveDialog& ADialog)
{
    const QString Start = QDir(ADialog.InitialFolder).filePath(ADialog.ProposedName);
    QString FileName = TQXMyUtilsVCL::SaveFileDialogByFilter(ADialog.InitialFolder, Start, ZvkExport_QtFilter(ADialog.Filter),
                                                             ADialog.Title, AOwner);
    if (FileName.isEmpty())
        return QString();
    return ZvkExport_CompleteChosenFileName(FileName, ADialog.DefaultExt);
}

QString ZvkExport_CompleteChosenFileName(const QString& AFileName, const QString& ADefaultExt)
{
    QString FileName = AFileName;
    // Accepts the extension with or without its dot. A name that already has a suffix keeps it, so
    // "song.v2" is not extended.
    if (QFileInfo(FileName).suffix().isEmpty() && !ADefaultExt.isEmpty())
        FileName += ADefaultExt.startsWith(QLatin1Char('.')) ? ADefaultExt : QLatin1Char('.') + ADefaultExt;
    if (!QFileInfo(QFileInfo(FileName).absolutePath()).isDir())
        return QString();
    return FileName;
}

bool RequestExportFolder(QWidget* AOwner, const QString& AProgramFolder)
{
    const QString Folder = QDir(AProgramFolder).filePath(QStringLiteral("demo/export"));
    const QString Text = Export_RequestExportFolderText(QDir::toNativeSeparators(Folder));
    // Any answer but Yes, closing the box included, leaves the folder unopened.
    if (QMessageBox::question(AOwner, QStringLiteral("询问"), Text, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return false;
    TQXMyUtilsWindows::OpenExeplorerAndSelectFolder(Folder, false);
    return true;
}
