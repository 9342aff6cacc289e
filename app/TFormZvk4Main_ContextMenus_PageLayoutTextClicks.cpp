// The text page's context-menu items and the repair of the document text.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "io/ZvkDocumentFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

// Empty until someone assigns it. Once set, it replaces the search for an editor in
// OpenInTextEditor, and its return value becomes the result.
std::function<bool(const QString&)> TFormZvk4Main::OpenInTextEditorHook;

namespace
{

// Graphical text editors of the usual desktops, the first found on the path is used.
const char* const cTextEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                    "pluma", "xed", "featherpad", "leafpad", "geany"};

bool OpenInTextEditor(const QString& AFileName)
{
    if (TFormZvk4Main::OpenInTextEditorHook)
        return TFormZvk4Main::OpenInTextEditorHook(AFileName);
    // The order of the array is the order of preference. Only the first program found is started;
    // if that start fails, its result is returned and the later names are not tried.
    for (const char* name : cTextEditors)
    {
        const QString program = QString::fromLatin1(name);
        if (!QStandardPaths::findExecutable(program).isEmpty())
            return TQXMyUtilsWindows::MyShellExecute(program, {AFileName});
    }
    return false;
}

// The wait panel with the hour-glass, hidden on every way out.
class TWaitPanel
{
public:
    TWaitPanel(QWidget* AParent, const QString& AText)
    {
        TQXMyUtilsVCL::ShowWaitPanelAndChangeCursorToHourGlass(AParent, AText);
    }
    ~TWaitPanel() { TQXMyUtilsVCL::HideWaitPanelAndResotreCursor(); }
    // A copy would hide the panel a second time from its own destructor, so copying is ruled out.
    TWaitPanel(const TWaitPanel&) = delete;
    TWaitPanel& operator=(const TWaitPanel&) = delete;
};

} // namespace

// True means refused. A missing view or editor also refuses, without a message, so after a false
// result the callers use both pointers without testing them again.
bool TFormZvk4Main::ABCText_RefuseWhenReadOnly()
{
    if (!FABCTextView || !FABCSynRichEdit)
        return true;
    // Both the view and the editor behind it must be writable; one of them being read-only is
    // enough to refuse.
    if (!FABCTextView->isReadOnly() && !FABCSynRichEdit->ReadOnly())
        return false;
    ShowMessage(QStringLiteral("请先取消语法高亮."));
    return true;
}

bool TFormZvk4Main::mnuPopABCText_ViewScoreClick()
{
    if (!FPageControl)
        return false;
    // Changing the page runs the page change itself.
    if (FPageControl->currentIndex() != 0)
        FPageControl->setCurrentIndex(0);
    else
        PageControlWorkAreaChange();
    return true;
}

bool TFormZvk4Main::mnuPopABCText_RemoveBlankLinesClick()
{
    if (!FABCSynRichEdit)
        return false;
    FABCSynRichEdit->RemoveContinueEmptyLines();
    Redraw(false);
    return true;
}

bool TFormZvk4Main::mnuPopABCText_CopyClick()
{
    if (!FABCTextView)
        return false;
    FABCTextView->copy();
    return true;
}

bool TFormZvk4Main::mnuPopABCText_PasteClick()
{
    if (ABCText_RefuseWhenReadOnly())
        return false;
    FABCTextView->paste();
    return true;
}

bool TFormZvk4Main::mnuPopABCText_CutClick()
{
    if (ABCText_RefuseWhenReadOnly())
        return false;
    FABCTextView->cut();
    return true;
}

bool TFormZvk4Main::mnuPopABCText_DeleteClick()
{
    if (ABCText_RefuseWhenReadOnly())
        return false;
    // textCursor returns a copy. Removing through it changes the document, and setting it back
    // puts the view's caret where the selection was. Without a selection nothing is removed.
    QTextCursor cursor = FABCTextView->textCursor();
    cursor.removeSelectedText();
    FABCTextView->setTextCursor(cursor);
    return true;
}

bool TFormZvk4Main::mnuPopABCText_SelectAllClick()
{
    if (!FABCTextView)
        return false;
    FABCTextView->selectAll();
    return true;
}

