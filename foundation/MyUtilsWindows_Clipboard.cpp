// Text and files on the clipboard; dropped files.
#include "foundation/TQXMyUtilsWindows.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Puts text and file lists on the clipboard and finds the first local file in clipboard or drop
// data. Files are stored twice by CutOrCopyFiles: as a plain URL list and under this format, whose
// first line is a verb and whose further lines are encoded URLs. GetFirstFileFromMimeData reads
// them back, URL list first, for the clipboard and for drops alike. Without a GUI application,
// copying does nothing and reading the clipboard gives an empty string.
const QString cCopiedFilesFormat = QStringLiteral("x-special/gnome-copied-files");

// Null when there is no application object or only a console one, because the clipboard needs a
// QGuiApplication; callers test for it.
QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

void TQXMyUtilsWindows::CopyStringToClipboard(const QString& Src)
{
    if (QClipboard* clipboard = Clipboard())
        clipboard->setText(Src);
}

void TQXMyUtilsWindows::CopyFileToClipboard(const QString& AFileName)
{
    CutOrCopyFiles(QStringList{AFileName}, true);
}

void TQXMyUtilsWindows::CutOrCopyFiles(const QStringList& FileList, bool bCopy)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard || FileList.isEmpty())
        return;
    QList<QUrl> urls;
    QByteArray copied = bCopy ? QByteArray("copy") : QByteArray("cut");
    for (const QString& file : FileList)
    {
        // Relative names are made absolute now, since the receiving program has its own current
        // folder.
        const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        urls << url;
        copied += '\n' + url.toEncoded();
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setData(cCopiedFilesFormat, copied);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    clipboard->setMimeData(data);
}

QString TQXMyUtilsWindows::GetFirstFileFromMimeData(const QMimeData* AData)
{
    if (!AData)
        return QString();
    for (const QUrl& url : AData->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    if (AData->hasFormat(cCopiedFilesFormat))
    {
        const QList<QByteArray> lines = AData->data(cCopiedFilesFormat).split('\n');
        for (int i = 1; i < lines.size(); ++i)
        {
            const QUrl url = QUrl::fromEncoded(lines.at(i).trimmed());
            if (url.isLocalFile())
                return url.toLocalFile();
        }
    }
    return QString();
}

QString TQXMyUtilsWindows::GetFileNameFromClipboard()
{
    QClipboard* clipboard = Clipboard();
    return clipboard ? GetFirstFileFromMimeData(clipboard->mimeData()) : QString();
}

QString TQXMyUtilsWindows::ProcessWMDropMessage_GetFirstFile(const QMimeData* AData)
{
    return GetFirstFileFromMimeData(AData);
}
