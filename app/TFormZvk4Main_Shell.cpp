/*
 * Reports exceptions to the user and keeps copies of the document against loss. The installed
 * handler passes each message to AppOnException, which may save first and, for an access
 * violation, also ends the program. CrashSave_Prepare works ahead of time, handing over finished
 * file bytes under this window as key. Uninstalling drops both the handler and those bytes.
 */
#include "app/TFormZvk4Main.h"

#include "app/TZvk4Application.h"
#include "app/TZvk4CrashSave.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/ZvkProgramFolders.h"

#include <QCoreApplication>
#include <QTimer>

// --- exceptions ------------------------------------------------------------------------------------

void TFormZvk4Main::AppOnException(const QString& AMessage)
{
    const bool bAccessViolation = AMessage.startsWith(QStringLiteral("Access violation"));
    const bool bFirst = FExceptionCount == 0;
    ++FExceptionCount;
    // A first ordinary exception is saved and shown, and a second ordinary one is only shown. An
    // access violation takes the full path whatever the count.
    if (!bAccessViolation && !bFirst)
    {
        ShowMessage(AMessage);
        return;
    }
    // Saving comes before ShowMessage, so it does not wait for the user to answer.
    AutoSave_EmergencySave();
    FbExceptionSaved = true;
    QString text = QStringLiteral("发生如下异常：\r\n%1\r\n").arg(AMessage);
    if (bAccessViolation)
        text += QStringLiteral("\r\n\r\n") + QStringLiteral("程序即将关闭.\r\n\r\n") +
                QStringLiteral("关闭之后，您可以重启软件，点击菜单“文件->查看自动保存的文件”，打开其中的第一个文件，"
                               "可以挽回损失。");
    ShowMessage(text);
    if (bAccessViolation)
        SaveAndTerminate();
}

void TFormZvk4Main::SaveAndTerminate()
{
    AutoSave_Save(false);
    FbQuitRequested = true;
    // The zero timer lets the handler return before the event loop runs quit.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// --- the crash save ----------------------------------------------------------------------------------

void TFormZvk4Main::CrashSave_Prepare()
{
    // Only a process whose fatal signals write the copy needs one.
    if (!FABCSynRichEdit || !TZvk4CrashSave::SignalHandlersInstalled())
        return;
    // The lines a save writes (TQXABCSynRichEdit::DoSaveFile).
    const QStringList lines = ABC_SplitTextToLines(FABCSynRichEdit->GetLinesText());
    if (lines.isEmpty())
        return;
    // Named as the emergency save names it.
    const QString docName = FFileNameOpened.isEmpty() ? QStringLiteral("新建文档.zvkabc") : FFileNameOpened;
    ForceAutoSaveFolder();
    // Encoding happens here, in normal running, because a signal handler may do very little.
    TZvk4CrashSave::Keep(this, GetNextAutoSaveFileName(docName), ABC_EncodeFileLines(lines));
}

// --- install ------------------------------------------------------------------------------------------

void TFormZvk4Main::Shell_Install()
{
    TZvk4Application::SetExceptionHandler(this, [this](const QString& AMessage) { AppOnException(AMessage); });
    setAcceptDrops(true);
}

void TFormZvk4Main::Shell_Uninstall()
{
    // The handler's lambda captures this window, so it must not outlive it.
    TZvk4Application::ClearExceptionHandler(this);
    TZvk4CrashSave::Clear(this);
}
