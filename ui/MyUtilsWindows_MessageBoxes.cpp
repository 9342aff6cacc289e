// Message boxes and the hooks through which the core shows messages.
#include "foundation/TQXMyUtilsWindows.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

// The file name keeps its extension, so on Windows the title "Save" becomes "Save - app.exe" for a
// program file app.exe.
QString TQXMyUtilsWindows::MessageBoxCaption(const QString& sTitle)
{
    return sTitle + QStringLiteral(" - ") + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Only Yes gives true; closing the box without an answer counts as No. With no active window the
// parent is null and the box stands on its own.
bool TQXMyUtilsWindows::MyYesNoBox(const QString& sMsg, const QString& sTitle)
{
    return QMessageBox::question(QApplication::activeWindow(), MessageBoxCaption(sTitle), sMsg,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool TQXMyUtilsWindows::MyOkCancelBox(const QString& sMsg, const QString& sTitle)
{
    return QMessageBox::question(QApplication::activeWindow(), MessageBoxCaption(sTitle), sMsg,
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

namespace {

// Ends each line with a line break, the last one too: {"a", "b"} becomes "a\r\nb\r\n", and an
// empty list gives an empty text.
QString MultilineText(const QStringList& strList)
{
    QString text;
    for (const QString& line : strList)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

// The title is shown as passed, without the program name that MyYesNoBox adds.
bool TQXMyUtilsWindows::MyMultilineMessageBox_YesNo(const QString& sTitle, const QStringList& strList)
{
    return QMessageBox::question(QApplication::activeWindow(), sTitle, MultilineText(strList),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TQXMyUtilsWindows::MyMultilineMessageBox_OK(const QString& sTitle, const QStringList& strList)
{
    QMessageBox::information(QApplication::activeWindow(), sTitle, MultilineText(strList), QMessageBox::Ok);
}

void TQXMyUtilsWindows::InstallWidgetHooks()
{
    // The active window is looked up at each call, not at installation, so the hooks can be set
    // before a window exists.
    MessageHook = [](const QString& AText) {
        QMessageBox::information(QApplication::activeWindow(), QCoreApplication::applicationName(), AText);
    };
    OkCancelHook = [](const QString& AText, const QString& ATitle) { return MyOkCancelBox(AText, ATitle); };
}