bool TFormZvk4Main::mnuPopABCText_CopyAllClick()
{
    if (!FABCSynRichEdit)
        return false;
    QApplication::clipboard()->setText(FABCSynRichEdit->GetLinesText());
    return true;
}

bool TFormZvk4Main::mnuPopABCText_PasteAllClick()
{
    if (ABCText_RefuseWhenReadOnly())
        return false;
    const QString text = QApplication::clipboard()->text();
    // An empty clipboard would leave no text at all.
    if (text.isEmpty())
        return false;
    // Whatever formats the clipboard held, plain text is pasted.
    QApplication::clipboard()->setText(text);
    // With everything selected, the paste replaces the whole text instead of inserting at the
    // caret.
    FABCTextView->selectAll();
    FABCTextView->paste();
    return true;
}

bool TFormZvk4Main::mnuPopABCText_ReloadClick()
{
    if (ABCText_RefuseWhenReadOnly())
        return false;
    if (FFileNameOpened.isEmpty())
        return false;
    TrecZvkDocFileOpenResult result;
    if (!DocFile_Open(*FABCSynRichEdit, FFileNameOpened, result))
    {
        // A failed open may carry no report; then the reload fails silently, and the caption is
        // left alone.
        if (!result.Report.isEmpty())
            ShowMessage(result.Report);
        return false;
    }
    UpdateFormCaption();
    return true;
}

bool TFormZvk4Main::mnuPopABCText_ViewByNotepadClick()
{
    if (!FABCSynRichEdit)
        return false;
    // The external editor reads the file on disk, so unsaved changes would be missing from what it
    // shows.
    if (FABCSynRichEdit->MyModified)
    {
        ShowMessage(QStringLiteral("乐谱文件已修改还未保存. 请保存后再操作."));
        return false;
    }
    // Tested from left to right: a name, then an existing regular file, then the start of an
    // editor. All three failures share one message.
    if (FFileNameOpened.isEmpty() || !QFileInfo(FFileNameOpened).isFile() || !OpenInTextEditor(FFileNameOpened))
    {
        ShowMessage(QStringLiteral("操作失败."));
        return false;
    }
    return true;
}

bool TFormZvk4Main::mnuPopABCText_SaveClick()
{
    if (!FABCSynRichEdit)
        return false;
    if (FFileNameOpened.isEmpty())
    {
        ShowMessage(QStringLiteral("操作失败：从未保存过."));
        return false;
    }
    // The caption is refreshed after a failed save too; only the message and the return value tell
    // the two outcomes apart.
    const bool bSaved = DocFile_Save(*FABCSynRichEdit, FFileNameOpened) == dfsSaved;
    ShowMessage(bSaved ? QStringLiteral("已保存.") : QStringLiteral("保存失败."));
    UpdateFormCaption();
    return bSaved;
}

bool TFormZvk4Main::Operation_FixABCText()
{
    if (!FABCSynRichEdit)
        return false;
    // Runs before the repair touches the text.
    AutoSave_Save(false);
    QString report;
    bool bNothingFixed = true;
    int invalidLines = 0;
    {
        // The inner block ends the wait panel before the redraw and before the report's message
        // box, which would otherwise open under the hour-glass.
        TWaitPanel wait(this, QStringLiteral("检测修复ABC代码……"));
        bNothingFixed = FABCSynRichEdit->FixABC(report);
        // Counted after the repair, so the number is what is still invalid. Without a buffer it
        // stays 0.
        if (FABCSynRichEdit->ABCBuffer)
            invalidLines = FABCSynRichEdit->ABCBuffer->GetInvalidLinesCount();
    }
    // FixABC returns true when it changed nothing. Only a real change is redrawn and gets an undo
    // item, so a run without effect adds no empty undo step.
    if (!bNothingFixed)
    {
        Redraw(false);
        UndoRedo_AddItem();
    }
    ShowMessage(report + QStringLiteral("\r\n\r\nInvalidLines = %1").arg(invalidLines));
    return true;
}
