/*
 * Turns a file dragged onto the main window into one of its commands. dragEnterEvent accepts the
 * drag when a file name can be got from the mime data, and dropEvent makes the same test before it
 * hands the data to WMDropFiles. That method picks a command from the file's extension and runs
 * it. A file with an unknown extension is therefore accepted while dragged, yet its drop does
 * nothing.
 */
#include "app/TFormZvk4Main.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

QString TFormZvk4Main::DroppedFileCommand(const QString& AFileName)
{
    // The suffix is what follows the last dot, in lower case: "Song.v2.MID" gives "mid" and goes
    // to the MIDI import.
    const QString ext = QFileInfo(AFileName).suffix().toLower();
    if (ext == QLatin1String("zvkabc"))
        return QStringLiteral("Operation_OpenFile");
    if (ext == QLatin1String("mid") || ext == QLatin1String("midi"))
        return QStringLiteral("Operation_ImportFromMidiFile_FromFile");
    if (ext == QLatin1String("musicxml") || ext == QLatin1String("xml") || ext == QLatin1String("mxl"))
        return QStringLiteral("Operation_ImportFromMusicXmlFile");
    if (ext == QLatin1String("png") || ext == QLatin1String("jpg") || ext == QLatin1String("bmp") ||
        ext == QLatin1String("gif") || ext == QLatin1String("pdf"))
        return QStringLiteral("Operation_AddFileToScript");
    return QString();
}

void TFormZvk4Main::WMDropFiles(const QMimeData* AData)
{
    // The whole name: a path is never cut.
    const QString file = TQXMyUtilsWindows::ProcessWMDropMessage_GetFirstFile(AData);
    // A folder or a name that no longer exists on disk stops here, before a command is chosen.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const QString command = DroppedFileCommand(file);
    if (command == QLatin1String("Operation_OpenFile"))
        Operation_OpenFile(file);
    else if (command == QLatin1String("Operation_ImportFromMidiFile_FromFile"))
        Operation_ImportFromMidiFile_FromFile(file);
    else if (command == QLatin1String("Operation_ImportFromMusicXmlFile"))
        Operation_ImportFromMusicXmlFile(file);
    else if (!command.isEmpty())
    {
        // The manuscript window's command runs by name; until it is registered nothing happens.
        TrecZvk4KeyCommand run;
        // Of the names DroppedFileCommand returns, only Operation_AddFileToScript gets this far,
        // with the path as its single argument.
        run.Name = command;
        run.Args << file;
        RunKeyCommand(run);
    }
}

void TFormZvk4Main::dragEnterEvent(QDragEnterEvent* AEvent)
{
    if (!TQXMyUtilsWindows::ProcessWMDropMessage_GetFirstFile(AEvent->mimeData()).isEmpty())
        AEvent->acceptProposedAction();
    else
        QMainWindow::dragEnterEvent(AEvent);
}

void TFormZvk4Main::dropEvent(QDropEvent* AEvent)
{
    if (TQXMyUtilsWindows::ProcessWMDropMessage_GetFirstFile(AEvent->mimeData()).isEmpty())
    {
        QMainWindow::dropEvent(AEvent);
        return;
    }
    AEvent->acceptProposedAction();
    WMDropFiles(AEvent->mimeData());
}
